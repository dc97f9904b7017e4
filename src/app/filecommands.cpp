// The file commands: new, load, close, save, save as, and the questions about
// unsaved changes before a document is dropped or the window closed.

#include "appinfo.h"
#include "bytetext.h"
#include "fmmain.h"
#include "integerconversion.h"
#include "tokenizer.h"
#include "ui_fmmain.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace weapondata;

namespace {

const FileDialogSettings OpenDialogSettings{QStringLiteral("Weapon Statistics File (*.dat)"),
                                            QStringLiteral("weapon.dat"), QStringLiteral("DAT")};
const FileDialogSettings SaveDialogSettings{QStringLiteral("Weapons Statistics File (*.dat)"),
                                            QString(), QStringLiteral("DAT")};

const QString UntitledFileName = QStringLiteral("Untitled.dat");

} // namespace

// A value typed into the focused record control is a change even before the
// control is left: the file commands would otherwise drop it without asking.
bool TfmMain::FocusedControlDiffersFromLine() const {
    // Only a control in recordControls_ can hold typing for the record; focus anywhere else, or on
    // nothing, means no pending change.
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !recordControls_.contains(focused))
        return false;
    // A selected identifier with no matching line has nothing to compare against, so it counts as
    // no change.
    const int index = document_.FindFirst(SelectedIdentifier());
    if (index < 0)
        return false;
    const std::string& line = document_.WeaponLines[index];
    if (focused == ui->cbFireType)
        return ui->cbFireType->currentIndex() != FireTypeIndexOf(TokenView(line, FireType));
    // Each field from Range to ModelID has its edit in fieldEdits_ at the field's number, while
    // RecordValues holds that field one slot lower. The values are read from all controls and
    // settled against the line before only the focused field is compared.
    for (int field = Range; field <= ModelID; ++field) {
        if (focused != fieldEdits_[static_cast<std::size_t>(field)])
            continue;
        RecordValues values = ValuesFromControls();
        SettleRecordValues(values, line);
        return values[static_cast<std::size_t>(field - 1)] != TokenView(line, field);
    }
    std::uint32_t bits = 0;
    try {
        bits = static_cast<std::uint32_t>(StrToInt(GetToken(line, Flags)));
    } catch (const ConversionError&) {
        return false; // the boxes never showed this line's flags
    }
    // Each flag box stands for one FlagBits entry. For example, with the line's flags at 6 and an
    // entry value of 4, the bit is set, so an unchecked box differs.
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag) {
        if (focused == flagBoxes_[flag])
            return flagBoxes_[flag]->isChecked() !=
                   ((bits & static_cast<std::uint32_t>(FlagBits[flag].value)) != 0);
    }
    // A record control that is neither the fire type box, a field edit nor a flag box holds
    // nothing to compare.
    return false;
}

// A focused but unchanged control writes nothing. The commands call this before reading Modified,
// so typing still in a control is counted.
void TfmMain::CommitPendingEdit() {
    if (FocusedControlDiffersFromLine())
        SaveCurrent();
}

void TfmMain::sbNewClick() {
    Handle([&] {
        CommitPendingEdit();
        if (document_.Modified) {
            const int answer = AskToSaveChanges();
            if (answer == 2)
                return;
            if (answer == 1)
                SaveDocument(); // the document goes even when this fails
        }
        // Modified is cleared before the lines are emptied and the selector reloaded from the
        // empty list. The title then names UntitledFileName.
        document_.Modified = false;
        document_.WeaponLines.Clear();
        LoadWeapons();
        LoadedButtons(false);
        EmptyButtons(true);
        SetFileName(QString());
        setWindowTitle(WindowCaption + QStringLiteral(" - ") + UntitledFileName);
    });
}

void TfmMain::sbLoadClick() {
    Handle([&] {
        CommitPendingEdit();
        if (document_.Modified && !SaveQuery())
            return;
        if (const std::optional<QString> path = dialogs_->AskOpenPath(this, OpenDialogSettings))
            LoadConfig(*path);
    });
}

// Modified is cleared only after a successful load and after the first weapon is shown. A missing
// file leaves the previous document as it was.
void TfmMain::LoadConfig(const QString& Path) {
    switch (document_.Load(ToPath(Path))) {
    case LoadOutcome::Missing:
        Error(QStringLiteral("Config file doesn't exist"));
        return;
    case LoadOutcome::Invalid:
        Error(QStringLiteral("Invalid config file."));
        // The previous document's lines are gone: nothing may write the
        // emptied list over its file.
        PassToNoDocument();
        return;
    case LoadOutcome::Loaded:
        break;
    }
    SetFileName(Path);
    LoadWeapons();
    // A table with no weapons gets the empty-table buttons and no selection.
    if (ui->cbWeapon->count() > 0) {
        LoadedButtons(true);
        ui->cbWeapon->setCurrentIndex(0);
        cbWeaponChange();
        ui->cbWeapon->setFocus(Qt::OtherFocusReason);
    } else {
        EmptyButtons(true);
    }
    document_.Modified = false;
}

void TfmMain::PassToNoDocument() {
    document_.WeaponLines.Clear();
    LoadWeapons();
    LoadedButtons(false);
    SetFileName(QString());
    document_.Modified = false;
}

void TfmMain::sbCloseClick() {
    Handle([&] {
        CommitPendingEdit();
        if (document_.Modified && !SaveQuery())
            return;
        PassToNoDocument();
    });
}

void TfmMain::sbSaveClick() {
    Handle([&] { SaveDocument(); });
}

void TfmMain::sbSaveAsClick() {
    Handle([&] { SaveAs(); });
}

// A document with no file name goes through Save As.
bool TfmMain::SaveDocument() {
    if (document_.CurrentFileName.empty())
        return SaveAs();
    return document_.DoSave(document_.CurrentFileName);
}

bool TfmMain::SaveAs() {
    const std::optional<QString> path = dialogs_->AskSavePath(this, SaveDialogSettings);
    // A cancelled dialog returns false and nothing is written.
    return path && document_.DoSave(ToPath(*path));
}

int TfmMain::AskToSaveChanges() {
    if (document_.CurrentFileName.empty())
        return Confirm(QStringLiteral("Do you wish to save ") + UntitledFileName +
                       QLatin1Char('?'));
    return Confirm(QStringLiteral("Do you wish to save changes to '") + FileNameOfCurrentFile() +
                   QLatin1Char('\''));
}

// Confirm's answers here are 1 to save first, 2 to cancel, and any other to drop the changes and
// go on.
bool TfmMain::SaveQuery() {
    switch (AskToSaveChanges()) {
    case 1:
        return SaveDocument();
    case 2:
        return false;
    default:
        return true;
    }
}

void TfmMain::FormCloseQuery(bool& CanClose) {
    // CanClose is left as the caller set it when there are no unsaved changes.
    CommitPendingEdit();
    if (document_.Modified)
        CanClose = SaveQuery();
}
