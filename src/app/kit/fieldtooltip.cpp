/*
 * Builds a field's tool tip from its field number, the record's field count and its name. For most
 * value kinds it adds a description of what the field holds, and fire-type fields list the
 * keywords of FireTypeChoices.
 */
#include "kit/fieldtooltip.h"

#include "kit/bytetext.h"

#include <QStringList>

using namespace weapondata;

namespace {

QString FireTypeKeywords() {
    QStringList keywords;
    for (const FireTypeChoice& choice : FireTypeChoices)
        keywords << FromBytes(choice.keyword);
    // With keywords A, B and C this gives "A, B or C"; takeLast needs at least one choice in the
    // list.
    const QString last = keywords.takeLast();
    return keywords.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// What a field holds, in the words of the tool tip.
QString ValueWords(ValueKind kind) {
    switch (kind) {
    case ValueKind::Decimal:
        return QStringLiteral("decimal number");
    case ValueKind::Integer:
        return QStringLiteral("whole number");
    case ValueKind::Name:
        return QStringLiteral("letters, digits and _");
    case ValueKind::FireType:
        return FireTypeKeywords();
    case ValueKind::Identifier:
    case ValueKind::Flags:
        break;
    }
    return QString();
}

} // namespace

QString FieldToolTip(const RecordField& field) {
    const QString words = ValueWords(field.kind);
    // An empty description leaves out the parenthesis, as Identifier and Flags fields do, giving
    // "Field %1 of %2: name" alone.
    return QStringLiteral("Field %1 of %2: %3")
               .arg(field.field)
               .arg(RecordFieldCount)
               .arg(FromBytes(field.name)) +
           (words.isEmpty() ? QString() : QStringLiteral(" (") + words + QLatin1Char(')'));
}
