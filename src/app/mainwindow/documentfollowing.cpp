// The window follows its document: the selector, the shown weapon, the
// enabled controls and the caption change when the document says it changed,
// whoever changed it (a command of this window, the history, another view).

#include "editor/editor.h"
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
            ShowCurrentWeapon();
            ShowWindowState();
            break;
        case DocumentChange::Kind::Lines:
            FollowLineChanges(change.lines);
            break;
        case DocumentChange::Kind::FileName:
            ShowCaption();
            break;
        case DocumentChange::Kind::AboutToReset:
        case DocumentChange::Kind::LinesAboutToChange:
        case DocumentChange::Kind::Modified:
            break;
        }
    } catch (const std::exception& failure) {
        editor_.DeferFailure(failure);
    }
}

void TfmMain::FollowLineChanges(std::span<const LineChange> changes) {
    // Lines inserted or removed, or identifiers changed, put the selector's
    // entries in another order; replaced values keep them where they are.
    bool entriesChanged = false;
    for (const LineChange& change : changes) {
        if (change.kind != LineChange::Kind::Replaced ||
            IdentifierOf(change.before) != IdentifierOf(change.after)) {
            entriesChanged = true;
            break;
        }
    }
    // The shown weapon where the changes moved it; the current weapon, which
    // followed the same changes, is another one only when the shown one is
    // gone.
    const int moved = LineAfter(panel_.Index(), changes);
    if (entriesChanged)
        LoadWeapons();
    if (moved >= 0 && moved == editor_.Current().Line()) {
        panel_.SetIndex(moved);
        if (entriesChanged)
            SelectLine(moved);
        panel_.ShowChangedFields(panel_.Line(), document_.WeaponLines()[moved]);
    } else {
        ShowCurrentWeapon();
    }
    ShowWindowState();
}

void TfmMain::ShowWindowState() {
    const bool weapons = ui->cbWeapon->count() > 0;
    const bool open = document_.IsOpen();
    LoadedButtons(open && weapons);
    if (open && !weapons) {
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
    if (!document_.IsOpen())
        setWindowTitle(WindowCaption);
    else
        setWindowTitle(WindowCaption + QStringLiteral(" - ") + editor_.FileTitle());
}

void TfmMain::ShowWeaponOfLine(int index) {
    if (index < 0 || index >= document_.WeaponLines().Count())
        return;
    SelectLine(index);
    cbWeaponChange();
}

void TfmMain::ShowCurrentWeapon() {
    // Inside the document's announcement: no events run here, since other
    // views may not have followed the change yet.
    panel_.SetIndex(editor_.Current().Line());
    SelectLine(panel_.Index());
    if (panel_.Index() >= 0)
        ShowRecord(document_.WeaponLines()[panel_.Index()]);
}

void TfmMain::FollowChoice(int line) {
    editor_.Handle([&] {
        if (line == panel_.Index())
            return;
        // The typing for the shown weapon was written before the choice.
        ShowWeaponOfLine(editor_.Current().Line());
    });
}
