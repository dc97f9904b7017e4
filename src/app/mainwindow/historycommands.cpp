// Undo and redo of the document's edits, from anywhere in the window. Each
// shows the weapon that the step changed.

#include "mainwindow/fmmain.h"
#include "ui_fmmain.h"

void TfmMain::UndoClick() {
    Handle([&] {
        // A value typed but not yet written is the newest edit: it is written
        // and so taken back first.
        CommitPendingEdit();
        if (const std::optional<int> index = document_.Undo())
            ChooseWeaponOfLine(*index);
    });
}

void TfmMain::RedoClick() {
    Handle([&] {
        CommitPendingEdit();
        if (const std::optional<int> index = document_.Redo())
            ChooseWeaponOfLine(*index);
    });
}
