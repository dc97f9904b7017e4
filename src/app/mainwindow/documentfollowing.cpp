// The window follows its document: the selector, the shown weapon, the
// enabled controls and the caption change when the document says it changed,
// whoever changed it (a command of this window, the history, another view).

#include "kit/appinfo.h"
#include "kit/bytetext.h"
#include "mainwindow/fmmain.h"
#include "tokenizer.h"
#include "ui_fmmain.h"

#include <QLineEdit>

using namespace weapondata;

namespace {

std::string_view IdentifierOf(std::string_view line) {
    return TokenView(line, Identifier);
}

} // namespace

void TfmMain::FollowDocument(const DocumentChange& change) {
    // A failure here would cut the document's announcement short; it is
    // shown when the command that made the change ends.
    try {
        switch (change.kind) {
        case DocumentChange::Kind::Reset:
            LoadWeapons();
            shownIndex_ = -1;
            if (ui->cbWeapon->count() > 0) {
                ui->cbWeapon->setCurrentIndex(0);
                ShowSelectedWeapon();
            }
            ShowWindowState();
            break;
        case DocumentChange::Kind::Lines:
            FollowLineChanges(change.lines);
            break;
        case DocumentChange::Kind::FileName:
            ShowCaption();
            break;
        case DocumentChange::Kind::Modified:
            break;
        }
    } catch (const std::exception& failure) {
        DeferFailure(failure);
    }
}

void TfmMain::FollowLineChanges(std::span<const LineChange> changes) {
    // The shown weapon, followed through renames.
    std::string shown = SelectedIdentifier();
    bool identifiersChanged = false;
    for (const LineChange& change : changes) {
        if (change.kind != LineChange::Kind::Replaced) {
            identifiersChanged = true;
            continue;
        }
        const std::string_view before = IdentifierOf(change.before);
        const std::string_view after = IdentifierOf(change.after);
        if (before == after)
            continue;
        identifiersChanged = true;
        if (before == shown)
            shown = after;
    }
    // Without a change of identifiers, every line keeps its place and the
    // shown one is where it was: no lookup in a long table.
    if (identifiersChanged) {
        LoadWeapons();
        SelectWeapon(shown);
        shownIndex_ = ui->cbWeapon->currentIndex() >= 0 ? document_.FindFirst(shown) : -1;
    }
    if (shownIndex_ >= 0) {
        ShowChangedFields(shownLine_, document_.WeaponLines()[shownIndex_]);
    } else if (ui->cbWeapon->count() > 0) {
        // The shown weapon is gone: the first one in the selector's order.
        ui->cbWeapon->setCurrentIndex(0);
        ShowSelectedWeapon();
    }
    ShowWindowState();
}

void TfmMain::ShowSelectedWeapon() {
    shownIndex_ = document_.FindFirst(SelectedIdentifier());
    if (shownIndex_ >= 0)
        ShowRecord(document_.WeaponLines()[shownIndex_]);
}

void TfmMain::ShowWindowState() {
    const bool weapons = ui->cbWeapon->count() > 0;
    LoadedButtons(documentOpen_ && weapons);
    if (documentOpen_ && !weapons) {
        EmptyButtons(true);
        // The record pages show no weapon.
        if (ui->nbPages->currentWidget() != ui->pgMain) {
            sbClick(ui->sbMain);
            ui->sbMain->setChecked(true);
        }
    }
    ShowCaption();
}

void TfmMain::ShowCaption() {
    if (!documentOpen_)
        setWindowTitle(WindowCaption);
    else
        setWindowTitle(
            WindowCaption + QStringLiteral(" - ") +
            (document_.CurrentFileName().empty() ? UntitledFileName : FileNameOfCurrentFile()));
}

void TfmMain::ChooseWeaponOfLine(int index) {
    if (index < 0 || index >= document_.WeaponLines().Count())
        return;
    SelectWeapon(std::string(IdentifierOf(document_.WeaponLines()[index])));
    cbWeaponChange();
}
