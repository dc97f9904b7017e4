#pragma once

// The commands that change many number fields at once: set them to one value,
// scale them by a factor, add an amount. Each works on the text of one field
// and says why when that field cannot take it, so that a view can change all
// of the fields it was given or none.

#include "exactnumber.h"
#include "weaponrecord.h"

#include <string>
#include <string_view>

namespace weapondata {

// The fields the commands work on: decimal and whole-number fields.
constexpr bool IsNumberField(const RecordField& field) {
    return field.kind == ValueKind::Decimal || field.kind == ValueKind::Integer;
}

// Why a command cannot work on a field's text: "'WEAPON_AK_body' is not a
// number".
std::string NotANumberRefusal(std::string_view text);

// A field's new text, or why it cannot have one.
struct NumberResult {
    std::string text;    // the new text; the old one when the value stays
    std::string refusal; // empty when the field takes the result
};

// The typed value, when it is a well-formed value of the field's kind.
NumberResult SetNumber(const RecordField& field, std::string_view fieldText,
                       std::string_view value);

// The field's value times the factor, or plus the amount. A decimal field
// keeps its own number of decimals (75.0 times 1.2 is 90.0); a whole number
// is rounded half away from zero. A field that does not hold a number is
// refused, and so is a result that the field cannot hold (a negative whole
// number, more than MaxNumberDigits digits). A value that does not change
// keeps its text as it is.
NumberResult ScaleNumber(const RecordField& field, std::string_view fieldText,
                         const ExactNumber& factor);
NumberResult AddNumber(const RecordField& field, std::string_view fieldText,
                       const ExactNumber& amount);

} // namespace weapondata
