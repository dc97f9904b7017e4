// The window frame: creation, the connections of the handlers, page
// navigation, the window states, the caption and the routing of focus and key
// events.

#include "mainwindow/fmmain.h"

#include "editor/editor.h"
#include "kit/appinfo.h"
#include "kit/bytetext.h"
#include "kit/screenplacement.h"
#include "ui_fmmain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStringListModel>
#include <QUrl>

namespace {

// Where the stored font is missing, the closest sans serif of similar width.
void InstallFontSubstitutes() {
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    Q_UNUSED(installed);
}

// A focus loss is the user moving on to another control of the window, not
// another window becoming active or a drop-down list or menu opening. Qt marks
// most of those by the reason; the list of a drop-down that takes the focus
// is told by its own window. Qt names the control taking the focus before it
// tells the one losing it.
bool IsExit(const QFocusEvent& event, const QWidget* window) {
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason)
        return false;
    const QWidget* next = QApplication::focusWidget();
    return !next || next->window() == window;
}

// The first control of a page in the window's tab order.
QWidget* FirstTabStop(QWidget* page) {
    QWidget* const window = page->window();
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        if (page->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isEnabled() && widget->isVisibleTo(page))
            return widget;
    }
    return nullptr;
}

} // namespace

TfmMain::TfmMain(Editor& editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , document_(editor.Document())
    , ui(std::make_unique<Ui::TfmMain>()) {
    Q_INIT_RESOURCE(armorist);
    InstallFontSubstitutes();
    ui->setupUi(this);
    setWindowTitle(WindowCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    // The stored place, unless that would leave part of the window off a
    // small or highly scaled screen. The place is the frame's.
    const QRect stored(QPoint(198, 106), size().grownBy(WindowFrame(*this)));
    move(screen() ? WhollyVisiblePlace(stored, screen()->availableGeometry()) : stored.topLeft());
    setAcceptDrops(true);
    FormCreate();
}

TfmMain::~TfmMain() {
    // Nothing is saved or asked. The record controls are not watched any
    // more while they are torn down.
    for (QWidget* control : panel_.Controls())
        control->removeEventFilter(this);
    editor_.RemovePendingTyping(*this);
    editor_.Current().RemoveListener(currentListener_);
    document_.RemoveListener(documentListener_);
}

const weapondata::WeaponDocument& TfmMain::Document() const {
    return document_;
}

void TfmMain::FormCreate() {
    // A plain string list keeps a selector of many thousand weapons quick to
    // fill; the list's rows all have one height.
    weaponModel_ = new QStringListModel(this);
    ui->cbWeapon->setModel(weaponModel_);
    if (auto* list = qobject_cast<QListView*>(ui->cbWeapon->view()))
        list->setUniformItemSizes(true);
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label != ui->imgLogo)
            label->adjustSize();
    }
    BindRecordControls();
    DescribeRecordControls();
    ConnectHandlers();
    BindCommands();

    documentListener_ = document_.AddListener(
        [this](const weapondata::DocumentChange& change) { FollowDocument(change); });
    currentListener_ = editor_.Current().AddListener([this](int line) { FollowChoice(line); });
    editor_.AddPendingTyping(*this);

    sbClick(ui->sbMain);
    ui->sbMain->setChecked(true);
    LoadedButtons(false);
    EmptyButtons(false);
    setWindowIcon(QApplication::windowIcon());
}

void TfmMain::ConnectHandlers() {
    for (QAbstractButton* button :
         {ui->sbMain, ui->sbGeneral, ui->sbFiring, ui->sbAnimation, ui->sbFlags}) {
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { editor_.Handle([&] { sbClick(button); }); });
    }
    const std::pair<QAbstractButton*, void (TfmMain::*)()> commands[] = {
        {ui->sbNew, &TfmMain::sbNewClick},       {ui->sbLoad, &TfmMain::sbLoadClick},
        {ui->sbClose, &TfmMain::sbCloseClick},   {ui->sbSave, &TfmMain::sbSaveClick},
        {ui->sbSaveAs, &TfmMain::sbSaveAsClick}, {ui->sbHelp, &TfmMain::sbHelpClick},
        {ui->sbAbout, &TfmMain::sbAboutClick},   {ui->sbCheckErrors, &TfmMain::sbCheckErrorsClick},
        {ui->sbAdd, &TfmMain::sbAddClick},       {ui->sbRename, &TfmMain::sbRenameClick},
        {ui->sbDelete, &TfmMain::sbDeleteClick},
    };
    for (const auto& [button, handler] : commands)
        connect(button, &QAbstractButton::clicked, this, handler);
    // Only the user's choice: selecting from code raises nothing.
    connect(ui->cbWeapon, &QComboBox::activated, this, &TfmMain::cbWeaponChange);
    // A flag ticked and a fire type chosen are edits at once, as the other
    // windows show them; a box's typing goes in when the box is left.
    for (QCheckBox* box : panel_.FlagBoxes())
        connect(box, &QAbstractButton::clicked, this,
                [this] { editor_.Handle([&] { SaveCurrent(); }); });
    connect(ui->cbFireType, &QComboBox::activated, this,
            [this] { editor_.Handle([&] { SaveCurrent(); }); });
}

// The commands of every window, and the window's own, with their keys; each
// button's tool tip names its command's key.
void TfmMain::BindCommands() {
    actions_ =
        editor_.AddCommands(*this, CommandPlace::MainWindow, [this](CommandId id) { RunOwn(id); });
    const std::pair<QAbstractButton*, CommandId> buttons[] = {
        {ui->sbNew, CommandId::NewFile},
        {ui->sbLoad, CommandId::LoadFile},
        {ui->sbSave, CommandId::SaveFile},
        {ui->sbSaveAs, CommandId::SaveFileAs},
        {ui->sbClose, CommandId::CloseFile},
        {ui->sbHelp, CommandId::Help},
        {ui->sbCheckErrors, CommandId::CheckErrors},
        {ui->sbMain, CommandId::MainPage},
        {ui->sbGeneral, CommandId::GeneralPage},
        {ui->sbFiring, CommandId::FiringPage},
        {ui->sbAnimation, CommandId::AnimationPage},
        {ui->sbFlags, CommandId::FlagsPage},
        {ui->sbAdd, CommandId::AddWeapon},
        {ui->sbRename, CommandId::RenameWeapon},
        {ui->sbDelete, CommandId::DeleteWeapon},
        {ui->sbAbout, CommandId::About},
    };
    for (const auto& [button, id] : buttons)
        button->setToolTip(CommandRegistry::ToolTip(CommandInfoOf(id)));
}

void TfmMain::RunOwn(CommandId id) {
    switch (id) {
    case CommandId::MainPage:
        EnterPage(ui->sbMain);
        break;
    case CommandId::GeneralPage:
        EnterPage(ui->sbGeneral);
        break;
    case CommandId::FiringPage:
        EnterPage(ui->sbFiring);
        break;
    case CommandId::AnimationPage:
        EnterPage(ui->sbAnimation);
        break;
    case CommandId::FlagsPage:
        EnterPage(ui->sbFlags);
        break;
    case CommandId::AddWeapon:
        if (ui->sbAdd->isEnabled())
            editor_.AddWeapon();
        break;
    case CommandId::RenameWeapon:
        if (ui->sbRename->isEnabled())
            editor_.RenameWeapon();
        break;
    case CommandId::DeleteWeapon:
        if (ui->sbDelete->isEnabled())
            editor_.DeleteWeapon();
        break;
    case CommandId::DuplicateWeapon:
        editor_.DuplicateWeapon();
        break;
    case CommandId::About:
        editor_.ShowAbout();
        break;
    default:
        break;
    }
}

// Navigation ---------------------------------------------------------------

void TfmMain::sbClick(QAbstractButton* Sender) {
    const int pageIndex = Sender->property("tag").toInt();
    if (pageIndex != ui->nbPages->currentIndex()) {
        // The control being left gets its exit before the page changes; the
        // focus then goes on to the new page's first control.
        QWidget* focused = focusWidget();
        const bool focusInPages = focused && ui->nbPages->isAncestorOf(focused);
        if (focusInPages)
            ui->nbPages->setFocus(Qt::OtherFocusReason);
        ui->nbPages->setCurrentIndex(pageIndex);
        if (focusInPages && ui->nbPages->hasFocus()) {
            QWidget* page = ui->nbPages->currentWidget();
            QWidget* first = FirstTabStop(page);
            (first ? first : page)->setFocus(Qt::OtherFocusReason);
        }
    }
    ResetNavigationColors();
    QPalette palette = Sender->palette();
    palette.setColor(QPalette::ButtonText, QColor(255, 0, 0));
    Sender->setPalette(palette);
    ui->gbViewer->setTitle(QLatin1Char(' ') + ui->nbPages->currentWidget()->windowTitle() +
                           QLatin1Char(' '));
}

void TfmMain::EnterPage(QAbstractButton* button) {
    if (!button->isEnabled())
        return;
    QWidget* page = ui->nbPages->widget(button->property("tag").toInt());
    QWidget* first = page == ui->pgMain ? ui->cbWeapon : FirstTabStop(page);
    if (first && first->isEnabled()) {
        EnterControl(first);
        return;
    }
    button->setChecked(true);
    sbClick(button);
}

void TfmMain::EnterControl(QWidget* control) {
    int pageIndex = 0; // the selector's page
    for (int index = 0; index < ui->nbPages->count(); ++index) {
        if (ui->nbPages->widget(index)->isAncestorOf(control))
            pageIndex = index;
    }
    for (QAbstractButton* button : ui->navigationGroup->buttons()) {
        if (button->property("tag").toInt() == pageIndex) {
            button->setChecked(true);
            sbClick(button);
        }
    }
    // Moving the focus leaves the control that had it, which writes back as
    // any leave does. A box is entered as Tab enters it: all of its text
    // selected, to be typed over.
    control->setFocus(Qt::ShortcutFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->selectAll();
}

void TfmMain::ResetNavigationColors() {
    for (QAbstractButton* button :
         {ui->sbMain, ui->sbGeneral, ui->sbFiring, ui->sbAnimation, ui->sbFlags}) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, QWidget::palette().color(QPalette::WindowText));
        button->setPalette(palette);
    }
}

// Window states and caption ---------------------------------------------------

void TfmMain::LoadedButtons(bool Value) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->sbGeneral, ui->sbFiring, ui->sbAnimation, ui->sbFlags, ui->sbClose, ui->sbSave,
             ui->sbSaveAs, ui->sbAdd, ui->sbCheckErrors, ui->sbRename, ui->sbDelete, ui->cbWeapon})
        control->setEnabled(Value);
}

void TfmMain::EmptyButtons(bool Value) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui->sbAdd, ui->sbSave, ui->sbSaveAs, ui->sbClose})
        control->setEnabled(Value);
}

void TfmMain::FocusSelector() {
    if (ui->cbWeapon->count() > 0)
        ui->cbWeapon->setFocus(Qt::OtherFocusReason);
}

void TfmMain::ShowField(int field) {
    EnterControl(ControlOfField(field));
    activateWindow();
}

QWidget* TfmMain::ControlOfField(int field) const {
    using namespace weapondata;
    if (field == FireType)
        return ui->cbFireType;
    if (field == Flags)
        return panel_.FlagBoxes().front();
    if (field > Identifier && field <= RecordFieldCount) {
        if (QLineEdit* box = panel_.Box(field))
            return box;
    }
    // The identifier, and the weapon as a whole, are chosen in the selector.
    return ui->cbWeapon;
}

// Events ---------------------------------------------------------------------

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && IsExit(*static_cast<QFocusEvent*>(event), this)) {
        // Qt delivers this in the middle of whatever moved the focus; the
        // write-back is a handler of its own there. The box's own history
        // ends with it: what was typed is now an edit of the document.
        editor_.HandleApart([&] {
            SaveCurrent();
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                ForgetBoxHistory(box);
        });
    } else if (event->type() == QEvent::KeyPress) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            return FilterKeyPress(box, *static_cast<QKeyEvent*>(event));
    } else if (event->type() == QEvent::ContextMenu) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            ShowBoxMenu(box, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // A middle click pastes the selection, through the box's filters.
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            box->deselect();
            PasteIntoBox(box, QClipboard::Selection);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The one local file a drag brings, as the bytes of its path: the path is
// taken from the encoded URL, so a name that is not UTF-8 stays as it is.
std::optional<std::string> DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return std::nullopt;
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return std::nullopt;
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

} // namespace

void TfmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFile(event->mimeData()))
        event->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent* event) {
    if (const std::optional<std::string> path = DroppedFile(event->mimeData())) {
        event->acceptProposedAction();
        LoadFileFrom(*path);
    }
}

// The close box ends the program, the one way every end takes.
void TfmMain::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    FormCloseQuery(canClose);
    event->setAccepted(canClose);
}
