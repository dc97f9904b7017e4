/*
 * Keeps the differences a save would make against the file up to date without redoing the whole
 * table. SetFileText or SetNoFile builds the file's RecordTable and drops every comparison. Follow
 * mirrors each line change of the table into lines_, discarding results for the changed lines and
 * keeping the identifier classes counted; a Reset only marks the lines to be taken anew.
 * TableRepeatsAnIdentifier and Differences run CatchUp first. Differences then compares only the
 * lines not yet compared, counting how many table lines match each file record, so that records
 * with no match become removals.
 */
#include "filechanges.h"

#include "tokenizer.h"
#include "weaponfile.h"

namespace weaponcompare {

// The text goes on the heap first because older_ holds views into it, and moving this object must
// not move the characters. On text that does not load, older_ is empty and Differences gives
// nothing.
bool ChangesAgainstFile::SetFileText(std::string text) {
    text_ = std::make_unique<std::string>(std::move(text));
    older_ = TableOfText(*text_);
    CompareAgain();
    return older_.has_value();
}

void ChangesAgainstFile::SetNoFile() {
    text_.reset();
    older_.emplace();
    CompareAgain();
}

void ChangesAgainstFile::CompareAgain() {
    // Every line's result rested on the old file table, so each is compared again at the next
    // Differences.
    matches_.assign(older_ ? older_->Count() : 0, 0);
    for (Line& line : lines_) {
        line.compared = false;
        line.match = -1;
    }
}

void ChangesAgainstFile::Count(std::string_view line, int by) {
    const std::string_view identifier = weapondata::TokenView(line, weapondata::Identifier);
    if (by > 0) {
        const std::optional<weapondata::IdentifierIndex::Class> seen =
            identifiers_.Add(identifier, 0);
        // A class counts as repeated once its second member arrives, and a third adds nothing; the
        // removal branch undoes the count when Remove returns 1.
        if (seen && seen->members == 2)
            ++repeatedClasses_;
    } else if (identifiers_.Remove(identifier) == 1) {
        --repeatedClasses_;
    }
}

void ChangesAgainstFile::Unmatch(Line& line) {
    // The file record loses one of its matching lines; at zero, Differences reports it removed.
    if (line.match >= 0 && static_cast<std::size_t>(line.match) < matches_.size())
        --matches_[static_cast<std::size_t>(line.match)];
    line.match = -1;
    line.compared = false;
}

void ChangesAgainstFile::Follow(const weapondata::DocumentChange& change) {
    using Kind = weapondata::DocumentChange::Kind;
    if (change.kind == Kind::Reset) {
        reset_ = true;
        return;
    }
    // While a reset is pending, CatchUp rebuilds every line from the list, so following single
    // changes would be wasted.
    if (change.kind != Kind::Lines || reset_)
        return;
    for (const weapondata::LineChange& line : change.lines) {
        // Each change's index is taken in lines_ as the changes before it left them; Unmatch runs
        // before erase, which invalidates at.
        const auto at = lines_.begin() + line.index;
        switch (line.kind) {
        case weapondata::LineChange::Kind::Replaced:
            Unmatch(*at);
            Count(line.before, -1);
            Count(line.after, +1);
            break;
        case weapondata::LineChange::Kind::Inserted:
            lines_.insert(at, Line{});
            Count(line.after, +1);
            break;
        case weapondata::LineChange::Kind::Removed:
            Unmatch(*at);
            lines_.erase(at);
            Count(line.before, -1);
            break;
        }
    }
}

void ChangesAgainstFile::CatchUp(const weapondata::LineList& lines) {
    if (!reset_)
        return;
    // Every line starts uncompared and the identifier counts are rebuilt from nothing, because the
    // changes missed since the reset are unknown.
    lines_.assign(static_cast<std::size_t>(lines.Count()), Line{});
    identifiers_ = weapondata::IdentifierIndex();
    identifiers_.Reserve(lines_.size());
    repeatedClasses_ = 0;
    for (const std::string& line : lines)
        Count(line, +1);
    CompareAgain();
    reset_ = false;
}

bool ChangesAgainstFile::TableRepeatsAnIdentifier(const weapondata::LineList& lines) {
    CatchUp(lines);
    return repeatedClasses_ > 0;
}

std::vector<Difference> ChangesAgainstFile::Differences(const weapondata::LineList& lines) {
    CatchUp(lines);
    std::vector<Difference> differences;
    if (!older_)
        return differences;
    const RecordTable& older = *older_;
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        Line& entry = lines_[index];
        const std::string& record = lines[static_cast<int>(index)];
        const std::string_view identifier = weapondata::TokenView(record, weapondata::Identifier);
        // Only lines that are new, replaced, or not compared since the file was set are looked up;
        // the rest reuse their stored differences.
        if (!entry.compared) {
            entry.compared = true;
            entry.differences.clear();
            const std::optional<std::size_t> before = older.Find(identifier);
            if (!before) {
                // The stored line number stays 0 and is set on output, so lines shifted by
                // insertions above them need no new comparison.
                entry.differences.push_back({Difference::Kind::Added,
                                             std::string(identifier),
                                             0,
                                             weapondata::Identifier,
                                             {},
                                             {}});
            } else {
                entry.match = static_cast<int>(*before);
                // Several table lines can share an identifier up to case, so a file record counts
                // every line matched to it.
                ++matches_[*before];
                const std::string_view oldLine = older[*before].line;
                if (oldLine != record) {
                    const RecordFields oldFields = FieldsOf(oldLine);
                    const RecordFields newFields = FieldsOf(record);
                    for (const weapondata::RecordField& field : weapondata::RecordFields) {
                        const std::size_t at = static_cast<std::size_t>(field.field - 1);
                        if (oldFields[at] != newFields[at])
                            entry.differences.push_back(
                                {Difference::Kind::Changed, std::string(identifier), 0, field.field,
                                 std::string(oldFields[at]), std::string(newFields[at])});
                    }
                }
            }
        }
        // As a save writes it: below the header, one line a record.
        const int number = weapondata::HeaderLineCount + 1 + static_cast<int>(index);
        for (Difference difference : entry.differences) {
            difference.line = number;
            differences.push_back(std::move(difference));
        }
    }
    for (std::size_t index = 0; index < older.Count(); ++index) {
        // A file record that no table line matched is gone from the table.
        if (matches_[index] == 0)
            differences.push_back({Difference::Kind::Removed,
                                   std::string(older.IdentifierAt(index)),
                                   older[index].number,
                                   weapondata::Identifier,
                                   {},
                                   {}});
    }
    return differences;
}

} // namespace weaponcompare
