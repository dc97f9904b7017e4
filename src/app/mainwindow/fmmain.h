#pragma once

// The editor's one window. Its handlers read as the user's flows: ask, call
// the document, refresh the controls. Every rule of the file format and every
// edit of the document lives in the weapon data library.

#include "kit/modaldialogs.h"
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
class WeaponRowsWindow;
struct WeaponRow;
class WeaponGrid;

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

    // Following the document: every change it announces shows in the
    // controls.
    void FollowDocument(const weapondata::DocumentChange& change);
    void FollowLineChanges(std::span<const weapondata::LineChange> changes);
    void ShowWindowState();
    void ShowCaption();
    // Chooses the weapon of a line in the selector and shows it.
    void ChooseWeaponOfLine(int index);
    // Shows the line of the selected weapon, found anew.
    void ShowSelectedWeapon();

    // Record binding.
    void BindRecordControls();
    void DescribeRecordControls();
    std::string SelectedIdentifier() const;
    void ShowRecord(const std::string& line);
    void ShowFieldTexts(const std::string& line);
    // Shows the fields in which two versions of the shown weapon's line
    // differ; unreadable Flags show as no box checked.
    void ShowChangedFields(std::string_view before, std::string_view after);
    void ShowFlagBits(std::uint32_t bits);
    // A box's own undo history holds only typing not yet left.
    void ForgetBoxHistory(QLineEdit* box);
    std::uint32_t CheckedFlagBits() const;
    weapondata::RecordEdit ControlsEdit() const;
    void CommitPendingEdit();
    void FitSelectorList(const QStringList& entries);

    // Input filters. A key filter drops a character by setting it to 0.
    void FloatOnlyKey(QObject* Sender, int& Key);
    void IntOnlyKey(QObject* Sender, int& Key);
    void StringOnlyKey(QObject* Sender, int& Key);
    bool FilterKeyPress(QLineEdit* box, const QKeyEvent& event);

    // Editing in the record boxes: paste, undo and redo, Escape, the menu.
    std::optional<weapondata::Field> FieldOfBox(const QLineEdit* box) const;
    void InsertIntoBox(QLineEdit* box, weapondata::ValueKind kind, const QString& text);
    void PasteIntoBox(QLineEdit* box, QClipboard::Mode mode);
    void PutBackLineValue(QLineEdit* box, weapondata::Field field);
    void ShowBoxMenu(QLineEdit* box, const QPoint& globalPosition);

    // File commands.
    bool SaveDocument();
    int AskToSaveChanges();
    QString FileNameOfCurrentFile() const;

    // The list of Check Errors: opened, and kept up to date with the table
    // by the document's announcements.
    void ShowFindings();
    void RefreshFindings();
    QWidget* ControlOfField(int field) const;

    // Weapon list commands.
    void SelectWeapon(const std::string& identifier);
    // Asks for an identifier until the command takes it or the user cancels;
    // the command tells why it refused one. The identifier taken, as stored.
    std::optional<std::string>
    EnterIdentifier(const QString& title, const QString& prompt,
                    const std::function<weapondata::EditOutcome(const std::string&)>& command);

    // The grid of all weapons: the main window's part of keeping in step.
    void CloseGrid();
    void ShowChoiceInGrid(int index);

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
    // A table is open, untitled or from a file; not so at start and after
    // Close File.
    bool documentOpen_ = false;
    QStringListModel* weaponModel_ = nullptr;
    // The edit box of each text field, by field number; null for the others.
    std::array<QLineEdit*, weapondata::RecordFieldCount + 1> fieldEdits_{};
    // The check box of each flag, in the order of the flag table.
    std::array<QCheckBox*, weapondata::FlagBits.size()> flagBoxes_{};
    // The flag boxes as the selected weapon was shown with them; none for
    // an unreadable Flags field.
    std::uint32_t shownFlagBits_ = 0;
    // The weapon's line as the record controls were last given it, and its
    // index: the first line of the selected identifier, -1 for none.
    std::string shownLine_;
    int shownIndex_ = -1;
    std::optional<QString> deferredFailure_;
    // Every control whose exit writes the shown weapon back.
    QList<QWidget*> recordControls_;
    // Check Errors' list, once opened.
    WeaponRowsWindow* findings_ = nullptr;
    WeaponRowsWindow* changes_ = nullptr;
    bool handling_ = false;
    // Made when first asked for; gone with the document or the window.
    std::unique_ptr<WeaponGrid> grid_;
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
