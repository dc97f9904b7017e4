/*
 * Decides whether field texts are well-formed values of their kind, and says why when they are
 * not. The per-character typing rule in Typed also builds a 256-entry byte class table at compile
 * time. The fast checks (IsName, IsWholeNumber, IsDecimal) reduce a text in one pass to the AND of
 * its bytes' classes plus counts of digits and points. Only decimals with an exponent fall back to
 * DecimalProblem, the full syntax that also supplies the reasons. MalformedTextFields unrolls
 * these checks over a record's fields with each kind fixed at compile time, while
 * IsWellFormedValue and ValueSyntaxProblem dispatch on a kind at run time.
 */
#include "valuerules.h"

#include "identifierrule.h"
#include "integerconversion.h"

#include <algorithm>
#include <array>
#include <utility>

namespace weapondata {

namespace {

constexpr bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Identifier and FireType fall out of the switch to false, so their boxes take no typed character;
// no kind takes a code other than ASCII letters, digits, '-', '.' and '_'.
constexpr bool Typed(ValueKind kind, char32_t code) {
    switch (kind) {
    case ValueKind::Decimal:
        return IsDigit(code) || code == '-' || code == '.';
    case ValueKind::Integer:
    case ValueKind::Flags:
        return IsDigit(code);
    case ValueKind::Name:
        return IsDigit(code) || IsLetter(code) || code == '_';
    case ValueKind::Identifier:
    case ValueKind::FireType:
        break;
    }
    return false;
}

// What each byte is to the rules of numbers and names, looked up rather
// than worked out: the checker asks for every character of a large file.
enum ByteClass : unsigned {
    DigitByte = 1,
    PointByte = 2,
    DecimalByte = 4, // a digit or the point
    NameByte = 8,
};

// Built at compile time from Typed, so the table and the typing rule cannot disagree. A digit gets
// DigitByte, DecimalByte and NameByte (13), the point gets PointByte and DecimalByte (6), a letter
// or '_' gets only NameByte (8), and every other byte gets 0.
constexpr std::array<unsigned char, 256> ByteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (char32_t code = 0; code < 256; ++code) {
        unsigned value = 0;
        if (Typed(ValueKind::Integer, code))
            value |= DigitByte | DecimalByte;
        if (code == '.')
            value |= PointByte | DecimalByte;
        if (Typed(ValueKind::Name, code))
            value |= NameByte;
        classes[code] = static_cast<unsigned char>(value);
    }
    return classes;
}();

// Values are a few bytes long: for them a plain loop is faster than a
// vectorised one, whose set-up costs more than the value takes.
#if defined(__GNUC__) && !defined(__clang__)
#define FOR_SHORT_TEXTS __attribute__((optimize("no-tree-vectorize")))
#else
#define FOR_SHORT_TEXTS
#endif

// The classes that every byte of a text has, with its digits and points, in
// one walk without a branch per byte.
struct TextBytes {
    // Starts with all bits set so that ANDing can only narrow it; for an empty text it stays all
    // ones, which is why each caller tests for emptiness itself.
    unsigned every = ~0u;
    std::size_t digits = 0;
    std::size_t points = 0;
};

FOR_SHORT_TEXTS inline TextBytes ClassesOf(std::string_view text) {
    TextBytes bytes;
    for (const char c : text) {
        const unsigned value = ByteClasses[static_cast<unsigned char>(c)];
        bytes.every &= value;
        // DigitByte is 1, and PointByte is 2 shifted down to 1, so each adds exactly one per
        // matching byte with no branch. For "7.5": every = 13 & 6 & 13 = 4 (DecimalByte), digits
        // 2, points 1.
        bytes.digits += value & DigitByte;
        bytes.points += (value & PointByte) >> 1;
    }
    return bytes;
}

FOR_SHORT_TEXTS bool IsName(std::string_view text) {
    return !text.empty() && (ClassesOf(text).every & NameByte) != 0;
}

FOR_SHORT_TEXTS bool IsWholeNumber(std::string_view text) {
    return !text.empty() && (ClassesOf(text).every & DigitByte) != 0;
}

// A byte as a reason names it: the character itself, in quotes.
std::string Quoted(char c) {
    const auto code = static_cast<unsigned char>(c);
    // Control characters and DEL are named in words rather than put raw between quotes, where they
    // would not show.
    if (code < 0x20 || code == 0x7F)
        return "a control character";
    return std::string("'") + c + "'";
}

bool IsDigitByte(char c) {
    return c >= '0' && c <= '9';
}

// The decimal syntax in full, exponent included: why the text is none.
std::string DecimalProblem(std::string_view text) {
    if (text.empty())
        return "it is empty";
    for (const char c : text) {
        if (!IsDigitByte(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return "it has " + Quoted(c) + ", which no number has";
    }
    // With no exponent, exponentAt is npos and substr takes the whole text as the mantissa.
    const std::size_t exponentAt = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, exponentAt);
    if (mantissa.starts_with('-'))
        mantissa.remove_prefix(1);
    // Only one leading minus was stripped, so "--1" reports a minus sign inside the number.
    if (mantissa.find('-') != std::string_view::npos)
        return "it has a minus sign inside the number";
    if (mantissa.find('+') != std::string_view::npos)
        return "it has a plus sign, which only an exponent may have";
    if (std::none_of(mantissa.begin(), mantissa.end(), IsDigitByte))
        return exponentAt == std::string_view::npos ? "it has no digit"
                                                    : "it has no digit before its exponent";
    if (std::count(mantissa.begin(), mantissa.end(), '.') > 1)
        return "it has more than one decimal point";
    if (exponentAt == std::string_view::npos)
        return {};
    // By here the text has an exponent letter and only digits, points, signs and exponent letters,
    // so once the checks below pass only digits remain. "1e-" loses its sign, leaves an empty
    // exponent, and gets no digit in its exponent.
    std::string_view exponent = text.substr(exponentAt + 1);
    if (exponent.starts_with('-') || exponent.starts_with('+'))
        exponent.remove_prefix(1);
    if (exponent.find_first_of("eE") != std::string_view::npos)
        return "it has more than one exponent";
    if (exponent.find('.') != std::string_view::npos)
        return "it has a decimal point in its exponent";
    if (exponent.find_first_of("-+") != std::string_view::npos)
        return "it has a sign inside its exponent";
    if (exponent.empty())
        return "it has no digit in its exponent";
    return {};
}

FOR_SHORT_TEXTS bool IsDecimal(std::string_view text) {
    const std::string_view whole = text;
    // The sign is stripped only for the fast walk; the fallback gets the whole text, and
    // DecimalProblem strips the sign itself.
    if (text.starts_with('-'))
        text.remove_prefix(1);
    // Digits and at most one point, at least one digit: the common form,
    // judged in one walk; an exponent by the full rule.
    const TextBytes bytes = ClassesOf(text);
    // DecimalByte in every means each byte is a digit or a point. An empty rest, as for "-", keeps
    // every all ones but has no digits and fails; "1.2.3" has 2 points and fails.
    if ((bytes.every & DecimalByte) != 0)
        return bytes.digits > 0 && bytes.points <= 1;
    // A letter or a sign drops DecimalByte from every; such a text can still be a decimal only
    // with an exponent letter, and then the full rule judges it.
    return text.find_first_of("eE") != std::string_view::npos && DecimalProblem(whole).empty();
}

// The rule for the text kinds, with the kind known when compiled.
template <ValueKind Kind> FOR_SHORT_TEXTS bool IsWellFormedText(std::string_view text) {
    if constexpr (Kind == ValueKind::Decimal)
        return IsDecimal(text);
    else if constexpr (Kind == ValueKind::Integer)
        return IsWholeNumber(text);
    else
        return IsName(text);
}

// Sets the field's bit in malformed when it is a text field that is not of
// its kind. Of the same optimisation as ClassesOf, so that it is inlined.
template <std::size_t I>
FOR_SHORT_TEXTS inline void JudgeField(const std::array<std::string_view, RecordFieldCount>& fields,
                                       std::uint32_t& malformed) {
    constexpr RecordField info = RecordFields[I];
    // Fields that IsTextField does not admit compile to nothing, so their bits stay clear.
    if constexpr (IsTextField(info)) {
        if (!IsWellFormedText<info.kind>(fields[I]))
            malformed |= std::uint32_t{1} << I;
    }
}

template <std::size_t... Index>
FOR_SHORT_TEXTS std::uint32_t
MalformedOf(const std::array<std::string_view, RecordFieldCount>& fields,
            std::index_sequence<Index...>) {
    std::uint32_t malformed = 0;
    (JudgeField<Index>(fields, malformed), ...);
    return malformed;
}

} // namespace

std::uint32_t MalformedTextFields(const std::array<std::string_view, RecordFieldCount>& fields) {
    // The mask is a 32-bit word with one bit per field index, so there can be no more fields than
    // bits.
    static_assert(RecordFieldCount <= 32);
    return MalformedOf(fields, std::make_index_sequence<RecordFieldCount>{});
}

bool TypingAccepts(ValueKind kind, char32_t code) {
    return Typed(kind, code);
}

bool IsWellFormedValue(ValueKind kind, std::string_view text) {
    switch (kind) {
    case ValueKind::Decimal:
        return IsWellFormedText<ValueKind::Decimal>(text);
    case ValueKind::Integer:
        return IsWellFormedText<ValueKind::Integer>(text);
    case ValueKind::Name:
        return IsWellFormedText<ValueKind::Name>(text);
    case ValueKind::Identifier:
        return IsValidIdentifier(text);
    case ValueKind::FireType:
        // The text must equal a keyword exactly; there is no case folding or trimming.
        return std::any_of(FireTypeChoices.begin(), FireTypeChoices.end(),
                           [text](const FireTypeChoice& choice) { return choice.keyword == text; });
    case ValueKind::Flags:
        // Flags are judged by whether ToInt32 gives a value, not by the byte table, so their rule
        // is not the integer rule.
        return ToInt32(text).has_value();
    }
    return false;
}

std::string ValueSyntaxProblem(ValueKind kind, std::string_view text) {
    switch (kind) {
    case ValueKind::Decimal:
        return DecimalProblem(text);
    case ValueKind::Integer:
    case ValueKind::Name:
        // Integer and Name share this walk and report only the first byte that breaks the rule.
        // For example, "-3" as an integer gives "a whole number has no minus sign", and "ab-c" as
        // a name quotes '-'.
        if (text.empty())
            return "it is empty";
        for (const char c : text) {
            if (kind == ValueKind::Name && (ByteClasses[static_cast<unsigned char>(c)] & NameByte))
                continue;
            if (kind == ValueKind::Name)
                return "it has " + Quoted(c) + ", which is not a letter, a digit or _";
            if (IsDigitByte(c))
                continue;
            if (c == '-')
                return "a whole number has no minus sign";
            if (c == '.')
                return "a whole number has no decimal point";
            return "it has " + Quoted(c) + ", which is no digit";
        }
        return {};
    case ValueKind::Identifier:
        if (IsValidIdentifier(text))
            return {};
        return "it is not 1 to 14 of the letters A to Z, the digits and _";
    case ValueKind::FireType:
        // These kinds have no itemised reasons: IsWellFormedValue gives the verdict and the reason
        // is fixed text.
        if (IsWellFormedValue(kind, text))
            return {};
        return "it is not one of MELEE, INSTANT_HIT, PROJECTILE, AREA_EFFECT";
    case ValueKind::Flags:
        if (IsWellFormedValue(kind, text))
            return {};
        return "it is not a whole number the editor reads as 32 flag bits";
    }
    return {};
}

std::string_view KindWords(ValueKind kind) {
    switch (kind) {
    case ValueKind::Decimal:
        return "decimal number";
    case ValueKind::Integer:
        return "whole number";
    case ValueKind::Name:
        return "name of letters, digits and _";
    case ValueKind::Identifier:
        return "identifier";
    case ValueKind::FireType:
        return "fire type";
    case ValueKind::Flags:
        return "flag bits";
    }
    return {};
}

std::string NotWellFormedMessage(const RecordField& field, std::string_view shown) {
    const std::string_view words = KindWords(field.kind);
    // The article follows the first letter of the kind's words: "identifier" takes "an", and
    // "whole number" takes "a".
    const bool vowel = std::string_view("aeiou").find(words.front()) != std::string_view::npos;
    return std::string(field.name) + " '" + std::string(shown) + "' is not " +
           (vowel ? "an " : "a ") + std::string(words);
}

std::string ValueRefusal(const RecordField& field, std::string_view text) {
    const std::string problem = ValueSyntaxProblem(field.kind, text);
    // A well-formed text gives no refusal, so callers test the result for emptiness.
    if (problem.empty())
        return {};
    return NotWellFormedMessage(field, text) + ": " + problem;
}

} // namespace weapondata
