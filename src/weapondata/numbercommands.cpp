#include "numbercommands.h"

#include "valuerules.h"

namespace weapondata {

namespace {

NumberResult Refused(std::string refusal) {
    return {std::string(), std::move(refusal)};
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
    std::string refusal(1, '\'');
    refusal.append(text).append("' is not a number");
    return refusal;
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
