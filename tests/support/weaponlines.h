#pragma once

// Weapon lines and tables for the tests that compare and merge tables.

#include "tokenizer.h"
#include "weaponrecord.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// A new weapon's line in normal form, with the given fields changed.
inline std::string
Weapon(std::string_view identifier,
       std::initializer_list<std::pair<weapondata::Field, std::string_view>> changes = {}) {
    std::string line = weapondata::NewRecordLine(identifier);
    for (const auto& [field, value] : changes)
        line = weapondata::SetToken(line, field, value);
    return line;
}

// The line with its separators turned into tabs and runs, as hand-edited
// files have them.
inline std::string Untidy(std::string line) {
    std::string untidy;
    for (const char c : line)
        untidy += c == ' ' ? std::string_view("\t  ") : std::string_view(&c, 1);
    return untidy;
}

// A file of these lines, each ended by CR LF.
inline std::string FileOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace testsupport
