#pragma once

// The main window: one view of the editor. It shows the current weapon's
// record on four pages, the weapon selector and the buttons of the file and
// weapon commands; its handlers keep the names the program has always had and
// hand the commands to the editor. Every rule of the file format and every
// edit of the table lives in the weapon data library.

#include "editor/commands.h"
#include "editor/pendingtyping.h"
#include "mainwindow/recordpanel.h"
#include "recordedit.h"

#include <QClipboard>
#include <QWidget>
#include <map>
#include <optional>
#include <span>
#include <string>

class Editor;
class QAbstractButton;
class QAction;
class QKeyEvent;
class QLineEdit;
class QStringListModel;

namespace weapondata {
class WeaponDocument;
struct DocumentChange;
struct LineChange;
} // namespace weapondata

namespace Ui {
class TfmMain;
}

class TfmMain : public QWidget, public PendingTyping {
    Q_OBJECT

public:
    explicit TfmMain(Editor& editor, QWidget* parent = nullptr);
    ~TfmMain() override;

    const weapondata::WeaponDocument& Document() const;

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
    // The focus in the weapon selector, when it lists weapons.
    void FocusSelector();
    // The control of a field of the shown weapon, its page shown, the focus
    // in it and the window in front; the selector for the identifier.
    void ShowField(int field);

    // The message routines, the editor's. Confirm answers 1 for Yes, 0 for
    // No, 2 for Cancel.
    void Error(const QString& Msg);
    void Info(const QString& Msg);
    int Confirm(const QString& Msg);

    // The binding between the selected weapon's line and the record controls.
    void cbWeaponChange();
    void DoFlags(const std::string& Flags);
    void SaveCurrent();
    void LoadWeapons();
    // Chooses the weapon of a line in the selector and shows it.
    void ShowWeaponOfLine(int index);

    // The file commands, run by the editor.
    void sbNewClick();
    void sbLoadClick();
    void sbCloseClick();
    void sbSaveClick();
    void sbSaveAsClick();
    void LoadConfig(const std::string& Path);
    void LoadFileFrom(const std::string& path);
    bool SaveAs();
    bool SaveQuery();
    void FormCloseQuery(bool& CanClose);

    // The weapon list commands and the information buttons, run by the
    // editor.
    void sbAddClick();
    void sbRenameClick();
    void sbDeleteClick();
    void sbHelpClick();
    void sbAboutClick();
    void sbCheckErrorsClick();

    // The typing in the record boxes, written as their leave writes it.
    bool WriteTyping(QString& refusal) override;
    void ShowRefusedTyping() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void ConnectHandlers();
    void BindCommands();
    void RunOwn(CommandId id);

    // Following the document: every change it announces shows in the
    // controls.
    void FollowDocument(const weapondata::DocumentChange& change);
    void FollowLineChanges(std::span<const weapondata::LineChange> changes);
    void ShowWindowState();
    void ShowCaption();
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
    void FitSelectorList(const QStringList& entries);
    // Writes the record controls back when they hold a value the table does
    // not have yet; false when a box holds a text that is no value of its
    // field, which stays there, marked.
    bool CommitPendingEdit();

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

    QWidget* ControlOfField(int field) const;

    Editor& editor_;
    weapondata::WeaponDocument& document_;
    std::unique_ptr<Ui::TfmMain> ui;
    int currentListener_ = 0;
    int documentListener_ = 0;
    QStringListModel* weaponModel_ = nullptr;
    // The line of each of the selector's entries, and the entry of each line.
    std::vector<int> selectorLines_;
    std::vector<int> selectorEntries_;
    // The record pages' controls and the weapon they show.
    RecordPanel panel_;
    // The window's own commands, as actions.
    std::map<CommandId, QAction*> actions_;
};
