#include "opendocumentimport.h"

#include "cellform.h"
#include "numbercell.h"
#include "opendocument.h"
#include "rowimporter.h"
#include "weaponrecord.h"
#include "ziparchive.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <libxml/parser.h>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace weapontable {

namespace {

using weapondata::RecordFieldCount;

std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : reinterpret_cast<const char*>(text);
}

// libxml2's text is NUL-terminated: compared as it is, without measuring it
// first. expected holds no NUL, so the comparison stops at text's end.
bool Is(const xmlChar* text, std::string_view expected) {
    if (text == nullptr)
        return expected.empty();
    for (std::size_t at = 0; at < expected.size(); ++at) {
        if (text[at] != static_cast<unsigned char>(expected[at]))
            return false;
    }
    return text[expected.size()] == '\0';
}

// The namespaces a reader tells apart.
enum class Space : unsigned char { Other, Office, Style, Text, Table, Number, Calcext, Manifest };

// Which namespace a URI names. The parser hands the same few URIs millions
// of times, each from its dictionary: a URI the dictionary holds keeps its
// place and text while the parser lives, so it is known again by its
// place.
class Spaces {
public:
    explicit Spaces(xmlDictPtr dictionary)
        : dictionary_(dictionary) {}

    Space Of(const xmlChar* uri) {
        if (uri == nullptr)
            return Space::Other;
        for (std::size_t i = 0; i < count_; ++i) {
            if (known_[i].uri == uri)
                return known_[i].space;
        }
        const Space space = ByText(uri);
        if (count_ < known_.size() && xmlDictOwns(dictionary_, uri) == 1)
            known_[count_++] = {uri, space};
        return space;
    }

private:
    static Space ByText(const xmlChar* uri) {
        const std::pair<std::string_view, Space> spaces[] = {
            {odf::Office, Space::Office},     {odf::Style, Space::Style},
            {odf::Text, Space::Text},         {odf::Table, Space::Table},
            {odf::Number, Space::Number},     {odf::Calcext, Space::Calcext},
            {odf::Manifest, Space::Manifest},
        };
        for (const auto& [text, space] : spaces) {
            if (Is(uri, text))
                return space;
        }
        return Space::Other;
    }

    xmlDictPtr dictionary_ = nullptr;
    struct Known {
        const xmlChar* uri;
        Space space;
    };
    std::array<Known, 16> known_{};
    std::size_t count_ = 0;
};

// An element's name: its namespace and its local name.
struct Name {
    Space space;
    const xmlChar* local;
    bool Named(Space in, std::string_view name) const { return space == in && Is(local, name); }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole number written in decimal, blanks around it allowed; nothing when
// it is none or passes most.
std::optional<unsigned long long> ParseWhole(std::string_view text, unsigned long long most,
                                             bool* negative = nullptr) {
    text = Trimmed(text);
    if (negative != nullptr && text.starts_with('-')) {
        *negative = true;
        text.remove_prefix(1);
    } else if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    unsigned long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<unsigned long long>(c - '0');
        if (value > (most - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// A number attribute such as number:decimal-places; nothing when it is no
// whole number of an int.
std::optional<int> ParseInt(std::string_view text) {
    bool negative = false;
    const std::optional<unsigned long long> value = ParseWhole(text, 1ull << 31, &negative);
    if (!value || (!negative && *value > static_cast<unsigned long long>(INT32_MAX)))
        return std::nullopt;
    return negative ? static_cast<int>(-static_cast<long long>(*value)) : static_cast<int>(*value);
}

// An element's attributes as libxml2 hands them: local name, prefix,
// namespace, and the value's first and past-the-end bytes, for each.
class Attributes {
public:
    Attributes(int count, const xmlChar** values, Spaces& spaces)
        : count_(count)
        , values_(values)
        , spaces_(spaces) {}

    // Nothing when the element has no such attribute.
    std::optional<std::string_view> Value(Space ns, std::string_view name) const {
        for (int i = 0; i < count_; ++i) {
            const xmlChar* const* attribute = values_ + 5 * i;
            if (Is(attribute[0], name) && spaces_.Of(attribute[2]) == ns)
                return ValueOf(attribute);
        }
        return std::nullopt;
    }

    // Hands each attribute's namespace, local name and value to visit.
    template <typename Visit> void ForEach(Visit visit) const {
        for (int i = 0; i < count_; ++i) {
            const xmlChar* const* attribute = values_ + 5 * i;
            visit(spaces_.Of(attribute[2]), attribute[0], ValueOf(attribute));
        }
    }

    std::string_view ValueOr(Space ns, std::string_view name) const {
        return Value(ns, name).value_or(std::string_view());
    }

    // The value of the last attribute of the local name, whatever its
    // namespace.
    std::optional<std::string_view> AnyValue(std::string_view name) const {
        std::optional<std::string_view> found;
        for (int i = 0; i < count_; ++i) {
            if (Is(values_[5 * i], name))
                found = ValueOf(values_ + 5 * i);
        }
        return found;
    }

private:
    static std::string_view ValueOf(const xmlChar* const* attribute) {
        return {reinterpret_cast<const char*>(attribute[3]),
                static_cast<std::size_t>(attribute[4] - attribute[3])};
    }

    int count_;
    const xmlChar** values_;
    Spaces& spaces_;
};

// A count attribute such as table:number-columns-repeated: 1 when absent,
// nothing when not a positive whole number. Huge counts are kept as they
// are, to be refused by the caller.
std::optional<long long> Count(std::optional<std::string_view> text) {
    if (!text)
        return 1;
    const std::optional<unsigned long long> count = ParseWhole(*text, ~0ull);
    if (!count || *count == 0)
        return std::nullopt;
    return static_cast<long long>(std::min<unsigned long long>(*count, 1ull << 62));
}

std::optional<long long> Count(const Attributes& attributes, Space ns, std::string_view name) {
    return Count(attributes.Value(ns, name));
}

// a + b, or nothing when it passes most; neither is negative.
std::optional<long long> SumUpTo(long long a, long long b, long long most) {
    long long sum = 0;
    if (__builtin_add_overflow(a, b, &sum) || sum > most)
        return std::nullopt;
    return sum;
}

// The number formats of a file and the cell styles that name them.
class NumberFormats {
public:
    // Takes a style element, from styles.xml or content.xml; false when it
    // is none.
    bool Read(const Name& element, const Attributes& attributes) {
        const Space ns = element.space;
        const std::string_view name = View(element.local);
        if (ns == Space::Style && name == "style") {
            if (attributes.ValueOr(Space::Style, "family") == "table-cell")
                cellStyles_.insert_or_assign(
                    std::string(attributes.ValueOr(Space::Style, "name")),
                    CellStyle{std::string(attributes.ValueOr(Space::Style, "data-style-name")),
                              std::string(attributes.ValueOr(Space::Style, "parent-style-name"))});
            return true;
        }
        if (ns == Space::Number && name.ends_with("-style")) {
            dataStyle_ = attributes.ValueOr(Space::Style, "name");
            dataStyles_.insert_or_assign(dataStyle_, std::nullopt);
            return true;
        }
        if (ns == Space::Number && name == "number" && !dataStyle_.empty()) {
            const std::optional<std::string_view> decimals =
                attributes.Value(Space::Number, "decimal-places");
            if (!decimals)
                return true;
            // The fewest decimals shown, in the number namespace since ODF
            // 1.3, in LibreOffice's own before.
            const std::optional<std::string_view> fewest =
                attributes.AnyValue("min-decimal-places");
            const std::optional<int> places = ParseInt(*decimals);
            if (!places)
                return true;
            DecimalPlaces shown;
            shown.decimals = std::clamp(*places, 0, 1000);
            shown.minDecimals = !fewest
                                    ? shown.decimals
                                    : std::clamp(ParseInt(*fewest).value_or(0), 0, shown.decimals);
            dataStyles_.insert_or_assign(dataStyle_, shown);
            dataStyle_.clear(); // the first number of a format counts
            return true;
        }
        return false;
    }

    // The decimals shown by a cell of the style, following its parents;
    // nothing for the General format.
    std::optional<DecimalPlaces> PlacesOf(std::string_view cellStyle) const {
        std::string_view name = cellStyle;
        for (int step = 0; step < 32 && !name.empty(); ++step) {
            const auto style = cellStyles_.find(name);
            if (style == cellStyles_.end())
                return std::nullopt;
            if (!style->second.dataStyle.empty()) {
                const auto places = dataStyles_.find(style->second.dataStyle);
                return places == dataStyles_.end() ? std::nullopt : places->second;
            }
            name = style->second.parent;
        }
        return std::nullopt;
    }

private:
    struct CellStyle {
        std::string dataStyle;
        std::string parent;
    };
    std::map<std::string, CellStyle, std::less<>> cellStyles_;
    std::map<std::string, std::optional<DecimalPlaces>, std::less<>> dataStyles_;
    std::string dataStyle_; // the format being read
};

// What a reader of an entry's XML is handed, element by element.
class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    // False to stop reading.
    virtual bool Start(const Name& element, const Attributes& attributes) = 0;
    virtual bool End(const Name&) { return true; }
    virtual bool Characters(std::string_view) { return true; }
};

// How reading an entry's XML ended.
struct XmlOutcome {
    enum Kind {
        Read,          // to the document's end
        Stopped,       // by the events
        DocumentType,  // the document declares one
        EntryProblem,  // the entry could not be read: its Problem() says why
        NotWellFormed, // message says where and why
    } kind = Read;
    std::string message;
};

std::string DocumentTypeMessage(std::string_view entry) {
    return std::string(entry) +
           " declares a document type (DTD), which may define entities or load other "
           "files; no OpenDocument file has one, and the file is refused";
}

// Reads an entry's XML with libxml2's SAX parser, fed as the entry
// inflates. No document type is read: the first sign of one stops the
// reading, before any entity is declared or any other file is loaded, and
// the network is never used.
class XmlPass {
public:
    XmlPass(std::string_view entry, XmlEvents& events)
        : entry_(entry)
        , events_(events) {
        static std::once_flag initialized;
        std::call_once(initialized, [] { xmlInitParser(); });
        xmlSAXHandler handler;
        std::memset(&handler, 0, sizeof handler);
        handler.initialized = XML_SAX2_MAGIC;
        handler.startElementNs = OnStart;
        handler.endElementNs = OnEnd;
        handler.characters = OnCharacters;
        handler.cdataBlock = OnCharacters;
        handler.ignorableWhitespace = OnCharacters;
        handler.internalSubset = OnDocumentType;
        handler.externalSubset = OnDocumentType;
        handler.reference = OnReference;
        handler.serror = OnError;
        context_ = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, entry_.c_str());
        if (context_ == nullptr)
            throw std::bad_alloc();
        xmlCtxtUseOptions(context_, XML_PARSE_NONET);
        spaces_.emplace(context_->dict);
    }

    ~XmlPass() { xmlFreeParserCtxt(context_); }
    XmlPass(const XmlPass&) = delete;
    XmlPass& operator=(const XmlPass&) = delete;

    XmlOutcome Read(ZipArchive::Entry& entry) {
        std::vector<char> buffer(1 << 18);
        while (outcome_.kind == XmlOutcome::Read) {
            const std::optional<std::size_t> read = entry.Read(buffer.data(), buffer.size());
            if (!read) {
                outcome_.kind = XmlOutcome::EntryProblem;
                break;
            }
            xmlParseChunk(context_, buffer.data(), static_cast<int>(*read), *read == 0 ? 1 : 0);
            if (*read == 0)
                break;
        }
        if (outcome_.kind == XmlOutcome::Read && context_->wellFormed == 0) {
            const xmlError* const error = xmlCtxtGetLastError(context_);
            NotWellFormed(error);
        }
        return outcome_;
    }

private:
    void Stop(XmlOutcome::Kind kind) {
        if (outcome_.kind == XmlOutcome::Read)
            outcome_.kind = kind;
        xmlStopParser(context_);
    }

    void NotWellFormed(const xmlError* error) {
        std::string message = entry_ + " is not well-formed XML";
        if (error != nullptr) {
            std::string text =
                std::string(Trimmed(error->message == nullptr ? "" : error->message));
            std::replace(text.begin(), text.end(), '\n', ' ');
            // What libxml2 says of a document cut off, or of no document.
            if (error->code == XML_ERR_DOCUMENT_END && !anyElement_)
                text = "the document holds no element";
            else if (error->code == XML_ERR_DOCUMENT_END && context_->nameNr > 0)
                text = "the document ends before its elements do";
            message += ": line " + std::to_string(error->line) + ", column " +
                       std::to_string(error->int2) + ": " + text;
        }
        outcome_.message = std::move(message);
        Stop(XmlOutcome::NotWellFormed);
    }

    static XmlPass& Of(void* data) { return *static_cast<XmlPass*>(data); }

    static void OnStart(void* data, const xmlChar* name, const xmlChar*, const xmlChar* ns, int,
                        const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
        XmlPass& pass = Of(data);
        pass.anyElement_ = true;
        if (pass.outcome_.kind == XmlOutcome::Read &&
            !pass.events_.Start(Name{pass.spaces_->Of(ns), name},
                                Attributes(attributeCount, attributes, *pass.spaces_)))
            pass.Stop(XmlOutcome::Stopped);
    }

    static void OnEnd(void* data, const xmlChar* name, const xmlChar*, const xmlChar* ns) {
        XmlPass& pass = Of(data);
        if (pass.outcome_.kind == XmlOutcome::Read &&
            !pass.events_.End(Name{pass.spaces_->Of(ns), name}))
            pass.Stop(XmlOutcome::Stopped);
    }

    static void OnCharacters(void* data, const xmlChar* text, int length) {
        XmlPass& pass = Of(data);
        if (pass.outcome_.kind == XmlOutcome::Read &&
            !pass.events_.Characters(
                {reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)}))
            pass.Stop(XmlOutcome::Stopped);
    }

    static void OnDocumentType(void* data, const xmlChar*, const xmlChar*, const xmlChar*) {
        Of(data).Stop(XmlOutcome::DocumentType);
    }

    // An entity the parser did not replace: only a document type declares
    // one.
    static void OnReference(void* data, const xmlChar*) { Of(data).Stop(XmlOutcome::DocumentType); }

    // Errors end the reading; warnings do not matter.
    static void OnError(void* data, xmlErrorPtr error) {
        XmlPass& pass = Of(data);
        if (error == nullptr || error->level < XML_ERR_ERROR ||
            pass.outcome_.kind != XmlOutcome::Read)
            return;
        pass.NotWellFormed(error);
    }

    std::string entry_;
    XmlEvents& events_;
    xmlParserCtxtPtr context_ = nullptr;
    std::optional<Spaces> spaces_;
    bool anyElement_ = false;
    XmlOutcome outcome_;
};

// A problem that ends the reading, and where.
struct Stop {
    int row;
    int column;
    std::string message;
};

std::string TypeWords(std::string_view type) {
    if (type == "date")
        return "a date";
    if (type == "time")
        return "a time";
    if (type == "boolean")
        return "a truth value";
    if (type == "percentage")
        return "a percentage";
    if (type == "currency")
        return "an amount of money";
    return "a value of type '" + std::string(type) + "'";
}

// How many UTF-16 code units UTF-8 text is, as a spreadsheet counts a
// cell's characters.
std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        count += (byte & 0xC0) != 0x80;
        count += byte >= 0xF0;
    }
    return count;
}

// Reads content.xml's sheet, hands its rows to the importer.
class SheetReader : public XmlEvents {
public:
    // mostTableBytes: how many bytes the weapon lines the sheet gives may
    // take, together.
    SheetReader(NumberFormats& formats, RowImporter& importer, std::uint64_t mostTableBytes)
        : formats_(formats)
        , importer_(importer)
        , mostTableBytes_(static_cast<long long>(
              std::min<std::uint64_t>(mostTableBytes, std::uint64_t{1} << 62))) {}

    // Why the reading stopped, when the sheet stopped it.
    const std::optional<Stop>& Stopped() const { return stop_; }

    // After the document was read to its end: nothing when all is well.
    std::optional<Stop> Finish() {
        if (sheets_ == 0)
            return Stop{0, 0, "the file holds no sheet; export a weapon table to see the form"};
        FlushEmptyRows(false);
        return std::nullopt;
    }

    bool Start(const Name& element, const Attributes& attributes) override {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return true;
        }
        if (cellDepth_ > 0) {
            CellContentStart(element, attributes);
            return true;
        }
        if (!inBody_) {
            if (element.Named(Space::Office, "body"))
                inBody_ = true;
            else
                formats_.Read(element, attributes);
            return true;
        }
        if (element.space != Space::Table)
            return true;
        const xmlChar* const name = element.local;
        if (Is(name, "table")) {
            if (++sheets_ > 1)
                return Halt({0, 0,
                             "the file holds a second sheet, '" +
                                 std::string(attributes.ValueOr(Space::Table, "name")) +
                                 "'; a weapon table is one sheet: delete or move the others"});
            inSheet_ = true;
            return true;
        }
        if (!inSheet_)
            return true;
        if (Is(name, "table-cell") || Is(name, "covered-table-cell"))
            return CellStart(attributes);
        if (Is(name, "table-row"))
            return RowStart(attributes);
        if (Is(name, "table-column"))
            return Column(attributes);
        return true;
    }

    bool End(const Name& element) override {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        if (cellDepth_ > 0) {
            if (--cellDepth_ == 0)
                CellEnd();
            return true;
        }
        if (element.space != Space::Table)
            return true;
        if (Is(element.local, "table-row"))
            return RowEnd();
        if (Is(element.local, "table"))
            inSheet_ = false;
        return true;
    }

    bool Characters(std::string_view text) override {
        if (skipDepth_ == 0 && cellDepth_ > 1)
            Add(text, 1);
        return true;
    }

private:
    bool Halt(Stop stop) {
        stop_ = std::move(stop);
        return false;
    }

    bool Column(const Attributes& attributes) {
        const std::optional<long long> repeat =
            Count(attributes, Space::Table, "number-columns-repeated");
        if (!repeat)
            return Halt({0, 0, "a column's table:number-columns-repeated is not a count"});
        const std::optional<long long> columns = SumUpTo(columns_, *repeat, MostSheetColumns);
        if (!columns)
            return Halt({0, 0, TooManyColumns()});
        columns_ = *columns;
        // The cell styles are all read by now: the sheet comes after them.
        const std::optional<DecimalPlaces> places =
            formats_.PlacesOf(attributes.ValueOr(Space::Table, "default-cell-style-name"));
        // Only the columns of fields matter.
        for (long long i = 0; i < *repeat && columnPlaces_.size() < RecordFieldCount; ++i)
            columnPlaces_.push_back(places);
        return true;
    }

    bool RowStart(const Attributes& attributes) {
        const std::optional<long long> repeat =
            Count(attributes, Space::Table, "number-rows-repeated");
        if (!repeat)
            return Halt({Row(), 1, "table:number-rows-repeated is not a count"});
        rowRepeat_ = *repeat;
        const std::string_view style = attributes.ValueOr(Space::Table, "default-cell-style-name");
        rowHasStyle_ = !style.empty();
        if (rowHasStyle_)
            rowPlaces_ = formats_.PlacesOf(style);
        column_ = 0;
        lastFilled_ = 0;
        rowHasError_ = false;
        filled_.fill(false);
        refused_.fill(false);
        return true;
    }

    int Row() const { return static_cast<int>(std::min(nextRow_, MostSheetRows + 1)); }

    static int Column(long long column) {
        return static_cast<int>(std::min<long long>(column, RecordFieldCount + 1));
    }

    // The cell, and its repeats, refused with the message: no other finding
    // is made of them.
    void CellError(long long column, std::string message) {
        rowHasError_ = true;
        importer_.Error(Row(), Column(column), std::move(message));
        for (long long at = column; at <= column_ && at <= RecordFieldCount; ++at)
            refused_[static_cast<std::size_t>(at - 1)] = true;
    }

    // The decimals a number cell of the current row and the column shows.
    std::optional<DecimalPlaces> PlacesOfCell(long long column) {
        if (!cell_.style.empty()) {
            if (cell_.style != lastStyle_) {
                lastStyle_ = cell_.style;
                lastPlaces_ = formats_.PlacesOf(lastStyle_);
            }
            return lastPlaces_;
        }
        if (rowHasStyle_)
            return rowPlaces_;
        if (column <= static_cast<long long>(columnPlaces_.size()))
            return columnPlaces_[static_cast<std::size_t>(column - 1)];
        return std::nullopt;
    }

    // A cell's start: what its attributes say is kept until its end, when
    // its text is known.
    bool CellStart(const Attributes& attributes) {
        cell_.column = column_ + 1;
        // One pass over the attributes: a sheet has millions of cells.
        std::optional<std::string_view> repeated;
        std::optional<std::string_view> spans[2];
        std::string_view type;
        std::string_view value;
        std::optional<std::string_view> stringValue;
        std::string_view style;
        cell_.error = false;
        cell_.formula = false;
        attributes.ForEach([&](Space ns, const xmlChar* name, std::string_view text) {
            if (ns == Space::Office) {
                if (Is(name, "value-type"))
                    type = text;
                else if (Is(name, "value"))
                    value = text;
                else if (Is(name, "string-value"))
                    stringValue = text;
            } else if (ns == Space::Table) {
                if (Is(name, "number-columns-repeated"))
                    repeated = text;
                else if (Is(name, "style-name"))
                    style = text;
                else if (Is(name, "number-columns-spanned"))
                    spans[0] = text;
                else if (Is(name, "number-rows-spanned"))
                    spans[1] = text;
                else if (Is(name, "formula"))
                    cell_.formula = true;
            } else if (ns == Space::Calcext && Is(name, "value-type")) {
                cell_.error = text == "error";
            }
        });
        const std::optional<long long> repeat = Count(repeated);
        if (!repeat)
            return Halt(
                {Row(), Column(cell_.column), "table:number-columns-repeated is not a count"});
        const std::optional<long long> end = SumUpTo(column_, *repeat, MostSheetColumns);
        if (!end)
            return Halt({Row(), RecordFieldCount + 1,
                         "row has more than " + std::to_string(MostSheetColumns) +
                             " cells, expected " + std::to_string(RecordFieldCount)});
        column_ = *end;
        cell_.span = nullptr;
        constexpr const char* SpanNames[] = {"number-columns-spanned", "number-rows-spanned"};
        for (std::size_t span = 0; span < 2; ++span) {
            const std::optional<long long> count = Count(spans[span]);
            if (!count || *count > 1) {
                cell_.span = SpanNames[span];
                break;
            }
        }
        cell_.type = type;
        cell_.value = value;
        cell_.hasStringValue = stringValue.has_value();
        cell_.stringValue = stringValue.value_or(std::string_view());
        cell_.style = style;
        text_.clear();
        characters_ = 0;
        paragraphs_ = 0;
        tooLong_ = false;
        cellDepth_ = 1;
        return true;
    }

    // The text of a cell: paragraphs joined by line breaks, text:s as its
    // blanks, notes and drawings left out.
    void CellContentStart(const Name& element, const Attributes& attributes) {
        const xmlChar* const name = element.local;
        if (element.space != Space::Text || Is(name, "note") || Is(name, "ruby-text")) {
            skipDepth_ = 1;
            return;
        }
        ++cellDepth_;
        if (Is(name, "p") || Is(name, "h")) {
            if (paragraphs_++ > 0)
                Add("\n", 1);
        } else if (Is(name, "s")) {
            Add(" ", Count(attributes, Space::Text, "c").value_or(1));
        } else if (Is(name, "tab")) {
            Add("\t", 1);
        } else if (Is(name, "line-break")) {
            Add("\n", 1);
        }
    }

    // Adds text to the cell's, times times, unless that makes it longer
    // than MostCellCharacters.
    void Add(std::string_view part, long long times) {
        if (tooLong_)
            return;
        const auto count = static_cast<long long>(CharacterCount(part));
        const long long room = MostCellCharacters - characters_;
        if (count > 0 && times > room / count) {
            tooLong_ = true;
            return;
        }
        characters_ += count * times;
        for (long long i = 0; i < times; ++i)
            text_ += part;
    }

    void CellEnd() {
        const long long column = cell_.column;
        if (cell_.span != nullptr) {
            CellError(column,
                      "the cell is merged with its neighbours (table:" + std::string(cell_.span) +
                          "); unmerge the cells: every field has a cell of its own");
            return;
        }
        if (tooLong_) {
            CellError(column, "the cell holds more than " + std::to_string(MostCellCharacters) +
                                  " characters");
            return;
        }
        if (cell_.error || (cell_.formula && IsSpreadsheetErrorValue(text_))) {
            CellError(column, "the cell holds " + weaponcheck::Quoted(text_) +
                                  ", which a spreadsheet shows for a value it could not compute; "
                                  "put the field's value back in the cell");
            return;
        }
        std::optional<std::string> number;
        std::string_view text;
        if (cell_.type.empty() || cell_.type == "string") {
            text = cell_.hasStringValue ? std::string_view(cell_.stringValue) : text_;
        } else if (cell_.type == "float") {
            number = NumberCellText(cell_.value, PlacesOfCell(column));
            if (!number) {
                CellError(column, "the number cell's value " + weaponcheck::Quoted(cell_.value) +
                                      " cannot be written as a field");
                return;
            }
            text = *number;
        } else {
            CellError(column, "the cell holds " + TypeWords(cell_.type) +
                                  "; a field is a number or text: format the cell as a number "
                                  "or as text");
            return;
        }
        if (text.empty())
            return;
        lastFilled_ = column_;
        for (long long at = column; at <= column_ && at <= RecordFieldCount; ++at) {
            const auto index = static_cast<std::size_t>(at - 1);
            cells_[index].assign(text);
            filled_[index] = true;
        }
    }

    // A run of empty rows is an error only when a row with cells follows
    // it; one finding tells it.
    void FlushEmptyRows(bool rowFollows) {
        if (emptyRows_ > 0 && rowFollows)
            importer_.RowEnd(firstEmptyRow_, 0);
        emptyRows_ = 0;
    }

    bool RowEnd() {
        const bool header = nextRow_ == 1;
        // The rows up to this one's last copy: nextRow_ is at most one past
        // the sheet's last row.
        const std::optional<long long> rowsAfter = SumUpTo(nextRow_ - 1, rowRepeat_, MostSheetRows);
        if (lastFilled_ == 0 && !rowHasError_ && !header) {
            if (!rowsAfter)
                return Halt({Row(), 1, TooManyRows()});
            if (emptyRows_ == 0)
                firstEmptyRow_ = Row();
            emptyRows_ += rowRepeat_;
            nextRow_ = *rowsAfter + 1;
            return true;
        }
        FlushEmptyRows(true);
        if (rowRepeat_ > MostRepeatedRows)
            return Halt({Row(), 1,
                         "the row is repeated " + std::to_string(rowRepeat_) +
                             " times (table:number-rows-repeated); at most " +
                             std::to_string(MostRepeatedRows) +
                             " equal rows may follow each other"});
        if (!rowsAfter)
            return Halt({Row(), 1, TooManyRows()});
        if (!TableHasRoom(header))
            return Halt({Row(), 1,
                         "the sheet expands to more than " + std::to_string(mostTableBytes_) +
                             " bytes of weapon lines, the most a file of this size may give (8 "
                             "MiB and 500 bytes for each byte of the file); it is refused"});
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
                const auto index = static_cast<std::size_t>(column - 1);
                importer_.Cell(
                    row, column,
                    filled_[index] ? std::string_view(cells_[index]) : std::string_view(),
                    refused_[index] ? RowImporter::CellForm::Refused : RowImporter::CellForm::Text);
            }
            importer_.RowEnd(row, cells);
            ++nextRow_;
        }
        return true;
    }

    std::string TooManyRows() const {
        return "the sheet has more than " + std::to_string(MostSheetRows) + " rows";
    }

    std::string TooManyColumns() const {
        return "the sheet has more than " + std::to_string(MostSheetColumns) + " columns";
    }

    // Counts the bytes of the current row's lines, all its copies, against
    // what the sheet may give; false when they would pass it. Told before
    // any copy is made, so that a few repeated rows of long cells cannot
    // take the memory of their whole expansion.
    bool TableHasRoom(bool header) {
        const long long cells =
            header ? std::min<long long>(lastFilled_, RecordFieldCount) : RecordFieldCount;
        long long line = cells; // the blanks between the fields and the line's end
        for (long long column = 0; column < cells; ++column) {
            const auto index = static_cast<std::size_t>(column);
            if (filled_[index])
                line += static_cast<long long>(cells_[index].size());
        }
        long long lines = 0;
        if (__builtin_mul_overflow(line, rowRepeat_, &lines))
            return false;
        const std::optional<long long> total = SumUpTo(tableBytes_, lines, mostTableBytes_);
        if (!total)
            return false;
        tableBytes_ = *total;
        return true;
    }

    NumberFormats& formats_;
    RowImporter& importer_;
    long long mostTableBytes_;
    long long tableBytes_ = 0; // of the rows handed over
    long long columns_ = 0;    // the sheet's columns declared so far
    std::optional<Stop> stop_;
    bool inBody_ = false;
    bool inSheet_ = false;
    int sheets_ = 0;
    std::vector<std::optional<DecimalPlaces>> columnPlaces_;
    long long nextRow_ = 1;
    long long emptyRows_ = 0;
    int firstEmptyRow_ = 0;
    // The current row.
    long long rowRepeat_ = 1;
    bool rowHasStyle_ = false;
    std::optional<DecimalPlaces> rowPlaces_;
    long long column_ = 0;     // the last column read
    long long lastFilled_ = 0; // the last column with text
    bool rowHasError_ = false;
    std::array<std::string, RecordFieldCount> cells_;
    std::array<bool, RecordFieldCount> filled_{};
    std::array<bool, RecordFieldCount> refused_{};
    // The current cell.
    struct {
        long long column = 0;       // its first
        const char* span = nullptr; // the span attribute that merges it
        std::string type;
        bool error = false;
        bool formula = false;
        std::string value;
        bool hasStringValue = false;
        std::string stringValue;
        std::string style;
    } cell_;
    int cellDepth_ = 0; // 1 in the cell itself, more in its text
    int skipDepth_ = 0; // inside an element of a cell that holds no text of it
    std::string text_;
    long long characters_ = 0;
    int paragraphs_ = 0;
    bool tooLong_ = false;
    // The style a number cell named last, and its decimals.
    std::string lastStyle_;
    std::optional<DecimalPlaces> lastPlaces_;
};

// Reads every element of styles.xml for its number formats.
class StyleReader : public XmlEvents {
public:
    explicit StyleReader(NumberFormats& formats)
        : formats_(formats) {}
    bool Start(const Name& element, const Attributes& attributes) override {
        formats_.Read(element, attributes);
        return true;
    }

private:
    NumberFormats& formats_;
};

// Reads the number formats of styles.xml, when there is one.
std::optional<std::string> ReadStyles(ZipArchive& archive, NumberFormats& formats) {
    if (!archive.Has("styles.xml"))
        return std::nullopt;
    std::string problem;
    const std::unique_ptr<ZipArchive::Entry> entry = archive.OpenEntry("styles.xml", problem);
    if (!entry)
        return problem;
    StyleReader styles(formats);
    XmlOutcome outcome = XmlPass("styles.xml", styles).Read(*entry);
    switch (outcome.kind) {
    case XmlOutcome::Read:
    case XmlOutcome::Stopped:
        return std::nullopt;
    case XmlOutcome::DocumentType:
        return DocumentTypeMessage("styles.xml");
    case XmlOutcome::EntryProblem:
        return entry->Problem();
    case XmlOutcome::NotWellFormed:
        break;
    }
    return std::move(outcome.message);
}

// The longest mimetype entry worth reading.
constexpr std::size_t LongestMimeType = 256;

// Finds whether the manifest names an entry as encrypted.
class ManifestReader : public XmlEvents {
public:
    bool Start(const Name& element, const Attributes&) override {
        encrypted_ = element.Named(Space::Manifest, "encryption-data");
        return !encrypted_;
    }
    bool Encrypted() const { return encrypted_; }

private:
    bool encrypted_ = false;
};

// Whether the spreadsheet was saved with a password: its entries are then
// encrypted within the archive, as the manifest tells, and read as
// meaningless bytes. A manifest that cannot be read tells nothing.
bool IsEncrypted(ZipArchive& archive) {
    if (!archive.Has("META-INF/manifest.xml"))
        return false;
    std::string problem;
    const std::unique_ptr<ZipArchive::Entry> entry =
        archive.OpenEntry("META-INF/manifest.xml", problem);
    if (!entry)
        return false;
    ManifestReader manifest;
    XmlPass pass("META-INF/manifest.xml", manifest);
    pass.Read(*entry);
    return manifest.Encrypted();
}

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
    if (IsEncrypted(*archive))
        return refuse("the spreadsheet is encrypted (saved with a password); save it without a "
                      "password to import it");
    NumberFormats formats;
    if (std::optional<std::string> stylesProblem = ReadStyles(*archive, formats))
        return refuse(*stylesProblem);
    const std::unique_ptr<ZipArchive::Entry> content = archive->OpenEntry("content.xml", problem);
    if (!content)
        return refuse(problem);
    SheetReader sheet(formats, importer, InflateLimit(bytes.size()));
    const XmlOutcome outcome = XmlPass("content.xml", sheet).Read(*content);
    std::optional<Stop> stop;
    switch (outcome.kind) {
    case XmlOutcome::Read:
        stop = sheet.Finish();
        break;
    case XmlOutcome::Stopped:
        stop = sheet.Stopped();
        break;
    case XmlOutcome::DocumentType:
        return refuse(DocumentTypeMessage("content.xml"));
    case XmlOutcome::EntryProblem:
        return refuse(content->Problem());
    case XmlOutcome::NotWellFormed:
        return refuse(outcome.message);
    }
    if (stop)
        importer.Error(stop->row, stop->column, stop->message);
    return importer.Finish();
}

} // namespace weapontable
