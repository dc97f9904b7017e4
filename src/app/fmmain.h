#pragma once

// The editor's one window. It translates between the widgets and the weapon
// document; every rule of the file format lives in the weapon data library.

#include "inputfilters.h"
#include "modaldialogs.h"
#include "recordvalues.h"
#include "weapondocument.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QStringListModel;

namespace Ui {
class TfmMain;
}

class TfmMain : public QWidget {
    Q_OBJECT

public:
    // The window talks to the user only through dialogs.
    explicit TfmMain(std::unique_ptr<ModalDialogs> dialogs, QWidget* parent = nullptr);
    ~TfmMain() override;

    weapondata::WeaponDocument& Document() { return document_; }

    // Navigation, window states and caption.
    void sbClick(QAbstractButton* Sender);
    void ResetNavigationColors();
    void LoadedButtons(bool Value);
    void EmptyButtons(bool Value);
    void SetFileName(const QString& FileName);

    // The message routines. Confirm answers 1 for Yes, 0 for No, 2 for Cancel.
    void Error(const QString& Msg);
    void Info(const QString& Msg);
    int Confirm(const QString& Msg);

    // The binding between the selected weapon's line and the record controls.
    void DoFlags(const std::string& Flags);
    void SaveCurrent();
    void LoadWeapons();

    // File commands.
    void LoadConfig(const QString& Path);
    bool SaveAs();
    bool SaveQuery();
    // Writes the document to its file, or asks for one when it is untitled.
    bool SaveDocument();
    // The question about unsaved changes; Confirm's answer.
    int AskToSaveChanges();
    void FormCloseQuery(bool& CanClose);

public slots:
    void sbClick();
    void cbWeaponChange();
    void FloatOnlyChange();
    void sbNewClick();
    void sbLoadClick();
    void sbCloseClick();
    void sbSaveClick();
    void sbSaveAsClick();
    void sbAddClick();
    void sbRenameClick();
    void sbDeleteClick();
    void sbHelpClick();
    void sbAboutClick();
    void sbCheckErrorsClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void BindRecordControls();

    // Key filters: a character set to 0 is dropped.
    void FloatOnlyKey(QObject* Sender, int& Key);
    void IntOnlyKey(QObject* Sender, int& Key);
    void StringOnlyKey(QObject* Sender, int& Key);
    bool FilterKeyPress(QObject* box, FieldKind kind, const QKeyEvent& event);

    std::string SelectedIdentifier() const;
    void ShowRecord(int lineIndex);
    weapondata::RecordValues ValuesFromControls() const;
    void ShowValues(const weapondata::RecordValues& values);
    void ShowFieldText(int field, std::string_view value);
    bool FocusedControlDiffersFromLine() const;
    void CommitPendingEdit();
    QString FileNameOfCurrentFile() const;
    void SelectWeapon(const QString& identifier);
    std::optional<std::string> EnterIdentifier(const QString& title, const QString& prompt,
                                               const std::string& renamed);
    void PassToNoDocument();

    // Runs a handler that Qt calls. A failure that the handler does not catch
    // ends it and every handler it was called from, and is shown in the
    // application's failure box; it never travels through Qt.
    template <typename Body> void Handle(Body&& body);
    void ShowUnhandledFailure(const std::exception& failure);

    std::unique_ptr<Ui::TfmMain> ui;
    std::unique_ptr<ModalDialogs> dialogs_;
    weapondata::WeaponDocument document_;
    QStringListModel* weaponModel_ = nullptr;
    // Edit box of each field, by field number; null for fields without one.
    std::array<QLineEdit*, weapondata::RecordFieldCount + 1> fieldEdits_{};
    // Check box of each flag, in the order of the flag table.
    std::array<QCheckBox*, weapondata::FlagBits.size()> flagBoxes_{};
    // The filter kind of each edit box.
    QHash<QObject*, FieldKind> boxKinds_;
    QList<QWidget*> recordControls_;
    bool handling_ = false;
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
        ShowUnhandledFailure(failure);
        return;
    }
    handling_ = false;
}
