// One table of values per kind, judged by everything that judges values: the
// record box as the user types the value, the checker on a file, Check
// Errors on the open table and the spreadsheet import. They agree.

#include "filecheck.h"
#include "linelist.h"
#include "tablecheck.h"
#include "tableimport.h"
#include "tokenizer.h"
#include "windowtest.h"

#include <functional>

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
        {Speed, "edSpeed", "1e-3", false, true}, // as files write it; not typed
        {Speed, "edSpeed", "007.50", true, true},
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
        // The box writes a typed text exactly when no tool warns of it.
        bool written = false;
        if (c.boxTakesIt) {
            Leave();
            written = weapondata::GetToken(Lines()[0], c.field) == c.value;
            EXPECT_EQ(written, c.wellFormed) << "box";
            ClickInto(c.box);
        }
        // The table's value again.
        if (written)
            Press(Qt::Key_Z, Qt::ControlModifier);
        else
            Press(Qt::Key_Escape);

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

// A number box does not write a text that is no number: it keeps it, marked,
// with the reason in its tool tip, and Escape gives the table's value back.
// The number forms that files use (leading zeros, an exponent) are written.
TEST_F(ValueRules, ANumberBoxKeepsATextThatIsNoNumber) {
    struct Case {
        const char* box;
        std::function<void()> keys;
        QString kept;
        QString reason;
    };
    const std::vector<Case> table{
        {"edRange",
         [this] {
             Press(Qt::Key_End);
             Type(".5.5");
         },
         "75.0.5.5",
         "Range '75.0.5.5' is not a decimal number: it has more than one decimal point"},
        {"edRange",
         [this] {
             Press(Qt::Key_A, Qt::ControlModifier);
             Type("-");
         },
         "-", "Range '-' is not a decimal number: it has no digit"},
        {"edRadius",
         [this] {
             Press(Qt::Key_A, Qt::ControlModifier);
             Type(".");
         },
         ".", "Radius '.' is not a decimal number: it has no digit"},
    };
    LoadFile(Record("AAA") + "\r\n");
    for (const Case& c : table) {
        SCOPED_TRACE(c.kept.toStdString());
        const QString before = Edit(c.box)->text();
        const QString tip = Edit(c.box)->toolTip();
        ShowPageOf(c.box);
        ClickInto(c.box);
        c.keys();
        Leave();
        EXPECT_NE(window->focusWidget(), Edit(c.box));
        EXPECT_EQ(Edit(c.box)->text(), c.kept);
        EXPECT_EQ(Edit(c.box)->toolTip(), c.reason);
        EXPECT_EQ(Edit(c.box)->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(Lines(), std::vector<std::string>{Record("AAA")});
        EXPECT_FALSE(Document().Modified());
        ClickInto(c.box);
        Press(Qt::Key_Escape);
        EXPECT_EQ(Edit(c.box)->text(), before);
        EXPECT_EQ(Edit(c.box)->toolTip(), tip);
        EXPECT_NE(Edit(c.box)->palette().color(QPalette::Text), QColor(Qt::red));
    }
    // Leading zeros and an exponent are written.
    Retype("edRange", "0075.50");
    Leave();
    EXPECT_EQ(weapondata::GetToken(Lines()[0], weapondata::Range), "0075.50");
    EXPECT_TRUE(dialogs->messages.empty());
}

// A command does not run over a box that holds a text that is no number: it
// says why and puts the focus back in the box, whose text stays to be
// corrected.
TEST_F(ValueRules, ASaveStopsAtABoxThatHoldsNoNumber) {
    const QString path = LoadFile(Record("AAA") + "\r\n");
    const std::string before = Saved(path);
    ShowPageOf("edRange");
    ClickInto("edRange");
    Press(Qt::Key_End);
    Type(".5.5");
    Click("sbMain");
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs->MessageTexts(),
              std::vector<QString>{"Range '75.0.5.5' is not a decimal number: it has more than "
                                   "one decimal point.\n\nCorrect it, or press Escape in its box "
                                   "for the value the table holds."});
    EXPECT_EQ(Saved(path), before);
    Activate();
    EXPECT_EQ(window->focusWidget(), Edit("edRange"));
    EXPECT_EQ(Edit("edRange")->text(), "75.0.5.5");
}

} // namespace
