// What the record controls say of themselves: a tool tip that names the field
// as the file holds it, for a modder who also edits the file by hand, and the
// label's words as the name that a screen reader speaks.

#include "bytetext.h"
#include "fmmain.h"
#include "ui_fmmain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace weapondata;

namespace {

QString FireTypeKeywords() {
    QStringList keywords;
    for (const FireTypeChoice& choice : FireTypeChoices)
        keywords << FromBytes(choice.keyword);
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

// "Field 7 of 22: Damage (whole number)".
QString FieldToolTip(const RecordField& field) {
    const QString words = ValueWords(field.kind);
    return QStringLiteral("Field %1 of %2: %3")
               .arg(field.field)
               .arg(RecordFieldCount)
               .arg(FromBytes(field.name)) +
           (words.isEmpty() ? QString() : QStringLiteral(" (") + words + QLatin1Char(')'));
}

QString WithoutColon(QString text) {
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

} // namespace

void TfmMain::DescribeRecordControls() {
    for (const RecordField& field : RecordFields) {
        if (QLineEdit* box = fieldEdits_[static_cast<std::size_t>(field.field)])
            box->setToolTip(FieldToolTip(field));
    }
    ui->cbWeapon->setToolTip(FieldToolTip(FieldInfo(Identifier)));
    ui->cbFireType->setToolTip(FieldToolTip(FieldInfo(FireType)));
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag)
        flagBoxes_[flag]->setToolTip(FieldToolTip(FieldInfo(Flags)) +
                                     QStringLiteral(", bit %1").arg(FlagBits[flag].value));
    // A label names the control it is the buddy of; where one label stands
    // for several boxes, the layout names each box.
    for (const QLabel* label : findChildren<QLabel*>()) {
        QWidget* control = label->buddy();
        if (control && control->accessibleName().isEmpty())
            control->setAccessibleName(WithoutColon(label->text()));
    }
}
