// Round trips of the OpenDocument spreadsheet through LibreOffice Calc: the
// exported sheet opened and saved by Calc set to six languages, Calc's own
// CSV of it, and a change made in Calc by a Python-UNO script (sort by
// Damage, Range times 1.1). Each test reads the files LibreOffice wrote that
// are kept in fixtures/libreoffice/, and where LibreOffice and Python-UNO are
// installed, also makes them anew from what export writes today.

#include "csvreader.h"
#include "exactnumber.h"
#include "fileservices.h"
#include "numbercell.h"
#include "opendocument.h"
#include "opendocumentimport.h"
#include "programrun.h"
#include "tempdir.h"
#include "tokenizer.h"
#include "weapondocument.h"
#include "weaponfile.h"
#include "weaponrecord.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

using namespace weapontable;
using testsupport::ProgramOutcome;

namespace {

const std::string Fixtures = std::string(ARMORIST_TABLE_FIXTURES_DIR) + "/libreoffice";
const std::string Script = ARMORIST_TABLE_TESTS_DIR "/libreoffice_calc.py";
const std::string Python = "/usr/bin/python3";

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path == nullptr ? "" : path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        if (access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    }
    return false;
}

// LibreOffice and Python-UNO are there to run.
bool CalcAvailable() {
    static const bool available = [] {
        return OnPath("soffice") && access(Python.c_str(), X_OK) == 0 &&
               testsupport::RunProgram(Python, {"-c", "import uno"}, "/").status == 0;
    }();
    return available;
}

ProgramOutcome RunTable(const std::vector<std::string>& arguments, const std::string& folder) {
    return testsupport::RunProgram(ARMORIST_TABLE_PROGRAM, arguments, folder);
}

// Runs the Calc script; false when it failed.
bool RunCalc(const std::vector<std::string>& arguments, const std::string& folder) {
    std::vector<std::string> all = {Script};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const ProgramOutcome outcome = testsupport::RunProgram(Python, all, folder, 300000);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return outcome.status == 0;
}

std::string WithoutDateLine(const std::string& saved) {
    const std::size_t first = saved.find("\r\n");
    const std::size_t second = saved.find("\r\n", first + 2);
    return saved.substr(0, first) + saved.substr(second);
}

class LibreOffice : public testing::Test {
protected:
    void SetUp() override {
        weapondata::WeaponDocument document;
        ASSERT_EQ(document.Load(Fixtures + "/weapons.dat"), weapondata::LoadOutcome::Loaded);
        document.ListIdentifiers();
        ASSERT_TRUE(document.DoSave(dir_.File("editor.dat")));
        editorSaved_ = weapondata::ReadWholeFile(dir_.File("editor.dat"));
    }

    // The files to check: the kept one, and one Calc makes now from what
    // export writes, where Calc is installed.
    std::vector<std::string> Sources(const std::string& kept,
                                     const std::vector<std::string>& calcArguments) {
        std::vector<std::string> sources = {Fixtures + "/" + kept};
        if (!CalcAvailable())
            return sources;
        if (!exported_) {
            const ProgramOutcome exported =
                RunTable({"export", "-o", dir_.File("weapons.ods"), Fixtures + "/weapons.dat"},
                         dir_.Path().string());
            EXPECT_EQ(exported.status, 0) << exported.err;
            exported_ = true;
        }
        const std::string made = dir_.File("new-" + kept);
        std::vector<std::string> arguments = calcArguments;
        arguments.push_back(dir_.File("weapons.ods"));
        arguments.push_back(made);
        if (RunCalc(arguments, dir_.Path().string()))
            sources.push_back(made);
        return sources;
    }

    testsupport::TempDir dir_;
    std::string editorSaved_;
    bool exported_ = false;
};

class SavedByCalc : public LibreOffice, public testing::WithParamInterface<const char*> {};

// Calc reads the number cells in its language and saves them as values with
// their formats: import gives the table back byte for byte as the editor
// saves it.
TEST_P(SavedByCalc, ImportsAsTheEditorSaves) {
    const std::string locale = GetParam();
    for (const std::string& ods : Sources("saved-" + locale + ".ods", {"save", locale})) {
        SCOPED_TRACE(ods);
        const ProgramOutcome imported =
            RunTable({"import", ods, "-o", dir_.File("imported.dat")}, dir_.Path().string());
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(imported.err.find("error"), std::string::npos) << imported.err;
        EXPECT_EQ(WithoutDateLine(weapondata::ReadWholeFile(dir_.File("imported.dat"))),
                  WithoutDateLine(editorSaved_));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SavedByCalc,
                         testing::Values("en-US", "de-DE", "fr-FR", "da-DK", "fi-FI", "pl-PL"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(name.find('-'), 1);
                             return name;
                         });

// The cells of a CSV by row.
class CsvCells : public CsvVisitor {
public:
    void Cell(int row, int, std::string_view bytes) override {
        if (rows.size() < static_cast<std::size_t>(row))
            rows.resize(static_cast<std::size_t>(row));
        rows[static_cast<std::size_t>(row - 1)].emplace_back(bytes);
    }
    void RowEnd(int, int) override {}
    std::vector<std::vector<std::string>> rows;
};

// Calc's own CSV of the sheet shows each number field that a number cell
// keeps as a bare number with its decimals, in the file's order.
TEST_F(LibreOffice, CalcsCsvShowsTheNumbersWithTheirDecimals) {
    const std::string text = weapondata::ReadWholeFile(Fixtures + "/weapons.dat");
    std::vector<std::string_view> records;
    weapondata::ForEachLine(text, [&](std::string_view line) {
        if (weapondata::IsRecordLine(line))
            records.push_back(line);
    });
    for (const std::string& csvPath : Sources("calc-en-US.csv", {"csv", "en-US"})) {
        SCOPED_TRACE(csvPath);
        const std::string csv = weapondata::ReadWholeFile(csvPath);
        CsvCells cells;
        ASSERT_FALSE(ReadCsv(csv, cells));
        ASSERT_EQ(cells.rows.size(), records.size() + 1);
        int numbers = 0;
        for (std::size_t row = 0; row < records.size(); ++row) {
            std::size_t column = 0;
            weapondata::ForEachToken(records[row], [&](std::string_view field) {
                const bool numberCell = IsNumberKind(weapondata::RecordFields[column].kind) &&
                                        NumberCellDecimals(field);
                if (numberCell) {
                    ++numbers;
                    EXPECT_EQ(cells.rows[row + 1][column], field);
                    // Bare: not in quotes, not formula text.
                    EXPECT_EQ(csv.find("\"" + std::string(field) + "\""), std::string::npos);
                }
                ++column;
            });
        }
        EXPECT_GT(numbers, 300);
    }
}

// A sheet saved with a password holds its entries encrypted: import says
// so instead of what the meaningless bytes would make of them.
TEST_F(LibreOffice, SheetSavedWithAPasswordIsRefusedAsEncrypted) {
    for (const std::string& ods : Sources("with-password.ods", {"password"})) {
        SCOPED_TRACE(ods);
        const ProgramOutcome imported =
            RunTable({"import", ods, "-o", dir_.File("imported.dat")}, dir_.Path().string());
        EXPECT_EQ(imported.status, 1);
        EXPECT_EQ(imported.err,
                  ods +
                      ": error: the spreadsheet is encrypted (saved with a password); save it "
                      "without a password to import it\n"
                      "armorist-table: " +
                      ods + ": 1 error; nothing written\n");
        EXPECT_FALSE(std::filesystem::exists(dir_.File("imported.dat")));
    }
}

std::map<std::string, std::vector<std::string>> FieldsByIdentifier(const std::string& table) {
    std::map<std::string, std::vector<std::string>> fields;
    weapondata::ForEachLine(table, [&](std::string_view line) {
        if (!weapondata::IsRecordLine(line))
            return;
        std::vector<std::string> values;
        weapondata::ForEachToken(line, [&](std::string_view field) { values.emplace_back(field); });
        fields[values[0]] = values;
    });
    return fields;
}

// Sorted by Damage and Range multiplied by 1.1 in Calc: import gives each
// new Range with the decimals it had, and diff names exactly those fields.
TEST_F(LibreOffice, ChangeMadeInCalcImportsWithEachFieldsDecimals) {
    const auto before = FieldsByIdentifier(editorSaved_);
    for (const std::string& ods : Sources("edited.ods", {"edit"})) {
        SCOPED_TRACE(ods);
        const ProgramOutcome imported =
            RunTable({"import", ods, "-o", dir_.File("edited.dat")}, dir_.Path().string());
        ASSERT_EQ(imported.status, 0) << imported.err;
        const std::string edited = weapondata::ReadWholeFile(dir_.File("edited.dat"));

        // Damage, highest first, among the numbers.
        long previous = 1L << 30;
        weapondata::ForEachLine(edited, [&](std::string_view line) {
            if (!weapondata::IsRecordLine(line))
                return;
            std::size_t column = 0;
            weapondata::ForEachToken(line, [&](std::string_view field) {
                if (++column == weapondata::Damage && NumberCellDecimals(field)) {
                    const long damage = std::stol(std::string(field));
                    EXPECT_LE(damage, previous) << line;
                    previous = damage;
                }
            });
        });

        std::string expected;
        const auto after = FieldsByIdentifier(edited);
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [identifier, fields] : after) {
            const std::vector<std::string>& old = before.at(identifier);
            for (std::size_t column = 0; column < fields.size(); ++column) {
                const std::string& range = old[column];
                if (column + 1 != weapondata::Range || !NumberCellDecimals(range)) {
                    EXPECT_EQ(fields[column], old[column]) << identifier;
                    continue;
                }
                // The product as a spreadsheet holds it, to 15 significant
                // digits, shown with the decimals Range had.
                const auto value = weapondata::ParseExactNumber(range);
                const auto product =
                    weapondata::Multiply(*value, *weapondata::ParseExactNumber("1.1"));
                const auto exact = weapondata::FormatExactNumber(product, product.decimals);
                ASSERT_TRUE(exact);
                const auto held = NumberCellText(*exact, std::nullopt);
                ASSERT_TRUE(held);
                EXPECT_EQ(fields[column],
                          NumberCellText(*held, DecimalPlaces{value->decimals, value->decimals}))
                    << identifier;
            }
        }
        weapondata::WriteWholeFile(dir_.File("before.dat"), editorSaved_);
        const ProgramOutcome diff = RunTable(
            {"diff", dir_.File("before.dat"), dir_.File("edited.dat")}, dir_.Path().string());
        EXPECT_EQ(diff.status, 1) << diff.err;
        int changes = 0;
        weapondata::ForEachLine(diff.out, [&](std::string_view line) {
            if (line.empty())
                return;
            ++changes;
            EXPECT_NE(line.find(": Range: "), std::string_view::npos) << line;
        });
        EXPECT_EQ(changes, static_cast<int>(before.size()) - 1); // all but the odd one's
    }
}

} // namespace
