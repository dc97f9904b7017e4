// Check Errors' list of findings beside the main window, and the way from a
// finding to the field it is about.

#include "kit/bytetext.h"
#include "lists/checkreport.h"
#include "mainwindow/fmmain.h"
#include "tablecheck.h"
#include "ui_fmmain.h"
#include "lists/weaponrowswindow.h"

#include <QLineEdit>

void TfmMain::ShowFindings() {
    if (!findings_) {
        const WeaponRowsWindow::Texts texts{
            QStringLiteral("Check Errors"),
            QStringLiteral("What may be wrong in the open table, weapon by weapon, with the "
                           "line each weapon had in the file as loaded; a weapon added or "
                           "changed since has none. Enter or a double click shows the field."),
            QStringLiteral("Problem"),
            QStringLiteral("No problems found."),
        };
        findings_ = new WeaponRowsWindow(
            texts,
            [this] {
                return FindingRows(
                    weaponcheck::CheckTable(document_.WeaponLines(), [this](int index) {
                        return document_.LoadedLine(index);
                    }));
            },
            this);
        connect(findings_, &WeaponRowsWindow::RowChosen, this, &TfmMain::ShowWeaponField);
        // After the window has followed the change, and with it the state of
        // the Check Errors button.
        document_.AddListener([this](const weapondata::DocumentChange&) { RefreshFindings(); });
    }
    findings_->Open();
}

void TfmMain::RefreshFindings() {
    if (!findings_ || !findings_->isVisible())
        return;
    // A failure here would cut the document's announcement short; it is shown
    // when the command that made the change ends.
    try {
        // The list goes with its button: a table without weapons has none.
        if (ui->sbCheckErrors->isEnabled())
            findings_->Refresh();
        else
            findings_->close();
    } catch (const std::exception& failure) {
        DeferFailure(failure);
    }
}

void TfmMain::ShowWeaponField(const WeaponRow& row) {
    int entry = -1;
    Handle([&] {
        // A value typed for the shown weapon goes to that weapon first.
        CommitPendingEdit();
        entry = ui->cbWeapon->findText(FromBytes(row.identifier),
                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (entry >= 0)
            ui->cbWeapon->setCurrentIndex(entry);
    });
    if (entry < 0)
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
        return flagBoxes_.front();
    if (field > Identifier && field <= RecordFieldCount) {
        if (QLineEdit* box = fieldEdits_[static_cast<std::size_t>(field)])
            return box;
    }
    // The identifier, and the weapon as a whole, are chosen in the selector.
    return ui->cbWeapon;
}
