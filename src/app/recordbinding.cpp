// The binding between the selected weapon's record line and the record
// controls: showing a weapon, writing the controls back, and the selector.

#include "bytetext.h"
#include "fmmain.h"
#include "integerconversion.h"
#include "selectororder.h"
#include "tokenizer.h"
#include "ui_fmmain.h"

#include <QCoreApplication>
#include <QStringListModel>

using namespace weapondata;

std::string TfmMain::SelectedIdentifier() const {
    return ToBytes(ui->cbWeapon->currentText());
}

void TfmMain::cbWeaponChange() {
    Handle([&] {
        const int index = document_.FindFirst(SelectedIdentifier(), /*skipComments=*/true);
        if (index < 0)
            return;
        // Let waiting repaints and other window events run first. User input
        // waits: a selection changed in here would be filled with the values
        // of the weapon found above.
        const bool wasHandling = std::exchange(handling_, false);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        handling_ = wasHandling;
        ShowRecord(index);
    });
}

void TfmMain::ShowRecord(int lineIndex) {
    const std::string line = document_.WeaponLines.Get(lineIndex);
    ui->cbFireType->setCurrentIndex(FireTypeIndexOf(TokenView(line, FireType)));
    for (int field = Range; field <= ModelID; ++field)
        ShowFieldText(field, TokenView(line, field));
    DoFlags(GetToken(line, Flags));
}

void TfmMain::DoFlags(const std::string& Flags) {
    const auto bits = static_cast<std::uint32_t>(StrToInt(Flags));
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag)
        flagBoxes_[flag]->setChecked(false);
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag) {
        if (bits & static_cast<std::uint32_t>(FlagBits[flag].value))
            flagBoxes_[flag]->setChecked(true);
    }
}

RecordValues TfmMain::ValuesFromControls() const {
    RecordValues values;
    values[Identifier - 1] = SelectedIdentifier();
    values[FireType - 1] = std::string(FireTypeKeywordOf(ui->cbFireType->currentIndex()));
    for (int field = Range; field <= ModelID; ++field)
        values[static_cast<std::size_t>(field - 1)] =
            ToBytes(fieldEdits_[static_cast<std::size_t>(field)]->text());
    std::uint32_t bits = 0;
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag) {
        if (flagBoxes_[flag]->isChecked())
            bits |= static_cast<std::uint32_t>(FlagBits[flag].value);
    }
    values[Flags - 1] = FlagsText(bits);
    return values;
}

void TfmMain::ShowValues(const RecordValues& values) {
    for (int field = Range; field <= ModelID; ++field)
        ShowFieldText(field, values[static_cast<std::size_t>(field - 1)]);
}

void TfmMain::ShowFieldText(int field, std::string_view value) {
    // A box that already shows the value keeps its caret and undo history.
    QLineEdit* edit = fieldEdits_[static_cast<std::size_t>(field)];
    const QString text = FromBytes(value);
    if (edit->text() != text)
        edit->setText(text);
}

void TfmMain::SaveCurrent() {
    document_.Modified = true;
    // Only the first line of the identifier is the one the window shows; any
    // other line with the same identifier keeps its own values.
    const int index = document_.FindFirst(SelectedIdentifier());
    if (index < 0)
        return;
    RecordValues values = ValuesFromControls();
    SettleRecordValues(values, document_.WeaponLines[index]);
    ShowValues(values);
    document_.WeaponLines.Put(index, JoinRecordValues(values));
}

void TfmMain::LoadWeapons() {
    // The entries are replaced at once; none is selected afterwards, and an
    // empty selector is disabled.
    weaponModel_->setStringList(SelectorOrder(document_.ListIdentifiers()));
    ui->cbWeapon->setCurrentIndex(-1);
    ui->cbWeapon->setEnabled(ui->cbWeapon->count() > 0);
}
