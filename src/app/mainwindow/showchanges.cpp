// Show Changes: what a save would change in the file on disk, listed with the
// diff that armorist-table prints, one change a row.

#include "kit/bytetext.h"
#include "fileerrors.h"
#include "fileservices.h"
#include "mainwindow/fmmain.h"
#include "recordtable.h"
#include "tablediff.h"
#include "lists/weaponrowswindow.h"

#include <optional>
#include <string>

namespace {

// The changes of the document's lines, as a save would write them, from the
// file on disk; every weapon is added for an untitled table or a file that is
// gone. Nothing when the file on disk does not load.
std::optional<std::vector<WeaponRow>> ChangeRows(const weapondata::WeaponDocument& document) {
    std::string onDisk;
    if (!document.CurrentFileName().empty() && weapondata::FileExists(document.CurrentFileName()))
        onDisk = weapondata::ReadWholeFile(document.CurrentFileName());
    const std::optional<weaponcompare::RecordTable> older = weaponcompare::TableOfText(onDisk);
    if (!older)
        return std::nullopt;
    const weaponcompare::RecordTable newer =
        weaponcompare::TableOfSavedRecords(document.WeaponLines());
    std::vector<WeaponRow> rows;
    for (const weaponcompare::Difference& difference : weaponcompare::DiffTables(*older, newer)) {
        const bool changed = difference.kind == weaponcompare::Difference::Kind::Changed;
        rows.push_back(WeaponRow{difference.identifier, difference.line,
                                 changed ? static_cast<int>(difference.field) : 0,
                                 FromBytes(weaponcompare::DescribeDifference(difference))});
    }
    return rows;
}

} // namespace

void TfmMain::ShowChangesClick() {
    Handle([&] {
        if (!documentOpen_)
            return;
        // A value still being typed is part of what a save would write.
        CommitPendingEdit();
        if (!ChangeRows(document_)) {
            Error(QLatin1Char('\'') + FileNameOfCurrentFile() +
                  QStringLiteral("' on disk does not load, so there is nothing to compare the "
                                 "table with. Check Errors or armorist-check tells why."));
            return;
        }
        if (!changes_) {
            const WeaponRowsWindow::Texts texts{
                QStringLiteral("Show Changes"),
                QStringLiteral("What a save would change in the file on disk, field by field. "
                               "Enter or a double click shows the field."),
                QStringLiteral("Change"),
                QStringLiteral("No changes."),
            };
            changes_ = new WeaponRowsWindow(
                texts, [this] { return ChangeRows(document_).value_or(std::vector<WeaponRow>{}); },
                this);
            connect(changes_, &WeaponRowsWindow::RowChosen, this, &TfmMain::ShowWeaponField);
            // While it is open, the list follows the table.
            document_.AddListener([this](const weapondata::DocumentChange&) {
                if (!changes_->isVisible())
                    return;
                try {
                    changes_->Refresh();
                } catch (const std::exception& failure) {
                    DeferFailure(failure);
                }
            });
        }
        changes_->Open();
    });
}
