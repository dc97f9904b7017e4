// What the record controls say of themselves: a tool tip that names the field
// as the file holds it, for a modder who also edits the file by hand, and the
// label's words as the name that a screen reader speaks.

#include "kit/bytetext.h"
#include "kit/fieldtooltip.h"
#include "mainwindow/fmmain.h"
#include "ui_fmmain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace weapondata;

namespace {

QString WithoutColon(QString text) {
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

} // namespace

void TfmMain::DescribeRecordControls() {
    for (const RecordField& field : RecordFields) {
        if (QLineEdit* box = panel_.Box(field.field))
            box->setToolTip(FieldToolTip(field));
    }
    ui->cbWeapon->setToolTip(FieldToolTip(FieldInfo(Identifier)));
    ui->cbFireType->setToolTip(FieldToolTip(FieldInfo(FireType)));
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag)
        panel_.FlagBoxes()[flag]->setToolTip(FieldToolTip(FieldInfo(Flags)) +
                                     QStringLiteral(", bit %1").arg(FlagBits[flag].value));
    // A label names the control it is the buddy of; where one label stands
    // for several boxes, the layout names each box.
    for (const QLabel* label : findChildren<QLabel*>()) {
        QWidget* control = label->buddy();
        if (control && control->accessibleName().isEmpty())
            control->setAccessibleName(WithoutColon(label->text()));
    }
}
