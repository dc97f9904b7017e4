// The key and change filters of the record edit boxes.

#include "fmmain.h"
#include "inputfilters.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

using weapondata::ValueKind;

bool TfmMain::FilterKeyPress(QLineEdit* box, const QKeyEvent& event) {
    const auto found = std::find(fieldEdits_.begin(), fieldEdits_.end(), box);
    if (found == fieldEdits_.end())
        return false;
    const auto field = static_cast<weapondata::Field>(found - fieldEdits_.begin());
    int key = TypedCharacter(event);
    if (key < 0)
        return false; // types nothing: editing keys keep working
    switch (weapondata::FieldInfo(field).kind) {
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
    return key == 0; // a dropped character never reaches the box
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
// 1e-3) is never altered behind the user's back.
void TfmMain::FloatOnlyChange(QLineEdit* Sender) {
    Handle([&] {
        const QString text = Sender->text();
        const QString kept = KeepLeadingMinusOnly(text);
        if (kept == text)
            return;
        // The caret stays just after the edit: it moves back by the signs
        // removed before it.
        const int caret = Sender->cursorPosition();
        const auto removedBeforeCaret = text.left(caret).mid(1).count(QLatin1Char('-'));
        Sender->setText(kept);
        Sender->setCursorPosition(caret - static_cast<int>(removedBeforeCaret));
    });
}
