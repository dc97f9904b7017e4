#pragma once

// Field access for record lines. Fields are separated by runs of blanks and
// tabs; every other byte belongs to a field. A line of k separator runs has
// k + 1 fields, so a leading or trailing run gives an empty first or last
// field. These functions are the only code that splits a record line.

#include <span>
#include <string>
#include <string_view>

namespace weapondata {

constexpr bool IsSeparator(char c) {
    return c == ' ' || c == '\t';
}

// Calls visit(field) for every field of the line, in order, in one pass.
// The empty line has one empty field.
template <typename Visitor> void ForEachToken(std::string_view line, Visitor&& visit) {
    std::size_t start = 0;
    std::size_t pos = 0;
    const std::size_t length = line.size();
    while (pos < length) {
        if (!IsSeparator(line[pos])) {
            ++pos;
            continue;
        }
        visit(line.substr(start, pos - start));
        while (pos < length && IsSeparator(line[pos]))
            ++pos;
        start = pos;
    }
    visit(line.substr(start));
}

// The fields of the line as ForEachToken visits them, the first
// fields.size() of them stored in fields; gives the number of fields of the
// line (GetTokenCount), which may be more. One tight walk, for programs that
// split lines by the hundred thousand.
int SplitTokens(std::string_view line, std::span<std::string_view> fields);

// Number of fields of the line; always at least 1.
int GetTokenCount(std::string_view line);

// Field n, counted from 1; empty when n is below 1 or above the field count.
std::string GetToken(std::string_view line, int n);

// GetToken without a copy: a view into line.
std::string_view TokenView(std::string_view line, int n);

// The line's fields joined by single blanks, field n replaced by value
// (which goes in unchecked). With n out of range nothing is replaced and the
// result is the line's normal form.
std::string SetToken(std::string_view line, int n, std::string_view value);

// Rewrites the line into its normal form, its fields joined by single blanks
// (SetToken with n out of range or with a field's own value), without
// allocating.
void Normalize(std::string& line);

} // namespace weapondata
