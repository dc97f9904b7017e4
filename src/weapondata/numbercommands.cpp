#include "numbercommands.h"

#include "valuerules.h"

namespace weapondata {

namespace {

NumberResult Refused(std::string refusal) {
    return {std::string(), std::move(refusal)};
}

// A value as a message quotes it: a long one cut short, so that a field of
// many thousand characters does not fill the box.
std::string QuotedValue(std::string_view text) {
    constexpr std::size_t Shown = 40;
    std::string quoted(1, '\'');
    if (text.size() > Shown)
        quoted.append(text.substr(0, Shown - 3)).append("...");
    else
        quoted.append(text);
    return quoted.append(1, '\'');
}

// Written in the fields' decimal syntax, with more digits than the commands
// compute with.
bool HasTooManyDigits(std::string_view text) {
    if (text.starts_with('-'))
        text.remove_prefix(1);
    int digits = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    return digits > MaxNumberDigits;
}

// The number a field holds, when it is a number field holding a well-formed
// number of its kind.
std::optional<ExactNumber> FieldNumber(const RecordField& field, std::string_view text) {
    if (!IsNumberField(field) || !IsWellFormedValue(field.kind, text))
        return std::nullopt;
    return ParseExactNumber(text);
}

// The field's text for a result, written with the field's own decimals.
template <typename Operation>
NumberResult Computed(const RecordField& field, std::string_view fieldText, Operation operation) {
    const std::optional<ExactNumber> number = FieldNumber(field, fieldText);
    if (!number && IsNumberField(field) && HasTooManyDigits(fieldText))
        return Refused(QuotedValue(fieldText) + " has more than " +
                       std::to_string(MaxNumberDigits) + " digits, too many to compute with");
    if (!number)
        return Refused(NotANumberRefusal(fieldText));
    const ExactNumber result = operation(*number);
    const bool point = fieldText.find('.') != std::string_view::npos;
    const std::optional<std::string> text = FormatExactNumber(result, number->decimals, point);
    if (!text)
        return Refused("the result has more than " + std::to_string(MaxNumberDigits) + " digits");
    if (const std::optional<ExactNumber> written = ParseExactNumber(*text);
        written && SameValue(*written, *number))
        return {std::string(fieldText), {}};
    if (!IsWellFormedValue(field.kind, *text))
        return Refused(NotWellFormedMessage(field, *text));
    return {*text, {}};
}

} // namespace

std::string NotANumberRefusal(std::string_view text) {
    return QuotedValue(text) + " is not a number";
}

NumberResult SetNumber(const RecordField& field, std::string_view fieldText,
                       std::string_view value) {
    if (!IsNumberField(field))
        return Refused(NotANumberRefusal(fieldText));
    if (!IsWellFormedValue(field.kind, value))
        return Refused(NotWellFormedMessage(field, value));
    return {std::string(value), {}};
}

NumberResult ScaleNumber(const RecordField& field, std::string_view fieldText,
                         const ExactNumber& factor) {
    return Computed(field, fieldText,
                    [&factor](const ExactNumber& number) { return Multiply(number, factor); });
}

NumberResult AddNumber(const RecordField& field, std::string_view fieldText,
                       const ExactNumber& amount) {
    return Computed(field, fieldText,
                    [&amount](const ExactNumber& number) { return Add(number, amount); });
}

} // namespace weapondata
