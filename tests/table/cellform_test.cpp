/*
 * Checks the cell forms of a spreadsheet round trip: the exact error spellings a spreadsheet
 * writes for a lost value, text wrapped as a formula with its quotes doubled, and cells read back
 * to text as Bare, Formula or Malformed.
 */
#include "cellform.h"

#include <gtest/gtest.h>

using namespace weapontable;

namespace {

TEST(SpreadsheetErrorValue, IsWhatASpreadsheetWritesForALostValue) {
    for (const char* error : {"Err:513", "Err:502", "Err:1", "#NAME?", "#VALUE!", "#REF!",
                              "#DIV/0!", "#N/A", "#NUM!", "#NULL!"}) {
        EXPECT_TRUE(IsSpreadsheetErrorValue(error)) << error;
    }
    // Texts close to one, written otherwise.
    for (const char* text : {"", "Err:", "Err:51x", "err:513", "Err:513 ", " #N/A", "#n/a", "#NAME",
                             "#", "#NULL", "N/A", "=\"#N/A\"", "Err"}) {
        // Lower case, a missing digit or a blank on either side is each enough for a text not to
        // count.
        EXPECT_FALSE(IsSpreadsheetErrorValue(text)) << text;
    }
}

TEST(FormulaText, QuotesAreDoubledInside) {
    // Worked example: a"b becomes ="a""b", the text's one quote doubled between the formula's own
    // pair.
    const std::vector<std::pair<std::string, std::string>> table{
        {"75.0", "=\"75.0\""},         {"", "=\"\""}, {"\"", "=\"\"\"\""}, {"a\"b", "=\"a\"\"b\""},
        {"=\"x\"", "=\"=\"\"x\"\"\""},
    };
    for (const auto& [text, formula] : table) {
        // The marker shows the formula is appended after what out held, not written over it.
        std::string out = "<";
        AppendFormulaText(out, text);
        EXPECT_EQ(out, "<" + formula) << text;
    }
}

TEST(FormulaText, EveryTextComesBackFromItsFormula) {
    // Quotes, equals signs and non-text bytes must all survive wrapping and unwrapping unchanged.
    for (const std::string text :
         {"", "75.0", "\"", "\"\"", "a\"b\"", "=\"x\"", "=", "=\"", "\"=\"", "x,y", "\x01\xFF"}) {
        std::string formula;
        AppendFormulaText(formula, text);
        EXPECT_TRUE(HasFormulaTextShape(formula)) << formula;
        std::string back;
        EXPECT_EQ(AppendCellText(back, formula), Unwrapped::Formula) << formula;
        EXPECT_EQ(back, text) << formula;
    }
}

struct CellCase {
    std::string cell;
    Unwrapped kind;
    std::string text; // what is appended
};

TEST(CellText, BareCellsStandForThemselvesAndMalformedOnesAppendNothing) {
    // Only a cell that is exactly =" ... " with every inner quote doubled is a Formula, and a
    // blank before or after makes it Bare. In ="a"b" the quote after a stands alone, so the cell
    // is Malformed and appends nothing.
    const std::vector<CellCase> table{
        {"75", Unwrapped::Bare, "75"},
        {"=75", Unwrapped::Bare, "=75"},
        {"=HYPERLINK(\"x\")", Unwrapped::Bare, "=HYPERLINK(\"x\")"},
        {"=\"", Unwrapped::Bare, "=\""},
        {" =\"1\"", Unwrapped::Bare, " =\"1\""},
        {"=\"1\" ", Unwrapped::Bare, "=\"1\" "},
        {"=\"1\"", Unwrapped::Formula, "1"},
        {"=\"\"", Unwrapped::Formula, ""},
        {"=\"a\"\"\"", Unwrapped::Formula, "a\""},
        {"=\"\"\"", Unwrapped::Malformed, ""},
        {"=\"a\"b\"", Unwrapped::Malformed, ""},
        {"=\"a\"\"\"\"b\"c\"", Unwrapped::Malformed, ""},
    };
    for (const CellCase& c : table) {
        std::string out = "<";
        EXPECT_EQ(AppendCellText(out, c.cell), c.kind) << c.cell;
        EXPECT_EQ(out, "<" + c.text) << c.cell;
        // Read in place, or in a room that held another cell before.
        std::string room = "=\"earlier\"\"\"";
        const CellText read = ReadCellText(c.cell, room);
        EXPECT_EQ(read.form, c.kind) << c.cell;
        EXPECT_EQ(read.text, c.text) << c.cell;
    }
}

} // namespace
