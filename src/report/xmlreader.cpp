// See xmlreader.h.
#include "report/xmlreader.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <unordered_set>

namespace report {

const std::string* XmlElement::Attribute(const std::string& attributeName) const {
    for (const auto& a : attributes)
        if (a.first == attributeName) return &a.second;
    return nullptr;
}

namespace {

constexpr int kMaxDepth = 64;
constexpr std::size_t kAttributesScanned = 8;

bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == ':' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || std::isdigit(c) || c == '-' || c == '.'; }

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The bytes of text, read as the named encoding, in UTF-8.
std::string Convert(const std::string& text, const std::string& encoding) {
    iconv_t cd = iconv_open("UTF-8", encoding.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) throw XmlError("the encoding \"" + encoding + "\" is not known", 1);
    std::string out;
    std::string in = text;
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char buf[4096];
    bool ok = true;
    while (inLeft > 0 && ok) {
        char* outPtr = buf;
        std::size_t outLeft = sizeof buf;
        const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buf, static_cast<std::size_t>(outPtr - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) ok = false;
    }
    iconv_close(cd);
    if (!ok) {
        const auto line = 1 + std::count(out.begin(), out.end(), '\n');
        throw XmlError("the text is not valid " + encoding, static_cast<int>(line));
    }
    return out;
}

// The document in UTF-8: a UTF-16 byte-order mark, or the encoding its
// declaration names, says what it was written in.
// UTF-8 input is returned as it is, without a copy; others land in buffer.
const std::string& Utf8Of(const std::string& text, std::string& buffer) {
    if (text.compare(0, 2, "\xFE\xFF") == 0 || text.compare(0, 2, "\xFF\xFE") == 0)
        return buffer = Convert(text, "UTF-16");
    if (text.compare(0, 5, "<?xml") != 0) return text;
    const std::size_t end = text.find("?>");
    if (end == std::string::npos) return text;
    const std::string decl = text.substr(0, end);
    std::size_t at = decl.find("encoding");
    if (at == std::string::npos) return text;
    at = decl.find_first_of("\"'", at);
    if (at == std::string::npos) return text;
    const std::size_t close = decl.find(decl[at], at + 1);
    if (close == std::string::npos) return text;
    const std::string encoding = decl.substr(at + 1, close - at - 1);
    std::string lower = encoding;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "utf-8" || lower == "utf8") return text;
    return buffer = Convert(text, encoding);
}

class Parser {
public:
    Parser(const std::string& s, const RootChildren& sink) : m_s(s), m_sink(sink) {}

    // The child of the root being read when an error stopped the reader.
    std::unique_ptr<XmlElement> TakeUnfinishedChild() { return std::move(m_rootChild); }

    // The root is kept in root while it is read, so a caller that catches
    // the error still has the part before it.
    void Document(std::unique_ptr<XmlElement>& root) {
        if (m_s.compare(0, 3, "\xEF\xBB\xBF") == 0) m_pos = 3;
        Misc();
        if (AtEnd() || Peek() != '<') Fail("no root element");
        root = std::make_unique<XmlElement>();
        m_sawRoot = true;
        Element(*root, 0);
        Misc();
        if (!AtEnd()) Fail("text after the root element");
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw XmlError(what, m_line); }
    bool AtEnd() const { return m_pos >= m_s.size(); }
    char Peek() const { return m_s[m_pos]; }
    bool StartsWith(const char* t) const { return m_s.compare(m_pos, std::char_traits<char>::length(t), t) == 0; }
    void Advance(std::size_t n = 1) {
        for (std::size_t i = 0; i < n && m_pos < m_s.size(); ++i, ++m_pos)
            if (m_s[m_pos] == '\n') ++m_line;
    }
    void SkipSpace() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek()))) Advance();
    }
    void SkipPast(const char* end, const char* what) {
        const std::size_t at = m_s.find(end, m_pos);
        if (at == std::string::npos) Fail(std::string("unterminated ") + what);
        Advance(at - m_pos + std::char_traits<char>::length(end));
    }

    // Declaration, comments and white space outside the root element.
    void Misc() {
        for (;;) {
            SkipSpace();
            if (StartsWith("<?xml")) {
                SkipPast("?>", "declaration");
            } else if (StartsWith("<!--")) {
                SkipPast("-->", "comment");
            } else if (StartsWith("<!DOCTYPE") && !m_sawDoctype && !m_sawRoot) {
                Doctype();
            } else if (StartsWith("<!")) {
                Fail("document type declarations are not allowed");
            } else if (StartsWith("<?")) {
                Fail("processing instructions are not allowed");
            } else {
                return;
            }
        }
    }

    // "<!DOCTYPE name>" with at most an external identifier, which is never
    // fetched. An internal subset could declare entities: it is refused.
    void Doctype() {
        m_sawDoctype = true;
        Advance(9);
        for (char quote = 0; !AtEnd(); Advance()) {
            const char c = Peek();
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[' || c == '<') {
                Fail("document type declarations with declarations of their own are not allowed");
            } else if (c == '>') {
                Advance();
                return;
            }
        }
        Fail("unterminated document type declaration");
    }

    std::string Name() {
        const std::size_t start = m_pos;
        if (AtEnd() || !IsNameStart(static_cast<unsigned char>(Peek()))) Fail("a name was expected");
        while (!AtEnd() && IsNameChar(static_cast<unsigned char>(Peek()))) Advance();
        return m_s.substr(start, m_pos - start);
    }

    // Text up to stop with references resolved.
    std::string CharData(char stop) {
        std::string out;
        while (!AtEnd() && Peek() != stop) {
            if (Peek() == '<' && stop != '<') Fail("'<' inside an attribute value");
            if (Peek() == '&') {
                Reference(out);
            } else {
                out.push_back(Peek());
                Advance();
            }
        }
        return out;
    }

    void Reference(std::string& out) {
        const std::size_t end = m_s.find(';', m_pos);
        if (end == std::string::npos || end - m_pos > 12) Fail("a bad '&' reference");
        const std::string ref = m_s.substr(m_pos + 1, end - m_pos - 1);
        if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "amp") out += '&';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            std::uint32_t cp = 0;
            const bool hex = ref[1] == 'x';
            const std::size_t first = hex ? 2 : 1;
            if (first >= ref.size()) Fail("a bad character reference");
            for (std::size_t i = first; i < ref.size(); ++i) {
                const char c = ref[i];
                int d;
                if (c >= '0' && c <= '9') d = c - '0';
                else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
                else Fail("a bad character reference");
                cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
                if (cp > 0x10FFFF) Fail("a bad character reference");
            }
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) Fail("a bad character reference");
            AppendUtf8(out, cp);
        } else {
            Fail("unknown entity '&" + ref + ";' (only the five XML entities are allowed)");
        }
        Advance(end - m_pos + 1);
    }

    // Reads the element at the cursor into e; a child joins its parent before
    // it is read.
    // With drop, nothing inside the element is kept (it is still read and checked).
    void Element(XmlElement& element, int depth, bool drop = false) {
        XmlElement* e = &element;
        if (depth >= kMaxDepth) Fail("elements nested too deeply");
        e->line = m_line;
        Advance();  // '<'
        e->name = Name();
        if (depth == 1 && m_sink.take && m_sink.wanted && !m_sink.wanted(e->name)) drop = true;
        std::unordered_set<std::string> names;
        for (;;) {
            SkipSpace();
            if (AtEnd()) Fail("unterminated element <" + e->name + ">");
            if (StartsWith("/>")) {
                Advance(2);
                e->closed = true;
                return;
            }
            if (Peek() == '>') {
                Advance();
                break;
            }
            std::string attr = Name();
            SkipSpace();
            if (AtEnd() || Peek() != '=') Fail("'=' expected after attribute " + attr);
            Advance();
            SkipSpace();
            if (AtEnd() || (Peek() != '"' && Peek() != '\'')) Fail("a quoted value expected for attribute " + attr);
            const char quote = Peek();
            Advance();
            std::string value = CharData(quote);
            if (AtEnd()) Fail("unterminated value of attribute " + attr);
            Advance();
            // A few names are compared in place; past that a set keeps the check linear.
            if (e->attributes.size() < kAttributesScanned) {
                if (e->Attribute(attr)) Fail("attribute " + attr + " given twice");
            } else {
                if (names.empty())
                    for (const auto& a : e->attributes) names.insert(a.first);
                if (!names.insert(attr).second) Fail("attribute " + attr + " given twice");
            }
            e->attributes.emplace_back(std::move(attr), std::move(value));
        }
        // Content.
        for (;;) {
            if (AtEnd()) Fail("unterminated element <" + e->name + ">");
            if (StartsWith("</")) {
                Advance(2);
                const std::string closing = Name();
                if (closing != e->name) Fail("</" + closing + "> closes <" + e->name + ">");
                SkipSpace();
                if (AtEnd() || Peek() != '>') Fail("'>' expected");
                Advance();
                e->closed = true;
                return;
            }
            if (StartsWith("<!--")) {
                SkipPast("-->", "comment");
            } else if (StartsWith("<![CDATA[")) {
                Advance(9);
                const std::size_t end = m_s.find("]]>", m_pos);
                if (end == std::string::npos) Fail("unterminated CDATA section");
                if (!drop) e->text += m_s.substr(m_pos, end - m_pos);
                Advance(end - m_pos + 3);
            } else if (StartsWith("<!")) {
                Fail("declarations are not allowed inside elements");
            } else if (StartsWith("<?")) {
                Fail("processing instructions are not allowed");
            } else if (Peek() == '<') {
                if (depth == 0 && m_sink.take) {
                    // Handed over and let go, so a long file is never held as a whole tree.
                    m_rootChild = std::make_unique<XmlElement>();
                    Element(*m_rootChild, depth + 1);
                    if (!m_sink.wanted || m_sink.wanted(m_rootChild->name)) m_sink.take(*e, *m_rootChild);
                    m_rootChild.reset();
                } else if (drop) {
                    XmlElement dropped;
                    Element(dropped, depth + 1, true);
                } else {
                    e->children.push_back(std::make_unique<XmlElement>());
                    Element(*e->children.back(), depth + 1);
                }
            } else if (drop) {
                CharData('<');
            } else {
                e->text += CharData('<');
            }
        }
    }

    const std::string& m_s;
    const RootChildren& m_sink;
    std::unique_ptr<XmlElement> m_rootChild;
    bool m_sawDoctype = false;
    bool m_sawRoot = false;
    std::size_t m_pos = 0;
    int m_line = 1;
};

}  // namespace

std::unique_ptr<XmlElement> ParseXml(const std::string& text) {
    std::unique_ptr<XmlElement> root;
    const RootChildren none;
    std::string converted;
    Parser(Utf8Of(text, converted), none).Document(root);
    return root;
}

PartialXml ParseXmlPartial(const std::string& text, const RootChildren& children) {
    PartialXml out;
    std::string converted;
    const std::string* utf8 = &text;
    try {
        utf8 = &Utf8Of(text, converted);
    } catch (const XmlError& e) {
        out.error = std::make_unique<XmlError>(e);
        return out;
    }
    Parser parser(*utf8, children);
    try {
        parser.Document(out.root);
    } catch (const XmlError& e) {
        out.error = std::make_unique<XmlError>(e);
        const auto unfinished = parser.TakeUnfinishedChild();
        if (unfinished && out.root && (!children.wanted || children.wanted(unfinished->name)))
            children.take(*out.root, *unfinished);
    }
    return out;
}

}  // namespace report
