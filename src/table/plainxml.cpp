#include "plainxml.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace weapontable {

namespace {

// How much of the document is read at a time, and the longest tag or text
// the reader waits for before it leaves the document to the parser.
constexpr std::size_t PieceSize = std::size_t{1} << 18;
constexpr std::size_t LongestPiece = std::size_t{8} << 20;
// Well below the parser's own limits of depth and of a name's length.
constexpr std::size_t DeepestNesting = 200;
constexpr std::size_t LongestName = 1000;
// Spreadsheets use a few hundred names and a few dozen namespaces.
constexpr std::size_t MostNames = 4096;
constexpr std::size_t MostUris = 256;

enum class Step { Done, NeedMore, NotPlain, Stopped };

bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameByte(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Carriage returns are never plain: the parser turns them into line feeds.
bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Appends the UTF-8 of a character XML allows; false for any other code.
bool AppendCharacter(std::string& out, unsigned long code) {
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD ||
                         (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
                         (code >= 0x10000 && code <= 0x10FFFF);
    if (!allowed)
        return false;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
}

// The length of the UTF-8 sequence of an XML character at the start of
// text, which starts with a byte above 127; 0 when there is none.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&text](std::size_t at) {
        return static_cast<unsigned char>(text[at]);
    };
    const unsigned char first = byte(0);
    std::size_t length = 0;
    unsigned long code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0F;
        low = first == 0xE0 ? 0xA0 : 0x80;
        high = first == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t at = 1; at < length; ++at) {
        const unsigned char next = byte(at);
        if (next < (at == 1 ? low : 0x80) || next > (at == 1 ? high : 0xBF))
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    return code == 0xFFFE || code == 0xFFFF ? 0 : length;
}

// The text of a character or entity reference after its '&' and before
// its ';' appended; false when it is none of the plain ones.
bool AppendReference(std::string& out, std::string_view name) {
    if (name == "lt")
        out += '<';
    else if (name == "gt")
        out += '>';
    else if (name == "amp")
        out += '&';
    else if (name == "quot")
        out += '"';
    else if (name == "apos")
        out += '\'';
    else if (name.size() >= 2 && name.size() <= 10 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            return false;
        unsigned long code = 0;
        for (const char c : digits) {
            unsigned digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (hex && c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (hex && c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            code = code * (hex ? 16 : 10) + digit;
            if (code > 0x10FFFF)
                return false;
        }
        return AppendCharacter(out, code);
    } else {
        return false;
    }
    return true;
}

// A namespace name of the plain form: an absolute URI of letters, digits
// and few marks, such as "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
// or "http://www.w3.org/1999/xlink", which the parser takes for a URI
// without a word; neither of the two names XML reserves.
bool IsPlainUri(std::string_view uri) {
    const auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    const auto digit = [](char c) {
        return c >= '0' && c <= '9';
    };
    const auto pathByte = [&](char c) {
        return letter(c) || digit(c) || c == ':' || c == '/' || c == '.' || c == '_' || c == '-';
    };
    if (uri == "http://www.w3.org/XML/1998/namespace" || uri == "http://www.w3.org/2000/xmlns/")
        return false;
    const std::size_t colon = uri.find(':');
    if (colon == std::string_view::npos || colon == 0 || !letter(uri[0]))
        return false;
    for (const char c : uri.substr(0, colon)) {
        if (!letter(c) && !digit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    std::string_view rest = uri.substr(colon + 1);
    if (rest.starts_with("//")) {
        // The host: letters, digits, points and hyphens, up to the path.
        rest.remove_prefix(2);
        const std::size_t hostEnd = std::min(rest.find('/'), rest.size());
        if (hostEnd == 0)
            return false;
        for (const char c : rest.substr(0, hostEnd)) {
            if (!letter(c) && !digit(c) && c != '.' && c != '-')
                return false;
        }
        rest.remove_prefix(hostEnd);
    }
    const std::size_t fragment = rest.find('#');
    const std::string_view path = rest.substr(0, fragment);
    const std::string_view after =
        fragment == std::string_view::npos ? std::string_view() : rest.substr(fragment + 1);
    return std::all_of(path.begin(), path.end(), pathByte) &&
           std::all_of(after.begin(), after.end(), pathByte);
}

// A qualified name met in the document, kept once.
struct QName {
    std::string qualified; // as written
    std::string prefix;    // empty for none
    std::string local;
    // The namespace its prefix named when last looked up, in the bindings'
    // generation then; 0 for never.
    const char* uri = nullptr;
    unsigned generation = 0;
    bool declaration = false; // xmlns or xmlns:prefix
    bool reserved = false;    // a prefix starting with "xml" otherwise
};

struct TransparentHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

class Reader {
public:
    Reader(QIODevice& device, PlainXmlEvents& events)
        : device_(device)
        , events_(events) {}

    PlainXmlOutcome Read() {
        while (true) {
            const Step step = Next();
            switch (step) {
            case Step::Done:
                if (finished_)
                    return PlainXmlOutcome::Read;
                continue;
            case Step::Stopped:
                return PlainXmlOutcome::Stopped;
            case Step::NotPlain:
                return PlainXmlOutcome::NotPlain;
            case Step::NeedMore:
                if (end_ || buffer_.size() - position_ > LongestPiece)
                    return PlainXmlOutcome::NotPlain;
                if (!ReadMore())
                    return PlainXmlOutcome::EntryProblem;
                continue;
            }
        }
    }

private:
    bool ReadMore() {
        buffer_.erase(0, position_);
        position_ = 0;
        const std::size_t held = buffer_.size();
        buffer_.resize(held + PieceSize);
        const qint64 read = device_.read(buffer_.data() + held, static_cast<qint64>(PieceSize));
        if (read < 0)
            return false;
        buffer_.resize(held + static_cast<std::size_t>(read));
        end_ = read == 0;
        return true;
    }

    std::string_view Rest() const { return std::string_view(buffer_).substr(position_); }

    // One step: the declaration, a piece of text, or a tag.
    Step Next() {
        const std::string_view rest = Rest();
        if (!started_) {
            if (rest.size() < 64 && !end_)
                return Step::NeedMore;
            started_ = true;
            return Declaration(rest);
        }
        if (rest.empty()) {
            if (!end_)
                return Step::NeedMore;
            // The document ends: only after its root element.
            if (!rootClosed_)
                return Step::NotPlain;
            finished_ = true;
            return Step::Done;
        }
        if (rest[0] != '<')
            return Text(rest);
        if (rest.size() < 2)
            return Step::NeedMore;
        if (rest[1] == '/')
            return EndTag(rest);
        if (!IsNameStart(static_cast<unsigned char>(rest[1])) || rootClosed_ ||
            open_.size() >= DeepestNesting)
            return Step::NotPlain; // comments, instructions, sections, a second root
        return StartTag(rest);
    }

    Step Declaration(std::string_view rest) {
        // Only the declaration spreadsheets write, or none.
        for (const std::string_view declaration :
             {std::string_view(R"(<?xml version="1.0" encoding="UTF-8"?>)"),
              std::string_view(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)")}) {
            if (rest.starts_with(declaration)) {
                position_ += declaration.size();
                return Step::Done;
            }
        }
        return rest.starts_with("<?") ? Step::NotPlain : Step::Done;
    }

    // Text up to the next tag: outside the root element only blanks.
    Step Text(std::string_view rest) {
        const std::size_t tag = rest.find('<');
        if (tag == std::string_view::npos && !end_)
            return Step::NeedMore;
        const std::string_view raw = rest.substr(0, tag);
        std::string_view text;
        if (!Value(raw, false, scratch_, text))
            return Step::NotPlain;
        position_ += raw.size();
        if (open_.empty()) {
            for (const char c : raw) {
                if (!IsSpace(static_cast<unsigned char>(c)))
                    return Step::NotPlain;
            }
            return Step::Done;
        }
        return events_.Characters(text) ? Step::Done : Step::Stopped;
    }

    // The text of raw with its references replaced, in text or in an
    // attribute's value; false when it is not plain.
    static bool Value(std::string_view raw, bool attribute, std::string& decoded,
                      std::string_view& value) {
        bool copied = false;
        std::size_t plainFrom = 0;
        for (std::size_t at = 0; at < raw.size();) {
            const auto c = static_cast<unsigned char>(raw[at]);
            if (c >= 0x20 && c < 0x80 && c != '&' && c != ']' && c != '<') {
                ++at;
                continue;
            }
            if (c == '\n' || c == '\t') {
                // The parser turns them into blanks in an attribute's value.
                if (attribute)
                    return false;
                ++at;
                continue;
            }
            if (c == ']') {
                if (!attribute && raw.substr(at).starts_with("]]>"))
                    return false;
                ++at;
                continue;
            }
            if (c >= 0x80) {
                const std::size_t length = Utf8Length(raw.substr(at));
                if (length == 0)
                    return false;
                at += length;
                continue;
            }
            if (c != '&')
                return false; // a control character, a carriage return, or '<'
            const std::size_t semicolon = raw.find(';', at);
            if (semicolon == std::string_view::npos)
                return false;
            if (!copied) {
                decoded.clear();
                copied = true;
            }
            decoded.append(raw.substr(plainFrom, at - plainFrom));
            if (!AppendReference(decoded, raw.substr(at + 1, semicolon - at - 1)))
                return false;
            at = semicolon + 1;
            plainFrom = at;
        }
        if (!copied) {
            value = raw;
            return true;
        }
        decoded.append(raw.substr(plainFrom));
        value = decoded;
        return true;
    }

    // A name at the start of text: NCName, or NCName ':' NCName. Its length,
    // or 0 when there is none; npos when the text ends before it does.
    static std::size_t NameLength(std::string_view text) {
        std::size_t at = 0;
        bool colon = false;
        while (true) {
            if (at >= text.size())
                return std::string_view::npos;
            if (!IsNameStart(static_cast<unsigned char>(text[at])))
                return 0;
            while (at < text.size() && IsNameByte(static_cast<unsigned char>(text[at])))
                ++at;
            if (at >= text.size())
                return std::string_view::npos;
            if (at > LongestName)
                return 0;
            if (text[at] != ':')
                return at;
            if (colon)
                return 0;
            colon = true;
            ++at;
        }
    }

    QName& Intern(std::string_view name) {
        const auto found = names_.find(name);
        if (found != names_.end())
            return found->second;
        QName qname;
        qname.qualified = std::string(name);
        const std::size_t colon = name.find(':');
        if (colon != std::string_view::npos) {
            qname.prefix = std::string(name.substr(0, colon));
            qname.local = std::string(name.substr(colon + 1));
        } else {
            qname.local = std::string(name);
        }
        qname.declaration =
            qname.prefix == "xmlns" || (qname.prefix.empty() && qname.local == "xmlns");
        qname.reserved = !qname.declaration && qname.prefix.starts_with("xml");
        return names_.emplace(std::string(name), std::move(qname)).first->second;
    }

    // The same, for the names met again and again: a name is looked for
    // first where it was last kept by its length and its last byte.
    QName& Known(std::string_view name) {
        QName*& recent =
            recent_[(name.size() * 31 + static_cast<unsigned char>(name.back())) % recent_.size()];
        if (recent == nullptr || recent->qualified != name)
            recent = &Intern(name);
        return *recent;
    }

    const char* InternUri(std::string_view uri) { return uris_.emplace(uri).first->c_str(); }

    // The namespace of a name's prefix; for no prefix the default namespace
    // of an element, none of an attribute. False for an undeclared prefix.
    bool Resolve(QName& name, bool element, const char*& uri) {
        if (name.prefix.empty() && !element) {
            uri = nullptr;
            return true;
        }
        if (name.generation != generation_) {
            name.uri = nullptr;
            for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding) {
                if (binding->prefix == name.prefix) {
                    name.uri = binding->uri;
                    break;
                }
            }
            name.generation = generation_;
        }
        uri = name.uri;
        return uri != nullptr || (element && name.prefix.empty());
    }

    // The name at at, which moves past it: Done, NeedMore or NotPlain.
    static Step NameAt(std::string_view rest, std::size_t& at, std::string_view& name) {
        const std::size_t length = NameLength(rest.substr(at));
        if (length == std::string_view::npos)
            return Step::NeedMore;
        if (length == 0)
            return Step::NotPlain;
        name = rest.substr(at, length);
        at += length;
        return Step::Done;
    }

    // Moves at past blanks; false when the text ends there.
    static bool SkipBlanks(std::string_view rest, std::size_t& at) {
        while (at < rest.size() && IsSpace(static_cast<unsigned char>(rest[at])))
            ++at;
        return at < rest.size();
    }

    Step StartTag(std::string_view rest) {
        std::size_t at = 1;
        std::string_view elementName;
        if (const Step step = NameAt(rest, at, elementName); step != Step::Done)
            return step;
        raw_.clear();
        bool empty = false;
        while (true) {
            const std::size_t before = at;
            if (!SkipBlanks(rest, at))
                return Step::NeedMore;
            if (rest[at] == '>') {
                ++at;
                break;
            }
            if (rest[at] == '/') {
                if (at + 1 >= rest.size())
                    return Step::NeedMore;
                if (rest[at + 1] != '>')
                    return Step::NotPlain;
                at += 2;
                empty = true;
                break;
            }
            if (at == before)
                return Step::NotPlain; // attributes are parted by blanks
            std::string_view name;
            if (const Step step = NameAt(rest, at, name); step != Step::Done)
                return step;
            if (!SkipBlanks(rest, at))
                return Step::NeedMore;
            if (rest[at] != '=')
                return Step::NotPlain;
            ++at;
            if (!SkipBlanks(rest, at))
                return Step::NeedMore;
            const char quote = rest[at];
            if (quote != '"' && quote != '\'')
                return Step::NotPlain;
            const std::size_t close = rest.find(quote, at + 1);
            if (close == std::string_view::npos)
                return Step::NeedMore;
            raw_.push_back({name, rest.substr(at + 1, close - at - 1)});
            at = close + 1;
            if (raw_.size() > 64)
                return Step::NotPlain;
        }
        // A document of ever new names or namespaces is left to the parser,
        // whose dictionary has limits of its own: the reader keeps few.
        if (names_.size() > MostNames || uris_.size() > MostUris)
            return Step::NotPlain;
        // The whole tag is read: declarations first, then the names.
        const std::size_t boundBefore = bindings_.size();
        const auto unbind = [&] {
            if (bindings_.size() != boundBefore) {
                bindings_.resize(boundBefore);
                ++generation_;
            }
        };
        if (values_.size() < raw_.size())
            values_.resize(raw_.size());
        attributes_.clear();
        std::vector<QName*>& names = attributeNames_;
        names.clear();
        for (std::size_t i = 0; i < raw_.size(); ++i) {
            std::string_view value;
            if (!Value(raw_[i].value, true, values_[i], value)) {
                unbind();
                return Step::NotPlain;
            }
            QName& name = Known(raw_[i].name);
            if (name.declaration) {
                const bool declaresDefault = name.prefix.empty();
                const std::string& prefix = declaresDefault ? std::string() : name.local;
                // Only plain declarations: of a URI, not of the reserved
                // prefixes, once per element.
                bool again = false;
                for (std::size_t b = boundBefore; b < bindings_.size(); ++b)
                    again = again || bindings_[b].prefix == prefix;
                if (!IsPlainUri(value) || prefix == "xml" || prefix == "xmlns" || again) {
                    unbind();
                    return Step::NotPlain;
                }
                bindings_.push_back({prefix, InternUri(value)});
                ++generation_;
                continue;
            }
            if (name.reserved) {
                unbind();
                return Step::NotPlain;
            }
            attributes_.push_back({name.local.c_str(), nullptr, value});
            names.push_back(&name);
        }
        QName& element = Known(elementName);
        const char* elementUri = nullptr;
        bool plain =
            !element.reserved && !element.declaration && Resolve(element, true, elementUri);
        for (std::size_t i = 0; plain && i < attributes_.size(); ++i) {
            plain = Resolve(*names[i], false, attributes_[i].uri);
            // No attribute twice, also under two prefixes of one namespace.
            for (std::size_t j = 0; plain && j < i; ++j)
                plain = names[j] != names[i] && !(attributes_[j].uri == attributes_[i].uri &&
                                                  names[j]->local == names[i]->local);
        }
        if (!plain) {
            unbind();
            return Step::NotPlain;
        }
        position_ += at;
        open_.push_back({&element, elementUri, boundBefore});
        if (!events_.Start(elementUri, element.local.c_str(), attributes_))
            return Step::Stopped;
        return empty ? Close() : Step::Done;
    }

    Step EndTag(std::string_view rest) {
        std::size_t at = 2;
        std::string_view name;
        if (const Step step = NameAt(rest, at, name); step != Step::Done)
            return step;
        if (open_.empty())
            return Step::NotPlain;
        if (!SkipBlanks(rest, at))
            return Step::NeedMore;
        if (rest[at] != '>' || name != open_.back().qname->qualified)
            return Step::NotPlain;
        position_ += at + 1;
        return Close();
    }

    // Ends the innermost open element.
    Step Close() {
        const Open open = open_.back();
        open_.pop_back();
        if (bindings_.size() != open.boundBefore) {
            bindings_.resize(open.boundBefore);
            ++generation_;
        }
        if (open_.empty())
            rootClosed_ = true;
        return events_.End(open.uri, open.qname->local.c_str()) ? Step::Done : Step::Stopped;
    }

    QIODevice& device_;
    PlainXmlEvents& events_;
    std::string buffer_;
    std::size_t position_ = 0;
    bool end_ = false;
    bool started_ = false;
    bool rootClosed_ = false;
    bool finished_ = false;

    struct Binding {
        std::string prefix;
        const char* uri;
    };
    std::vector<Binding> bindings_;
    unsigned generation_ = 1;

    struct Open {
        QName* qname;
        const char* uri;
        std::size_t boundBefore;
    };
    std::vector<Open> open_;

    struct RawAttribute {
        std::string_view name;
        std::string_view value;
    };
    std::vector<RawAttribute> raw_;
    std::vector<std::string> values_;
    std::vector<PlainXmlAttribute> attributes_;
    std::vector<QName*> attributeNames_;
    std::string scratch_;
    std::unordered_map<std::string, QName, TransparentHash, std::equal_to<>> names_;
    std::unordered_set<std::string> uris_;
    std::array<QName*, 64> recent_{};
};

} // namespace

PlainXmlOutcome ReadPlainXml(QIODevice& device, PlainXmlEvents& events) {
    Reader reader(device, events);
    PlainXmlOutcome outcome;
    try {
        outcome = reader.Read();
    } catch (...) {
        events.Abandoned();
        throw;
    }
    events.Ended();
    return outcome;
}

} // namespace weapontable
