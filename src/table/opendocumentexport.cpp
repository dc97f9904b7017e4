/*
 * Turns record lines into an OpenDocument spreadsheet packed as a zip archive, and finds the
 * fields that such a sheet would not give back as written. PlanSheet reads every record first, to
 * get column widths and the decimals counts in use. Content then writes content.xml by hand
 * through XmlOut: one number style per decimals count, a default cell style per column, the header
 * row, and each record through RowWriter, which writes a run of equal neighbouring cells once with
 * a repeat count. Styles, Settings and Manifest are written with QXmlStreamWriter, and
 * ExportOpenDocument zips all four with the media type first. FindOpenDocumentLosses reads the
 * same kind of text and reports, per cell, a dropped control character or a number field that
 * stays text.
 */
#include "opendocumentexport.h"

#include "cellform.h"
#include "numbercell.h"
#include "opendocument.h"
#include "tokenizer.h"
#include "weaponfile.h"
#include "weaponrecord.h"
#include "ziparchive.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <set>

namespace weapontable {

namespace {

using weapondata::RecordFieldCount;

// Each byte becomes the character of the same number, so the ASCII names and namespaces passed
// here keep their text.
QString Q(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// What a field becomes: empty, a number cell showing decimals, or text.
struct CellPlan {
    // kind has no default value; every return in PlanCell sets it.
    enum Kind { Empty, Number, Text } kind;
    int decimals = 0;
};

// column indexes RecordFields, so callers keep it below RecordFieldCount. An empty field is Empty
// whatever its kind; for example "82.5" in a Decimal column is Number with 1 decimal, while "007"
// or "1e-3" stays Text.
CellPlan PlanCell(std::size_t column, std::string_view field) {
    if (field.empty())
        return {CellPlan::Empty};
    if (IsNumberKind(weapondata::RecordFields[column].kind)) {
        if (const std::optional<int> decimals = NumberCellDecimals(field))
            return {CellPlan::Number, *decimals};
    }
    return {CellPlan::Text};
}

// About the width of a character of the sheet's default font, and a
// column's margins.
constexpr double CharacterWidthCm = 0.21;
constexpr double ColumnMarginCm = 0.4;

// For example, 10 characters give 10 * 0.21 + 0.4 = 2.5, written "2.50cm".
QString Width(std::size_t characters) {
    char width[32];
    std::snprintf(width, sizeof width, "%.2fcm",
                  static_cast<double>(characters) * CharacterWidthCm + ColumnMarginCm);
    return QString::fromLatin1(width);
}

// What the sheet needs to know before its rows are written.
struct SheetPlan {
    std::array<std::size_t, RecordFieldCount> widths{};
    // An ordered set, so WriteStyles writes each number style once and in ascending order.
    std::set<int> decimals;
    // Per column, how many of its number cells show each count of decimals.
    std::array<std::vector<std::size_t>, RecordFieldCount> decimalsCounts;
    // Per column, the decimals of most of its number cells, which its
    // default cell style shows; nothing for a column without numbers.
    std::array<std::optional<int>, RecordFieldCount> columnDecimals;
};

// The plan must come from the same records that the rows are written from, since each ce<d> style
// that a row names is written only for a d in decimals.
SheetPlan PlanSheet(std::span<const std::string_view> records) {
    SheetPlan plan;
    for (std::size_t column = 0; column < weapondata::RecordFields.size(); ++column)
        plan.widths[column] = weapondata::RecordFields[column].name.size() + 1; // bold
    for (const std::string_view line : records) {
        std::size_t column = 0;
        // Fields past RecordFieldCount are skipped, as RowWriter::Row skips them.
        weapondata::ForEachToken(line, [&](std::string_view field) {
            if (column >= plan.widths.size())
                return;
            // A field's byte count is its character count, as each Latin-1 byte is one character.
            plan.widths[column] = std::max(plan.widths[column], field.size());
            const CellPlan cell = PlanCell(column, field);
            if (cell.kind == CellPlan::Number) {
                plan.decimals.insert(cell.decimals);
                std::vector<std::size_t>& counts = plan.decimalsCounts[column];
                const auto decimals = static_cast<std::size_t>(cell.decimals);
                if (decimals >= counts.size())
                    counts.resize(decimals + 1);
                ++counts[decimals];
            }
            ++column;
        });
    }
    for (std::size_t column = 0; column < RecordFieldCount; ++column) {
        const std::vector<std::size_t>& counts = plan.decimalsCounts[column];
        // max_element keeps the first of equal counts, so ties go to fewer decimals: counts {0: 4,
        // 2: 4} give 0, and {0: 3, 1: 5} give 1. A column with no number cells has empty counts
        // and gets nothing.
        const auto most = std::max_element(counts.begin(), counts.end());
        if (most != counts.end() && *most > 0)
            plan.columnDecimals[column] = static_cast<int>(most - counts.begin());
    }
    return plan;
}

// XML written by hand into a string: a sheet of 100,000 weapons has some
// two million cells, and a general writer spends most of the export's time
// on them.
class XmlOut {
public:
    explicit XmlOut(std::string& out)
        : out_(out) {}

    XmlOut& operator<<(std::string_view markup) {
        out_ += markup;
        return *this;
    }

    // 24 bytes hold the 20 digits of the largest 64-bit value, so to_chars cannot run out of room
    // here.
    XmlOut& operator<<(std::size_t number) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
        out_.append(digits, end);
        return *this;
    }

    // Latin-1 text as UTF-8, escaped for an element's text or an attribute
    // value in quotes; the control characters a spreadsheet file cannot
    // hold are left out.
    void Text(std::string_view latin1) {
        // plain is the start of the run of bytes not yet copied; runs that need no change are
        // appended whole, and only the bytes that do need it break a run.
        std::size_t plain = 0;
        for (std::size_t at = 0; at < latin1.size(); ++at) {
            const char byte = latin1[at];
            const auto code = static_cast<unsigned char>(byte);
            // 0x7F is below 0x80 and is copied as it is. The apostrophe is not escaped, as
            // attribute values here are in double quotes.
            if (code >= 0x20 && code < 0x80 && byte != '&' && byte != '<' && byte != '>' &&
                byte != '"')
                continue;
            out_.append(latin1.data() + plain, at - plain);
            plain = at + 1;
            switch (byte) {
            case '&':
                out_ += "&amp;";
                break;
            case '<':
                out_ += "&lt;";
                break;
            case '>':
                out_ += "&gt;";
                break;
            case '"':
                out_ += "&quot;";
                break;
            default:
                // Two-byte UTF-8 for U+0080 to U+00FF: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 |
                // 0x29 = 0xA9.
                if (code >= 0x80) {
                    out_ += static_cast<char>(0xC0 | (code >> 6));
                    out_ += static_cast<char>(0x80 | (code & 0x3F));
                }
                // Below 0x20: dropped, as spreadsheets drop it.
                break;
            }
        }
        // The run after the last changed byte, or the whole text when no byte needed a change.
        out_.append(latin1.data() + plain, latin1.size() - plain);
    }

private:
    std::string& out_;
};

// Prefix and URI pairs declared on the roots of content.xml, styles.xml and settings.xml; the
// manifest declares only its own namespace.
constexpr std::string_view Namespaces[][2] = {
    {"office", odf::Office}, {"style", odf::Style}, {"text", odf::Text},     {"table", odf::Table},
    {"number", odf::Number}, {"fo", odf::Fo},       {"config", odf::Config},
};

// Column style co<n> matches the table-column that Content writes for column n - 1. For 2
// decimals, number style N2 shows exactly two ("82.50"), and cell style ce2 applies it with the
// Default style from styles.xml as its parent.
void WriteStyles(XmlOut& xml, const SheetPlan& plan) {
    xml << "<office:automatic-styles>";
    for (std::size_t column = 0; column < plan.widths.size(); ++column) {
        xml << "<style:style style:name=\"co" << column + 1
            << "\" style:family=\"table-column\"><style:table-column-properties "
               "style:column-width=\""
            << Width(plan.widths[column]).toStdString() << "\"/></style:style>";
    }
    // A format per count of decimals: "0", "0.0", "0.00" and so on.
    for (const int decimals : plan.decimals) {
        const auto places = static_cast<std::size_t>(decimals);
        xml << "<number:number-style style:name=\"N" << places
            << "\"><number:number number:decimal-places=\"" << places
            << "\" number:min-decimal-places=\"" << places
            << "\" number:min-integer-digits=\"1\"/></number:number-style>"
            << "<style:style style:name=\"ce" << places
            << "\" style:family=\"table-cell\" style:parent-style-name=\"Default\" "
               "style:data-style-name=\"N"
            << places << "\"/>";
    }
    xml << "<style:style style:name=\"ceH\" style:family=\"table-cell\" "
           "style:parent-style-name=\"Default\"><style:text-properties "
           "fo:font-weight=\"bold\"/></style:style></office:automatic-styles>";
}

// A cell as written: one of a run of equal neighbours is written once,
// repeated.
struct WrittenCell {
    CellPlan plan;
    std::string_view field;
};

// Decimals are not compared. Equal text in two number cells gives equal decimals, because
// NumberCellDecimals depends on the text alone; a style that differs by column is left to
// SameStyle.
bool operator==(const WrittenCell& a, const WrittenCell& b) {
    return a.plan.kind == b.plan.kind && a.field == b.field;
}

// The cells of rows. A number cell is its value and, when its decimals are
// not its column's, its style; spreadsheets show a number cell's value in
// its format, so it carries no text of its own.
class RowWriter {
public:
    // Holds references, so xml and plan must outlive the writer.
    RowWriter(XmlOut& xml, const SheetPlan& plan)
        : xml_(xml)
        , plan_(plan) {}

    void Header() {
        xml_ << "<table:table-row>";
        for (const weapondata::RecordField& field : weapondata::RecordFields) {
            xml_ << "<table:table-cell table:style-name=\"ceH\" "
                    "office:value-type=\"string\"><text:p>";
            xml_.Text(field.name);
            xml_ << "</text:p></table:table-cell>";
        }
        xml_ << "</table:table-row>";
    }

    // cells_ is reused from row to row, and only its first count entries belong to this line. A
    // line with fewer fields gets fewer cells and no trailing empties. For example, three adjacent
    // empty fields become one cell repeated 3 times.
    void Row(std::string_view line) {
        std::size_t count = 0;
        weapondata::ForEachToken(line, [&](std::string_view field) {
            if (count < RecordFieldCount) {
                cells_[count] = {PlanCell(count, field), field};
                ++count;
            }
        });
        xml_ << "<table:table-row>";
        for (std::size_t column = 0; column < count;) {
            std::size_t repeat = 1;
            while (column + repeat < count && cells_[column + repeat] == cells_[column] &&
                   SameStyle(column, column + repeat))
                ++repeat;
            Cell(column, repeat);
            column += repeat;
        }
        xml_ << "</table:table-row>";
    }

private:
    // The style a number cell needs written: nothing when it is its
    // column's.
    std::optional<int> OwnStyle(std::size_t column) const {
        const CellPlan& plan = cells_[column].plan;
        if (plan.kind != CellPlan::Number || plan_.columnDecimals[column] == plan.decimals)
            return std::nullopt;
        return plan.decimals;
    }

    bool SameStyle(std::size_t a, std::size_t b) const { return OwnStyle(a) == OwnStyle(b); }

    // Empty and number cells close at once: an empty cell has no value type, and a number cell
    // shows its office:value through its format. Only a text cell has a text:p.
    void Cell(std::size_t column, std::size_t repeat) {
        const WrittenCell& cell = cells_[column];
        xml_ << "<table:table-cell";
        if (const std::optional<int> style = OwnStyle(column))
            xml_ << " table:style-name=\"ce" << static_cast<std::size_t>(*style) << "\"";
        switch (cell.plan.kind) {
        case CellPlan::Empty:
            break;
        case CellPlan::Number:
            // The field is digits, a sign and a point: nothing to escape.
            xml_ << " office:value-type=\"float\" office:value=\"" << cell.field << "\"";
            break;
        case CellPlan::Text:
            xml_ << " office:value-type=\"string\"";
            break;
        }
        if (repeat > 1)
            xml_ << " table:number-columns-repeated=\"" << repeat << "\"";
        if (cell.plan.kind != CellPlan::Text) {
            xml_ << "/>";
            return;
        }
        xml_ << "><text:p>";
        xml_.Text(cell.field);
        xml_ << "</text:p></table:table-cell>";
    }

    XmlOut& xml_;
    const SheetPlan& plan_;
    std::array<WrittenCell, RecordFieldCount> cells_{};
};

// Styles go in automatic-styles ahead of the body, because cells and columns refer to them by
// name. The columns come before the header row, and each one names ce<d> for its most common
// decimals or Default.
std::string Content(std::span<const std::string_view> records) {
    const SheetPlan plan = PlanSheet(records);
    std::string bytes;
    XmlOut xml(bytes);
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content";
    for (const auto& [prefix, uri] : Namespaces)
        xml << " xmlns:" << prefix << "=\"" << uri << "\"";
    xml << " office:version=\"" << OpenDocumentVersion << "\">";
    WriteStyles(xml, plan);
    xml << "<office:body><office:spreadsheet><table:table table:name=\"";
    xml.Text(SheetName);
    xml << "\">";
    for (std::size_t column = 0; column < plan.widths.size(); ++column) {
        xml << "<table:table-column table:style-name=\"co" << column + 1
            << "\" table:default-cell-style-name=\"";
        if (const std::optional<int> decimals = plan.columnDecimals[column])
            xml << "ce" << static_cast<std::size_t>(*decimals);
        else
            xml << "Default";
        xml << "\"/>";
    }
    RowWriter rows(xml, plan);
    rows.Header();
    for (const std::string_view line : records)
        rows.Row(line);
    xml << "</table:table></office:spreadsheet></office:body></office:document-content>\n";
    return bytes;
}

// Leaves the root open; each caller's writeEndDocument closes it along with every element still
// open.
void StartDocument(QXmlStreamWriter& xml, const char* root) {
    xml.writeStartDocument();
    xml.writeStartElement(QString::fromLatin1(root));
    for (const auto& [prefix, uri] : Namespaces)
        xml.writeAttribute(QStringLiteral("xmlns:") + Q(prefix), Q(uri));
    xml.writeAttribute(QStringLiteral("office:version"), Q(OpenDocumentVersion));
}

// Defines the Default cell style that content.xml names as the parent of ceH and of every ce<d>.
QByteArray Styles() {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartDocument(xml, "office:document-styles");
    xml.writeStartElement(QStringLiteral("office:styles"));
    xml.writeEmptyElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Default"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
    xml.writeEndDocument();
    return bytes;
}

// The view: the header row and the identifier column frozen.
QByteArray Settings() {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartDocument(xml, "office:document-settings");
    xml.writeStartElement(QStringLiteral("office:settings"));
    xml.writeStartElement(QStringLiteral("config:config-item-set"));
    xml.writeAttribute(QStringLiteral("config:name"), QStringLiteral("ooo:view-settings"));
    xml.writeStartElement(QStringLiteral("config:config-item-map-indexed"));
    xml.writeAttribute(QStringLiteral("config:name"), QStringLiteral("Views"));
    xml.writeStartElement(QStringLiteral("config:config-item-map-entry"));
    const auto item = [&xml](const char* name, const char* type, const QString& value) {
        xml.writeStartElement(QStringLiteral("config:config-item"));
        xml.writeAttribute(QStringLiteral("config:name"), QString::fromLatin1(name));
        xml.writeAttribute(QStringLiteral("config:type"), QString::fromLatin1(type));
        xml.writeCharacters(value);
        xml.writeEndElement();
    };
    item("ViewId", "string", QStringLiteral("view1"));
    xml.writeStartElement(QStringLiteral("config:config-item-map-named"));
    xml.writeAttribute(QStringLiteral("config:name"), QStringLiteral("Tables"));
    xml.writeStartElement(QStringLiteral("config:config-item-map-entry"));
    xml.writeAttribute(QStringLiteral("config:name"), Q(SheetName));
    // Split mode 2 freezes; the split lies after column 1 and row 1, and
    // the cursor starts in the pane below and right of it.
    item("CursorPositionX", "int", QStringLiteral("1"));
    item("CursorPositionY", "int", QStringLiteral("1"));
    item("HorizontalSplitMode", "short", QStringLiteral("2"));
    item("VerticalSplitMode", "short", QStringLiteral("2"));
    item("HorizontalSplitPosition", "int", QStringLiteral("1"));
    item("VerticalSplitPosition", "int", QStringLiteral("1"));
    item("ActiveSplitRange", "short", QStringLiteral("3"));
    item("PositionLeft", "int", QStringLiteral("0"));
    item("PositionRight", "int", QStringLiteral("1"));
    item("PositionTop", "int", QStringLiteral("0"));
    item("PositionBottom", "int", QStringLiteral("1"));
    // Closes the sheet's entry and the Tables map, so ActiveTable belongs to the view's entry.
    xml.writeEndElement();
    xml.writeEndElement();
    item("ActiveTable", "string", Q(SheetName));
    xml.writeEndDocument();
    return bytes;
}

// Lists the three XML files, plus the root entry "/", which alone carries the document's version
// and media type.
QByteArray Manifest() {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("manifest:manifest"));
    xml.writeAttribute(QStringLiteral("xmlns:manifest"), Q(odf::Manifest));
    xml.writeAttribute(QStringLiteral("manifest:version"), Q(OpenDocumentVersion));
    const auto entry = [&xml](const char* path, std::string_view type) {
        xml.writeEmptyElement(QStringLiteral("manifest:file-entry"));
        xml.writeAttribute(QStringLiteral("manifest:full-path"), QString::fromLatin1(path));
        if (std::string_view(path) == "/")
            xml.writeAttribute(QStringLiteral("manifest:version"), Q(OpenDocumentVersion));
        xml.writeAttribute(QStringLiteral("manifest:media-type"), Q(type));
    };
    entry("/", OpenDocumentMimeType);
    entry("content.xml", "text/xml");
    entry("styles.xml", "text/xml");
    entry("settings.xml", "text/xml");
    xml.writeEndDocument();
    return bytes;
}

// A view into bytes, valid only while that QByteArray lives and is unchanged.
std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Empty when no byte matches SpreadsheetsDrop; otherwise the message names the first such byte in
// two hex digits.
std::string ControlCharacterLoss(std::string_view field) {
    const auto dropped = std::find_if(field.begin(), field.end(), SpreadsheetsDrop);
    if (dropped == field.end())
        return {};
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(*dropped));
    return "holds the control character " + std::string(code) +
           ", which a spreadsheet file cannot hold; the field would not come back whole";
}

} // namespace

// The entries hold views into content, styles, settings and manifest, which live until
// WriteZipArchive returns.
std::string ExportOpenDocument(std::span<const std::string_view> records) {
    const std::string content = Content(records);
    const QByteArray styles = Styles();
    const QByteArray settings = Settings();
    const QByteArray manifest = Manifest();
    // The media type first and stored, so that a reader finds it at a fixed
    // place without unpacking anything.
    const ZipEntryToWrite entries[] = {
        {"mimetype", OpenDocumentMimeType, false},
        {"content.xml", content, true},
        {"styles.xml", View(styles), true},
        {"settings.xml", View(settings), true},
        {"META-INF/manifest.xml", View(manifest), true},
    };
    return WriteZipArchive(entries);
}

std::vector<weaponcheck::Finding> FindOpenDocumentLosses(std::string_view text) {
    std::vector<weaponcheck::Finding> findings;
    int number = 0;
    int row = 1; // the header's
    weapondata::ForEachLine(text, [&](std::string_view line) {
        ++number;
        if (!weapondata::IsRecordLine(line))
            return;
        ++row;
        std::size_t column = 0;
        weapondata::ForEachToken(line, [&](std::string_view value) {
            if (column >= weapondata::RecordFields.size())
                return;
            const weapondata::RecordField& field = weapondata::RecordFields[column];
            std::string loss = ControlCharacterLoss(value);
            // A control character is checked first, so a field gets at most one finding. An empty
            // field is an empty cell and loses nothing.
            if (loss.empty() && IsNumberKind(field.kind) && !value.empty() &&
                !NumberCellDecimals(value))
                loss = weaponcheck::Quoted(value) +
                       " stays a text cell, as a number cell would not give it back as it is; "
                       "it sorts as text";
            // The column is 1-based both in the message and in the finding's last value, so it
            // matches the sheet's column.
            if (!loss.empty())
                findings.push_back({number, weaponcheck::Severity::Warning,
                                    std::string(field.name) + " in cell " + std::to_string(row) +
                                        ":" + std::to_string(column + 1) + " " + loss,
                                    static_cast<int>(column) + 1});
            ++column;
        });
    });
    return findings;
}

} // namespace weapontable
