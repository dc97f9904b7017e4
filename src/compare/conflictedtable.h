#pragma once

// A weapon table that holds the conflict blocks a merge writes (see
// tablemerge.h), read back into one row per conflict, and the decisions that
// resolve them: a side, or a value typed for the field. The decided table is
// the record lines the editor loads, every block replaced by the weapon's
// line as decided (or by nothing for a weapon decided removed).

#include "tablemerge.h"
#include "weapondocument.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace weaponcompare {

struct Decision {
    enum class Side { Undecided, Ours, Base, Theirs, Typed };

    Side side = Side::Undecided;
    std::string typed; // the value, for Typed

    friend bool operator==(const Decision&, const Decision&) = default;
};

// The lines of a block, first marker to last, both counted from 1.
struct LineSpan {
    int first;
    int last;

    friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

class ConflictedTable {
public:
    // Reads text as the editor reads a file. Nothing when it would not load
    // with its blocks resolved: a line outside the blocks that the editor
    // refuses, a marker outside a block, a block without its closing marker,
    // or a NUL that hides lines. A block in another form than a merge writes
    // is kept as it stands in OtherBlocks. The table refers to text.
    static std::optional<ConflictedTable> Read(std::string_view text);

    // In line order, a block's conflicting fields in field order, as the merge
    // that wrote them reported them.
    const std::vector<Conflict>& Rows() const { return rows_; }

    // The blocks that are not in a form a merge writes; nothing resolves
    // them here.
    const std::vector<LineSpan>& OtherBlocks() const { return otherBlocks_; }

    // The block a row belongs to, as its lines stand.
    LineSpan BlockOf(std::size_t row) const;

    // Whether the decision resolves the row: base only where the base had the
    // weapon; a typed value only for a field, well-formed by the field's value
    // rules.
    bool Allows(std::size_t row, const Decision& decision) const;

    // Sets the row's decision when Allows it; false and nothing changed
    // otherwise. Undecided takes a decision back.
    bool Decide(std::size_t row, Decision decision);

    // Decides every row for one side, ours or theirs.
    void DecideAll(Decision::Side side);

    const Decision& DecisionAt(std::size_t row) const { return decisions_[row]; }
    bool AllDecided() const;

    // What an undecided row counts as in Lines: base where the base had the
    // weapon, ours otherwise.
    Decision::Side StartingSide(std::size_t row) const;

    // The value the row's field takes, or the weapon's line in normal form,
    // for a decision the row Allows; nothing for a weapon decided removed.
    std::optional<std::string> ValueOf(std::size_t row, const Decision& decision) const;

    // The record lines in file order and in normal form, as the editor loads
    // them: lines outside the blocks as they stand,
    // each block as its rows are decided (an undecided row as its starting
    // side), and the lines of the other blocks as they stand.
    std::vector<std::string> Lines() const;

    // The lines with every row at its starting side.
    std::vector<std::string> StartingLines() const;

    // How the decisions change the starting lines, one change per decided
    // row that changes its block's line, in row order: applied one after
    // another to the starting lines they give Lines.
    struct LineStep {
        int index; // in the lines as the steps before this one left them
        std::optional<std::string> line; // none: the line goes
        bool inserting;                  // the line is put in before index
    };
    std::vector<LineStep> Steps() const;

private:
    struct Block {
        LineSpan span;
        std::optional<std::string_view> ours;
        std::optional<std::string_view> base;
        std::optional<std::string_view> theirs;
        std::size_t firstRow;
        std::size_t rowCount;
    };

    // A record line outside the blocks, or the lines of a block: a merge's
    // block by index, or another block's lines as they stand.
    struct Piece {
        std::string_view line;
        std::optional<std::size_t> block;
        std::vector<std::string_view> otherLines;
    };

    void AddBlock(LineSpan span, const std::vector<std::string_view>& lines);
    // The block's line for its rows' decisions; nothing for a weapon
    // decided removed.
    std::optional<std::string> BlockLine(const Block& block,
                                         std::span<const Decision> decisions) const;
    std::vector<std::string> LinesOf(bool decided) const;
    const Block& BlockOfRow(std::size_t row) const;

    std::vector<Piece> pieces_;
    std::vector<Block> blocks_;
    std::vector<std::size_t> rowBlocks_; // by row, the index of its block
    std::vector<Conflict> rows_;
    std::vector<Decision> decisions_;
    std::vector<LineSpan> otherBlocks_;
};

// Opens the decided table in the document as the table of the file at path,
// read as text in the given version, with unsaved changes: the starting lines,
// then each step of the decisions as one step of its history.
void OpenDecidedTable(const ConflictedTable& table, weapondata::WeaponDocument& document,
                      const std::string& path, const weapondata::FileVersion& version,
                      std::string_view text);

} // namespace weaponcompare
