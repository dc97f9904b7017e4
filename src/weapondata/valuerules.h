#pragma once

// The one table of value rules: for each kind of field value, which
// characters its edit box takes as they are typed, and which texts are
// well-formed values of the kind. The edit boxes, the checker, Check Errors
// and the spreadsheet import all ask here, so they agree.

#include "weaponrecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace weapondata {

// Whether a box for a value of this kind takes the character when it is
// typed. Decimal, integer and name values are typed into boxes, and Flags,
// as a whole number, into the grid's cells; identifiers and fire types are
// chosen or asked for otherwise and take nothing here. Codes above 127 and
// control characters are never taken.
bool TypingAccepts(ValueKind kind, char32_t code);

// Whether the text is a value of the kind as the editor itself would write
// one:
// - decimal: an optional leading "-", digits and at most one ".", with at
//   least one digit ("-1.0", "75", ".5", "007.5"), and optionally an exponent
//   as files write one: "e" or "E", an optional sign and digits ("1e-3");
// - integer: digits only, as its box takes them;
// - name: letters A to Z and a to z, digits and "_", at least one;
// - identifier: the rule for typed identifiers (1 to 14 of A-Z, 0-9, _);
// - fire type: one of the four keywords;
// - Flags: an integer the editor reads as 32 bits.
bool IsWellFormedValue(ValueKind kind, std::string_view text);

// The text fields (decimal, integer and name) of a record's fields that are
// not well-formed values of their kind, as a mask with bit (field - 1) set
// for each; 0 for a record whose every text field is of its kind. The same
// rule as IsWellFormedValue, with each field's kind fixed when compiled: the
// checker asks it for every line of a large file.
std::uint32_t MalformedTextFields(const std::array<std::string_view, RecordFieldCount>& fields);

// Why the text is no value of the kind by the rule above, in words that
// follow the value: "has two decimal points", "has a minus sign inside the
// number", "has no digit". Empty for a value of the kind. The one account of
// the value syntax: a box or a grid cell that does not write a text tells
// this, and IsWellFormedValue and MalformedTextFields agree with it.
std::string ValueSyntaxProblem(ValueKind kind, std::string_view text);

// The refusal of a text for a field by its syntax: the field's warning
// (NotWellFormedMessage) and ": " and why ("Range '1.2.3' is not a decimal
// number: it has more than one decimal point"); empty for a value of the
// field's kind.
std::string ValueRefusal(const RecordField& field, std::string_view text);

// What a value of the kind is, in words: "whole number", "decimal number",
// "name of letters, digits and _" and so on.
std::string_view KindWords(ValueKind kind);

// The warning for a decimal, integer or name field whose text is not a
// well-formed value of its kind, with the value shown as `shown` (the field,
// or a spreadsheet cell's text): e.g. `Damage '1.2' is not a whole number`.
// Identifiers, fire types and Flags have warnings of their own elsewhere.
std::string NotWellFormedMessage(const RecordField& field, std::string_view shown);

} // namespace weapondata
