// The lists beside the main window, Check Errors and Show Changes, and the
// way from a row of theirs to the field it is about.

#include "lists/checkerrorswindow.h"
#include "lists/showchangeswindow.h"
#include "mainwindow/fmmain.h"
#include "ui_fmmain.h"

#include <QLineEdit>

void TfmMain::ShowFindings() {
    if (!findings_) {
        findings_ = new CheckErrorsWindow(document_, this);
        LinkList(*findings_);
    }
    findings_->Open();
}

void TfmMain::ShowChangesClick() {
    Handle([&] {
        if (!document_.IsOpen())
            return;
        // A value still being typed is part of what a save would write.
        CommitPendingEdit();
        if (!changes_) {
            changes_ = new ShowChangesWindow(
                document_, [this] { return FileNameOfCurrentFile(); }, this);
            LinkList(*changes_);
        }
        changes_->Open();
    });
}

// A list's rows lead to their fields here; the file keys work in it as here.
void TfmMain::LinkList(WeaponRowsWindow& list) {
    connect(&list, &WeaponRowsWindow::RowChosen, this, &TfmMain::ShowWeaponField);
    list.RefreshFailed = [this](const std::exception& failure) { ShowUnhandledFailure(failure); };
    ShareFileKeys(list);
    ShowSavedInLists();
}

void TfmMain::ShowWeaponField(const WeaponRow& row) {
    int line = -1;
    Handle([&] {
        // A value typed for the shown weapon goes to that weapon first; the
        // list is refreshed after that edit, and the row's line stays valid.
        CommitPendingEdit();
        if (row.index >= 0 && row.index < document_.WeaponLines().Count())
            line = row.index;
        SelectLine(line);
    });
    if (line < 0)
        return;
    // As when the user chooses the weapon: a Flags field that cannot be shown
    // is told in the failure box, and the weapon's field is shown all the same.
    cbWeaponChange();
    Handle([&] {
        EnterControl(ControlOfField(row.field));
        activateWindow();
    });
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
