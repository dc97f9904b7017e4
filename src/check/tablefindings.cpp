/*
 * Keeps CheckTable's findings for an open table up to date line by line. Follow applies the
 * table's changes to the Line slots: it clears checked, inserts or erases a slot, or notes a
 * Reset. Findings then rebuilds everything after a Reset, rechecks only unchecked lines, reruns
 * the repeated-identifier pass when it is due, and merges the repeat warnings with each line's own
 * findings. Any conflict marker left in the table hands the whole job back to CheckTable. During a
 * checker call, found_ points at the current line's findings.
 */
#include "tablefindings.h"

#include "recordrules.h"
#include "tokenizer.h"
#include "weaponfile.h"

namespace weaponcheck {

TableFindings::TableFindings(LoadedLines loadedLines)
    : loadedLines_(std::move(loadedLines)) {
    NewChecker();
}

// The checker keeps no state between lines but that of a conflict block,
// which a marker line starts; it is made anew after one.
void TableFindings::NewChecker() {
    // The callback writes through found_, which Check sets to one line's findings just for one
    // checker call; repeated identifiers are left to FindRepeats, which sees the whole table.
    checker_.emplace(
        Identifiers::CountOnly, [this](const Finding& finding) { found_->push_back(finding); },
        LineChecker::Repeats::Ignored);
}

void TableFindings::Follow(const weapondata::DocumentChange& change) {
    using Kind = weapondata::DocumentChange::Kind;
    if (change.kind == Kind::Reset) {
        reset_ = true;
        return;
    }
    // After a Reset, line changes are not applied, because the next Findings rebuilds every line
    // from the records anyway.
    if (change.kind != Kind::Lines || reset_)
        return;
    for (const weapondata::LineChange& line : change.lines) {
        // Each line.index is taken against lines_ as already changed by the earlier entries of
        // this change.
        const auto at = lines_.begin() + line.index;
        switch (line.kind) {
        case weapondata::LineChange::Kind::Replaced:
            at->checked = false;
            break;
        case weapondata::LineChange::Kind::Inserted:
            // Inserting or removing a line shifts the indexes stored in repeats_, so the repeat
            // pass is due again.
            lines_.insert(at, Line{});
            repeatsDue_ = true;
            break;
        case weapondata::LineChange::Kind::Removed:
            // The marker count drops with the line, so that Findings stops deferring to CheckTable
            // once no marker line remains.
            markers_ -= at->marker ? 1 : 0;
            lines_.erase(at);
            repeatsDue_ = true;
            break;
        }
    }
}

void TableFindings::Check(Line& line, const std::string& text, int index) {
    // The previous weapon flag, number and identifier are kept so that the repeat pass is marked
    // due only when one of them changes.
    const bool wasWeapon = line.weapon;
    const int wasNumber = line.number;
    std::string wasIdentifier = std::move(line.identifier);
    // The line's old marker is uncounted before it is read again, so markers_ stays the number of
    // marker lines.
    markers_ -= line.marker ? 1 : 0;

    line.checked = true;
    line.number = loadedLines_ ? loadedLines_(index) : 0;
    line.findings.clear();
    found_ = &line.findings;
    // found_ is set only around this call, so whatever the checker reports lands in this line
    // alone.
    const bool counted = checker_->Check(text, line.number);
    found_ = nullptr;
    // A weapon's line as the checker read it; any other line read here.
    if (counted)
        line.identifier = checker_->LastIdentifier();
    else
        line.identifier = weapondata::GetToken(text, weapondata::Identifier);
    line.weapon = counted || (weapondata::IsRecordLine(text) && weapondata::IsAcceptableLine(text));
    line.marker = checker_->LastMarker() != weapondata::ConflictMarker::None;
    markers_ += line.marker ? 1 : 0;
    if (line.marker)
        NewChecker();
    if (std::optional<Finding> refused = RefusedIdentifierFinding(line.identifier, line.number);
        line.weapon && refused)
        line.findings.push_back(std::move(*refused));
    if (line.weapon != wasWeapon || line.number != wasNumber || line.identifier != wasIdentifier)
        repeatsDue_ = true;
}

void TableFindings::FindRepeat(RepeatedIdentifiers& identifiers, const Line& line, int index,
                               std::uint32_t hash) {
    if (!line.weapon)
        return;
    if (std::string warning = identifiers.Register(line.identifier, line.number, hash);
        !warning.empty())
        repeats_.emplace_back(index, std::move(warning));
}

void TableFindings::FindRepeats() {
    repeats_.clear();
    RepeatedIdentifiers identifiers("line");
    identifiers.Reserve(lines_.size());
    // Each identifier's place in the index is fetched from memory one line
    // ahead of its use.
    const auto prefetch = [&](std::size_t index) {
        return index < lines_.size() && lines_[index].weapon
                   ? identifiers.Prefetch(lines_[index].identifier)
                   : 0;
    };
    std::uint32_t hash = prefetch(0);
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const std::uint32_t next = prefetch(index + 1);
        FindRepeat(identifiers, lines_[index], static_cast<int>(index), hash);
        hash = next;
    }
    repeatsDue_ = false;
}

std::vector<WeaponFinding> TableFindings::Findings(const weapondata::LineList& records) {
    if (reset_) {
        // Every line checked, and the repeated identifiers found, in one pass.
        lines_.assign(static_cast<std::size_t>(records.Count()), Line{});
        repeats_.clear();
        markers_ = 0;
        reset_ = false;
        RepeatedIdentifiers identifiers("line");
        identifiers.Reserve(lines_.size());
        // Each identifier's place in the index is fetched from memory while
        // the next line is checked.
        std::uint32_t hash = 0;
        for (std::size_t index = 0; index < lines_.size(); ++index) {
            const int at = static_cast<int>(index);
            Check(lines_[index], records[at], at);
            const std::uint32_t next =
                lines_[index].weapon ? identifiers.Prefetch(lines_[index].identifier) : 0;
            // Line index-1 is registered only after line index has been checked and prefetched, so
            // each fetch overlaps one Check; the last line is registered after the loop.
            if (index > 0)
                FindRepeat(identifiers, lines_[index - 1], at - 1, hash);
            hash = next;
        }
        if (!lines_.empty())
            FindRepeat(identifiers, lines_.back(), static_cast<int>(lines_.size()) - 1, hash);
        repeatsDue_ = false;
    }
    // Lines that Follow left unchecked, replaced or inserted ones, are checked now in table order.
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        if (!lines_[index].checked)
            Check(lines_[index], records[static_cast<int>(index)], static_cast<int>(index));
    }
    // A conflict block is checked as a whole, as the checker reads a file.
    if (markers_ > 0)
        return CheckTable(records, loadedLines_);
    if (repeatsDue_)
        FindRepeats();
    std::vector<WeaponFinding> findings;
    auto repeat = repeats_.begin();
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const Line& line = lines_[index];
        const int at = static_cast<int>(index);
        if (repeat != repeats_.end() && repeat->first == at) {
            findings.push_back(
                {line.identifier,
                 {line.number, Severity::Warning, repeat->second, weapondata::Identifier},
                 at});
            ++repeat;
        }
        for (const Finding& finding : line.findings)
            findings.push_back({line.identifier, finding, at});
    }
    return findings;
}

} // namespace weaponcheck
