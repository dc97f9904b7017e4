// The OpenDocument spreadsheet bridge called directly: what export writes,
// how import reads what a spreadsheet may save, and the archives it refuses.

#include "fileservices.h"
#include "opendocument.h"
#include "opendocumentexport.h"
#include "opendocumentimport.h"
#include "programrun.h"
#include "tableexport.h"
#include "tableimport.h"
#include "tempdir.h"
#include "tokenizer.h"
#include "weaponlines.h"
#include "ziparchive.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>

using namespace weapontable;

namespace {

// A record line of 22 fields with Range, "75.0", as its third; tests replace Range through
// find("75.0"), which relies on this being the first occurrence.
const std::string Ak47 = "AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 "
                         "0.10 WEAPON_AK_body null 12 14 12 0 171 64";

// The views point into lines, so callers use them inside the same full expression that builds the
// vector.
std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
    return {lines.begin(), lines.end()};
}

std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// Reads one archive entry, capped at 64 MiB (64 << 20); a failure to open or read is a test
// failure, and an empty string is returned.
std::string Entry(std::string_view archive, std::string_view name) {
    std::string problem;
    const std::unique_ptr<ZipArchive> zip = ZipArchive::Open(archive, problem);
    EXPECT_TRUE(zip) << problem;
    if (!zip)
        return {};
    std::optional<std::string> bytes = zip->ReadSmallEntry(name, 64 << 20, problem);
    EXPECT_TRUE(bytes) << problem;
    return bytes.value_or("");
}

// The cells of content.xml's rows as (value-type, office:value, text,
// style), a cell repeated by table:number-columns-repeated once for each
// column; the style is the cell's own or its column's default.
struct WrittenCell {
    std::string type;
    std::string value;
    std::string text;
    std::string style;
};

// Walks content.xml with a streaming reader: each table-column adds one default style in order,
// each table-row starts a new row, and each table-cell is added to the last row started.
std::vector<std::vector<WrittenCell>> WrittenRows(const std::string& content) {
    std::vector<std::vector<WrittenCell>> rows;
    std::vector<std::string> columnStyles;
    QXmlStreamReader xml(QByteArray::fromStdString(content));
    while (!xml.atEnd()) {
        // Only start elements matter; text and end tags are consumed by readElementText or
        // skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"table-column") {
            columnStyles.push_back(xml.attributes()
                                       .value(QLatin1String("table:default-cell-style-name"))
                                       .toString()
                                       .toStdString());
        } else if (xml.name() == u"table-row") {
            rows.emplace_back();
        } else if (xml.name() == u"table-cell") {
            const QXmlStreamAttributes a = xml.attributes();
            WrittenCell cell{a.value(QLatin1String("office:value-type")).toString().toStdString(),
                             a.value(QLatin1String("office:value")).toString().toStdString(), "",
                             a.value(QLatin1String("table:style-name")).toString().toStdString()};
            const QStringView repeated = a.value(QLatin1String("table:number-columns-repeated"));
            // A cell with no repeat count stands for one cell.
            const int times = repeated.isEmpty() ? 1 : repeated.toInt();
            // Collects the text of the nested text:p elements and moves the reader past the cell's
            // end, so children are not seen again as start elements.
            cell.text = xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
            for (int i = 0; i < times; ++i) {
                WrittenCell copy = cell;
                // The column comes from the row's length so far, so each copy of a repeated cell
                // falls back to its own column's default style.
                const std::size_t column = rows.back().size();
                if (copy.style.empty() && column < columnStyles.size())
                    copy.style = columnStyles[column];
                rows.back().push_back(copy);
            }
        }
    }
    // An XML error ends the loop early; it is reported here so a truncated read is not mistaken
    // for fewer rows.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return rows;
}

// The file must begin with a local header (signature PK\3\4) whose compression method low byte, at
// offset 8, is 0 for stored. The name starts at 30, and since "mimetype" is 8 characters, the type
// follows at 38.
TEST(OpenDocumentExport, MimeTypeFirstAndStored) {
    const std::string ods = ExportOpenDocument(Views({Ak47}));
    // A zip local header is 30 bytes, then the name, then the stored bytes.
    ASSERT_GT(ods.size(), 38 + OpenDocumentMimeType.size());
    EXPECT_EQ(ods.substr(0, 4), std::string("PK\3\4"));
    EXPECT_EQ(ods[8], 0) << "stored, not deflated";
    EXPECT_EQ(ods.substr(30, 8), "mimetype");
    EXPECT_EQ(ods.substr(38, OpenDocumentMimeType.size()), OpenDocumentMimeType);
    const std::string manifest = Entry(ods, "META-INF/manifest.xml");
    // The manifest has to list content.xml for a spreadsheet to open the file.
    EXPECT_NE(manifest.find("manifest:full-path=\"content.xml\""), std::string::npos);
    // The same table gives the same file.
    EXPECT_EQ(ExportOpenDocument(Views({Ak47})), ods);
}

// The header row and one data row, each of 22 columns, as Ak47 has 22 fields.
TEST(OpenDocumentExport, NumbersAreNumberCellsShowingTheirDecimals) {
    const std::string content = Entry(ExportOpenDocument(Views({Ak47})), "content.xml");
    const auto rows = WrittenRows(content);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1].size(), 22u);
    for (std::size_t column = 0; column < 22; ++column) {
        EXPECT_EQ(rows[0][column].type, "string");
        // Header cells hold the field names from RecordFields, in order.
        EXPECT_EQ(rows[0][column].text, weapondata::RecordFields[column].name);
        EXPECT_EQ(rows[0][column].style, "ceH"); // bold
    }
    std::vector<std::string> fields;
    weapondata::ForEachToken(Ak47, [&](std::string_view f) { fields.emplace_back(f); });
    for (std::size_t column = 0; column < 22; ++column) {
        const WrittenCell& cell = rows[1][column];
        SCOPED_TRACE(weapondata::RecordFields[column].name);
        if (IsNumberKind(weapondata::RecordFields[column].kind)) {
            // A spreadsheet shows the value in the cell's format.
            EXPECT_EQ(cell.text, "");
            EXPECT_EQ(cell.type, "float");
            // office:value holds the field text unchanged, so "-1.0" stays "-1.0" and not "-1".
            EXPECT_EQ(cell.value, fields[column]);
            // The decimals are counted after the point: "75.0" has the point at 2 in 4 characters,
            // giving 1 and style "ce1"; "1000" has no point, giving "ce0".
            const std::size_t point = fields[column].find('.');
            const int decimals = point == std::string::npos
                                     ? 0
                                     : static_cast<int>(fields[column].size() - point - 1);
            EXPECT_EQ(cell.style, "ce" + std::to_string(decimals));
        } else {
            EXPECT_EQ(cell.text, fields[column]);
            EXPECT_EQ(cell.type, "string");
        }
    }
    // Each style's format shows its decimals; the view freezes row 1 and
    // column 1.
    EXPECT_NE(content.find("<number:number-style style:name=\"N2\"><number:number "
                           "number:decimal-places=\"2\" number:min-decimal-places=\"2\""),
              std::string::npos);
    // The cell style ce2 points at the number style N2, which fixes two decimals.
    EXPECT_NE(content.find("style:name=\"ce2\" style:family=\"table-cell\" "
                           "style:parent-style-name=\"Default\" style:data-style-name=\"N2\""),
              std::string::npos);
    EXPECT_NE(content.find("fo:font-weight=\"bold\""), std::string::npos);
    // Export is deterministic, as shown by the first test, so a second export gives the same
    // settings.xml.
    const std::string settings = Entry(ExportOpenDocument(Views({Ak47})), "settings.xml");
    for (const char* item : {"HorizontalSplitMode\" config:type=\"short\">2<",
                             "VerticalSplitMode\" config:type=\"short\">2<",
                             "HorizontalSplitPosition\" config:type=\"int\">1<",
                             "VerticalSplitPosition\" config:type=\"int\">1<"})
        EXPECT_NE(settings.find(item), std::string::npos) << item;
}

// A column's default cell style shows the decimals most of its numbers
// have; a number cell names a style only when its decimals differ, and a
// run of equal neighbouring cells is written once.
TEST(OpenDocumentExport, ColumnsShowTheirMostCommonDecimals) {
    // other differs from Ak47 only in Range, 7.25 with two decimals, so Range has two rows with
    // one decimal and one with two.
    std::string other = Ak47;
    other.replace(other.find("75.0"), 4, "7.25");
    const std::string content =
        Entry(ExportOpenDocument(Views({Ak47, Ak47, other})), "content.xml");
    const auto rows = WrittenRows(content);
    ASSERT_EQ(rows.size(), 4u);
    // Range is index 2; the first data row's cell names no style and takes the column default
    // through WrittenRows.
    EXPECT_EQ(rows[1][2].style, "ce1");
    EXPECT_EQ(rows[3][2].style, "ce2");
    EXPECT_EQ(rows[3][2].value, "7.25");
    EXPECT_NE(content.find("<table:table-column table:style-name=\"co3\" "
                           "table:default-cell-style-name=\"ce1\"/>"),
              std::string::npos);
    // Identifier and FireType hold no numbers.
    EXPECT_NE(content.find("<table:table-column table:style-name=\"co2\" "
                           "table:default-cell-style-name=\"Default\"/>"),
              std::string::npos);
    // Only the odd Range names its number style; the header's cells are bold.
    const std::string_view named = "<table:table-cell table:style-name=\"ce";
    // Counts cells that name a "ce" style, leaving out the header's "ceH", so only the one cell
    // whose decimals differ from its column's default counts.
    std::size_t numberStyles = 0;
    for (std::size_t at = content.find(named); at != std::string::npos;
         at = content.find(named, at + 1))
        numberStyles += content[at + named.size()] != 'H';
    EXPECT_EQ(numberStyles, 1u);
    EXPECT_NE(content.find("<table:table-cell table:style-name=\"ce2\" "
                           "office:value-type=\"float\" office:value=\"7.25\"/>"),
              std::string::npos);
    // Speed to Spread, four cells of -1.0.
    EXPECT_NE(content.find("<table:table-cell office:value-type=\"float\" office:value=\"-1.0\" "
                           "table:number-columns-repeated=\"4\"/>"),
              std::string::npos);
    // Each data row expands back to 22 cells once its repeats are counted.
    for (std::size_t row = 1; row < rows.size(); ++row)
        ASSERT_EQ(rows[row].size(), 22u) << row;
    // The column defaults and the explicit style together still give each record's own decimals
    // back on import.
    const ImportResult imported = ImportOpenDocument(ExportOpenDocument(Views({Ak47, other})), {});
    ASSERT_EQ(imported.Records().size(), 2u);
    EXPECT_EQ(imported.Records()[0], Ak47);
    EXPECT_EQ(imported.Records()[1], other);
}

// Long texts in Identifier and Animation1 must widen their columns beyond short neighbours.
TEST(OpenDocumentExport, ColumnsFitTheirContent) {
    const std::string wide =
        "LONGIDENTIFIER INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 "
        "0.63 -0.04 0.10 WEAPON_AK_body_with_a_long_name null 12 14 12 0 171 64";
    const std::string content = Entry(ExportOpenDocument(Views({wide})), "content.xml");
    // Finds the column style coN, then its width. The offset 20 skips the text
    // style:column-width=", and stod reads the leading number, ignoring the unit.
    const auto width = [&content](int column) {
        const std::string style = "style:name=\"co" + std::to_string(column) + "\"";
        const std::size_t at = content.find("style:column-width=\"", content.find(style));
        return std::stod(content.substr(at + 20));
    };
    // Column numbers count from 1, so co15 is Animation1 and co16 is Animation2.
    EXPECT_GT(width(15), 2 * width(16)); // Animation1 is long, Animation2 "null"
    EXPECT_GT(width(1), width(4));
}

TEST(OpenDocumentExport, WarnsOfNumbersThatSortAsText) {
    const std::string text = "# x\r\n" + Ak47 +
                             "\r\nB INSTANT_HIT 007 1e3 +5 .5 -0 -0.0 1.234567890123456 $1 x "
                             "0.63 -0.04 0.10 A\x01 null 12 14 12 0 171 64\r\n";
    const std::vector<weaponcheck::Finding> findings = FindOpenDocumentLosses(text);
    std::vector<std::string> messages;
    for (const auto& finding : findings) {
        EXPECT_EQ(finding.line, 3);
        messages.push_back(finding.message);
    }
    const std::vector<std::string> expected = {
        "Range in cell 3:3 '007' stays a text cell, as a number cell would not give it back as "
        "it is; it sorts as text",
        "Rate in cell 3:4 '1e3' stays a text cell, as a number cell would not give it back as it "
        "is; it sorts as text",
        "Reload in cell 3:5 '+5' stays a text cell, as a number cell would not give it back as it "
        "is; it sorts as text",
        "AmountOfAmmo in cell 3:6 '.5' stays a text cell, as a number cell would not give it back "
        "as it is; it sorts as text",
        "Damage in cell 3:7 '-0' stays a text cell, as a number cell would not give it back as it "
        "is; it sorts as text",
        "Speed in cell 3:8 '-0.0' stays a text cell, as a number cell would not give it back as "
        "it is; it sorts as text",
        "Radius in cell 3:9 '1.234567890123456' stays a text cell, as a number cell would not "
        "give it back as it is; it sorts as text",
        "LifeSpan in cell 3:10 '$1' stays a text cell, as a number cell would not give it back as "
        "it is; it sorts as text",
        "Spread in cell 3:11 'x' stays a text cell, as a number cell would not give it back as it "
        "is; it sorts as text",
        "Animation1 in cell 3:15 holds the control character 0x01, which a spreadsheet file "
        "cannot hold; the field would not come back whole",
    };
    EXPECT_EQ(messages, expected);
}

// A failure of libzip says what failed, and why.
TEST(ZipArchive, WritingFailureSaysWhatFailed) {
    // Two entries with the same name make WriteZipArchive throw a ZipWriteError that joins its own
    // context to libzip's reason.
    const ZipEntryToWrite entries[] = {{"mimetype", OpenDocumentMimeType, false},
                                       {"content.xml", "<a/>", true},
                                       {"content.xml", "<b/>", true}};
    try {
        WriteZipArchive(entries);
        ADD_FAILURE() << "an archive with one name twice was written";
    } catch (const ZipWriteError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot make the spreadsheet archive: cannot add 'content.xml': File already "
                  "exists");
    }
}

// Export then import gives the record lines back byte for byte, as the CSV
// does, for every byte a field may hold but the control characters.
TEST(OpenDocumentRoundTrip, GivesTheLinesBack) {
    // odd holds every byte from 0x20 to 0xFF except space, which separates fields, and '#'.
    std::vector<std::string> lines = {Ak47};
    std::string odd;
    for (int byte = 0x20; byte < 0x100; ++byte) {
        if (byte != ' ' && byte != '#')
            odd += static_cast<char>(byte);
    }
    lines.push_back("X" + odd + " " + odd +
                    " 007 1e3 +5 .5 -0 -0.0 1.234567890123456 $1 x 0.63 "
                    "-0.04 0.10 " +
                    odd + " =1+1 12 14 12 0 171 #N/A");
    // A line with a blank at both ends and texts a spreadsheet would read as values (a formula,
    // TRUE, Err:502, #N/A), which must come back as text.
    lines.push_back(" PROJECTILE 123456789012345 0 0.000 -1 2000 99.99 0.000000000000001 1 2 3 "
                    "4 5 TRUE Err:502 9 8 7 6 =\"x\" ");
    lines.push_back("DUP INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 a b 1 "
                    "2 3 4 5 6");
    // The same line twice gives a duplicate identifier, whose finding must match the CSV path's.
    lines.push_back(lines.back());
    const ImportResult result = ImportOpenDocument(ExportOpenDocument(Views(lines)), {});
    // The CSV export and import serve as the reference: findings and records must be equal between
    // the two paths.
    const ImportResult csv = ImportTable(ExportTable(Views(lines), {}), {});
    EXPECT_EQ(result.errors, 0);
    EXPECT_EQ(result.findings, csv.findings);
    EXPECT_EQ(result.Records(), csv.Records());
    ASSERT_EQ(result.Records().size(), lines.size());
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(result.Records()[i], lines[i]);
}

// A decimal of exactly n characters, for n from 1 on, in each of the forms
// below.
std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Cycles through 1 to 9 and never writes 0, so the result has no leading zero: Digits(10) is
// "1234567891".
std::string Digits(std::size_t n) {
    std::string digits;
    for (std::size_t i = 0; i < n; ++i)
        digits += static_cast<char>('1' + i % 9);
    return digits;
}

using DecimalForm = std::string (*)(std::size_t n);
// Each form gives exactly n characters, falling back to plain digits or zeros when n is too small
// for its shape; for n = 5, the first form gives "0." + "00" + "1" = "0.001".
constexpr DecimalForm DecimalForms[] = {
    // 0.00…01, a last digit far after the point
    [](std::size_t n) { return n < 3 ? Digits(n) : "0." + Repeat('0', n - 3) + "1"; },
    // -0.00…05
    [](std::size_t n) { return n < 4 ? Digits(n) : "-0." + Repeat('0', n - 4) + "5"; },
    // 100…0, a whole number
    [](std::size_t n) { return "1" + Repeat('0', n - 1); },
    // 123…, all digits significant
    [](std::size_t n) { return Digits(n); },
    // -123…
    [](std::size_t n) { return n < 2 ? Digits(n) : "-" + Digits(n - 1); },
    // 1.00…0, trailing zeros
    [](std::size_t n) { return n < 3 ? Digits(n) : "1." + Repeat('0', n - 2); },
    // 0.00…0, zero with decimals
    [](std::size_t n) { return n < 3 ? Repeat('0', n) : "0." + Repeat('0', n - 2); },
    // 99.99…9, which rounds up when a digit is lost
    [](std::size_t n) { return n < 4 ? Repeat('9', n) : "99." + Repeat('9', n - 3); },
    // 123.456…, digits on both sides of the point
    [](std::size_t n) {
        // For n = 5, "12345" becomes "12.45"; below 3 there is no room for digits on both sides.
        std::string digits = Digits(n);
        if (n >= 3)
            digits[n / 2] = '.';
        return digits;
    },
};

// Decimals of 1 to 80 characters in the nine decimal fields: each comes back
// as it was, as a number cell where import gives its text back from one and
// as a text cell, named in a warning, where it would not.
TEST(OpenDocumentRoundTrip, DecimalsOfEveryLengthComeBack) {
    // The nine fields pair in order with the nine forms, so the same form always lands in the same
    // field.
    const std::vector<weapondata::Field> decimalFields = {
        weapondata::Range,       weapondata::Speed,       weapondata::Radius,
        weapondata::LifeSpan,    weapondata::Spread,      weapondata::FireOffset1,
        weapondata::FireOffset2, weapondata::FireOffset3, weapondata::ModelID};
    ASSERT_EQ(decimalFields.size(), std::size(DecimalForms));
    std::vector<std::string> lines;
    std::string text;
    for (std::size_t n = 1; n <= 80; ++n) {
        // A default record for identifier W<n>, with each decimal field then set to its form of
        // length n.
        std::string line = weapondata::NewRecordLine("W" + std::to_string(n));
        for (std::size_t form = 0; form < decimalFields.size(); ++form) {
            const std::string decimal = DecimalForms[form](n);
            // Guards the forms themselves: a wrong length would make the test cover fewer lengths.
            ASSERT_EQ(decimal.size(), n) << decimal;
            line = weapondata::SetToken(line, decimalFields[form], decimal);
        }
        lines.push_back(line);
        text += line + "\r\n";
    }
    const std::string ods = ExportOpenDocument(Views(lines));
    const ImportResult result = ImportOpenDocument(ods, {});
    // Import of what export wrote must raise no finding at all.
    for (const CellFinding& finding : result.findings)
        ADD_FAILURE() << finding.row << ":" << finding.column << ": " << finding.message;
    ASSERT_EQ(result.Records().size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(result.Records()[i], lines[i]);

    // Each decimal a number cell, or a text cell with its warning.
    std::set<std::pair<int, int>> warned;
    // The text has no header line, so the sheet row is the text line plus one.
    for (const weaponcheck::Finding& finding : FindOpenDocumentLosses(text)) {
        EXPECT_NE(finding.message.find("it sorts as text"), std::string::npos) << finding.message;
        warned.insert({finding.line + 1, finding.field}); // the sheet's row
    }
    const std::vector<std::vector<WrittenCell>> rows = WrittenRows(Entry(ods, "content.xml"));
    ASSERT_EQ(rows.size(), lines.size() + 1);
    int numberCells = 0;
    for (std::size_t row = 1; row < rows.size(); ++row) {
        for (const weapondata::Field field : decimalFields) {
            // Fields count from 1, and the cells of a row from 0.
            const WrittenCell& cell = rows[row][static_cast<std::size_t>(field - 1)];
            const std::string value(weapondata::TokenView(lines[row - 1], field));
            // rows index 0 is the header, so the sheet row of rows[row] is row + 1.
            const bool isWarned = warned.contains({static_cast<int>(row) + 1, field});
            SCOPED_TRACE(value);
            // A decimal is either a number cell holding its exact text, unwarned, or a text cell
            // that the warnings name.
            if (cell.type == "float") {
                ++numberCells;
                EXPECT_EQ(cell.value, value);
                EXPECT_FALSE(isWarned);
            } else {
                EXPECT_EQ(cell.type, "string");
                EXPECT_EQ(cell.text, value);
                EXPECT_TRUE(isWarned);
            }
        }
    }
    // The short ones are numbers.
    EXPECT_GT(numberCells, 100);
}

// content.xml of one sheet; styles go to office:automatic-styles.
std::string Content(std::string_view rows, std::string_view styles = "",
                    std::string_view columns = "") {
    // Declares the namespaces that the import matches elements by. Styles go to
    // office:automatic-styles, and column elements come before the rows of a single sheet named
    // Sheet1.
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                       R"(<office:document-content xmlns:office=")") +
           std::string(odf::Office) + R"(" xmlns:style=")" + std::string(odf::Style) +
           R"(" xmlns:text=")" + std::string(odf::Text) + R"(" xmlns:table=")" +
           std::string(odf::Table) + R"(" xmlns:number=")" + std::string(odf::Number) +
           R"(" xmlns:calcext=")" + std::string(odf::Calcext) +
           R"(" xmlns:loext="urn:org:documentfoundation:names:experimental:office:xmlns:loext:1.0">)"
           "<office:automatic-styles>" +
           std::string(styles) +
           "</office:automatic-styles><office:body><office:spreadsheet>"
           "<table:table table:name=\"Sheet1\">" +
           std::string(columns) + std::string(rows) +
           "</table:table></office:spreadsheet></office:body></office:document-content>";
}

// A styles.xml whose office:styles holds the given styles, so a number format can be found outside
// content.xml.
std::string StylesXml(std::string_view styles) {
    return "<office:document-styles xmlns:office=\"" + std::string(odf::Office) +
           "\" xmlns:style=\"" + std::string(odf::Style) + "\" xmlns:number=\"" +
           std::string(odf::Number) + "\"><office:styles>" + std::string(styles) +
           "</office:styles></office:document-styles>";
}

std::string Archive(const std::string& content, const std::string& styles = "",
                    std::string_view mimetype = OpenDocumentMimeType) {
    std::vector<ZipEntryToWrite> entries = {{"mimetype", mimetype, false},
                                            {"content.xml", content, true}};
    if (!styles.empty())
        entries.push_back({"styles.xml", styles, true});
    return WriteZipArchive(entries);
}

// The text is inserted as it stands, so callers can pass markup or entity references such as
// "&e;".
std::string TextCell(std::string_view text) {
    return R"(<table:table-cell office:value-type="string"><text:p>)" + std::string(text) +
           "</text:p></table:table-cell>";
}

std::string HeaderRow() {
    std::string row = "<table:table-row>";
    for (const auto& field : weapondata::RecordFields)
        row += TextCell(field.name);
    return row + "</table:table-row>";
}

// Ak47's row with Range's cell (column 3) replaced, and its identifier when
// one is given.
std::string RowWithRange(std::string_view rangeCell, std::string_view rowAttributes = "",
                         std::string_view identifier = "") {
    // Column 3 takes the given cell, and column 1 takes the given identifier when one is given;
    // every other field stays Ak47's, as a text cell.
    std::string row = "<table:table-row" + std::string(rowAttributes) + ">";
    int column = 0;
    weapondata::ForEachToken(Ak47, [&](std::string_view field) {
        ++column;
        row += column == 3                          ? std::string(rangeCell)
               : column == 1 && !identifier.empty() ? TextCell(identifier)
                                                    : TextCell(field);
    });
    return row + "</table:table-row>";
}

// The shown text "shown" is never a number, so a passing case proves that import reads
// office:value and the format, not the displayed text.
std::string FloatCell(std::string_view value, std::string_view attributes = "") {
    return R"(<table:table-cell office:value-type="float" office:value=")" + std::string(value) +
           "\"" + std::string(attributes) + "><text:p>shown</text:p></table:table-cell>";
}

// A format of exactly one decimal, and the cell style ce1 that uses it.
const std::string NumberStyle1 = R"(<number:number-style style:name="N1"><number:number )"
                                 R"(number:decimal-places="1" number:min-decimal-places="1" )"
                                 R"(number:min-integer-digits="1"/></number:number-style>)";
const std::string CellStyle1 = R"(<style:style style:name="ce1" style:family="table-cell" )"
                               R"(style:parent-style-name="Default" style:data-style-name="N1"/>)";

// What a spreadsheet writes after a row's last cell.
std::string WithEmptyCellsAtTheEnd(std::string row) {
    // 22 cells plus 16362 empty ones make 16384, the last column a sheet has, so the row stays
    // within the limit.
    const std::string_view end = "</table:table-row>";
    return row.insert(row.size() - end.size(),
                      "<table:table-cell table:number-columns-repeated=\"16362\"/>");
}

struct ReadCase {
    const char* name;
    std::string archive;
    std::string range; // what Range comes back as
};

class OpenDocumentReads : public testing::TestWithParam<ReadCase> {};

// Each sheet gives Range's cell as the case says, and no finding.
TEST_P(OpenDocumentReads, RangeCell) {
    // The expected record is Ak47 with its Range replaced by what the case says.
    const ImportResult result = ImportOpenDocument(GetParam().archive, {});
    for (const CellFinding& finding : result.findings)
        ADD_FAILURE() << finding.row << ":" << finding.column << ": " << finding.message;
    ASSERT_EQ(result.Records().size(), 1u);
    std::string expected = Ak47;
    expected.replace(expected.find("75.0"), 4, GetParam().range);
    EXPECT_EQ(result.Records()[0], expected);
}

// The stored 17-digit value rounds to the format's one decimal. The first column element repeats
// over columns 1 and 2, so the next one is Range's. ce9 names no format and inherits ce1's. A
// format of 3 to 0 decimals keeps "2.5". A formula's stored result or string-value is used, never
// its shown "75,00". Spans are joined and annotations dropped. The 1048574 repeated empty rows
// bring the sheet to exactly 1048576 rows and add no record.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenDocumentReads,
    testing::Values(
        ReadCase{"FormatOfTheCellInContent",
                 Archive(Content(HeaderRow() + RowWithRange(FloatCell("82.500000000000014",
                                                                      " table:style-name=\"ce1\"")),
                                 NumberStyle1 + CellStyle1)),
                 "82.5"},
        ReadCase{"FormatInStylesXml",
                 Archive(Content(HeaderRow() +
                                 RowWithRange(FloatCell("75", " table:style-name=\"ce1\""))),
                         StylesXml(NumberStyle1 + CellStyle1)),
                 "75.0"},
        ReadCase{"FormatOfTheColumnAfterRepeatedColumns",
                 Archive(Content(HeaderRow() + RowWithRange(FloatCell("75")), CellStyle1,
                                 R"(<table:table-column table:number-columns-repeated="2" )"
                                 R"(table:default-cell-style-name="Default"/>)"
                                 R"(<table:table-column table:default-cell-style-name="ce1"/>)"),
                         StylesXml(NumberStyle1)),
                 "75.0"},
        ReadCase{"FormatOfAParentStyle",
                 Archive(Content(HeaderRow() +
                                     RowWithRange(FloatCell("75", " table:style-name=\"ce9\"")),
                                 NumberStyle1 + CellStyle1 +
                                     R"(<style:style style:name="ce9" style:family="table-cell" )"
                                     R"(style:parent-style-name="ce1"/>)")),
                 "75.0"},
        ReadCase{
            "FewerDecimalsWhenTheFormatAllows",
            Archive(Content(
                HeaderRow() + RowWithRange(FloatCell("2.5", " table:style-name=\"ce1\"")),
                R"(<number:number-style style:name="N1"><number:number )"
                R"(number:decimal-places="3" loext:min-decimal-places="0"/></number:number-style>)" +
                    CellStyle1)),
            "2.5"},
        ReadCase{"GeneralFormat",
                 Archive(Content(HeaderRow() + RowWithRange(FloatCell("82.50000000000001")))),
                 "82.5"},
        ReadCase{
            "FormulaGivesItsStoredResult",
            Archive(Content(HeaderRow() +
                                RowWithRange(FloatCell("82.5", " table:formula=\"of:=[.C2]*1.1\" "
                                                               "table:style-name=\"ce1\"")),
                            NumberStyle1 + CellStyle1)),
            "82.5"},
        ReadCase{"StringValueOfAFormula",
                 Archive(Content(
                     HeaderRow() +
                     RowWithRange(R"(<table:table-cell table:formula="of:=&quot;x&quot;" )"
                                  R"(office:value-type="string" office:string-value="75.00">)"
                                  "<text:p>75,00</text:p></table:table-cell>"))),
                 "75.00"},
        ReadCase{"TextInSpans",
                 Archive(Content(HeaderRow() +
                                 RowWithRange(R"(<table:table-cell office:value-type="string">)"
                                              "<text:p>0<text:span>0</text:span>7"
                                              "<office:annotation><text:p>note</text:p>"
                                              "</office:annotation></text:p></table:table-cell>"))),
                 "007"},
        ReadCase{"EmptyRowsAndCellsAtTheEndAreNoRows",
                 Archive(Content(HeaderRow() +
                                     WithEmptyCellsAtTheEnd(RowWithRange(
                                         FloatCell("75", " table:style-name=\"ce1\""))) +
                                     "<table:table-row table:number-rows-repeated=\"1048574\">"
                                     "<table:table-cell table:number-columns-repeated=\"16384\"/>"
                                     "</table:table-row>",
                                 NumberStyle1 + CellStyle1)),
                 "75.0"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// A row repeated twice whose cells are 7 text cells, then one float cell repeated 4 times, then 11
// more: 22 in all.
TEST(OpenDocumentReads, RepeatedCellsAndRows) {
    // Speed to Spread are four equal cells, and the weapon is there twice.
    std::string row = "<table:table-row table:number-rows-repeated=\"2\">";
    for (int column = 1; column <= 7; ++column)
        row += TextCell(std::to_string(column));
    row += FloatCell("-1", " table:number-columns-repeated=\"4\" table:style-name=\"ce1\"");
    for (int column = 12; column <= 22; ++column)
        row += TextCell(std::to_string(column));
    row += "</table:table-row>";
    const ImportResult result =
        ImportOpenDocument(Archive(Content(HeaderRow() + row, NumberStyle1 + CellStyle1)), {});
    ASSERT_EQ(result.errors, 0);
    ASSERT_EQ(result.Records().size(), 2u);
    // The repeated cell gives four fields, each formatted by ce1, and both copies of the row
    // become records.
    EXPECT_EQ(result.Records()[1],
              "1 2 3 4 5 6 7 -1.0 -1.0 -1.0 -1.0 12 13 14 15 16 17 18 19 20 21 22");
    // The identifier twice.
    EXPECT_TRUE(
        std::any_of(result.findings.begin(), result.findings.end(), [](const CellFinding& f) {
            // The header is row 1 and the copies are rows 2 and 3, so the duplicate identifier '1'
            // is reported at row 3.
            return f.row == 3 && f.column == 1 && f.message.find("'1'") != std::string::npos;
        }));
}

// A cell refused as it is read is told once, and not again as an empty
// field.
TEST(OpenDocumentReads, RefusedCellIsToldOnce) {
    // "7,5" is no number a field can hold; the cell is reported once, at row 2 column 3, and not
    // again as an empty Range.
    const ImportResult result =
        ImportOpenDocument(Archive(Content(HeaderRow() + RowWithRange(FloatCell("7,5")))), {});
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0],
              (CellFinding{2, 3, weaponcheck::Severity::Error,
                           "the number cell's value '7,5' cannot be written as a field"}));
}

// row 0 means the message carries no row:column place.
struct RefusedCase {
    const char* name;
    std::string archive;
    int row;
    int column;
    std::string message; // a part of it
};

class OpenDocumentRefuses : public testing::TestWithParam<RefusedCase> {};

// The most memory an import may map, whatever the file: a few KB that
// expand to gigabytes must be refused before they are built.
constexpr long MemoryLimitMiB = 1024;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Set when clang reports AddressSanitizer through __has_feature.
#define ARMORIST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// Set when GCC reports AddressSanitizer through __SANITIZE_ADDRESS__.
#define ARMORIST_ADDRESS_SANITIZER 1
#endif

// armorist-table import of the archive, as a process whose memory is
// limited to MemoryLimitMiB.
testsupport::ProgramOutcome ImportUnderMemoryLimit(const testsupport::TempDir& dir,
                                                   const std::string& archive) {
    // The archive is written into dir, and the program is run there with relative names, so
    // messages begin with "sheet.ods".
    testsupport::WriteBytes(dir.File("sheet.ods"), archive);
    const std::vector<std::string> arguments = {"import", "-o", "out.dat", "sheet.ods"};
#ifdef ARMORIST_ADDRESS_SANITIZER
    // AddressSanitizer reserves terabytes of address space for itself; the
    // memory it maps for the program, which it counts, stands in for the
    // address space.
    const char* const options = std::getenv("ASAN_OPTIONS");
    // The environment is changed in this process and restored after the run, so later tests see
    // ASAN_OPTIONS as it was, unset included.
    const std::string before = options == nullptr ? "" : options;
    setenv("ASAN_OPTIONS", (before + ":mmap_limit_mb=" + std::to_string(MemoryLimitMiB)).c_str(),
           1);
    testsupport::ProgramOutcome outcome =
        testsupport::RunProgram(ARMORIST_TABLE_PROGRAM, arguments, dir.Path().string());
    if (options == nullptr)
        unsetenv("ASAN_OPTIONS");
    else
        setenv("ASAN_OPTIONS", before.c_str(), 1);
    return outcome;
#else
    // Without the sanitizer, the callback given to RunProgram sets RLIMIT_AS to 1024 << 20 =
    // 1073741824 bytes and reports whether setrlimit succeeded.
    return testsupport::RunProgram(
        ARMORIST_TABLE_PROGRAM, arguments, dir.Path().string(), 60000, [] {
            const rlimit limit{static_cast<rlim_t>(MemoryLimitMiB) << 20,
                               static_cast<rlim_t>(MemoryLimitMiB) << 20};
            return setrlimit(RLIMIT_AS, &limit) == 0;
        });
#endif
}

// Each archive refused by the program with the message at its row and
// column, nothing written, within the memory limit.
TEST_P(OpenDocumentRefuses, Archive) {
    // A refusal exits with 1, prints nothing to stdout and leaves no out.dat.
    const testsupport::TempDir dir;
    const testsupport::ProgramOutcome outcome = ImportUnderMemoryLimit(dir, GetParam().archive);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.dat")));
    // With a row, the place reads "sheet.ods:row:column: error: "; without one, only the file
    // name.
    const std::string place = GetParam().row == 0
                                  ? std::string("sheet.ods: error: ")
                                  : "sheet.ods:" + std::to_string(GetParam().row) + ":" +
                                        std::to_string(GetParam().column) + ": error: ";
    const std::size_t at = outcome.err.find(place);
    ASSERT_NE(at, std::string::npos) << outcome.err;
    // Takes the message from the end of the place up to the end of that line; the case's text need
    // only be a part of it.
    const std::string message =
        outcome.err.substr(at + place.size(), outcome.err.find('\n', at) - at - place.size());
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << outcome.err;
}

// 128 MiB of blanks in content.xml, packed as small as deflate packs
// (Python's zipfile, level 9) into some 128 KiB.
std::string Bomb() {
    return weapondata::ReadWholeFile(std::string(ARMORIST_TABLE_FIXTURES_DIR) + "/zipbomb.ods");
}

// A valid archive plus one extra entry, so only the entry's name can cause the refusal.
std::string WithEntry(std::string_view name) {
    const std::string content = Content(HeaderRow());
    const ZipEntryToWrite entries[] = {{"mimetype", OpenDocumentMimeType, false},
                                       {"content.xml", content, true},
                                       {name, "x", true}};
    return WriteZipArchive(entries);
}

// The doctype goes before the root element, and Range holds the entity &e;, which only a parser
// that reads the DTD would expand.
std::string WithDocumentType(std::string_view doctype) {
    std::string content = Content(HeaderRow() + RowWithRange(TextCell("&e;")));
    content.insert(content.find("<office:document-content"), doctype);
    return Archive(content);
}

std::string Row(std::string_view cells, std::string_view attributes = "") {
    return "<table:table-row" + std::string(attributes) + ">" + std::string(cells) +
           "</table:table-row>";
}

// A text cell repeated.
std::string TextCellRepeated(std::string_view text, long long times) {
    return R"(<table:table-cell office:value-type="string" table:number-columns-repeated=")" +
           std::to_string(times) + "\"><text:p>" + std::string(text) +
           "</text:p></table:table-cell>";
}

// The row with more cells after its last.
std::string WithCells(std::string row, std::string_view cells) {
    const std::string_view end = "</table:table-row>";
    return row.insert(row.size() - end.size(), cells);
}

// Rows whose identifiers are a million characters each, every row repeated
// a thousand times: a sheet of a few KB that would give gigabytes of lines.
std::string RepeatedRowsOfLongCells(int rows) {
    // Each row's identifier is 1000000 copies of a letter, and each row is repeated 1000 times,
    // about 1 GB of identifier text per row, while deflate keeps the archive under 16000 bytes.
    std::string sheet = HeaderRow();
    for (int row = 0; row < rows; ++row) {
        const std::string identifier(1000000, static_cast<char>('A' + row));
        sheet += RowWithRange(TextCell("75.0"), " table:number-rows-repeated=\"1000\"", identifier);
    }
    const std::string archive = Archive(Content(sheet));
    EXPECT_LT(archive.size(), 16000u);
    return archive;
}

// Text cells numbered 1 to count; 23 of them make a row one cell too long.
std::string Cells(int count) {
    std::string cells;
    for (int column = 1; column <= count; ++column)
        cells += TextCell(std::to_string(column));
    return cells;
}

// A run of 2000000000 cells, or two runs of 1 << 62 that add to 1 << 63, which no signed 64-bit
// count holds, must be refused at column 23. So must 22 cells plus 16363 empty ones (16385), and
// columns of 16000 + 385. Rows fail past 1048576: header, one record and 1048575 empty rows make
// 1048577. A run of 4000000000 blanks exceeds 1048576 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenDocumentRefuses,
    testing::Values(
        RefusedCase{"NoZipArchive", "Identifier,FireType\r\n", 0, 0, "it is not a zip archive"},
        RefusedCase{"ZipBomb", Bomb(), 0, 0, "it is refused as a zip bomb"},
        RefusedCase{"EntryOutsideTheRoot", WithEntry("../evil.xml"), 0, 0,
                    "entry '../evil.xml' leads out of the archive's root"},
        RefusedCase{"AbsoluteEntry", WithEntry("/etc/evil"), 0, 0,
                    "leads out of the archive's root"},
        RefusedCase{"BackslashEntry", WithEntry("a\\..\\..\\evil"), 0, 0,
                    "leads out of the archive's root"},
        RefusedCase{"InternalEntities",
                    WithDocumentType("<!DOCTYPE d [<!ENTITY e \"1\"><!ENTITY f \"&e;&e;&e;\">]>"),
                    0, 0, "content.xml declares a document type (DTD)"},
        RefusedCase{"ExternalEntity",
                    WithDocumentType("<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"), 0,
                    0, "content.xml declares a document type (DTD)"},
        RefusedCase{"DocumentTypeInStyles",
                    Archive(Content(HeaderRow()),
                            "<!DOCTYPE d SYSTEM \"http://example.invalid/d.dtd\">" + StylesXml("")),
                    0, 0, "styles.xml declares a document type (DTD)"},
        RefusedCase{"NotASpreadsheet",
                    Archive(Content(HeaderRow()), "", "application/vnd.oasis.opendocument.text"), 0,
                    0, "not an OpenDocument spreadsheet"},
        RefusedCase{"NoMimeType",
                    WriteZipArchive(std::vector<ZipEntryToWrite>{{"content.xml", "x", true}}), 0, 0,
                    "the archive holds no mimetype"},
        RefusedCase{"NoContent",
                    WriteZipArchive(std::vector<ZipEntryToWrite>{
                        {"mimetype", OpenDocumentMimeType, false}}),
                    0, 0, "the archive holds no content.xml"},
        RefusedCase{"NoSheet",
                    Archive("<office:document-content xmlns:office=\"" + std::string(odf::Office) +
                            "\"><office:body><office:spreadsheet/></office:body>"
                            "</office:document-content>"),
                    0, 0, "the file holds no sheet"},
        RefusedCase{
            "SecondSheet",
            Archive(Content(HeaderRow() + "</table:table><table:table table:name=\"Other\">")), 0,
            0, "the file holds a second sheet, 'Other'"},
        RefusedCase{"NotWellFormed", Archive(Content(HeaderRow()).substr(0, 1500)), 0, 0,
                    "content.xml is not well-formed XML: line 1"},
        RefusedCase{
            "EndsInsideItsElements",
            Archive(Content(HeaderRow()).substr(0, Content(HeaderRow()).find("</table:table>"))), 0,
            0, "the document ends before its elements do"},
        RefusedCase{"EmptyContent", Archive(""), 0, 0,
                    "content.xml is not well-formed XML: line 1, column 1: the document holds no "
                    "element"},
        RefusedCase{"UndeclaredPrefix", Archive(Content(HeaderRow() + RowWithRange("<x:cell/>"))),
                    0, 0, "content.xml is not well-formed XML: line 1"},
        RefusedCase{"RowOf23Cells", Archive(Content(HeaderRow() + Row(Cells(23)))), 2, 23,
                    "row has 23 cells, expected 22"},
        RefusedCase{
            "HugeRepeatedCell",
            Archive(Content(
                HeaderRow() +
                Row(R"(<table:table-cell table:number-columns-repeated="2000000000" )"
                    R"(office:value-type="string"><text:p>x</text:p></table:table-cell>)"))),
            2, 23, "row has more than 16384 cells, expected 22"},
        RefusedCase{
            "CellsRepeatedPastAnyCount",
            Archive(Content(HeaderRow() + Row(Repeated(TextCellRepeated("x", 1ll << 62), 2)))), 2,
            23, "row has more than 16384 cells, expected 22"},
        RefusedCase{"EmptyCellsPastTheLastColumn",
                    Archive(Content(HeaderRow() + WithCells(RowWithRange(TextCell("1")),
                                                            "<table:table-cell "
                                                            "table:number-columns-repeated="
                                                            "\"16363\"/>"))),
                    2, 23, "row has more than 16384 cells, expected 22"},
        RefusedCase{
            "ColumnsPastTheLastOne",
            Archive(Content(HeaderRow(), "",
                            R"(<table:table-column table:number-columns-repeated="16000"/>)"
                            R"(<table:table-column table:number-columns-repeated="385"/>)")),
            0, 0, "the sheet has more than 16384 columns"},
        RefusedCase{
            "EmptyRowsRepeatedPastAnyCount",
            Archive(Content(HeaderRow() + RowWithRange(TextCell("1")) +
                            Repeated(Row("<table:table-cell/>",
                                         " table:number-rows-repeated=\"4611686018427387904\""),
                                     2) +
                            RowWithRange(TextCell("2"), "", "B"))),
            3, 1, "the sheet has more than 1048576 rows"},
        RefusedCase{"EmptyRowsPastTheLastRow",
                    Archive(Content(HeaderRow() + RowWithRange(TextCell("1")) +
                                    Row("", " table:number-rows-repeated=\"1048575\""))),
                    3, 1, "the sheet has more than 1048576 rows"},
        RefusedCase{"RepeatedRowsOfLongCells", RepeatedRowsOfLongCells(3), 2, 1,
                    "the sheet expands to more than "},
        RefusedCase{"RepeatedRowOfLongCells", RepeatedRowsOfLongCells(1), 2, 1,
                    "the sheet expands to more than "},
        RefusedCase{"HugeRepeatedRow",
                    Archive(Content(HeaderRow() +
                                    Row(Cells(22), " table:number-rows-repeated=\"100000000\""))),
                    2, 1, "the row is repeated 100000000 times"},
        RefusedCase{
            "RowsPastTheLastOne",
            Archive(Content(HeaderRow() + Row("", " table:number-rows-repeated=\"1048575\"") +
                            Row(Cells(22)))),
            1048577, 1, "the sheet has more than 1048576 rows"},
        RefusedCase{
            "MergedCells",
            Archive(Content(
                HeaderRow() +
                RowWithRange(R"(<table:table-cell table:number-columns-spanned="2" )"
                             R"(office:value-type="string"><text:p>1</text:p></table:table-cell>)"
                             "<table:covered-table-cell/>"))),
            2, 3, "the cell is merged with its neighbours"},
        RefusedCase{
            "HugeRunOfBlanks",
            Archive(Content(
                HeaderRow() +
                RowWithRange(
                    R"(<table:table-cell office:value-type="string">)"
                    R"(<text:p>x<text:s text:c="4000000000"/></text:p></table:table-cell>)"))),
            2, 3, "the cell holds more than 1048576 characters"},
        RefusedCase{
            "ErrorValue",
            Archive(Content(
                HeaderRow() +
                RowWithRange(
                    R"(<table:table-cell table:formula="of:=1/0" office:value-type="float" )"
                    R"(office:value="0" calcext:value-type="error"><text:p>#DIV/0!</text:p></table:table-cell>)"))),
            2, 3,
            "the cell holds '#DIV/0!', which a spreadsheet shows for a value it could not compute"},
        RefusedCase{
            "Date",
            Archive(Content(
                HeaderRow() +
                RowWithRange(
                    R"(<table:table-cell office:value-type="date" office:date-value="2026-12-17">)"
                    "<text:p>12/17/26</text:p></table:table-cell>"))),
            2, 3, "the cell holds a date; a field is a number or text"},
        RefusedCase{"EmptyMiddleField",
                    Archive(Content(HeaderRow() + RowWithRange("<table:table-cell/>"))), 2, 3,
                    "Range is empty"},
        RefusedCase{"EmptyRowBetweenWeapons",
                    Archive(Content(HeaderRow() + Row("", " table:number-rows-repeated=\"5\"") +
                                    RowWithRange(TextCell("1")))),
                    2, 1, "row is empty, expected 22 cells"},
        RefusedCase{"SecondHeaderRow", Archive(Content(HeaderRow() + HeaderRow())), 2, 1,
                    "the row names the fields, as the header row does"},
        RefusedCase{"NoHeaderRow", Archive(Content(RowWithRange(TextCell("1")))), 1, 1,
                    "the header row is missing"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

} // namespace
