// The key filters of the record edit boxes, with the rule of where a decimal
// box takes a "-".

#include "editor/editor.h"
#include "kit/inputfilters.h"
#include "mainwindow/fmmain.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

using weapondata::ValueKind;

bool TfmMain::FilterKeyPress(QLineEdit* box, const QKeyEvent& event) {
    const std::optional<weapondata::Field> field = panel_.FieldOfBox(box);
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
            box->undo();
        else
            editor_.Commands().Action(CommandId::Undo)->trigger();
        return true;
    case BoxKeyAction::Redo:
        if (box->isRedoAvailable())
            box->redo();
        else
            editor_.Commands().Action(CommandId::Redo)->trigger();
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
    // A "-" the box does not keep never reaches it either; a selection it
    // was typed over goes, as one step that the box can undo.
    if (kind != ValueKind::Decimal || key == Backspace ||
        KeptMinusSigns(*box, event.text()) == event.text())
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
