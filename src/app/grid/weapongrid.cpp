// The window of all weapons: its panes, the filter, sorting, the keys and the
// menu of the cells, and the way it follows the document and the main window.

#include "grid/weapongrid.h"

#include "grid/cellediting.h"
#include "grid/weapongridmodel.h"
#include "grid/weapongridorder.h"
#include "kit/appinfo.h"
#include "kit/bytetext.h"
#include "kit/refusalmark.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <optional>

using namespace weapondata;

namespace {

// The rows whose cells set the columns' first widths: enough to see what a
// column holds, few enough to open a table of any size at once.
constexpr int RowsMeasured = 50;

} // namespace

WeaponGrid::WeaponGrid(Editor& editor)
    : editor_(editor)
    , document_(editor.Document())
    , current_(editor.Current()) {
    setObjectName(QStringLiteral("WeaponGrid"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(QGuiApplication::windowIcon());
    model_ = new WeaponGridModel(
        document_,
        [this](int line, Field field, const FieldValue& value) {
            if (!going_)
                CommitCell(line, field, value);
        },
        this);
    order_ = new WeaponGridOrder(model_, this);
    BuildLayout();
    BindCommands();
    editor_.AddPendingTyping(*this);
    // After the model's, so that the rows are there when the grid follows.
    listener_ =
        document_.AddListener([this](const DocumentChange& change) { FollowDocument(change); });
    currentListener_ = current_.AddListener([this](int line) { ShowLine(line); });
    ShowTitle();
    ShowCount();
    FitColumns();
    // A roomy window on most screens, never larger than the screen.
    QSize size(900, 520);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

WeaponGrid::~WeaponGrid() {
    // A cell's editor goes without writing: the typing it held was written
    // before the window was asked to go, or is dropped with the table. No
    // editor is left to write into the grid while its parts are torn down.
    going_ = true;
    WeaponGridView* pane = nullptr;
    if (QWidget* editor = OpenEditor(&pane))
        pane->DropEditor(editor);
    editor_.RemovePendingTyping(*this);
    current_.RemoveListener(currentListener_);
    document_.RemoveListener(listener_);
}

void WeaponGrid::BuildLayout() {
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("edFilter"));
    filter_->setPlaceholderText(QStringLiteral("words, FireType:MELEE, Damage>100, A|B"));
    filter_->setClearButtonEnabled(true);
    filter_->setMaxLength(NoTextLimit);
    auto* filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
    filterLabel->setBuddy(filter_);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lblCount"));

    const int lastColumn = RecordFieldCount - 1;
    identifiers_ = new WeaponGridView(0, 0, anchor_, this);
    identifiers_->setObjectName(QStringLiteral("gridIdentifiers"));
    values_ = new WeaponGridView(1, lastColumn, anchor_, this);
    values_->setObjectName(QStringLiteral("gridValues"));
    for (WeaponGridView* pane : {identifiers_, values_}) {
        pane->setModel(order_);
        pane->setItemDelegate(new CellDelegate(pane));
        // A click elsewhere does not take a cell's editor away from a text
        // that is no value.
        pane->viewport()->installEventFilter(this);
        connect(pane, &QWidget::customContextMenuRequested, this,
                [this, pane](const QPoint& position) { ShowCellMenu(pane, position); });
        connect(pane->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                [this](int column, Qt::SortOrder order) { SortByHeader(column, order); });
    }
    identifierDelegate_ = static_cast<CellDelegate*>(identifiers_->itemDelegate());
    values_->setSelectionModel(identifiers_->selectionModel());
    identifiers_->setAccessibleName(QStringLiteral("Identifiers"));
    values_->setAccessibleName(QStringLiteral("All weapons"));
    connect(identifiers_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &WeaponGrid::FollowCurrentCell);

    // The identifiers scroll with the other columns up and down only; their
    // pane keeps room where the other has its horizontal scroll bar, so that
    // the rows stay level.
    identifiers_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    identifiers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    values_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    identifiers_->SetBottomMargin(values_->horizontalScrollBar()->sizeHint().height());
    // The identifiers' pane is as wide as their column, also once the user
    // widens or narrows it.
    connect(identifiers_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (column == 0)
                    identifiers_->setFixedWidth(width + 2 * identifiers_->frameWidth());
            });
    connect(identifiers_->verticalScrollBar(), &QScrollBar::valueChanged,
            values_->verticalScrollBar(), &QScrollBar::setValue);
    connect(values_->verticalScrollBar(), &QScrollBar::valueChanged,
            identifiers_->verticalScrollBar(), &QScrollBar::setValue);

    // The view's rows go before the document's: the count is shown again
    // when either has changed.
    for (const auto signal :
         {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(order_, signal, this, &WeaponGrid::ShowCount);
        connect(model_, signal, this, &WeaponGrid::ShowCount);
    }
    connect(order_, &QAbstractItemModel::modelReset, this, &WeaponGrid::ShowCount);
    connect(order_, &QAbstractItemModel::layoutChanged, this, &WeaponGrid::ShowCount);
    connect(filter_, &QLineEdit::textChanged, this, &WeaponGrid::FilterBy);
    // Enter or Down in the filter go on to the cells it left.
    connect(filter_, &QLineEdit::returnPressed, this, &WeaponGrid::FocusCurrentCell);

    auto* top = new QHBoxLayout;
    top->addWidget(filterLabel);
    top->addWidget(filter_, 1);
    top->addSpacing(12);
    top->addWidget(count_);
    auto* chart = new QPushButton(QStringLiteral("C&hart..."), this);
    chart->setObjectName(QStringLiteral("btnChart"));
    chart->setToolTip(CommandRegistry::ToolTip(CommandInfoOf(CommandId::Chart)));
    connect(chart, &QPushButton::clicked, this,
            [this] { editor_.Commands().Action(CommandId::Chart)->trigger(); });
    top->addSpacing(12);
    top->addWidget(chart);
    auto* panes = new QHBoxLayout;
    panes->setSpacing(0);
    panes->addWidget(identifiers_);
    panes->addWidget(values_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(panes, 1);
    FilterBy(QString()); // its tool tip
}

void WeaponGrid::BindCommands() {
    actions_ = editor_.AddCommands(*this, CommandPlace::Grid, [this](CommandId id) { RunOwn(id); });
}

void WeaponGrid::RunOwn(CommandId command) {
    switch (command) {
    case CommandId::Filter:
        filter_->setFocus(Qt::ShortcutFocusReason);
        filter_->selectAll();
        break;
    case CommandId::SortByColumn:
        SortByCurrentColumn();
        break;
    case CommandId::CopyCells:
        CopyCells();
        break;
    case CommandId::PasteCells:
        PasteCells();
        break;
    case CommandId::SetCells:
        RunNumberCommand(NumberCommand::SetTo);
        break;
    case CommandId::ScaleCells:
        RunNumberCommand(NumberCommand::ScaleBy);
        break;
    case CommandId::AddToCells:
        RunNumberCommand(NumberCommand::Add);
        break;
    default:
        break;
    }
}

// Following the document ------------------------------------------------------

void WeaponGrid::FollowDocument(const DocumentChange& change) {
    switch (change.kind) {
    case DocumentChange::Kind::Reset:
        // The grid goes with the table; another table, or a new one, shows
        // with the current weapon's row current.
        if (!document_.IsOpen()) {
            close();
            break;
        }
        FitColumns();
        ShowLine(current_.Line());
        ShowTitle();
        break;
    case DocumentChange::Kind::FileName:
        ShowTitle();
        break;
    case DocumentChange::Kind::Lines:
        // Lines added or removed may move the current weapon, or take it away;
        // values changed leave it where it is.
        if (std::any_of(change.lines.begin(), change.lines.end(), [](const LineChange& line) {
                return line.kind != LineChange::Kind::Replaced;
            }))
            ShowLine(current_.Line());
        break;
    case DocumentChange::Kind::AboutToReset:
    case DocumentChange::Kind::LinesAboutToChange:
    case DocumentChange::Kind::Modified:
        ShowTitle();
        break;
    }
}

void WeaponGrid::ShowTitle() {
    // Marked while the table has unsaved changes.
    setWindowTitle(QStringLiteral("All Weapons - ") + editor_.FileTitle() + QStringLiteral("[*]"));
    setWindowModified(document_.Modified());
}

void WeaponGrid::ShowCount() {
    const int shown = order_->rowCount();
    const int all = model_->rowCount();
    count_->setText(shown == all ? QStringLiteral("%1 weapons").arg(all)
                                 : QStringLiteral("%1 of %2 weapons").arg(shown).arg(all));
}

void WeaponGrid::FitColumns() {
    // The widest of the header and the first rows' cells, so that a table of
    // any size opens at once; a wider cell shows cut short until the column
    // is widened.
    const int rows = std::min(model_->rowCount(), RowsMeasured);
    for (int column = 0; column < RecordFieldCount; ++column) {
        WeaponGridView* pane = PaneOf(column);
        const QFontMetrics cells = pane->fontMetrics();
        const QFontMetrics header = pane->horizontalHeader()->fontMetrics();
        int width =
            header.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) +
            header.height() * 2; // room for the sort indicator
        for (int row = 0; row < rows; ++row)
            width =
                std::max(width, cells.horizontalAdvance(FromBytes(model_->CellText(row, column))) +
                                    cells.height());
        pane->setColumnWidth(column, width);
    }
}

// The current cell and the main window ------------------------------------------

WeaponGridView* WeaponGrid::PaneOf(int column) const {
    return identifiers_->ShowsColumn(column) ? identifiers_ : values_;
}

bool WeaponGrid::CellsHaveFocus() const {
    const QWidget* focused = focusWidget();
    return (focused == identifiers_ || focused == values_) && !identifiers_->Editing() &&
           !values_->Editing();
}

void WeaponGrid::FollowCurrentCell(const QModelIndex& current, const QModelIndex& previous) {
    if (!anchor_.extending)
        anchor_.cell = current;
    if (!current.isValid())
        return;
    if (!previous.isValid() || previous.column() != current.column())
        emit CurrentFieldChanged(WeaponGridModel::FieldOfColumn(current.column()));
    // The keys go on in the pane that shows the current cell.
    const QWidget* focused = focusWidget();
    WeaponGridView* pane = PaneOf(current.column());
    if ((focused == identifiers_ || focused == values_) && focused != pane)
        pane->setFocus(Qt::OtherFocusReason);
    pane->scrollTo(current);
    // A row the user chose here is chosen in the main window too.
    if (followingMain_ || !isActiveWindow() ||
        (previous.isValid() && previous.row() == current.row()))
        return;
    Guarded([&] {
        // The typing for the weapon shown so far goes to that weapon before
        // the choice changes it; a text that is no value keeps it.
        if (!editor_.ChooseWeapon(order_->mapToSource(current).row(), currentListener_))
            ShowLine(current_.Line());
    });
}

void WeaponGrid::ShowLine(int line) {
    if (line < 0 || line >= model_->rowCount())
        return;
    const QModelIndex current = identifiers_->currentIndex();
    if (current.isValid() && order_->mapToSource(current).row() == line)
        return;
    const QModelIndex shown =
        order_->mapFromSource(model_->index(line, current.isValid() ? current.column() : 0));
    if (!shown.isValid())
        return; // filtered out
    followingMain_ = true;
    identifiers_->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
    followingMain_ = false;
}

void WeaponGrid::ShowInFront() {
    show();
    raise();
    activateWindow();
    FocusCurrentCell();
}

void WeaponGrid::FocusCurrentCell() {
    QModelIndex current = identifiers_->currentIndex();
    if (!current.isValid()) {
        ShowLine(current_.Line());
        current = identifiers_->currentIndex();
    }
    if (!current.isValid() && order_->rowCount() > 0) {
        current = order_->index(0, 0);
        followingMain_ = true;
        identifiers_->selectionModel()->setCurrentIndex(current,
                                                        QItemSelectionModel::ClearAndSelect);
        followingMain_ = false;
    }
    WeaponGridView* pane = PaneOf(current.isValid() ? current.column() : 0);
    pane->setFocus(Qt::OtherFocusReason);
    if (current.isValid())
        pane->scrollTo(current);
}

// Sorting ---------------------------------------------------------------------------

void WeaponGrid::SortBy(int column, Qt::SortOrder order, bool fromHeader) {
    Guarded([&] {
        // Either pane's header shows the order; only the one that shows the
        // column draws its indicator, none in file order.
        for (WeaponGridView* pane : {identifiers_, values_}) {
            const QSignalBlocker quiet(pane->horizontalHeader());
            pane->horizontalHeader()->setSortIndicator(column, order);
        }
        order_->sort(column, order);
        const QModelIndex current = identifiers_->currentIndex();
        if (fromHeader && column >= 0 && order_->rowCount() > 0) {
            // The sorted values start at the top: shown there, with the
            // current cell kept.
            PaneOf(column)->scrollTo(order_->index(0, column), QAbstractItemView::PositionAtTop);
        } else if (current.isValid()) {
            PaneOf(current.column())->scrollTo(current);
        }
    });
}

void WeaponGrid::SortByHeader(int column, Qt::SortOrder order) {
    // The header turns a second click into descending; a third one, which it
    // would make ascending again, gives the file's order back.
    const bool third = column == order_->sortColumn() &&
                       order_->sortOrder() == Qt::DescendingOrder && order == Qt::AscendingOrder;
    if (third)
        SortBy(-1, Qt::AscendingOrder, true);
    else
        SortBy(column, order, true);
}

void WeaponGrid::SortByCurrentColumn() {
    const QModelIndex current = identifiers_->currentIndex();
    if (!current.isValid())
        return;
    // Ascending, descending, file order, and round again.
    if (order_->sortColumn() != current.column())
        SortBy(current.column(), Qt::AscendingOrder);
    else if (order_->sortOrder() == Qt::AscendingOrder)
        SortBy(current.column(), Qt::DescendingOrder);
    else
        SortBy(-1, Qt::AscendingOrder);
}

// The filter ------------------------------------------------------------------------

void WeaponGrid::FilterBy(const QString& text) {
    const std::vector<FilterProblem> problems = order_->SetFilterText(ToBytes(text));
    ShowCount();
    // The syntax, and each term left out with the reason.
    QString tip = QStringLiteral("Shows only the weapons that pass every term (Ctrl+F):\n") +
                  FromBytes(RowFilterSyntax);
    if (!problems.empty()) {
        tip += QStringLiteral("\n\nLeft out, not understood:");
        for (const FilterProblem& problem : problems)
            tip += QStringLiteral("\n") + FromBytes(problem.text) + QStringLiteral(": ") +
                   FromBytes(problem.reason);
    }
    filter_->setToolTip(tip);
    // Each of them marked in the box, as a spelling checker marks a word:
    // formats given through the input method's attributes, which count from
    // the cursor.
    QList<QInputMethodEvent::Attribute> marks;
    for (const FilterProblem& problem : problems) {
        QTextCharFormat format;
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(Qt::red);
        format.setForeground(Qt::red);
        marks.append(QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat,
                                                  static_cast<int>(problem.position) -
                                                      filter_->cursorPosition(),
                                                  static_cast<int>(problem.length), format));
    }
    QInputMethodEvent marking(QString(), marks);
    QCoreApplication::sendEvent(filter_, &marking);
}

// The rows for the chart ------------------------------------------------------------------

const QAbstractItemModel* WeaponGrid::ShownRows() const {
    return order_;
}

std::string_view WeaponGrid::LineOfShownRow(int row) const {
    return model_->Line(order_->mapToSource(order_->index(row, 0)).row());
}

Field WeaponGrid::CurrentField() const {
    const QModelIndex current = identifiers_->currentIndex();
    return WeaponGridModel::FieldOfColumn(current.isValid() ? current.column() : 0);
}

void WeaponGrid::ChooseShownRow(int row) {
    if (row < 0 || row >= order_->rowCount())
        return;
    const QModelIndex current = identifiers_->currentIndex();
    const QModelIndex chosen = order_->index(row, current.isValid() ? current.column() : 0);
    Guarded([&] {
        if (!editor_.ChooseWeapon(order_->mapToSource(chosen).row(), currentListener_))
            return;
        followingMain_ = true;
        identifiers_->selectionModel()->setCurrentIndex(chosen,
                                                        QItemSelectionModel::ClearAndSelect);
        followingMain_ = false;
    });
}

// The cells' menu ---------------------------------------------------------------------

void WeaponGrid::ShowCellMenu(WeaponGridView* pane, const QPoint& position) {
    // The commands on cells, in groups; nothing stands for a separator.
    const std::optional<CommandId> entries[] = {
        CommandId::CopyCells,  CommandId::PasteCells, std::nullopt,   CommandId::SetCells,
        CommandId::ScaleCells, CommandId::AddToCells, std::nullopt,   CommandId::SortByColumn,
        std::nullopt,          CommandId::Undo,       CommandId::Redo};
    QMenu menu;
    for (const std::optional<CommandId>& entry : entries) {
        if (!entry) {
            menu.addSeparator();
            continue;
        }
        // The window's own action, or the one of every window.
        const auto own = actions_.find(*entry);
        QAction* command = own != actions_.end() ? own->second : editor_.Commands().Action(*entry);
        const CommandInfo& info = CommandInfoOf(*entry);
        QAction* item = menu.addAction(QString::fromLatin1(info.menuText) + QLatin1Char('\t') +
                                       CommandRegistry::KeysText(info));
        item->setEnabled(command->isEnabled());
        connect(item, &QAction::triggered, command, &QAction::trigger);
    }
    menu.exec(pane->viewport()->mapToGlobal(position));
}

void WeaponGrid::Error(const QString& text) {
    editor_.Error(text);
}

// The typing of a cell ---------------------------------------------------------------------

QWidget* WeaponGrid::OpenEditor(WeaponGridView** pane) const {
    for (WeaponGridView* view : {identifiers_, values_}) {
        if (QWidget* editor = view->OpenEditor()) {
            if (pane)
                *pane = view;
            return editor;
        }
    }
    return nullptr;
}

bool WeaponGrid::EditorRefused() const {
    auto* box = qobject_cast<QLineEdit*>(OpenEditor());
    return box && IsMarkedRefused(*box);
}

bool WeaponGrid::WriteTyping(QString& refusal) {
    WeaponGridView* pane = nullptr;
    QWidget* editor = OpenEditor(&pane);
    if (committing_ || !editor)
        return true;
    if (pane->CommitEditor(editor))
        return true;
    refusal = editor->toolTip();
    return false;
}

void WeaponGrid::ShowRefusedTyping() {
    QWidget* editor = OpenEditor();
    show();
    raise();
    activateWindow();
    if (editor)
        editor->setFocus(Qt::OtherFocusReason);
}

// Closed by its close box, the window writes a cell's typing first.
void WeaponGrid::closeEvent(QCloseEvent* event) {
    bool written = true;
    Guarded([&] { written = editor_.WriteTyping(); });
    event->setAccepted(written);
}

bool WeaponGrid::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick) &&
        EditorRefused()) {
        // The editor keeps the focus until its text is a value or Escape
        // gives the table's value back.
        OpenEditor()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
