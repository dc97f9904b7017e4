/*
 * Reads a table that a merge wrote with conflict blocks, turns each block it can read into rows of
 * conflicts, lets each row be decided, and builds the table's lines from those decisions. Read
 * walks the lines once: record lines become plain pieces, and each block, from its start marker to
 * its end marker, goes to AddBlock. AddBlock keeps it either as a block of rows or, when its form
 * is not one a merge writes, as raw lines. A block's rows sit together in rows_, with rowBlocks_
 * leading back to the block and decisions_ holding one decision per row. LinesOf and Steps walk
 * pieces_ in order, so built lines keep the table's order.
 */
#include "conflictedtable.h"

#include "casefolding.h"
#include "linelist.h"
#include "tokenizer.h"
#include "valuerules.h"
#include "weaponfile.h"

namespace weaponcompare {

namespace {

using weapondata::ConflictMarker;

// Weapons match by identifier, letters in any case; fields are numbered from 1, hence the - 1.
bool SameWeapon(std::string_view a, std::string_view b) {
    return weapondata::EqualIgnoringCase(FieldsOf(a)[weapondata::Identifier - 1],
                                         FieldsOf(b)[weapondata::Identifier - 1]);
}

std::string_view FieldOf(std::string_view line, weapondata::Field field) {
    return FieldsOf(line)[static_cast<std::size_t>(field - 1)];
}

// The three sides of a block in the form a merge writes: each marker once and
// in order, at most one record line after each of the first three.
struct Sides {
    // Unset when no record follows that side's marker; AddBlock reads such a side as having
    // removed the weapon.
    std::optional<std::string_view> ours;
    std::optional<std::string_view> base;
    std::optional<std::string_view> theirs;
};

// Walks the four markers in order, taking at most one record after each of the first three. For
// ours-start, A, base-start, B, theirs-start, C, end the sides are A, B and C; with nothing after
// base-start, base stays unset. It gives nothing for a marker out of order, a second line after a
// marker, a line that is not an acceptable record, or anything after the end marker.
std::optional<Sides> SidesOf(const std::vector<std::string_view>& lines) {
    constexpr ConflictMarker Order[] = {ConflictMarker::OursStart, ConflictMarker::BaseStart,
                                        ConflictMarker::TheirsStart, ConflictMarker::End};
    Sides sides;
    std::optional<std::string_view>* const slots[] = {&sides.ours, &sides.base, &sides.theirs};
    std::size_t at = 0;
    for (std::size_t section = 0; section < std::size(Order); ++section) {
        if (at == lines.size() || weapondata::ConflictMarkerOf(lines[at]) != Order[section])
            return std::nullopt;
        ++at;
        if (section < std::size(slots) && at < lines.size() &&
            weapondata::ConflictMarkerOf(lines[at]) == ConflictMarker::None) {
            if (!weapondata::IsRecordLine(lines[at]) || !weapondata::IsAcceptableLine(lines[at]))
                return std::nullopt;
            *slots[section] = lines[at++];
        }
    }
    if (at != lines.size())
        return std::nullopt;
    return sides;
}

} // namespace

// Gives nothing when a line hides a NUL, when a marker other than a start marker stands outside a
// block, when a line outside blocks is not acceptable, or when the last block has no end marker.
// Acceptable lines that are not records are not kept, so built lines hold only records and blocks.
std::optional<ConflictedTable> ConflictedTable::Read(std::string_view text) {
    if (weapondata::LineOfHidingNul(text))
        return std::nullopt;
    ConflictedTable table;
    bool loads = true;
    // Line numbers count from 1; a block's span runs from its start marker's number to its end
    // marker's.
    int number = 0;
    std::optional<int> blockStart;
    std::vector<std::string_view> blockLines;
    weapondata::ForEachLine(text, [&](std::string_view line) {
        ++number;
        if (!loads)
            return;
        const ConflictMarker marker = weapondata::ConflictMarkerOf(line);
        if (blockStart) {
            // As the checker reads a block: everything up to its end marker.
            blockLines.push_back(line);
            // A second start marker inside a block is collected like any line; SidesOf then
            // rejects the block, and it is kept as raw lines.
            if (marker == ConflictMarker::End) {
                table.AddBlock({*blockStart, number}, blockLines);
                blockStart.reset();
                blockLines.clear();
            }
        } else if (marker == ConflictMarker::OursStart) {
            blockStart = number;
            blockLines.push_back(line);
        } else if (marker != ConflictMarker::None || !weapondata::IsAcceptableLine(line)) {
            loads = false;
        } else if (weapondata::IsRecordLine(line)) {
            table.pieces_.push_back({line, std::nullopt, {}});
        }
    });
    if (!loads || blockStart)
        return std::nullopt;
    // Sized only now, when every block has added its rows: one decision per row.
    table.decisions_.resize(table.rows_.size());
    return table;
}

// Field rows come when ours and theirs, and base if present, hold the same weapon: each field
// whose text differs, case included, is a row, so two differing fields give two rows at the
// block's first line. A removal row comes when base is present, exactly one other side is, and
// both hold one weapon. Anything else, identical sides included, is kept as raw lines among
// otherBlocks_.
void ConflictedTable::AddBlock(LineSpan span, const std::vector<std::string_view>& lines) {
    const std::optional<Sides> sides = SidesOf(lines);
    std::vector<Conflict> rows;
    if (sides && sides->ours && sides->theirs &&
        (!sides->base || SameWeapon(*sides->base, *sides->ours)) &&
        SameWeapon(*sides->ours, *sides->theirs)) {
        const RecordFields ours = FieldsOf(*sides->ours);
        const RecordFields theirs = FieldsOf(*sides->theirs);
        const std::optional<RecordFields> base =
            sides->base ? std::optional(FieldsOf(*sides->base)) : std::nullopt;
        for (const weapondata::RecordField& field : weapondata::RecordFields) {
            const std::size_t at = static_cast<std::size_t>(field.field - 1);
            if (ours[at] != theirs[at])
                rows.push_back({Conflict::Kind::Field,
                                std::string(ours[weapondata::Identifier - 1]), span.first,
                                field.field, std::string(ours[at]), std::string(theirs[at]),
                                base ? std::optional<std::string>((*base)[at]) : std::nullopt});
        }
    } else if (sides && sides->base && sides->ours.has_value() != sides->theirs.has_value() &&
               SameWeapon(*sides->base, sides->ours ? *sides->ours : *sides->theirs)) {
        // The side without a line removed the weapon; the row is named by the identifier of the
        // side that kept it.
        const bool removedByOurs = !sides->ours;
        rows.push_back({removedByOurs ? Conflict::Kind::RemovedByOurs
                                      : Conflict::Kind::RemovedByTheirs,
                        std::string(FieldOf(removedByOurs ? *sides->theirs : *sides->ours,
                                            weapondata::Identifier)),
                        span.first, weapondata::Identifier, {}, {}, {}});
    }
    if (rows.empty()) {
        otherBlocks_.push_back(span);
        pieces_.push_back({{}, std::nullopt, lines});
        return;
    }
    // The piece refers to the block by index; rows are appended so that rows firstRow to firstRow
    // + rowCount - 1 are exactly this block's.
    pieces_.push_back({{}, blocks_.size(), {}});
    blocks_.push_back({span, sides->ours, sides->base, sides->theirs, rows_.size(), rows.size()});
    for (Conflict& row : rows) {
        rowBlocks_.push_back(blocks_.size() - 1);
        rows_.push_back(std::move(row));
    }
}

const ConflictedTable::Block& ConflictedTable::BlockOfRow(std::size_t row) const {
    return blocks_[rowBlocks_[row]];
}

LineSpan ConflictedTable::BlockOf(std::size_t row) const {
    return BlockOfRow(row).span;
}

// Undecided, ours and theirs are always allowed; base only when the block has a base line; a typed
// value only for a Field row and only when it is well formed for that field's kind, so a removal
// row cannot be typed over.
bool ConflictedTable::Allows(std::size_t row, const Decision& decision) const {
    const Conflict& conflict = rows_[row];
    switch (decision.side) {
    case Decision::Side::Undecided:
    case Decision::Side::Ours:
    case Decision::Side::Theirs:
        return true;
    case Decision::Side::Base:
        return BlockOfRow(row).base.has_value();
    case Decision::Side::Typed:
        return conflict.kind == Conflict::Kind::Field &&
               weapondata::IsWellFormedValue(weapondata::FieldInfo(conflict.field).kind,
                                             decision.typed);
    }
    return false;
}

bool ConflictedTable::Decide(std::size_t row, Decision decision) {
    if (!Allows(row, decision))
        return false;
    // Typed text is kept only with a Typed decision, so a side choice never carries leftover text.
    if (decision.side != Decision::Side::Typed)
        decision.typed.clear();
    decisions_[row] = std::move(decision);
    return true;
}

// Sets every row to the side with no typed text, without the checks Decide makes.
void ConflictedTable::DecideAll(Decision::Side side) {
    for (Decision& decision : decisions_)
        decision = {side, {}};
}

bool ConflictedTable::AllDecided() const {
    for (const Decision& decision : decisions_) {
        if (decision.side == Decision::Side::Undecided)
            return false;
    }
    return true;
}

Decision::Side ConflictedTable::StartingSide(std::size_t row) const {
    return BlockOfRow(row).base ? Decision::Side::Base : Decision::Side::Ours;
}

// An undecided row reads as its starting side. A Field row gives the chosen side's field text. A
// removal row gives the chosen side's whole line, re-joined from its fields, or nothing when that
// side removed the weapon, which drops the line. For a removal by ours, Ours gives nothing and
// Theirs gives theirs' line.
std::optional<std::string> ConflictedTable::ValueOf(std::size_t row,
                                                    const Decision& decision) const {
    const Block& block = BlockOfRow(row);
    const Conflict& conflict = rows_[row];
    const Decision::Side side =
        decision.side == Decision::Side::Undecided ? StartingSide(row) : decision.side;
    if (side == Decision::Side::Typed)
        return decision.typed;
    const std::optional<std::string_view>& line = side == Decision::Side::Ours   ? block.ours
                                                  : side == Decision::Side::Base ? block.base
                                                                                 : block.theirs;
    if (!line)
        return std::nullopt;
    if (conflict.kind != Conflict::Kind::Field)
        return JoinFields(FieldsOf(*line));
    return std::string(FieldOf(*line, conflict.field));
}

std::optional<std::string> ConflictedTable::BlockLine(const Block& block,
                                                     std::span<const Decision> decisions) const {
    // A removal block has one row, and its value is the whole line or nothing.
    if (rows_[block.firstRow].kind != Conflict::Kind::Field)
        return ValueOf(block.firstRow, decisions[0]);
    // Ours' line holds every field that merged; the rows put in the rest.
    RecordFields fields = FieldsOf(*block.ours);
    std::vector<std::string> values;
    values.reserve(block.rowCount);
    // Each row's value replaces its field in ours' line; a side without a line gives an empty
    // field.
    for (std::size_t index = 0; index < block.rowCount; ++index)
        values.push_back(ValueOf(block.firstRow + index, decisions[index]).value_or(std::string()));
    for (std::size_t index = 0; index < block.rowCount; ++index)
        fields[static_cast<std::size_t>(rows_[block.firstRow + index].field - 1)] = values[index];
    return JoinFields(fields);
}

std::vector<std::string> ConflictedTable::LinesOf(bool decided) const {
    // StartingLines builds with a default-constructed decision for every row, Lines with the
    // stored ones.
    const std::vector<Decision> undecided(decided ? 0 : decisions_.size());
    const std::vector<Decision>& decisions = decided ? decisions_ : undecided;
    std::vector<std::string> lines;
    lines.reserve(pieces_.size());
    // A block adds its built line or nothing; a block kept raw adds its lines unchanged, markers
    // included; a plain record adds its normalized text.
    for (const Piece& piece : pieces_) {
        if (piece.block) {
            const Block& block = blocks_[*piece.block];
            if (std::optional<std::string> line = BlockLine(
                    block, std::span(decisions).subspan(block.firstRow, block.rowCount)))
                lines.push_back(std::move(*line));
        } else if (!piece.otherLines.empty()) {
            lines.insert(lines.end(), piece.otherLines.begin(), piece.otherLines.end());
        } else {
            lines.emplace_back(piece.line);
            weapondata::Normalize(lines.back());
        }
    }
    return lines;
}

std::vector<std::string> ConflictedTable::Lines() const {
    return LinesOf(true);
}

std::vector<std::string> ConflictedTable::StartingLines() const {
    return LinesOf(false);
}

// Builds the change from starting lines to decided lines one row at a time. For each block it
// starts from the line built with default decisions and puts in each stored decision in turn. A
// step is recorded only when the block's line changes. index counts lines as earlier steps leave
// them, so a block whose line ends removed adds nothing: a removal block at index 4, starting on
// base's line and decided for the removing side, gives {4, nothing, not inserting}, and the next
// piece is again at 4.
std::vector<ConflictedTable::LineStep> ConflictedTable::Steps() const {
    std::vector<LineStep> steps;
    int index = 0;
    for (const Piece& piece : pieces_) {
        if (!piece.block) {
            index += piece.otherLines.empty() ? 1 : static_cast<int>(piece.otherLines.size());
            continue;
        }
        const Block& block = blocks_[*piece.block];
        std::vector<Decision> state(block.rowCount);
        std::optional<std::string> line = BlockLine(block, state);
        for (std::size_t at = 0; at < block.rowCount; ++at) {
            state[at] = decisions_[block.firstRow + at];
            std::optional<std::string> decided = BlockLine(block, state);
            if (decided == line)
                continue;
            // inserting is set when the block had no line so far, so the step adds a line at index
            // rather than replacing one.
            steps.push_back({index, decided, !line.has_value()});
            line = std::move(decided);
        }
        if (line)
            ++index;
    }
    return steps;
}

// The document opens unsaved on the starting lines, then takes each step in order, each index
// counting lines as the earlier steps left them.
void OpenDecidedTable(const ConflictedTable& table, weapondata::WeaponDocument& document,
                      const std::string& path, const weapondata::FileVersion& version,
                      std::string_view text) {
    const std::vector<std::string> starting = table.StartingLines();
    document.OpenUnsaved(path, version, text, weapondata::LineList(starting));
    for (ConflictedTable::LineStep& step : table.Steps())
        document.PutDecidedLine(step.index, std::move(step.line), step.inserting);
}

} // namespace weaponcompare
