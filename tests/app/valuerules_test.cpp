// One table of values per kind, judged by everything that judges values: the
// record box as the user types the value, the checker on a file, Check
// Errors on the open table and the spreadsheet import. They agree.

#include "filecheck.h"
#include "linelist.h"
#include "tablecheck.h"
#include "tableimport.h"
#include "tokenizer.h"
#include "windowtest.h"

namespace {

using weapondata::Field;

struct ValueCase {
    Field field;
    const char* box;
    std::string value;
    bool boxTakesIt; // typed key by key, the box holds the value
    bool wellFormed; // no tool warns of it
};

// A weapon line with the value in its field.
std::string WithValue(const ValueCase& c) {
    return weapondata::SetToken(Record("GUN"), c.field, c.value);
}

// The line as a spreadsheet gives it back: every cell quoted.
std::string CsvOf(const std::string& line) {
    std::string row;
    weapondata::ForEachToken(line, [&row](std::string_view cell) {
        std::string quoted(cell);
        for (std::size_t at = quoted.find('"'); at != std::string::npos;
             at = quoted.find('"', at + 2))
            quoted.insert(at, 1, '"');
        row += (row.empty() ? "\"" : ",\"") + quoted + "\"";
    });
    return weapontable::HeaderRowText() + "\r\n" + row + "\r\n";
}

class ValueRules : public WindowTest {};

TEST_F(ValueRules, BoxCheckerCheckErrorsAndImportAgreeOnEveryValue) {
    using weapondata::AniLoopEnd, weapondata::Animation1, weapondata::Damage, weapondata::Speed;
    const std::vector<ValueCase> table{
        // decimal: an optional leading "-", digits and at most one "."
        {Speed, "edSpeed", "-1.0", true, true},
        {Speed, "edSpeed", "75", true, true},
        {Speed, "edSpeed", ".5", true, true},
        {Speed, "edSpeed", "1.2.3", true, false},
        {Speed, "edSpeed", "-", true, false},
        {Speed, "edSpeed", "5,5", false, false},
        {Speed, "edSpeed", "1e-3", false, false},
        {Speed, "edSpeed", "1-", false, false},
        // whole number: digits
        {Damage, "edDamage", "19", true, true},
        {Damage, "edDamage", "007", true, true},
        {AniLoopEnd, "edAniLoopEnd", "-5", false, false},
        {Damage, "edDamage", "1.5", false, false},
        {Damage, "edDamage", "x", false, false},
        // name: letters, digits and _
        {Animation1, "edAnimation1", "WEAPON_AK_body", true, true},
        {Animation1, "edAnimation1", "n-u-l-l", false, false},
        {Animation1, "edAnimation1", "a.b", false, false},
    };
    LoadFile(Record("AAA") + "\r\n");
    for (const ValueCase& c : table) {
        const std::string line = WithValue(c);
        SCOPED_TRACE(std::string(c.box) + " " + c.value);

        ShowPageOf(c.box);
        Retype(c.box, QString::fromStdString(c.value));
        EXPECT_EQ(Edit(c.box)->text() == QString::fromStdString(c.value), c.boxTakesIt);
        Press(Qt::Key_Escape); // the table keeps its value
        EXPECT_FALSE(!c.boxTakesIt && c.wellFormed) << "a well-formed value the box refuses";

        const weaponcheck::FileCheck check = weaponcheck::CheckText(line + "\r\n");
        EXPECT_EQ(check.warnings == 0, c.wellFormed) << "checker";

        const auto findings = weaponcheck::CheckTable(weapondata::LineList{line});
        EXPECT_EQ(findings.empty(), c.wellFormed) << "Check Errors";

        const weapontable::ImportResult imported =
            weapontable::ImportTable(CsvOf(line), weapontable::ImportOptions{});
        EXPECT_TRUE(imported.Accepted());
        EXPECT_EQ(imported.warnings == 0, c.wellFormed) << "import";
        if (!c.wellFormed && !imported.findings.empty()) {
            EXPECT_EQ(imported.findings[0].column, static_cast<int>(c.field)) << "import column";
        }
    }
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AAA")});
}

} // namespace
