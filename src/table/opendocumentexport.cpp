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
#include <cstdio>
#include <optional>
#include <set>

namespace weapontable {

namespace {

using weapondata::RecordFieldCount;

QString Q(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// What a field becomes: empty, a number cell showing decimals, or text.
struct CellPlan {
    enum Kind { Empty, Number, Text } kind;
    int decimals = 0;
};

CellPlan PlanCell(std::size_t column, std::string_view field) {
    if (field.empty())
        return {CellPlan::Empty};
    if (IsNumberKind(weapondata::RecordFields[column].kind)) {
        if (const std::optional<int> decimals = NumberCellDecimals(field))
            return {CellPlan::Number, *decimals};
    }
    return {CellPlan::Text};
}

// The field as the cell's text: a control character has no place in XML.
QString CellText(std::string_view field) {
    QString text = Q(field);
    text.removeIf([](QChar c) { return SpreadsheetsDrop(static_cast<char>(c.unicode())); });
    return text;
}

// About the width of a character of the sheet's default font, and a
// column's margins.
constexpr double CharacterWidthCm = 0.21;
constexpr double ColumnMarginCm = 0.4;

QString Width(std::size_t characters) {
    char width[32];
    std::snprintf(width, sizeof width, "%.2fcm",
                  static_cast<double>(characters) * CharacterWidthCm + ColumnMarginCm);
    return QString::fromLatin1(width);
}

QString DecimalsStyle(int decimals) {
    return QStringLiteral("N") + QString::number(decimals);
}

QString NumberCellStyle(int decimals) {
    return QStringLiteral("ce") + QString::number(decimals);
}

const QString HeaderCellStyle = QStringLiteral("ceH");

// What the sheet needs to know before its rows are written.
struct SheetPlan {
    std::array<std::size_t, RecordFieldCount> widths{};
    std::set<int> decimals;
};

SheetPlan PlanSheet(std::span<const std::string_view> records) {
    SheetPlan plan;
    for (std::size_t column = 0; column < weapondata::RecordFields.size(); ++column)
        plan.widths[column] = weapondata::RecordFields[column].name.size() + 1; // bold
    for (const std::string_view line : records) {
        std::size_t column = 0;
        weapondata::ForEachToken(line, [&](std::string_view field) {
            if (column >= plan.widths.size())
                return;
            plan.widths[column] = std::max(plan.widths[column], field.size());
            const CellPlan cell = PlanCell(column, field);
            if (cell.kind == CellPlan::Number)
                plan.decimals.insert(cell.decimals);
            ++column;
        });
    }
    return plan;
}

void StartDocument(QXmlStreamWriter& xml, const char* root) {
    xml.writeStartDocument();
    xml.writeStartElement(QString::fromLatin1(root));
    const std::pair<const char*, std::string_view> namespaces[] = {
        {"office", odf::Office}, {"style", odf::Style},   {"text", odf::Text},
        {"table", odf::Table},   {"number", odf::Number}, {"fo", odf::Fo},
        {"config", odf::Config},
    };
    for (const auto& [prefix, uri] : namespaces)
        xml.writeAttribute(QStringLiteral("xmlns:") + QString::fromLatin1(prefix), Q(uri));
    xml.writeAttribute(QStringLiteral("office:version"), Q(OpenDocumentVersion));
}

void WriteStyles(QXmlStreamWriter& xml, const SheetPlan& plan) {
    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    for (std::size_t column = 0; column < plan.widths.size(); ++column) {
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("co%1").arg(column + 1));
        xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-column"));
        xml.writeEmptyElement(QStringLiteral("style:table-column-properties"));
        xml.writeAttribute(QStringLiteral("style:column-width"), Width(plan.widths[column]));
        xml.writeEndElement();
    }
    // A format per count of decimals: "0", "0.0", "0.00" and so on.
    for (const int decimals : plan.decimals) {
        xml.writeStartElement(QStringLiteral("number:number-style"));
        xml.writeAttribute(QStringLiteral("style:name"), DecimalsStyle(decimals));
        xml.writeEmptyElement(QStringLiteral("number:number"));
        xml.writeAttribute(QStringLiteral("number:decimal-places"), QString::number(decimals));
        xml.writeAttribute(QStringLiteral("number:min-decimal-places"), QString::number(decimals));
        xml.writeAttribute(QStringLiteral("number:min-integer-digits"), QStringLiteral("1"));
        xml.writeEndElement();
        xml.writeEmptyElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), NumberCellStyle(decimals));
        xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
        xml.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("style:data-style-name"), DecimalsStyle(decimals));
    }
    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), HeaderCellStyle);
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
    xml.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Default"));
    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    xml.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
    xml.writeEndElement();
    xml.writeEndElement();
}

// Writes the cells of rows, reusing its strings from cell to cell.
class RowWriter {
public:
    explicit RowWriter(QXmlStreamWriter& xml)
        : xml_(xml) {}

    void TextCell(std::string_view field, const QString* style = nullptr) {
        xml_.writeStartElement(CellElement_);
        if (style != nullptr)
            xml_.writeAttribute(StyleName_, *style);
        xml_.writeAttribute(ValueType_, String_);
        xml_.writeTextElement(Paragraph_, CellText(field));
        xml_.writeEndElement();
    }

    void Field(std::size_t column, std::string_view field) {
        const CellPlan plan = PlanCell(column, field);
        switch (plan.kind) {
        case CellPlan::Empty:
            xml_.writeEmptyElement(CellElement_);
            return;
        case CellPlan::Text:
            return TextCell(field);
        case CellPlan::Number:
            break;
        }
        if (static_cast<std::size_t>(plan.decimals) >= styles_.size())
            styles_.resize(static_cast<std::size_t>(plan.decimals) + 1);
        QString& style = styles_[static_cast<std::size_t>(plan.decimals)];
        if (style.isEmpty())
            style = NumberCellStyle(plan.decimals);
        value_ = Q(field);
        xml_.writeStartElement(CellElement_);
        xml_.writeAttribute(StyleName_, style);
        xml_.writeAttribute(ValueType_, Float_);
        xml_.writeAttribute(Value_, value_);
        xml_.writeTextElement(Paragraph_, value_);
        xml_.writeEndElement();
    }

private:
    QXmlStreamWriter& xml_;
    std::vector<QString> styles_;
    QString value_;
    const QString CellElement_ = QStringLiteral("table:table-cell");
    const QString StyleName_ = QStringLiteral("table:style-name");
    const QString ValueType_ = QStringLiteral("office:value-type");
    const QString Value_ = QStringLiteral("office:value");
    const QString String_ = QStringLiteral("string");
    const QString Float_ = QStringLiteral("float");
    const QString Paragraph_ = QStringLiteral("text:p");
};

QByteArray Content(std::span<const std::string_view> records) {
    const SheetPlan plan = PlanSheet(records);
    std::size_t tableSize = 0;
    for (const std::string_view line : records)
        tableSize += line.size();
    QByteArray bytes;
    // A cell's markup is some 80 bytes around its field.
    bytes.reserve(
        static_cast<qsizetype>(tableSize + records.size() * RecordFieldCount * 80 + 8192));
    QXmlStreamWriter xml(&bytes);
    StartDocument(xml, "office:document-content");
    WriteStyles(xml, plan);
    xml.writeStartElement(QStringLiteral("office:body"));
    xml.writeStartElement(QStringLiteral("office:spreadsheet"));
    xml.writeStartElement(QStringLiteral("table:table"));
    xml.writeAttribute(QStringLiteral("table:name"), Q(SheetName));
    for (std::size_t column = 0; column < plan.widths.size(); ++column) {
        xml.writeEmptyElement(QStringLiteral("table:table-column"));
        xml.writeAttribute(QStringLiteral("table:style-name"),
                           QStringLiteral("co%1").arg(column + 1));
        xml.writeAttribute(QStringLiteral("table:default-cell-style-name"),
                           QStringLiteral("Default"));
    }
    RowWriter row(xml);
    const QString rowElement = QStringLiteral("table:table-row");
    xml.writeStartElement(rowElement);
    for (const weapondata::RecordField& field : weapondata::RecordFields)
        row.TextCell(field.name, &HeaderCellStyle);
    xml.writeEndElement();
    for (const std::string_view line : records) {
        xml.writeStartElement(rowElement);
        std::size_t column = 0;
        weapondata::ForEachToken(line, [&](std::string_view field) {
            if (column < weapondata::RecordFields.size())
                row.Field(column++, field);
        });
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}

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
    xml.writeEndElement();
    xml.writeEndElement();
    item("ActiveTable", "string", Q(SheetName));
    xml.writeEndDocument();
    return bytes;
}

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

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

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

std::string ExportOpenDocument(std::span<const std::string_view> records) {
    const QByteArray content = Content(records);
    const QByteArray styles = Styles();
    const QByteArray settings = Settings();
    const QByteArray manifest = Manifest();
    // The media type first and stored, so that a reader finds it at a fixed
    // place without unpacking anything.
    const ZipEntryToWrite entries[] = {
        {"mimetype", OpenDocumentMimeType, false},
        {"content.xml", View(content), true},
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
            const std::string cell = std::to_string(row) + ":" + std::to_string(column + 1);
            std::string loss = ControlCharacterLoss(value);
            if (loss.empty() && IsNumberKind(field.kind) && !value.empty() &&
                !NumberCellDecimals(value))
                loss = weaponcheck::Quoted(value) +
                       " stays a text cell, as a number cell would not give it back as it is; "
                       "it sorts as text";
            if (!loss.empty())
                findings.push_back({number, weaponcheck::Severity::Warning,
                                    std::string(field.name) + " in cell " + cell + " " + loss,
                                    static_cast<int>(column) + 1});
            ++column;
        });
    });
    return findings;
}

} // namespace weapontable
