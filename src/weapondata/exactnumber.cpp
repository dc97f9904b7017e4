/*
 * Decimal values are kept as scaled integers, and every operation on two of them first brings both
 * to the same number of decimals by multiplying by powers of ten, then works on the units alone.
 * Comparison of texts never converts them; it orders the digit strings themselves, so texts of any
 * length compare correctly. Parsing counts digits to keep values within MaxNumberDigits, and
 * formatting pads or rounds to the decimals asked for.
 */
#include "exactnumber.h"

#include <algorithm>

namespace weapondata {

namespace {

// Built by repeated multiplication; an exponent of 0 or below gives 1, and callers pass only
// differences that are not negative.
WideInteger PowerOfTen(int exponent) {
    WideInteger power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// Both numbers with the larger of their decimals.
std::pair<WideInteger, WideInteger> Aligned(const ExactNumber& a, const ExactNumber& b,
                                            int& decimals) {
    // For 1.5 (15, 1) and 2.25 (225, 2), decimals becomes 2 and the pair is 150 and 225.
    decimals = std::max(a.decimals, b.decimals);
    return {a.units * PowerOfTen(decimals - a.decimals),
            b.units * PowerOfTen(decimals - b.decimals)};
}

// A number text's sign and digits: the whole part without its leading
// zeros, the fraction without its trailing ones; zero has no sign.
struct NumberParts {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
};

// "-00.50" gives negative, whole "" and fraction "5"; "-0.0" leaves both parts empty, so its sign
// is dropped and it equals "0".
NumberParts PartsOf(std::string_view text) {
    NumberParts parts;
    parts.negative = text.starts_with('-');
    if (parts.negative)
        text.remove_prefix(1);
    // Without a point find gives npos, which min turns into the size: the whole text is the whole
    // part and the fraction is empty.
    const std::size_t point = std::min(text.find('.'), text.size());
    parts.whole = text.substr(0, point);
    parts.fraction = text.substr(std::min(point + 1, text.size()));
    while (parts.whole.starts_with('0'))
        parts.whole.remove_prefix(1);
    while (parts.fraction.ends_with('0'))
        parts.fraction.remove_suffix(1);
    if (parts.whole.empty() && parts.fraction.empty())
        parts.negative = false;
    return parts;
}

// The order of the magnitudes alone.
int CompareMagnitudes(const NumberParts& a, const NumberParts& b) {
    // With leading zeros gone, a longer whole part is the larger; equal lengths then compare digit
    // by digit as strings.
    if (a.whole.size() != b.whole.size())
        return a.whole.size() < b.whole.size() ? -1 : 1;
    if (const int whole = a.whole.compare(b.whole); whole != 0)
        return whole < 0 ? -1 : 1;
    // Without trailing zeros, a fraction that is a beginning of the other
    // is the smaller, as a string is.
    const int fraction = a.fraction.compare(b.fraction);
    return fraction < 0 ? -1 : (fraction > 0 ? 1 : 0);
}

} // namespace

int CompareNumberTexts(std::string_view a, std::string_view b) {
    const NumberParts x = PartsOf(a);
    const NumberParts y = PartsOf(b);
    // Signs decide first; zero never carries one, so "0" and "-0" go on to the magnitudes.
    if (x.negative != y.negative)
        return x.negative ? -1 : 1;
    const int magnitudes = CompareMagnitudes(x, y);
    // Among negatives the larger magnitude is the smaller value.
    return x.negative ? -magnitudes : magnitudes;
}

std::optional<ExactNumber> ParseExactNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    ExactNumber number;
    int digits = 0;
    bool point = false;
    for (const char c : text) {
        // A second point falls through to the last branch and rejects the text.
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            // Leading zeros count too; the limit keeps units below 10^18.
            if (++digits > MaxNumberDigits)
                return std::nullopt;
            number.units = number.units * 10 + (c - '0');
            if (point)
                ++number.decimals;
        } else {
            return std::nullopt;
        }
    }
    // "-" or "." alone has no digit and is rejected.
    if (digits == 0)
        return std::nullopt;
    if (negative)
        number.units = -number.units;
    return number;
}

ExactNumber Multiply(const ExactNumber& a, const ExactNumber& b) {
    // 75.0 (750, 1) times 1.2 (12, 1) gives (9000, 2), exactly 90.00.
    return {a.units * b.units, a.decimals + b.decimals};
}

ExactNumber Add(const ExactNumber& a, const ExactNumber& b) {
    int decimals = 0;
    const auto [x, y] = Aligned(a, b, decimals);
    return {x + y, decimals};
}

bool SameValue(const ExactNumber& a, const ExactNumber& b) {
    int decimals = 0;
    const auto [x, y] = Aligned(a, b, decimals);
    return x == y;
}

int CompareValues(const ExactNumber& a, const ExactNumber& b) {
    int decimals = 0;
    const auto [x, y] = Aligned(a, b, decimals);
    return x < y ? -1 : (x > y ? 1 : 0);
}

std::optional<std::string> FormatExactNumber(const ExactNumber& number, int decimals,
                                             bool withPoint) {
    const bool negative = number.units < 0;
    WideInteger magnitude = negative ? -number.units : number.units;
    if (decimals >= number.decimals) {
        // More digits than may be written, before they could overflow.
        if (decimals - number.decimals > MaxNumberDigits ||
            magnitude >= PowerOfTen(MaxNumberDigits))
            return std::nullopt;
        magnitude *= PowerOfTen(decimals - number.decimals);
    } else {
        // 2.25 to one decimal: divisor 10, rest 5, magnitude 22; since 2 × 5 ≥ 10 it becomes 23,
        // written "2.3". The sign is added later, so rounding goes away from zero.
        const WideInteger divisor = PowerOfTen(number.decimals - decimals);
        const WideInteger rest = magnitude % divisor;
        magnitude /= divisor;
        if (2 * rest >= divisor)
            ++magnitude;
    }
    std::string digits;
    // A magnitude of 0 leaves digits empty; the padding below supplies the zeros.
    for (WideInteger left = magnitude; left > 0; left /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(left % 10)));
    // At least one digit before the point.
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    // Counted before the point and sign go in, so only digits count toward the limit.
    if (digits.size() > static_cast<std::size_t>(MaxNumberDigits))
        return std::nullopt;
    if (decimals > 0 || withPoint)
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    // A value rounded to zero gets no sign: -0.04 with one decimal gives "0.0".
    if (negative && magnitude != 0)
        digits.insert(0, 1, '-');
    return digits;
}

} // namespace weapondata
