#pragma once

// Check Errors kept up to date: the findings CheckTable makes for an open
// table, followed line by line as the table changes. A changed line is
// checked again on its own; only the repeated-identifier rule looks at the
// whole table, and only when an identifier, a line's number or the lines
// themselves changed.

#include "documentchange.h"
#include "filecheck.h"
#include "linelist.h"
#include "recordrules.h"
#include "tablecheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace weaponcheck {

class TableFindings {
public:
    explicit TableFindings(LoadedLines loadedLines);

    // Follows a change of the table that is checked.
    void Follow(const weapondata::DocumentChange& change);

    // What CheckTable(records, loadedLines) gives, records being the table's
    // lines after the changes followed.
    std::vector<WeaponFinding> Findings(const weapondata::LineList& records);

private:
    struct Line {
        bool checked = false;
        bool weapon = false;
        bool marker = false;
        int number = 0;
        std::string identifier;
        // All but the warning of a repeated identifier, in the order found.
        std::vector<Finding> findings;
    };

    void Check(Line& line, const std::string& text, int index);
    // The warning of a line whose identifier an earlier line has.
    // Registers a weapon line's identifier, whose hash is from Prefetch.
    void FindRepeat(RepeatedIdentifiers& identifiers, const Line& line, int index,
                    std::uint32_t hash);
    // The repeated identifiers of the whole table, again.
    void FindRepeats();
    void NewChecker();

    LoadedLines loadedLines_;
    std::vector<Line> lines_;
    bool reset_ = true;
    bool repeatsDue_ = true;
    int markers_ = 0; // lines of a merge conflict's markers
    // The warnings of repeated identifiers, by line, in line order.
    std::vector<std::pair<int, std::string>> repeats_;
    std::optional<LineChecker> checker_;
    std::vector<Finding>* found_ = nullptr;
};

} // namespace weaponcheck
