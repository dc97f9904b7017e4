/*
 * Sorts key presses for the record boxes and filters the text they take. KeyActionOf decides what
 * a press does, TypedCharacter gives the code the character filter sees, KeptCharacters and
 * KeptMinusSigns trim inserted text, and TextWithInsertion gives the text a box would hold after
 * an insertion.
 */
#include "kit/inputfilters.h"

#include "valuerules.h"

#include <QKeyEvent>
#include <QLineEdit>

bool AcceptsCharacter(weapondata::ValueKind kind, int code) {
    // Negative codes, for keys that type nothing, are refused before the cast to char32_t.
    return code == Backspace || (code >= 0 && weapondata::TypingAccepts(
                                                  kind, static_cast<char32_t>(code)));
}

int TypedCharacter(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return -1;
    default:
        break;
    }
    // Control with a letter is read from the key, not the text, so A gives 1 through Z giving 26.
    if (event.modifiers().testFlag(Qt::ControlModifier) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    const QString text = event.text();
    if (text.isEmpty())
        return -1;
    // A key that types several characters at once (a compose sequence) is
    // given a code that no filter takes.
    return text.size() == 1 ? text.front().unicode() : 0x10000;
}

BoxKeyAction KeyActionOf(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Paste))
        return BoxKeyAction::Paste;
    if (event.matches(QKeySequence::Undo))
        return BoxKeyAction::Undo;
    if (event.matches(QKeySequence::Redo) ||
        (event.key() == Qt::Key_Y && event.modifiers() == Qt::ControlModifier))
        return BoxKeyAction::Redo;
    if (event.matches(QKeySequence::SelectAll) || event.matches(QKeySequence::Copy) ||
        event.matches(QKeySequence::Cut))
        return BoxKeyAction::BoxEditing;
    if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier)
        return BoxKeyAction::PutBack;
    // Alt and Meta keys come with their character on this platform; they are
    // meant for shortcuts, never for the box.
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier) && !event.text().isEmpty() &&
        event.text().front().isPrint())
        return BoxKeyAction::Drop;
    // The checks run in order, so a paste, undo or redo key is never taken as typing. What is left
    // becomes Type when it types a character, and BoxEditing otherwise.
    return TypedCharacter(event) < 0 ? BoxKeyAction::BoxEditing : BoxKeyAction::Type;
}

QString KeptCharacters(weapondata::ValueKind kind, const QString& text) {
    QString kept;
    for (const QChar c : text) {
        if (c.unicode() != Backspace && AcceptsCharacter(kind, c.unicode()))
            kept += c;
    }
    return kept;
}

QString TextWithInsertion(const QLineEdit& box, const QString& inserted) {
    QString text = box.text();
    if (box.hasSelectedText())
        return text.replace(box.selectionStart(), box.selectionLength(), inserted);
    return text.insert(box.cursorPosition(), inserted);
}

QString KeptMinusSigns(const QString& inserted, const QString& remaining, int at) {
    QString kept = inserted;
    kept.remove(QLatin1Char('-'));
    const bool signInFront = at == 0 && inserted.startsWith(QLatin1Char('-'));
    // Pasting "-" at 0 into "-3" keeps nothing, since the text already starts with "-"; pasting
    // "-5" at 0 into "3" keeps "-5"; "5-" keeps "5" anywhere.
    if (signInFront && !(kept + remaining).startsWith(QLatin1Char('-')))
        kept.prepend(QLatin1Char('-'));
    return kept;
}

QString KeptMinusSigns(const QLineEdit& box, const QString& inserted) {
    QString remaining = box.text();
    int at = box.cursorPosition();
    // With a selection, the insertion goes at its start and the selected text leaves remaining, so
    // a sign inside the selection does not count as already in front.
    if (box.hasSelectedText()) {
        at = box.selectionStart();
        remaining.remove(at, box.selectionLength());
    }
    return KeptMinusSigns(inserted, remaining, at);
}
