// The key and change filters of the record edit boxes.

#include "fmmain.h"

#include <QKeyEvent>
#include <QLineEdit>

bool TfmMain::FilterKeyPress(QObject* box, FieldKind kind, const QKeyEvent& event) {
    int key = TypedCharacter(event);
    if (key < 0)
        return false; // types nothing: editing keys keep working
    switch (kind) {
    case FieldKind::Decimal:
        FloatOnlyKey(box, key);
        break;
    case FieldKind::Integer:
        IntOnlyKey(box, key);
        break;
    case FieldKind::Name:
        StringOnlyKey(box, key);
        break;
    }
    return key == 0; // a dropped character never reaches the box
}

void TfmMain::FloatOnlyKey(QObject* Sender, int& Key) {
    Q_UNUSED(Sender);
    if (!AcceptsCharacter(FieldKind::Decimal, Key))
        Key = 0;
}

void TfmMain::IntOnlyKey(QObject* Sender, int& Key) {
    Q_UNUSED(Sender);
    if (!AcceptsCharacter(FieldKind::Integer, Key))
        Key = 0;
}

void TfmMain::StringOnlyKey(QObject* Sender, int& Key) {
    Q_UNUSED(Sender);
    if (!AcceptsCharacter(FieldKind::Name, Key))
        Key = 0;
}

// Runs on the user's edits only, so a value shown from the file (such as
// 1e-3) is never altered behind the user's back.
void TfmMain::FloatOnlyChange() {
    Handle([&] {
        auto* box = qobject_cast<QLineEdit*>(sender());
        if (!box)
            return;
        const QString text = box->text();
        const QString kept = KeepLeadingMinusOnly(text);
        if (kept == text)
            return;
        // The caret stays just after the edit: it moves back by the signs
        // removed before it.
        const int caret = box->cursorPosition();
        const auto removedBeforeCaret = text.left(caret).mid(1).count(QLatin1Char('-'));
        box->setText(kept);
        box->setCursorPosition(caret - static_cast<int>(removedBeforeCaret));
    });
}
