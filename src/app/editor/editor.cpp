// The editor's frame: what it owns, the one rule for typing waiting in the
// windows, the commands of every window and the failures no command expects.

#include "editor/editor.h"

#include "editor/pendingtyping.h"
#include "grid/weapongrid.h"
#include "kit/appinfo.h"
#include "kit/bytetext.h"
#include "kit/failuretext.h"
#include "mainwindow/fmmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QSessionManager>
#include <QTimer>
#include <algorithm>

using namespace weapondata;

Editor::Editor(std::unique_ptr<ModalDialogs> dialogs)
    : dialogs_(std::move(dialogs))
    , commands_([this](CommandId id, const std::function<void()>& body) { RunCommand(id, body); },
                [this](CommandId id) { Run(id); }) {
    document_.FailureReport = [this](const std::string& message) {
        Error(FromPath(message));
    };
    // A save writes the typing waiting in the windows first; the commands
    // have done so already, with its refusals.
    document_.WriteBack = [this] {
        QString ignored;
        for (PendingTyping* typing : typing_)
            typing->WriteTyping(ignored);
    };
    listener_ =
        document_.AddListener([this](const DocumentChange& change) { FollowDocument(change); });
    main_ = std::make_unique<TfmMain>(*this);
    ShowCommandStates();
    // The end of the program asked for from outside a window (the
    // application told to quit) goes the one way every end goes.
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (manager.allowsInteraction() && !MayEnd())
            manager.cancel();
    });
}

Editor::~Editor() {
    qApp->removeEventFilter(this);
    ending_ = true;
    CloseOtherWindows();
    document_.RemoveListener(listener_);
    document_.WriteBack = nullptr;
    document_.FailureReport = nullptr;
}

QString Editor::FileTitle() const {
    if (document_.CurrentFileName().empty())
        return UntitledFileName;
    return FilePart(FromPath(document_.CurrentFileName()));
}

// Commands ------------------------------------------------------------------------

namespace {

// Whether a command reads or changes the table, so that the typing waiting
// in the windows must be in it first. Help, About, the page keys and the
// decisions of Resolve Conflicts on its own rows do not; Quit writes it on
// its own way; Rename leaves the typing in its box, for the same weapon under
// its new identifier.
bool TouchesTable(CommandId id) {
    switch (id) {
    case CommandId::RenameWeapon:
    case CommandId::Help:
    case CommandId::About:
    case CommandId::Quit:
    case CommandId::MainPage:
    case CommandId::GeneralPage:
    case CommandId::FiringPage:
    case CommandId::AnimationPage:
    case CommandId::FlagsPage:
    case CommandId::TakeOurs:
    case CommandId::TakeTheirs:
    case CommandId::TakeBase:
    case CommandId::TakeAllOurs:
    case CommandId::TakeAllTheirs:
        return false;
    default:
        return true;
    }
}

} // namespace

void Editor::RunCommand(CommandId id, const std::function<void()>& body) {
    Handle([&] {
        if (TouchesTable(id) && !WriteTyping())
            return;
        body();
    });
}

void Editor::Run(CommandId id) {
    const QWidget* from = QApplication::activeWindow();
    switch (id) {
    case CommandId::NewFile:
        NewFile();
        break;
    case CommandId::LoadFile:
        LoadFile();
        break;
    case CommandId::SaveFile:
        SaveFile();
        break;
    case CommandId::SaveFileAs:
        SaveAs();
        break;
    case CommandId::CloseFile:
        CloseFile();
        break;
    case CommandId::Quit:
        Quit();
        break;
    case CommandId::Help:
        ShowHelp(from);
        break;
    case CommandId::CheckErrors:
        ShowCheckErrors();
        break;
    case CommandId::ShowChanges:
        ShowChanges();
        break;
    case CommandId::AllWeapons:
        AllWeaponsOrMainWindow(from);
        break;
    case CommandId::Chart:
        ShowChart();
        break;
    case CommandId::Undo:
        Undo();
        break;
    case CommandId::Redo:
        Redo();
        break;
    default:
        break; // a window's own command, run by its window
    }
}

void Editor::AddPendingTyping(PendingTyping& typing) {
    typing_.push_back(&typing);
}

void Editor::RemovePendingTyping(PendingTyping& typing) {
    typing_.erase(std::remove(typing_.begin(), typing_.end(), &typing), typing_.end());
}

bool Editor::WriteTyping() {
    // Writing a cell writes the main window's typing first, which asks
    // here again.
    if (writingTyping_)
        return true;
    writingTyping_ = true;
    PendingTyping* refused = nullptr;
    QString refusal;
    for (PendingTyping* typing : typing_) {
        if (!typing->WriteTyping(refusal)) {
            refused = typing;
            break;
        }
    }
    writingTyping_ = false;
    if (!refused)
        return true;
    Error(refusal + QStringLiteral(".\n\nCorrect it, or press Escape in its box for the value "
                                   "the table holds."));
    refused->ShowRefusedTyping();
    return false;
}

bool Editor::ChooseWeapon(int line, int chosenBy) {
    if (!WriteTyping())
        return false;
    current_.Choose(line, chosenBy);
    return true;
}

// Failures ------------------------------------------------------------------------

void Editor::Error(const QString& text) {
    dialogs_->ShowMessage(MessageKind::Error, QStringLiteral("Error"), text);
}

void Editor::Info(const QString& text) {
    dialogs_->ShowMessage(MessageKind::Information, QStringLiteral("Information"), text);
}

int Editor::Confirm(const QString& text) {
    switch (dialogs_->ShowMessage(MessageKind::Question, QStringLiteral("Confirm"), text)) {
    case MessageAnswer::Yes:
        return 1;
    case MessageAnswer::No:
        return 0;
    case MessageAnswer::Ok:
    case MessageAnswer::Cancel:
        break;
    }
    return 2;
}

void Editor::ShowUnhandledFailure(const std::exception& failure) {
    dialogs_->ShowMessage(MessageKind::Error, ApplicationTitle, FailureBoxText(failure));
}

void Editor::DeferFailure(const std::exception& failure) {
    if (deferredFailure_)
        return; // the first one tells
    deferredFailure_ = FailureBoxText(failure);
    if (!handling_)
        QTimer::singleShot(0, this, [this] { ShowDeferredFailure(); });
}

void Editor::ShowDeferredFailure() {
    if (const std::optional<QString> text = std::exchange(deferredFailure_, std::nullopt))
        dialogs_->ShowMessage(MessageKind::Error, ApplicationTitle, *text);
}

// Following the document ------------------------------------------------------------

void Editor::FollowDocument(const DocumentChange& change) {
    switch (change.kind) {
    case DocumentChange::Kind::Lines:
        ShowCommandStates();
        break;
    case DocumentChange::Kind::Reset:
    case DocumentChange::Kind::Modified:
        ShowCommandStates();
        ShowTitles();
        break;
    case DocumentChange::Kind::FileName:
        ShowTitles();
        break;
    case DocumentChange::Kind::AboutToReset:
    case DocumentChange::Kind::LinesAboutToChange:
        break;
    }
}

void Editor::ShowCommandStates() {
    const bool open = document_.IsOpen();
    const bool weapons = open && document_.WeaponLines().Count() > 0;
    for (const CommandId id :
         {CommandId::SaveFile, CommandId::SaveFileAs, CommandId::CloseFile, CommandId::Undo,
          CommandId::Redo, CommandId::ShowChanges, CommandId::AllWeapons, CommandId::Chart})
        commands_.Action(id)->setEnabled(open);
    commands_.Action(CommandId::CheckErrors)->setEnabled(weapons);
}

bool Editor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::Quit && !ending_) {
        if (!MayEnd()) {
            event->ignore();
            return true;
        }
        main_->close();
    }
    return false;
}
