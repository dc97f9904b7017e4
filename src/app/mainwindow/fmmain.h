#pragma once

// The editor's one window. Its handlers read as the user's flows: ask, call
// the document, refresh the controls. Every rule of the file format and every
// edit of the document lives in the weapon data library.

#include "currentweapon.h"
#include "kit/modaldialogs.h"
#include "mainwindow/recordpanel.h"
#include "recordedit.h"
#include "weapondocument.h"

#include <QClipboard>
#include <QWidget>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QAbstractButton;
class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QStringListModel;
class ResolveWindow;
class CheckErrorsWindow;
class ShowChangesWindow;
class WeaponRowsWindow;
enum class WindowCommand;
struct WeaponRow;

namespace Ui {
class TfmMain;
}

class TfmMain : public QWidget {
    Q_OBJECT

public:
    // The window talks to the user only through dialogs.
    explicit TfmMain(std::unique_ptr<ModalDialogs> dialogs, QWidget* parent = nullptr);
    ~TfmMain() override;

    // Views of their own follow it through its announcements.
    const weapondata::WeaponDocument& Document() const { return document_; }
    weapondata::WeaponDocument& Document() { return document_; }
    // The weapon every window shows, by its line.
    weapondata::CurrentWeapon& Current() { return current_; }

    // Navigation, window states and caption.
    void sbClick(QAbstractButton* Sender);
    // A page's key: the page, and the focus where the user types next.
    void EnterPage(QAbstractButton* button);
    // Shows the page that holds the control and puts the focus in it, a box
    // with its text selected; the weapon selector is on Main.
    void EnterControl(QWidget* control);
    void ResetNavigationColors();
    void LoadedButtons(bool Value);
    void EmptyButtons(bool Value);

    // The message routines. Confirm answers 1 for Yes, 0 for No, 2 for Cancel.
    void Error(const QString& Msg);
    void Info(const QString& Msg);
    int Confirm(const QString& Msg);

    // The binding between the selected weapon's line and the record controls.
    void cbWeaponChange();
    void DoFlags(const std::string& Flags);
    void SaveCurrent();
    void LoadWeapons();

    // File commands.
    void sbNewClick();
    void sbLoadClick();
    void sbCloseClick();
    void sbSaveClick();
    void sbSaveAsClick();
    void LoadConfig(const std::string& Path);
    // "Load File" with a path from outside its dialog (the command line, a
    // drop): the question about unsaved changes, then the load.
    void LoadFileFrom(const std::string& path);
    bool SaveAs();
    bool SaveQuery();
    void FormCloseQuery(bool& CanClose);

    // Weapon list commands and the information buttons.
    void sbAddClick();
    void DuplicateClick();
    // What a save would change in the file on disk, in a list.
    void ShowChangesClick();
    void sbRenameClick();
    void sbDeleteClick();
    // The history: the last edit taken back, or made again.
    void UndoClick();
    void RedoClick();
    void sbHelpClick();
    void sbAboutClick();
    void sbCheckErrorsClick();
    // "All Weapons": the grid of the open table in a window of its own,
    // shown in front.
    void AllWeaponsClick();

    // What a row of a list of weapons leads to: its weapon chosen, the page
    // of its field shown and the focus in the field's control.
    void ShowWeaponField(const WeaponRow& row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void ConnectHandlers();
    void BindShortcuts();
    void Run(WindowCommand command);

    // Following the document: every change it announces shows in the
    // controls.
    void FollowDocument(const weapondata::DocumentChange& change);
    void FollowLineChanges(std::span<const weapondata::LineChange> changes);
    void ShowWindowState();
    void ShowCaption();
    void ShowSavedInLists();
    // Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S and Ctrl+W in another window of
    // the table do what they do here, questions included.
    void ShareFileKeys(QWidget& window);
    // Chooses the weapon of a line in the selector and shows it.
    void ChooseWeaponOfLine(int index);
    // Another window chose the line.
    void FollowChoice(int line);
    // Shows the current weapon after the document changed under it.
    void ShowCurrentWeapon();

    // Record binding.
    void BindRecordControls();
    void DescribeRecordControls();
    // The line of the selector's entry; -1 for none.
    int SelectedLine() const;
    // Selects the line's entry in the selector, without showing it.
    void SelectLine(int line);
    void ShowRecord(const std::string& line);
    // A box's own undo history holds only typing not yet left.
    void ForgetBoxHistory(QLineEdit* box);
    void CommitPendingEdit();
    void FitSelectorList(const QStringList& entries);

    // Input filters. A key filter drops a character by setting it to 0.
    void FloatOnlyKey(QObject* Sender, int& Key);
    void IntOnlyKey(QObject* Sender, int& Key);
    void StringOnlyKey(QObject* Sender, int& Key);
    bool FilterKeyPress(QLineEdit* box, const QKeyEvent& event);

    // Editing in the record boxes: paste, undo and redo, Escape, the menu.
    void InsertIntoBox(QLineEdit* box, weapondata::ValueKind kind, const QString& text);
    void PasteIntoBox(QLineEdit* box, QClipboard::Mode mode);
    void PutBackLineValue(QLineEdit* box, weapondata::Field field);
    void ShowBoxMenu(QLineEdit* box, const QPoint& globalPosition);

    // File commands.
    // A table that holds a merge's conflicts is offered to the user to
    // resolve in Resolve Conflicts; false when it holds none or other ones.
    bool OfferToResolve(const std::string& path, const std::string& text);
    void OpenResolved(const ResolveWindow& resolved);
    bool SaveDocument();
    int AskToSaveChanges();
    QString FileNameOfCurrentFile() const;

    // The list of Check Errors: opened, and kept up to date with the table
    // by the document's announcements.
    void ShowFindings();
    void LinkList(WeaponRowsWindow& list);
    QWidget* ControlOfField(int field) const;

    // Weapon list commands.
    // Asks for an identifier until the command takes it or the user cancels;
    // the command tells why it refused one. The identifier taken, as stored.
    std::optional<std::string>
    EnterIdentifier(const QString& title, const QString& prompt,
                    const std::function<weapondata::EditOutcome(const std::string&)>& command);

    // The grid of all weapons goes with the window.
    void CloseGrid();

    // Runs a handler that Qt calls. A failure that the handler does not catch
    // ends it and every handler it was called from, and is shown in the
    // application's failure box; it never travels through Qt.
    template <typename Body> void Handle(Body&& body);
    void ShowUnhandledFailure(const std::exception& failure);
    // A failure met while following the document, shown once the handler
    // that changed it ends (at once when no handler runs).
    void DeferFailure(const std::exception& failure);
    void ShowDeferredFailure();

    std::unique_ptr<Ui::TfmMain> ui;
    std::unique_ptr<ModalDialogs> dialogs_;
    weapondata::WeaponDocument document_;
    // Made right after the document, so that it follows each change first.
    weapondata::CurrentWeapon current_{document_};
    int currentListener_ = 0;
    QStringListModel* weaponModel_ = nullptr;
    // The line of each of the selector's entries, and the entry of each line.
    std::vector<int> selectorLines_;
    std::vector<int> selectorEntries_;
    // The record pages' controls and the weapon they show.
    RecordPanel panel_;
    std::optional<QString> deferredFailure_;
    // Check Errors and Show Changes, once opened.
    CheckErrorsWindow* findings_ = nullptr;
    ShowChangesWindow* changes_ = nullptr;
    bool handling_ = false;
    // All Weapons, made when first asked for and gone with the window. Held
    // as a plain window, so that only gridlink.cpp knows the grid's class.
    std::unique_ptr<QWidget> grid_;
};

template <typename Body> void TfmMain::Handle(Body&& body) {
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
