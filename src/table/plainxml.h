#pragma once

// A quick reader for the plain XML that spreadsheets write: UTF-8 without a
// document type, elements and attributes with ASCII names, namespaces
// declared before they are used, text with the five named entities and
// character references. Anything else it leaves to a full XML parser:
// reading such a document it gives up, and the caller reads it again with
// the parser, so this reader only ever accepts what the parser accepts and
// hands on the same elements, attributes and text.

#include <QIODevice>
#include <cstddef>
#include <span>
#include <string_view>

namespace weapontable {

// An attribute as the reader hands it on. The names are NUL-terminated; a
// namespace URI stays at the same address for the whole document, so it can
// be known again by its address. The value has its entities replaced.
struct PlainXmlAttribute {
    const char* local;
    const char* uri; // null for an attribute without a prefix
    std::string_view value;
};

// What the reader hands on, in document order. Each returns false to stop
// the reading. Text may come in several pieces.
class PlainXmlEvents {
public:
    virtual ~PlainXmlEvents() = default;
    virtual bool Start(const char* uri, const char* local,
                       std::span<const PlainXmlAttribute> attributes) = 0;
    virtual bool End(const char* uri, const char* local) = 0;
    virtual bool Characters(std::string_view text) = 0;
    // The reading has ended, however it ended, and the names and URIs
    // handed on go after this: Ended when it returns, Abandoned when it
    // throws.
    virtual void Ended() {}
    virtual void Abandoned() noexcept {}
};

enum class PlainXmlOutcome {
    Read,         // the whole document, which is well-formed
    Stopped,      // a handler stopped the reading
    NotPlain,     // the document is not of the plain form (or not well-formed)
    EntryProblem, // the device could not be read
};

// Reads the document from the device, a piece at a time.
PlainXmlOutcome ReadPlainXml(QIODevice& device, PlainXmlEvents& events);

} // namespace weapontable
