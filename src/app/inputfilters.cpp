/*
 * Tests raw character codes for the filtered boxes, turns a key press into one such code and drops
 * extra minus signs.
 */
#include "inputfilters.h"

#include <QKeyEvent>

namespace {

bool IsDigit(int code) {
    // ASCII only, so accented letters and digits of other scripts are refused.
    return code >= '0' && code <= '9';
}

bool IsLetter(int code) {
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

} // namespace

bool AcceptsCharacter(weapondata::ValueKind kind, int code) {
    using weapondata::ValueKind;
    // Backspace and digits pass for every kind, so Integer and the other kinds take nothing else.
    if (code == Backspace || IsDigit(code))
        return true;
    switch (kind) {
    case ValueKind::Decimal:
        // Where a "-" stands is not checked here; KeepLeadingMinusOnly removes the extras.
        return code == '-' || code == '.';
    case ValueKind::Name:
        return IsLetter(code) || code == '_';
    case ValueKind::Integer:
    case ValueKind::Identifier:
    case ValueKind::FireType:
    case ValueKind::Flags:
        break;
    }
    return false;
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
    // Ctrl+V gives Key_V - Key_A + 1 = 22, whatever text the platform attaches.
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

QString KeepLeadingMinusOnly(const QString& text) {
    if (text.isEmpty())
        return text;
    // "-5-3" becomes "-" plus "53", that is "-53"; "5-" becomes "5".
    QString rest = text.mid(1);
    rest.remove(QLatin1Char('-'));
    return text.front() + rest;
}
