/*
 * Moves values between a weapon's line and the record pages' controls. Bind must run before
 * anything else: it fills boxes_, flagBoxes_ and controls_ by finding children named "ed" plus
 * each field's name and "cb" plus each flag's name. Show and ShowChangedFields put a line into the
 * controls and keep it in line_. Edit reads the controls back as a RecordEdit, reporting flag bits
 * only when they differ from shownFlagBits_. KeepRefusedTexts then marks each box whose text its
 * field refuses and puts the line's value back into the edit.
 */
#include "mainwindow/recordpanel.h"

#include "kit/bytetext.h"
#include "kit/refusalmark.h"
#include "kit/textwidth.h"
#include "linelist.h"
#include "tokenizer.h"
#include "valuerules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

using namespace weapondata;

// controls_ ends up in this order: the text boxes in the order of the field table, then the fire
// type, then the flag boxes in the order of the flag table.
void RecordPanel::Bind(QWidget& window, QComboBox& fireType) {
    fireType_ = &fireType;
    for (const RecordField& field : RecordFields) {
        if (!IsTextField(field))
            continue;
        const QString name = QStringLiteral("ed") + FromBytes(field.name);
        auto* edit = window.findChild<QLineEdit*>(name);
        Q_ASSERT_X(edit, "RecordPanel::Bind", "the layout lacks a field's edit box");
        boxes_[static_cast<std::size_t>(field.field)] = edit;
        edit->setMaxLength(NoTextLimit);
        // A drop anywhere on the window is a file to load, never text.
        edit->setAcceptDrops(false);
        // Typed characters are filtered one by one; an input method would
        // bypass the filter.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        controls_.append(edit);
    }
    controls_.append(fireType_);
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag) {
        const QString name = QStringLiteral("cb") + FromBytes(FlagBits[flag].name);
        flagBoxes_[flag] = window.findChild<QCheckBox*>(name);
        Q_ASSERT_X(flagBoxes_[flag], "RecordPanel::Bind", "the layout lacks a flag's box");
        controls_.append(flagBoxes_[flag]);
    }
}

void RecordPanel::Show(const std::string& line) {
    line_ = line;
    ShowFireType(TokenView(line, FireType));
    for (const RecordField& field : RecordFields) {
        if (QLineEdit* edit = Box(field.field)) {
            ClearRefusedMark(*edit);
            edit->setText(FromBytes(TokenView(line, field.field)));
        }
    }
    // With no flags taken as shown, any checked flag box counts as an edit in Edit until the
    // window shows the flags and calls TakeFlagsAsShown.
    shownFlagBits_ = 0;
}

void RecordPanel::ShowFireType(std::string_view keyword) {
    fireType_->setCurrentIndex(FireTypeIndexOf(keyword));
}

void RecordPanel::ShowFieldTexts(const std::string& line) {
    for (const RecordField& field : RecordFields) {
        QLineEdit* edit = Box(field.field);
        if (!edit || IsMarkedRefused(*edit))
            continue;
        // A box that already shows the value keeps its caret and undo history.
        const QString text = FromBytes(TokenView(line, field.field));
        if (edit->text() != text)
            edit->setText(text);
    }
}

// Only fields whose tokens differ are touched, so every other box keeps its typing, caret and undo
// history.
void RecordPanel::ShowChangedFields(std::string_view before, std::string_view after) {
    // before is often a view of line_, which changes only at the end.
    for (const RecordField& field : RecordFields) {
        const std::string_view value = TokenView(after, field.field);
        if (TokenView(before, field.field) == value)
            continue;
        if (QLineEdit* edit = Box(field.field)) {
            // The table's new value replaces a refused text too.
            ClearRefusedMark(*edit);
            if (const QString text = FromBytes(value); edit->text() != text)
                edit->setText(text);
        } else if (field.kind == ValueKind::FireType) {
            ShowFireType(value);
        } else if (field.kind == ValueKind::Flags) {
            // An unreadable Flags token shows as no box checked. Taking that as shown keeps Edit
            // from reporting it as a flag change.
            ShowFlagBits(FlagsValueOf(value).value_or(0));
            TakeFlagsAsShown();
        }
    }
    line_ = after;
}

// Each box is checked when its flag's bit is set, and bits with no box are ignored. For bits 5 and
// flags of value 1 and 2, only the first box is checked.
void RecordPanel::ShowFlagBits(std::uint32_t bits) {
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag)
        flagBoxes_[flag]->setChecked((bits & static_cast<std::uint32_t>(FlagBits[flag].value)) !=
                                     0);
}

std::uint32_t RecordPanel::CheckedFlagBits() const {
    std::uint32_t bits = 0;
    for (std::size_t flag = 0; flag < FlagBits.size(); ++flag) {
        if (flagBoxes_[flag]->isChecked())
            bits |= static_cast<std::uint32_t>(FlagBits[flag].value);
    }
    return bits;
}

// The identifier is filled only while index_ is a line of lines. A box's text goes to slot field
// minus one.
RecordEdit RecordPanel::Edit(const LineList& lines) const {
    RecordEdit edit;
    if (index_ >= 0 && index_ < lines.Count())
        edit.identifier = TokenView(lines[index_], Identifier);
    for (const RecordField& field : RecordFields) {
        if (QLineEdit* box = Box(field.field))
            edit.texts[static_cast<std::size_t>(field.field - 1)] = ToBytes(box->text());
    }
    edit.fireType = fireType_->currentIndex();
    // flagBits stays empty unless the checked boxes differ from the flags as shown.
    if (const std::uint32_t bits = CheckedFlagBits(); bits != shownFlagBits_)
        edit.flagBits = bits;
    return edit;
}

// Suppose the line holds "5" and the box holds a text its field refuses. The edit's text becomes
// "5", the box keeps its own text with the refusal as its mark, and that refusal is returned if it
// is the first.
QString RecordPanel::KeepRefusedTexts(RecordEdit& edit, std::string_view line) {
    QString first;
    for (const RecordField& field : RecordFields) {
        QLineEdit* box = Box(field.field);
        if (!box)
            continue;
        std::string& text = edit.texts[static_cast<std::size_t>(field.field - 1)];
        const std::string_view value = TokenView(line, field.field);
        // An emptied box gets its value back; an unchanged one is no edit.
        const std::string refusal =
            text.empty() || text == value ? std::string() : ValueRefusal(field, text);
        if (refusal.empty()) {
            ClearRefusedMark(*box);
            continue;
        }
        text = value;
        MarkRefused(*box, FromBytes(refusal));
        if (first.isEmpty())
            first = FromBytes(refusal);
    }
    return first;
}

QLineEdit* RecordPanel::RefusedBox() const {
    for (QLineEdit* box : boxes_) {
        if (box && IsMarkedRefused(*box))
            return box;
    }
    return nullptr;
}

QLineEdit* RecordPanel::Box(int field) const {
    // boxes_ has RecordFieldCount + 1 slots, so 0 to RecordFieldCount is the valid range.
    if (field < 0 || field > RecordFieldCount)
        return nullptr;
    return boxes_[static_cast<std::size_t>(field)];
}

std::optional<Field> RecordPanel::FieldOfBox(const QLineEdit* box) const {
    const auto found = std::find(boxes_.begin(), boxes_.end(), box);
    // A null box must be refused: boxes_ holds nulls for the fields that are not text, and find
    // would match the first of them.
    if (!box || found == boxes_.end())
        return std::nullopt;
    // A box's position in boxes_ is its field number.
    return static_cast<Field>(found - boxes_.begin());
}
