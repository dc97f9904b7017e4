// The binding between the selected weapon's record line and the record
// controls: which control shows which field, showing a weapon, reading the
// controls back, and the selector. Every loop goes over the library's table
// of record fields, so a new field needs its row there and its box in the
// layout, named "ed" and the field's name.

#include "kit/bytetext.h"
#include "mainwindow/fmmain.h"
#include "integerconversion.h"
#include "mainwindow/selectororder.h"
#include "kit/textwidth.h"
#include "tokenizer.h"
#include "ui_fmmain.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStringListModel>
#include <QStyle>

using namespace weapondata;

void TfmMain::BindRecordControls() {
    for (const RecordField& field : RecordFields) {
        if (!IsTextField(field))
            continue;
        const QString name = QStringLiteral("ed") + FromBytes(field.name);
        auto* edit = findChild<QLineEdit*>(name);
        Q_ASSERT_X(edit, "BindRecordControls", "the layout lacks a field's edit box");
        fieldEdits_[static_cast<std::size_t>(field.field)] = edit;
        edit->setMaxLength(NoTextLimit);
        // A drop anywhere on the window is a file to load, never text.
        edit->setAcceptDrops(false);
        // Typed characters are filtered one by one; an input method would
        // bypass the filter.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        recordControls_.append(edit);
    }
    recordControls_.append(ui->cbFireType);
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag) {
        const QString name = QStringLiteral("cb") + FromBytes(FlagBits[flag].name);
        flagBoxes_[flag] = findChild<QCheckBox*>(name);
        Q_ASSERT_X(flagBoxes_[flag], "BindRecordControls", "the layout lacks a flag's box");
        recordControls_.append(flagBoxes_[flag]);
    }
    for (QWidget* control : recordControls_)
        control->installEventFilter(this);
}

std::string TfmMain::SelectedIdentifier() const {
    return ToBytes(ui->cbWeapon->currentText());
}

void TfmMain::cbWeaponChange() {
    Handle([&] {
        const int index = document_.FindFirst(SelectedIdentifier());
        if (index < 0)
            return;
        // Let waiting repaints and other window events run first. User input
        // waits: a selection changed in here would be filled with the values
        // of the weapon found above.
        const bool wasHandling = std::exchange(handling_, false);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        handling_ = wasHandling;
        shownIndex_ = index;
        const std::string line = document_.WeaponLines().Get(index);
        ShowRecord(line);
        ShowChoiceInGrid(index);
    });
}

void TfmMain::ShowRecord(const std::string& line) {
    shownLine_ = line;
    ui->cbFireType->setCurrentIndex(FireTypeIndexOf(TokenView(line, FireType)));
    // Every box anew, which also empties its own undo history: an undo in a
    // box never brings back a value of the weapon shown before.
    for (const RecordField& field : RecordFields) {
        if (QLineEdit* edit = fieldEdits_[static_cast<std::size_t>(field.field)])
            edit->setText(FromBytes(TokenView(line, field.field)));
    }
    // DoFlags fails on a Flags field that is no integer and leaves no box
    // checked; that is how the weapon is then shown.
    shownFlagBits_ = 0;
    DoFlags(GetToken(line, Flags));
    shownFlagBits_ = CheckedFlagBits();
}

void TfmMain::ShowFieldTexts(const std::string& line) {
    for (const RecordField& field : RecordFields) {
        QLineEdit* edit = fieldEdits_[static_cast<std::size_t>(field.field)];
        if (!edit)
            continue;
        // A box that already shows the value keeps its caret and undo history.
        const QString text = FromBytes(TokenView(line, field.field));
        if (edit->text() != text)
            edit->setText(text);
    }
}

void TfmMain::ShowChangedFields(std::string_view before, std::string_view after) {
    // before is often a view of shownLine_, which changes only at the end.
    for (const RecordField& field : RecordFields) {
        const std::string_view value = TokenView(after, field.field);
        if (TokenView(before, field.field) == value)
            continue;
        if (QLineEdit* edit = fieldEdits_[static_cast<std::size_t>(field.field)]) {
            if (const QString text = FromBytes(value); edit->text() != text)
                edit->setText(text);
        } else if (field.kind == ValueKind::FireType) {
            ui->cbFireType->setCurrentIndex(FireTypeIndexOf(value));
        } else if (field.kind == ValueKind::Flags) {
            ShowFlagBits(FlagsValueOf(value).value_or(0));
            shownFlagBits_ = CheckedFlagBits();
        }
    }
    shownLine_ = after;
}

void TfmMain::DoFlags(const std::string& Flags) {
    ShowFlagBits(0);
    ShowFlagBits(static_cast<std::uint32_t>(StrToInt(Flags)));
}

void TfmMain::ShowFlagBits(std::uint32_t bits) {
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag)
        flagBoxes_[flag]->setChecked((bits & static_cast<std::uint32_t>(FlagBits[flag].value)) != 0);
}

void TfmMain::ForgetBoxHistory(QLineEdit* box) {
    // Setting the text, even the same, empties the history.
    box->setText(box->text());
}

std::uint32_t TfmMain::CheckedFlagBits() const {
    std::uint32_t bits = 0;
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag) {
        if (flagBoxes_[flag]->isChecked())
            bits |= static_cast<std::uint32_t>(FlagBits[flag].value);
    }
    return bits;
}

RecordEdit TfmMain::ControlsEdit() const {
    RecordEdit edit;
    edit.identifier = SelectedIdentifier();
    for (const RecordField& field : RecordFields) {
        if (QLineEdit* box = fieldEdits_[static_cast<std::size_t>(field.field)])
            edit.texts[static_cast<std::size_t>(field.field - 1)] = ToBytes(box->text());
    }
    edit.fireType = ui->cbFireType->currentIndex();
    if (const std::uint32_t bits = CheckedFlagBits(); bits != shownFlagBits_)
        edit.flagBits = bits;
    return edit;
}

void TfmMain::SaveCurrent() {
    const std::optional<std::string> line = document_.PutRecord(ControlsEdit(), shownIndex_);
    if (!line)
        return;
    // The boxes show what was written: an emptied box its value again, a
    // pasted value without its blanks.
    ShowFieldTexts(*line);
    shownFlagBits_ = CheckedFlagBits();
}

// A value typed into a record control is a change even before the control is
// left: a command that drops or refills the controls writes it back first.
void TfmMain::CommitPendingEdit() {
    if (document_.DiffersFromRecord(ControlsEdit(), shownIndex_))
        SaveCurrent();
}

// The selector's list opens wide enough to show its widest identifier whole,
// also where the style does not widen it by itself: the text with the margins
// of a row, the list's frame and a scroll bar.
void TfmMain::FitSelectorList(const QStringList& entries) {
    QAbstractItemView* list = ui->cbWeapon->view();
    QStyle* style = list->style();
    const int rowMargins =
        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    list->setMinimumWidth(WidestTextWidth(list->fontMetrics(), entries) + rowMargins +
                          2 * list->frameWidth() +
                          style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
}

void TfmMain::LoadWeapons() {
    // The entries are replaced at once; none is selected afterwards, and an
    // empty selector is disabled.
    const QStringList entries = SelectorOrder(document_.ListIdentifiers());
    weaponModel_->setStringList(entries);
    FitSelectorList(entries);
    ui->cbWeapon->setCurrentIndex(-1);
    ui->cbWeapon->setEnabled(ui->cbWeapon->count() > 0);
}
