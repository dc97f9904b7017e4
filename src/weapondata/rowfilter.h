#pragma once

// The filter of the grid of all weapons: which record lines a typed query
// keeps. A query is terms joined by blanks, every term required; a term is
// alternatives joined by "|", any one enough; an alternative is
//   a word          part of any cell, letters in any case ("ak", "MELEE");
//   Field:text      part of that field's cell, letters in any case;
//   Field=value     the field's value: numbers by value ("Range=75" keeps
//                   75.0), other fields' whole text in any case;
//   Field<number, Field<=number, Field>number, Field>=number
//                   number fields by value; a cell that is not a number
//                   never passes.
// Field names are the column heads of the grid and of armorist-table
// ("Damage", "FireType"), in any case. An alternative the filter cannot read
// is reported with its place and the reason, and left out: a term of none but
// such alternatives keeps every line.

#include "weaponrecord.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace weapondata {

// The syntax in a few lines, for the filter box's tool tip and the grid's
// Help.
extern const std::string_view RowFilterSyntax;

// An alternative the filter cannot read: where it stands in the query, in
// bytes, and why, e.g. "'abc' is not a number".
struct FilterProblem {
    std::size_t position = 0;
    std::size_t length = 0;
    std::string text;
    std::string reason;

    bool operator==(const FilterProblem&) const = default;
};

class RowFilter {
public:
    // The filter that keeps every line.
    RowFilter() = default;
    explicit RowFilter(std::string_view query);

    // Whether the record line passes every term.
    bool Accepts(std::string_view line) const;
    // No term to pass: every line is kept.
    bool KeepsAll() const { return terms_.empty(); }
    // The alternatives left out, in the order they stand in the query.
    const std::vector<FilterProblem>& Problems() const { return problems_; }

    // Same terms, so the same lines kept.
    bool operator==(const RowFilter& other) const { return terms_ == other.terms_; }

    enum class Test { Word, Contains, Equals, Less, LessOrEqual, Greater, GreaterOrEqual };

    struct Alternative {
        Test test = Test::Word;
        Field field = Identifier; // for every test but Word
        std::string text;         // folded to small letters; for Word, Contains, Equals
        std::string number;       // for the comparisons, and Equals on a number field
        bool byValue = false;     // Equals compares numbers

        bool operator==(const Alternative& other) const;
    };
    using Term = std::vector<Alternative>;

private:
    std::vector<Term> terms_;
    std::vector<FilterProblem> problems_;
};

} // namespace weapondata
