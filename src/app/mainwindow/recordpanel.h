#pragma once

// The record pages' controls and the weapon they show: which control shows
// which field, a weapon's line shown in them, and what they hold read back
// as an edit of that line. Every loop goes over the library's table of record
// fields, so a new field needs its row there and its box in the layout,
// named "ed" and the field's name.

#include "recordedit.h"
#include "weaponrecord.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace weapondata {
class LineList;
}

class RecordPanel {
public:
    // Finds the controls of every field among the window's children.
    void Bind(QWidget& window, QComboBox& fireType);

    // The line of the weapon shown; -1 for none.
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    // The weapon's line as the controls were last given it.
    const std::string& Line() const { return line_; }

    // Every box and the fire type anew, which also empties each box's own
    // undo history: an undo in a box never brings back a value of the
    // weapon shown before. The flag boxes are the window's to show; until
    // then the weapon counts as shown with none checked.
    void Show(const std::string& line);
    // The boxes whose text differs from the line's field, but those that
    // keep a refused text.
    void ShowFieldTexts(const std::string& line);
    // The fields in which two versions of the shown weapon's line differ;
    // unreadable Flags show as no box checked.
    void ShowChangedFields(std::string_view before, std::string_view after);
    void ShowFlagBits(std::uint32_t bits);
    std::uint32_t CheckedFlagBits() const;
    // The flag boxes as they stand are the weapon's as shown.
    void TakeFlagsAsShown() { shownFlagBits_ = CheckedFlagBits(); }

    // What the controls hold, as an edit of the line shown among lines.
    weapondata::RecordEdit Edit(const weapondata::LineList& lines) const;
    // A box whose text is no value of its field (two decimal points, no
    // digit) keeps it, marked with the reason; the edit keeps the field's
    // value from the line. The other boxes lose their marks. The first
    // refusal; empty for none.
    QString KeepRefusedTexts(weapondata::RecordEdit& edit, std::string_view line);
    // The first box that holds a refused text; null for none.
    QLineEdit* RefusedBox() const;

    // The box of a text field; null for the others.
    QLineEdit* Box(int field) const;
    std::optional<weapondata::Field> FieldOfBox(const QLineEdit* box) const;
    const std::array<QCheckBox*, weapondata::FlagBits.size()>& FlagBoxes() const {
        return flagBoxes_;
    }
    // Every control whose exit writes the shown weapon back.
    const QList<QWidget*>& Controls() const { return controls_; }

private:
    void ShowFireType(std::string_view keyword);

    QComboBox* fireType_ = nullptr;
    // The edit box of each text field, by field number; null for the others.
    std::array<QLineEdit*, weapondata::RecordFieldCount + 1> boxes_{};
    // The check box of each flag, in the order of the flag table.
    std::array<QCheckBox*, weapondata::FlagBits.size()> flagBoxes_{};
    // The flag boxes as the weapon was shown with them; none for an
    // unreadable Flags field.
    std::uint32_t shownFlagBits_ = 0;
    std::string line_;
    int index_ = -1;
    QList<QWidget*> controls_;
};
