// The key and change filters of the record edit boxes.

#include "fmmain.h"
#include "inputfilters.h"

#include <QKeyEvent>
#include <QLineEdit>

using weapondata::ValueKind;

bool TfmMain::FilterKeyPress(QLineEdit* box, const QKeyEvent& event) {
    const std::optional<weapondata::Field> field = FieldOfBox(box);
    if (!field)
        return false;
    const ValueKind kind = weapondata::FieldInfo(*field).kind;
    switch (KeyActionOf(event)) {
    case BoxKeyAction::BoxEditing:
        return false;
    case BoxKeyAction::Paste:
        PasteIntoBox(box, QClipboard::Clipboard);
        return true;
    // Typing of the box's own not yet left goes back first; then the
    // document's history.
    case BoxKeyAction::Undo:
        if (box->isUndoAvailable())
            StepThroughHistory(box, &QLineEdit::undo);
        else
            UndoClick();
        return true;
    case BoxKeyAction::Redo:
        if (box->isRedoAvailable())
            StepThroughHistory(box, &QLineEdit::redo);
        else
            RedoClick();
        return true;
    case BoxKeyAction::PutBack:
        PutBackLineValue(box, *field);
        return true;
    case BoxKeyAction::Drop:
        return true;
    case BoxKeyAction::Type:
        break;
    }
    int key = TypedCharacter(event);
    switch (kind) {
    case ValueKind::Decimal:
        FloatOnlyKey(box, key);
        break;
    case ValueKind::Integer:
        IntOnlyKey(box, key);
        break;
    case ValueKind::Name:
        StringOnlyKey(box, key);
        break;
    case ValueKind::Identifier:
    case ValueKind::FireType:
    case ValueKind::Flags:
        break;
    }
    if (key == 0)
        return true; // a dropped character never reaches the box
    // A character that the change filter would take out again, or that costs
    // a leading minus, is put in as one step that the box can undo.
    if (kind != ValueKind::Decimal || key == Backspace)
        return false;
    const QString typed = TextWithInsertion(*box, event.text());
    if (KeepLeadingMinusOnly(typed) == typed)
        return false;
    InsertIntoBox(box, kind, event.text());
    return true;
}

void TfmMain::FloatOnlyKey(QObject* Sender, int& Key) {
    Q_UNUSED(Sender);
    if (!AcceptsCharacter(ValueKind::Decimal, Key))
        Key = 0;
}

void TfmMain::IntOnlyKey(QObject* Sender, int& Key) {
    Q_UNUSED(Sender);
    if (!AcceptsCharacter(ValueKind::Integer, Key))
        Key = 0;
}

void TfmMain::StringOnlyKey(QObject* Sender, int& Key) {
    Q_UNUSED(Sender);
    if (!AcceptsCharacter(ValueKind::Name, Key))
        Key = 0;
}

// Runs on the user's edits only, so a value shown from the file (such as
// 1e-3) is never altered behind the user's back; nor when undo or redo bring
// back a text the box held before.
void TfmMain::FloatOnlyChange(QLineEdit* Sender) {
    if (steppingThroughHistory_)
        return;
    Handle([&] {
        const QString text = Sender->text();
        const QString kept = KeepLeadingMinusOnly(text);
        if (kept == text)
            return;
        // The caret stays just after the edit: it moves back by the signs
        // removed before it.
        const int caret = CaretAfterMinusRemoval(text, Sender->cursorPosition());
        Sender->setText(kept);
        Sender->setCursorPosition(caret);
    });
}
