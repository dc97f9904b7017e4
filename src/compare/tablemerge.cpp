/*
 * Three-way merge of weapon tables. MergeTables walks the records of ours in order, then the
 * records of theirs that ours lacks. For each identifier it asks base whether to keep a line,
 * merge it field by field, or write a conflict. A Merger gathers the output lines and the
 * conflicts. Conflict line numbers come from NextLine, which must be read before Block pushes the
 * marker lines. Finish moves the result out, so the Merger holds nothing useful afterwards.
 */
#include "tablemerge.h"

#include "weaponfile.h"

namespace weaponcompare {

namespace {

using weapondata::ConflictMarker;
using weapondata::ConflictMarkerLine;

// Byte-equal lines end the check early. Otherwise lines whose parsed fields match count as the
// same, even when their bytes differ.
bool SameFields(std::string_view a, std::string_view b) {
    return a == b || FieldsOf(a) == FieldsOf(b);
}

class Merger {
public:
    explicit Merger(const MergeLabels& labels)
        : labels_(labels) {}

    // A weapon that stays as one side has it.
    void Keep(std::string_view line) { merged_.lines.push_back(JoinFields(FieldsOf(line))); }

    // A weapon that both sides have; base is empty when both added it.
    void MergeFields(const std::optional<RecordFields>& base, const RecordFields& ours,
                     const RecordFields& theirs) {
        // Working copies: each side takes the other's one-sided changes, so both sides of a
        // conflict block carry every field that merged cleanly.
        RecordFields oursSide = ours;
        RecordFields theirsSide = theirs;
        std::vector<weapondata::Field> conflicting;
        for (const weapondata::RecordField& field : weapondata::RecordFields) {
            // Field numbers count from 1, so field 1 is index 0.
            const std::size_t at = static_cast<std::size_t>(field.field - 1);
            if (ours[at] == theirs[at])
                continue;
            // Example: base 25, ours 25, theirs 50. Ours left the field alone, so ours takes 50.
            // With no base (both added the weapon), every difference falls through to a conflict.
            if (base && (*base)[at] == ours[at]) {
                oursSide[at] = theirs[at];
            } else if (base && (*base)[at] == theirs[at]) {
                theirsSide[at] = ours[at];
            } else {
                // Both sides changed the field differently, or base lacks the weapon.
                conflicting.push_back(field.field);
            }
        }
        // Without conflicts, oursSide already holds every merged value: ours' changes stayed in it
        // and theirs' changes were copied into it.
        if (conflicting.empty()) {
            merged_.lines.push_back(JoinFields(oursSide));
            return;
        }
        // Taken before Block pushes anything, so it is the line of the block's first marker. Every
        // field conflict of this weapon shares it.
        const int line = NextLine();
        for (const weapondata::Field field : conflicting) {
            const std::size_t at = static_cast<std::size_t>(field - 1);
            // The identifier comes from oursSide, so a cleanly merged change of the identifier
            // field shows here.
            merged_.conflicts.push_back(
                {Conflict::Kind::Field, std::string(oursSide[weapondata::Identifier - 1]), line,
                 field, std::string(ours[at]), std::string(theirs[at]),
                 base ? std::optional<std::string>((*base)[at]) : std::nullopt});
        }
        Block(JoinFields(oursSide), base ? std::optional(JoinFields(*base)) : std::nullopt,
              JoinFields(theirsSide));
    }

    // A weapon that one side removed and the other changed.
    void RemovedAndChanged(Conflict::Kind kind, std::string_view identifier, std::string_view base,
                           std::string_view kept) {
        // A whole-weapon conflict names no field values. NextLine is read before Block, as in
        // MergeFields.
        merged_.conflicts.push_back(
            {kind, std::string(identifier), NextLine(), weapondata::Identifier, {}, {}, {}});
        // Both lines go through FieldsOf and JoinFields, the same normal form Keep writes.
        const std::string keptLine = JoinFields(FieldsOf(kept));
        const std::string baseLine = JoinFields(FieldsOf(base));
        // The remover's side of the block stays empty; the other side shows the changed line.
        if (kind == Conflict::Kind::RemovedByOurs)
            Block(std::nullopt, baseLine, keptLine);
        else
            Block(keptLine, baseLine, std::nullopt);
    }

    MergedTable Finish() { return std::move(merged_); }

private:
    int NextLine() const {
        // The header lines come before the merged lines, and the count is 1-based. Example: with H
        // header lines and 3 lines already merged, the next line is H + 4.
        return weapondata::HeaderLineCount + static_cast<int>(merged_.lines.size()) + 1;
    }

    // When a side is nullopt, only its marker is written. The divider takes no label; the end
    // marker carries theirs' label.
    void Block(std::optional<std::string> ours, std::optional<std::string> base,
               std::optional<std::string> theirs) {
        std::vector<std::string>& lines = merged_.lines;
        lines.push_back(ConflictMarkerLine(ConflictMarker::OursStart, labels_.ours));
        if (ours)
            lines.push_back(std::move(*ours));
        lines.push_back(ConflictMarkerLine(ConflictMarker::BaseStart, labels_.base));
        if (base)
            lines.push_back(std::move(*base));
        lines.push_back(ConflictMarkerLine(ConflictMarker::TheirsStart));
        if (theirs)
            lines.push_back(std::move(*theirs));
        lines.push_back(ConflictMarkerLine(ConflictMarker::End, labels_.theirs));
    }

    // Held by reference: the labels must outlive the Merger, which they do inside MergeTables.
    const MergeLabels& labels_;
    MergedTable merged_;
};

} // namespace

MergedTable MergeTables(const RecordTable& base, const RecordTable& ours, const RecordTable& theirs,
                        const MergeLabels& labels) {
    Merger merger(labels);
    for (std::size_t index = 0; index < ours.Count(); ++index) {
        const std::string_view identifier = ours.IdentifierAt(index);
        const std::string_view ourLine = ours[index].line;
        const std::optional<std::size_t> inBase = base.Find(identifier);
        const std::optional<std::size_t> inTheirs = theirs.Find(identifier);
        if (inTheirs) {
            const std::string_view theirLine = theirs[*inTheirs].line;
            // Identical raw lines are kept without asking base. Otherwise the fields are merged,
            // against base's fields when base has the weapon.
            if (ourLine == theirLine)
                merger.Keep(ourLine);
            else
                merger.MergeFields(inBase ? std::optional(FieldsOf(base[*inBase].line))
                                          : std::nullopt,
                                   FieldsOf(ourLine), FieldsOf(theirLine));
        } else if (!inBase) {
            merger.Keep(ourLine); // added by ours
        } else if (!SameFields(base[*inBase].line, ourLine)) {
            // Theirs removed a weapon that ours changed. When ours left it as base had it, no line
            // is written, so the removal stands.
            merger.RemovedAndChanged(Conflict::Kind::RemovedByTheirs, identifier,
                                     base[*inBase].line, ourLine);
        }
    }
    for (std::size_t index = 0; index < theirs.Count(); ++index) {
        const std::string_view identifier = theirs.IdentifierAt(index);
        // Weapons both sides have were handled in the first pass.
        if (ours.Find(identifier))
            continue;
        const std::string_view theirLine = theirs[index].line;
        const std::optional<std::size_t> inBase = base.Find(identifier);
        // A weapon theirs left unchanged but ours removed is dropped, because neither branch
        // writes it.
        if (!inBase)
            merger.Keep(theirLine); // added by theirs
        else if (!SameFields(base[*inBase].line, theirLine))
            merger.RemovedAndChanged(Conflict::Kind::RemovedByOurs, identifier, base[*inBase].line,
                                     theirLine);
    }
    return merger.Finish();
}

// Whole-weapon kinds return early. A field conflict falls out of the switch into the field message
// below.
std::string DescribeConflict(const Conflict& conflict, const MergeLabels& labels) {
    switch (conflict.kind) {
    case Conflict::Kind::RemovedByOurs:
        return conflict.identifier + ": removed in " + labels.ours + ", changed in " +
               labels.theirs;
    case Conflict::Kind::RemovedByTheirs:
        return conflict.identifier + ": changed in " + labels.ours + ", removed in " +
               labels.theirs;
    case Conflict::Kind::Field:
        break;
    }
    return conflict.identifier + " " + std::string(weapondata::FieldInfo(conflict.field).name) +
           ": " + labels.ours + " " + conflict.ours + ", " + labels.theirs + " " + conflict.theirs +
           ", " + (conflict.base ? labels.base + " " + *conflict.base : "added in both");
}

} // namespace weaponcompare
