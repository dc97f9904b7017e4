#pragma once

// The editor that every window shares. It owns the open table (the weapon
// document), the weapon every window shows, the windows that are open, the
// commands with their questions and the typing waiting in the windows'
// boxes: before any command runs, that typing is written, by one rule, here.
// A window gets the editor and asks it for what lies beyond the window: a
// command, another window, a question to the user; it never gets another
// window.

#include "currentweapon.h"
#include "editor/commandregistry.h"
#include "kit/modaldialogs.h"
#include "weapondocument.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChartWindow;
class QAction;
class CheckErrorsWindow;
class PendingTyping;
class QWidget;
class ResolveWindow;
class ShowChangesWindow;
class TfmMain;
class WeaponGrid;
class WeaponRowsWindow;
struct WeaponRow;

class Editor : public QObject {
    Q_OBJECT

public:
    // Builds the main window, and nothing else until it is asked for. The
    // editor talks to the user only through dialogs.
    explicit Editor(std::unique_ptr<ModalDialogs> dialogs);
    ~Editor() override;

    weapondata::WeaponDocument& Document() { return document_; }
    const weapondata::WeaponDocument& Document() const { return document_; }
    weapondata::CurrentWeapon& Current() { return current_; }
    ModalDialogs& Dialogs() { return *dialogs_; }
    CommandRegistry& Commands() { return commands_; }
    TfmMain& MainWindow() { return *main_; }

    // The file's name as the windows' titles show it: "weapon.dat", or
    // "Untitled.dat" for a new table.
    QString FileTitle() const;

    // Commands ------------------------------------------------------------

    // Runs a command: first the typing waiting in every window is written
    // (the command does not run when a window's typing is no value of its
    // field), then body; a failure that it does not expect is shown.
    void RunCommand(CommandId id, const std::function<void()>& body);
    // A command of every window, as from its key.
    void Run(CommandId id);

    // The typing waiting in windows, written by WriteTyping in the order
    // the windows were added.
    void AddPendingTyping(PendingTyping& typing);
    void RemovePendingTyping(PendingTyping& typing);
    // Writes every window's typing. False when one holds typing that is no
    // value of its field: the user is told why and shown it.
    bool WriteTyping();

    // Makes the line the current weapon, for every window but the one that
    // chose it (its listener id); the typing for the weapon shown so far is
    // written first. False when that typing could not be written: the
    // choice is not made.
    bool ChooseWeapon(int line, int chosenBy);

    // Runs a handler that Qt calls. A failure that it does not catch ends it
    // and every handler it was called from, and is shown in the
    // application's failure box; it never travels through Qt.
    template <typename Body> void Handle(Body&& body);
    // Runs a handler of its own even inside another one: a failure ends only
    // it (a write-back that the focus leaving a box causes).
    template <typename Body> void HandleApart(Body&& body);
    // Runs body as if no handler were running: a handler that it calls (an
    // event processed while waiting) handles its own failures.
    template <typename Body> void OutsideHandlers(Body&& body) {
        const bool wasHandling = std::exchange(handling_, false);
        body();
        handling_ = wasHandling;
    }
    void ShowUnhandledFailure(const std::exception& failure);
    // A failure met while following the document, shown once the handler
    // that changed it ends (at once when no handler runs).
    void DeferFailure(const std::exception& failure);

    // The message routines. Confirm answers 1 for Yes, 0 for No, 2 for Cancel.
    void Error(const QString& text);
    void Info(const QString& text);
    int Confirm(const QString& text);

    // File commands ----------------------------------------------------------

    void NewFile();
    void LoadFile();
    // "Load File" with a path from outside its dialog (the command line, a
    // drop): the question about unsaved changes, then the load.
    void LoadFileFrom(const std::string& path);
    void LoadConfig(const std::string& path);
    void CloseFile();
    bool SaveFile();
    bool SaveAs();
    // The question about unsaved changes before the table is dropped: true
    // when the caller may go on.
    bool SaveQuery();

    // The one way the program ends: the typing waiting in every window is
    // written, the question about unsaved changes asked as Close File asks
    // it; then every window but the main one goes. False when the user keeps
    // the table open. Every way of ending comes here: Quit, the main
    // window's close box, the end of the desktop session.
    bool MayEnd();
    // Quit: MayEnd, then the main window closes, which ends the program.
    void Quit();

    // Weapon list commands ----------------------------------------------------

    void AddWeapon();
    void DuplicateWeapon();
    void RenameWeapon();
    void DeleteWeapon();
    void Undo();
    void Redo();

    // Windows -------------------------------------------------------------------

    void ShowHelp(const QWidget* from);
    void ShowAbout();
    void ShowCheckErrors();
    void ShowChanges();
    // All Weapons in front; from All Weapons, the main window.
    void AllWeaponsOrMainWindow(const QWidget* from);
    void ShowAllWeapons();
    void ShowMainWindow();
    void ShowChart();
    // A row of a list of weapons: its weapon chosen and its field shown in
    // the main window, the focus in it.
    void ShowWeaponField(const WeaponRow& row);
    // Adds the commands of every window, and the window's own, to a window
    // of the table.
    std::map<CommandId, QAction*> AddCommands(QWidget& window, CommandPlace place,
                                              std::function<void(CommandId)> run = {},
                                              QWidget* list = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowDocument(const weapondata::DocumentChange& change);
    void ShowCommandStates();
    void ShowTitles();
    bool SaveDocument();
    int AskToSaveChanges();
    bool OfferToResolve(const std::string& path, const std::string& text);
    void OpenResolved(const ResolveWindow& resolved);
    // Asks for an identifier until the command takes it or the user cancels;
    // the command tells why it refused one. The identifier taken, as stored.
    std::optional<std::string>
    EnterIdentifier(const QString& title, const QString& prompt,
                    const std::function<weapondata::EditOutcome(const std::string&)>& command);
    void ShowDeferredFailure();
    void CloseOtherWindows();
    // All Weapons, made when first asked for.
    WeaponGrid& Grid();
    // The list beside the main window, made on first use.
    void LinkList(WeaponRowsWindow& list);

    std::unique_ptr<ModalDialogs> dialogs_;
    weapondata::WeaponDocument document_;
    // Made right after the document, so that it follows each change first.
    weapondata::CurrentWeapon current_{document_};
    CommandRegistry commands_;
    std::vector<PendingTyping*> typing_;
    std::unique_ptr<TfmMain> main_;
    // The other windows go before the main one, which the lists and the
    // resolve window are children of; the chart is the grid's child.
    std::unique_ptr<WeaponGrid> grid_;
    QPointer<ChartWindow> chart_;
    QPointer<CheckErrorsWindow> findings_;
    QPointer<ShowChangesWindow> changes_;
    int listener_ = 0;
    bool handling_ = false;
    bool writingTyping_ = false;
    bool ending_ = false;
    std::optional<QString> deferredFailure_;
};

template <typename Body> void Editor::Handle(Body&& body) {
    if (handling_) {
        body(); // called from another handler, which ends with it on a failure
        return;
    }
    handling_ = true;
    try {
        body();
    } catch (const std::exception& failure) {
        handling_ = false;
        ShowDeferredFailure();
        ShowUnhandledFailure(failure);
    }
    handling_ = false;
    ShowDeferredFailure();
}

template <typename Body> void Editor::HandleApart(Body&& body) {
    const bool wasHandling = std::exchange(handling_, false);
    Handle(std::forward<Body>(body));
    handling_ = wasHandling;
}
