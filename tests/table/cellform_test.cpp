#include "cellform.h"

#include <gtest/gtest.h>

using namespace weapontable;

namespace {

TEST(PlainText, OnlyWordsThatNoSpreadsheetReadsAsAnythingElse) {
    for (const char* plain : {"", "AK47", "INSTANT_HIT", "WEAPON_AK_body", "null", "_", "_1", "x",
                              "e5", "Nan", "TRUEish", "FALSE_"}) {
        EXPECT_TRUE(ReadsAsPlainText(plain)) << plain;
    }
    // Numbers, dates, formulas, truth values in any case, and anything
    // that is not a plain word.
    for (const char* changed : {"75.0",
                                "0.10",
                                "007",
                                "1e3",
                                "-1.0",
                                "+1",
                                "1ST_PERSON",
                                "1/2",
                                "12:30",
                                "=A1",
                                "=HYPERLINK(\"x\")",
                                "@SUM",
                                "TRUE",
                                "true",
                                "False",
                                "wahr",
                                "FAUX",
                                "'text",
                                "a-b",
                                "a.b",
                                "a b",
                                "\xC9P\xC9",
                                "x\x01",
                                "#"}) {
        EXPECT_FALSE(ReadsAsPlainText(changed)) << changed;
    }
}

TEST(FormulaText, QuotesAreDoubledInside) {
    const std::vector<std::pair<std::string, std::string>> table{
        {"75.0", "=\"75.0\""},         {"", "=\"\""}, {"\"", "=\"\"\"\""}, {"a\"b", "=\"a\"\"b\""},
        {"=\"x\"", "=\"=\"\"x\"\"\""},
    };
    for (const auto& [text, formula] : table) {
        std::string out = "<";
        AppendFormulaText(out, text);
        EXPECT_EQ(out, "<" + formula) << text;
    }
}

TEST(FormulaText, EveryTextComesBackFromItsFormula) {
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
    }
}

} // namespace
