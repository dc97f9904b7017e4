#include "opendocumentimport.h"

#include "cellform.h"
#include "numbercell.h"
#include "opendocument.h"
#include "rowimporter.h"
#include "weaponrecord.h"
#include "ziparchive.h"

#include <QHash>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace weapontable {

namespace {

using weapondata::RecordFieldCount;

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8(QStringView text) {
    return text.toUtf8().toStdString();
}

// Namespace URIs as QXmlStreamReader reports them.
struct Namespaces {
    QString office = Q(odf::Office);
    QString style = Q(odf::Style);
    QString text = Q(odf::Text);
    QString table = Q(odf::Table);
    QString number = Q(odf::Number);
    QString calcext = Q(odf::Calcext);
};

const Namespaces& Ns() {
    static const Namespaces namespaces;
    return namespaces;
}

// A count attribute such as table:number-columns-repeated: 1 when absent,
// nothing when not a positive whole number. Huge counts are kept as they
// are, to be refused by the caller.
std::optional<long long> Count(const QXmlStreamAttributes& attributes, const QString& ns,
                               QLatin1StringView name) {
    const QStringView text = attributes.value(ns, name);
    if (text.isNull())
        return 1;
    bool ok = false;
    const qulonglong count = text.toULongLong(&ok);
    if (!ok || count == 0)
        return std::nullopt;
    return static_cast<long long>(std::min<qulonglong>(count, 1ull << 62));
}

// The number formats of a file and the cell styles that name them.
class NumberFormats {
public:
    // Takes a style element that the reader stands on, from styles.xml or
    // content.xml; false when it is none.
    bool Read(QXmlStreamReader& xml) {
        const QStringView ns = xml.namespaceUri();
        const QStringView name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (ns == Ns().style && name == u"style") {
            if (attributes.value(Ns().style, QLatin1StringView("family")) == u"table-cell")
                cellStyles_.insert(
                    attributes.value(Ns().style, QLatin1StringView("name")).toString(),
                    {attributes.value(Ns().style, QLatin1StringView("data-style-name")).toString(),
                     attributes.value(Ns().style, QLatin1StringView("parent-style-name"))
                         .toString()});
            return true;
        }
        if (ns == Ns().number && name.endsWith(u"-style")) {
            dataStyle_ = attributes.value(Ns().style, QLatin1StringView("name")).toString();
            dataStyles_.insert(dataStyle_, std::nullopt);
            return true;
        }
        if (ns == Ns().number && name == u"number" && !dataStyle_.isEmpty()) {
            const QStringView decimals =
                attributes.value(Ns().number, QLatin1StringView("decimal-places"));
            if (decimals.isNull())
                return true;
            // The fewest decimals shown, in the number namespace since ODF
            // 1.3, in LibreOffice's own before.
            QStringView fewest;
            for (const QXmlStreamAttribute& attribute : attributes) {
                if (attribute.name() == u"min-decimal-places")
                    fewest = attribute.value();
            }
            bool ok = false;
            DecimalPlaces places;
            places.decimals = std::clamp(decimals.toInt(&ok), 0, 1000);
            if (!ok)
                return true;
            places.minDecimals =
                fewest.isNull() ? places.decimals : std::clamp(fewest.toInt(), 0, places.decimals);
            dataStyles_[dataStyle_] = places;
            dataStyle_.clear(); // the first number of a format counts
            return true;
        }
        return false;
    }

    // The decimals shown by a cell of the style, following its parents;
    // nothing for the General format.
    std::optional<DecimalPlaces> PlacesOf(const QString& cellStyle) const {
        QString name = cellStyle;
        for (int step = 0; step < 32 && !name.isEmpty(); ++step) {
            const auto style = cellStyles_.constFind(name);
            if (style == cellStyles_.constEnd())
                return std::nullopt;
            if (!style->dataStyle.isEmpty())
                return dataStyles_.value(style->dataStyle, std::nullopt);
            name = style->parent;
        }
        return std::nullopt;
    }

private:
    struct CellStyle {
        QString dataStyle;
        QString parent;
    };
    QHash<QString, CellStyle> cellStyles_;
    QHash<QString, std::optional<DecimalPlaces>> dataStyles_;
    QString dataStyle_; // the format being read
};

// A problem that ends the reading, and where.
struct Stop {
    int row;
    int column;
    std::string message;
};

std::string TypeWords(QStringView type) {
    if (type == u"date")
        return "a date";
    if (type == u"time")
        return "a time";
    if (type == u"boolean")
        return "a truth value";
    if (type == u"percentage")
        return "a percentage";
    if (type == u"currency")
        return "an amount of money";
    return "a value of type '" + Utf8(type) + "'";
}

// Reads content.xml's sheet, hands its rows to the importer.
class SheetReader {
public:
    SheetReader(QXmlStreamReader& xml, NumberFormats& formats, RowImporter& importer)
        : xml_(xml)
        , formats_(formats)
        , importer_(importer) {}

    // Nothing when the document was read to its end.
    std::optional<Stop> Read() {
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                return Stop{0, 0, DocumentTypeMessage("content.xml")};
            case QXmlStreamReader::StartElement:
                if (auto stop = Start())
                    return stop;
                break;
            case QXmlStreamReader::EndElement:
                if (auto stop = End())
                    return stop;
                break;
            default:
                break;
            }
        }
        if (xml_.hasError())
            return std::nullopt; // the caller tells
        if (sheets_ == 0)
            return Stop{0, 0, "the file holds no sheet; export a weapon table to see the form"};
        FlushEmptyRows(false);
        return std::nullopt;
    }

    static std::string DocumentTypeMessage(std::string_view entry) {
        return std::string(entry) +
               " declares a document type (DTD), which may define entities or load other "
               "files; no OpenDocument file has one, and the file is refused";
    }

private:
    std::optional<Stop> Start() {
        const QStringView ns = xml_.namespaceUri();
        const QStringView name = xml_.name();
        if (!inBody_) {
            if (ns == Ns().office && name == u"body")
                inBody_ = true;
            else
                formats_.Read(xml_);
            return std::nullopt;
        }
        if (ns != Ns().table)
            return std::nullopt;
        if (name == u"table") {
            if (++sheets_ > 1)
                return Stop{
                    0, 0,
                    "the file holds a second sheet, '" +
                        Utf8(xml_.attributes().value(Ns().table, QLatin1StringView("name"))) +
                        "'; a weapon table is one sheet: delete or move the others"};
            inSheet_ = true;
            return std::nullopt;
        }
        if (!inSheet_)
            return std::nullopt;
        if (name == u"table-column")
            return Column();
        if (name == u"table-row")
            return RowStart();
        if (name == u"table-cell" || name == u"covered-table-cell")
            return Cell();
        return std::nullopt;
    }

    std::optional<Stop> End() {
        if (xml_.namespaceUri() != Ns().table)
            return std::nullopt;
        if (xml_.name() == u"table-row")
            return RowEnd();
        if (xml_.name() == u"table")
            inSheet_ = false;
        return std::nullopt;
    }

    std::optional<Stop> Column() {
        const QXmlStreamAttributes attributes = xml_.attributes();
        const std::optional<long long> repeat =
            Count(attributes, Ns().table, QLatin1StringView("number-columns-repeated"));
        if (!repeat)
            return Stop{0, 0, "a column's table:number-columns-repeated is not a count"};
        const QString style =
            attributes.value(Ns().table, QLatin1StringView("default-cell-style-name")).toString();
        // Only the columns of fields matter.
        for (long long i = 0; i < *repeat && columnStyles_.size() < RecordFieldCount; ++i)
            columnStyles_.push_back(style);
        return std::nullopt;
    }

    std::optional<Stop> RowStart() {
        const QXmlStreamAttributes attributes = xml_.attributes();
        const std::optional<long long> repeat =
            Count(attributes, Ns().table, QLatin1StringView("number-rows-repeated"));
        if (!repeat)
            return Stop{Row(), 1, "table:number-rows-repeated is not a count"};
        rowRepeat_ = *repeat;
        rowStyle_ =
            attributes.value(Ns().table, QLatin1StringView("default-cell-style-name")).toString();
        column_ = 0;
        lastFilled_ = 0;
        rowHasError_ = false;
        for (auto& cell : cells_)
            cell.reset();
        return std::nullopt;
    }

    int Row() const { return static_cast<int>(std::min(nextRow_, MostSheetRows + 1)); }

    static int Column(long long column) {
        return static_cast<int>(std::min<long long>(column, RecordFieldCount + 1));
    }

    void CellError(long long column, std::string message) {
        rowHasError_ = true;
        importer_.Error(Row(), Column(column), std::move(message));
    }

    std::optional<Stop> Cell() {
        const QXmlStreamAttributes attributes = xml_.attributes();
        const long long column = column_ + 1;
        const std::optional<long long> repeat =
            Count(attributes, Ns().table, QLatin1StringView("number-columns-repeated"));
        if (!repeat)
            return Stop{Row(), Column(column), "table:number-columns-repeated is not a count"};
        column_ += *repeat;
        for (const char* span : {"number-columns-spanned", "number-rows-spanned"}) {
            const std::optional<long long> count =
                Count(attributes, Ns().table, QLatin1StringView(span));
            if (!count || *count > 1) {
                ReadCellText(); // past the cell
                CellError(column,
                          "the cell is merged with its neighbours (table:" + std::string(span) +
                              "); unmerge the cells: every field has a cell of its own");
                return std::nullopt;
            }
        }
        const QString type =
            attributes.value(Ns().office, QLatin1StringView("value-type")).toString();
        const bool error =
            attributes.value(Ns().calcext, QLatin1StringView("value-type")) == u"error";
        const bool formula = attributes.hasAttribute(Ns().table, QLatin1StringView("formula"));
        const QString value = attributes.value(Ns().office, QLatin1StringView("value")).toString();
        const QStringView stringValue =
            attributes.value(Ns().office, QLatin1StringView("string-value"));
        const QString stringText = stringValue.toString();
        const bool hasStringValue = !stringValue.isNull();
        QString style = attributes.value(Ns().table, QLatin1StringView("style-name")).toString();
        if (!ReadCellText()) {
            CellError(column, "the cell holds more than " + std::to_string(MostCellCharacters) +
                                  " characters");
            return std::nullopt;
        }
        std::string text;
        if (error || (formula && IsSpreadsheetErrorValue(Utf8(text_)))) {
            CellError(column, "the cell holds " + weaponcheck::Quoted(Utf8(text_)) +
                                  ", which a spreadsheet shows for a value it could not compute; "
                                  "put the field's value back in the cell");
            return std::nullopt;
        }
        if (type.isEmpty() || type == u"string") {
            text = Utf8(hasStringValue ? QStringView(stringText) : QStringView(text_));
        } else if (type == u"float") {
            if (style.isEmpty())
                style = !rowStyle_.isEmpty() ? rowStyle_
                        : column <= static_cast<long long>(columnStyles_.size())
                            ? columnStyles_[static_cast<std::size_t>(column - 1)]
                            : QString();
            const std::optional<std::string> number =
                NumberCellText(Utf8(value), formats_.PlacesOf(style));
            if (!number) {
                CellError(column, "the number cell's value " + weaponcheck::Quoted(Utf8(value)) +
                                      " cannot be written as a field");
                return std::nullopt;
            }
            text = *number;
        } else {
            CellError(column, "the cell holds " + TypeWords(type) +
                                  "; a field is a number or text: format the cell as a number "
                                  "or as text");
            return std::nullopt;
        }
        if (text.empty())
            return std::nullopt;
        lastFilled_ = column_;
        for (long long at = column; at <= column_ && at <= RecordFieldCount; ++at)
            cells_[static_cast<std::size_t>(at - 1)] = text;
        return std::nullopt;
    }

    // The text of the cell the reader stands on, into text_, reading past
    // its end: paragraphs joined by line breaks, text:s as its blanks, notes
    // and drawings left out. False when longer than MostCellCharacters.
    bool ReadCellText() {
        text_.clear();
        int paragraphs = 0;
        int depth = 1;
        bool tooLong = false;
        const auto add = [&](QStringView part, long long times) {
            if (tooLong ||
                text_.size() + static_cast<long long>(part.size()) * times > MostCellCharacters) {
                tooLong = true;
                return;
            }
            for (long long i = 0; i < times; ++i)
                text_ += part;
        };
        while (depth > 0 && !xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement: {
                ++depth;
                const QStringView name = xml_.name();
                if (xml_.namespaceUri() != Ns().text) {
                    xml_.skipCurrentElement();
                    --depth;
                } else if (name == u"p" || name == u"h") {
                    if (paragraphs++ > 0)
                        add(u"\n", 1);
                } else if (name == u"s") {
                    const std::optional<long long> count =
                        Count(xml_.attributes(), Ns().text, QLatin1StringView("c"));
                    add(u" ", count.value_or(1));
                } else if (name == u"tab") {
                    add(u"\t", 1);
                } else if (name == u"line-break") {
                    add(u"\n", 1);
                } else if (name == u"note" || name == u"ruby-text") {
                    xml_.skipCurrentElement();
                    --depth;
                }
                break;
            }
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Characters:
                if (depth > 1)
                    add(xml_.text(), 1);
                break;
            default:
                break;
            }
        }
        return !tooLong;
    }

    // A run of empty rows is an error only when a row with cells follows
    // it; one finding tells it.
    void FlushEmptyRows(bool rowFollows) {
        if (emptyRows_ > 0 && rowFollows)
            importer_.RowEnd(firstEmptyRow_, 0);
        emptyRows_ = 0;
    }

    std::optional<Stop> RowEnd() {
        const bool header = nextRow_ == 1;
        if (lastFilled_ == 0 && !rowHasError_ && !header) {
            if (emptyRows_ == 0)
                firstEmptyRow_ = Row();
            emptyRows_ += rowRepeat_;
            nextRow_ += rowRepeat_;
            return std::nullopt;
        }
        FlushEmptyRows(true);
        if (rowRepeat_ > MostRepeatedRows)
            return Stop{Row(), 1,
                        "the row is repeated " + std::to_string(rowRepeat_) +
                            " times (table:number-rows-repeated); at most " +
                            std::to_string(MostRepeatedRows) + " equal rows may follow each other"};
        if (nextRow_ + rowRepeat_ - 1 > MostSheetRows)
            return Stop{Row(), 1,
                        "the sheet has more than " + std::to_string(MostSheetRows) + " rows"};
        // The cells up to the last filled one; a shorter row is one with
        // empty cells at its end.
        // Cells past the fields are told here, counted in full however many
        // a repeat makes, and not handed over.
        if (lastFilled_ > RecordFieldCount)
            importer_.Error(Row(), RecordFieldCount + 1,
                            std::string(header ? "header row has " : "row has ") +
                                std::to_string(lastFilled_) + " cells, expected " +
                                std::to_string(RecordFieldCount) +
                                (header ? ": " + HeaderRowText() : std::string()));
        const int cells = header
                              ? static_cast<int>(std::min<long long>(lastFilled_, RecordFieldCount))
                              : RecordFieldCount;
        for (long long copy = 0; copy < rowRepeat_; ++copy) {
            const int row = Row();
            for (int column = 1; column <= cells; ++column) {
                const std::optional<std::string>& cell =
                    cells_[static_cast<std::size_t>(column - 1)];
                importer_.Cell(row, column, cell ? *cell : std::string(),
                               RowImporter::CellForm::Text);
            }
            importer_.RowEnd(row, cells);
            ++nextRow_;
        }
        return std::nullopt;
    }

    QXmlStreamReader& xml_;
    NumberFormats& formats_;
    RowImporter& importer_;
    bool inBody_ = false;
    bool inSheet_ = false;
    int sheets_ = 0;
    std::vector<QString> columnStyles_;
    long long nextRow_ = 1;
    long long emptyRows_ = 0;
    int firstEmptyRow_ = 0;
    // The current row.
    long long rowRepeat_ = 1;
    QString rowStyle_;
    long long column_ = 0;     // the last column read
    long long lastFilled_ = 0; // the last column with text
    bool rowHasError_ = false;
    std::array<std::optional<std::string>, RecordFieldCount> cells_;
    QString text_;
};

std::string XmlErrorMessage(const QXmlStreamReader& xml, std::string_view entry) {
    return std::string(entry) + " is not well-formed XML: line " +
           std::to_string(xml.lineNumber()) + ", column " + std::to_string(xml.columnNumber()) +
           ": " + Utf8(xml.errorString());
}

// Reads the number formats of styles.xml, when there is one.
std::optional<std::string> ReadStyles(ZipArchive& archive, NumberFormats& formats) {
    if (!archive.Has("styles.xml"))
        return std::nullopt;
    std::string problem;
    const std::unique_ptr<ZipArchive::Entry> entry = archive.OpenEntry("styles.xml", problem);
    if (!entry)
        return problem;
    QXmlStreamReader xml(entry.get());
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return SheetReader::DocumentTypeMessage("styles.xml");
        if (token == QXmlStreamReader::StartElement)
            formats.Read(xml);
    }
    if (!entry->Problem().empty())
        return entry->Problem();
    if (xml.hasError())
        return XmlErrorMessage(xml, "styles.xml");
    return std::nullopt;
}

// The longest mimetype entry worth reading.
constexpr std::size_t LongestMimeType = 256;

} // namespace

ImportResult ImportOpenDocument(std::string_view bytes, const ImportOptions& options) {
    // The lines take about as much as the packed file, which holds them
    // with markup but packed.
    RowImporter importer(options,
                         std::min<std::size_t>(bytes.size() * 2, InflateLimit(bytes.size())));
    const auto refuse = [&importer](std::string message) {
        importer.Error(0, 0, std::move(message));
        return importer.Finish();
    };
    std::string problem;
    const std::unique_ptr<ZipArchive> archive = ZipArchive::Open(bytes, problem);
    if (!archive)
        return refuse(problem);
    const std::optional<std::string> type =
        archive->ReadSmallEntry("mimetype", LongestMimeType, problem);
    if (!type)
        return refuse(problem);
    if (*type != OpenDocumentMimeType)
        return refuse("the file is of type " + weaponcheck::Quoted(*type) +
                      ", not an OpenDocument spreadsheet (" + std::string(OpenDocumentMimeType) +
                      ")");
    NumberFormats formats;
    if (std::optional<std::string> stylesProblem = ReadStyles(*archive, formats))
        return refuse(*stylesProblem);
    const std::unique_ptr<ZipArchive::Entry> content = archive->OpenEntry("content.xml", problem);
    if (!content)
        return refuse(problem);
    QXmlStreamReader xml(content.get());
    SheetReader sheet(xml, formats, importer);
    if (const std::optional<Stop> stop = sheet.Read()) {
        importer.Error(stop->row, stop->column, stop->message);
        return importer.Finish();
    }
    if (!content->Problem().empty())
        return refuse(content->Problem());
    if (xml.hasError())
        return refuse(XmlErrorMessage(xml, "content.xml"));
    return importer.Finish();
}

} // namespace weapontable
