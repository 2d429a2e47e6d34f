// A small XML reader for report files: elements, attributes, text, comments,
// CDATA, the five predefined entities and character references.
//
// A document in another encoding than UTF-8 (named in its declaration, or
// UTF-16 with a byte-order mark) is converted first; elements and texts are
// always UTF-8.
//
// It refuses what makes XML dangerous to read: a DOCTYPE with an internal
// subset (so no entity declarations, no external entities and no expansion
// bombs; "<!DOCTYPE gpx>" and an external identifier, never fetched, pass) and
// processing instructions other than the XML declaration. Nesting deeper than
// 64 levels is refused too. Errors carry the line.
//
// ParseXmlPartial keeps what was read before an error (a truncated file still
// gives its complete elements); an element whose end tag was never reached has
// closed == false.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace report {

class XmlError : public std::runtime_error {
public:
    XmlError(const std::string& what, int line) : std::runtime_error(what), m_line(line) {}
    int Line() const { return m_line; }

private:
    int m_line;
};

struct XmlElement {
    std::string name;
    int line = 0;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<XmlElement>> children;
    std::string text;  // all character data directly inside, concatenated
    bool closed = false;  // its end was read

    const std::string* Attribute(const std::string& attributeName) const;
};

// The root element; throws XmlError.
std::unique_ptr<XmlElement> ParseXml(const std::string& text);

struct PartialXml {
    std::unique_ptr<XmlElement> root;  // null when the error came before the root element
    std::unique_ptr<XmlError> error;   // null when the whole text was read
};
// Children of the root handed over one by one instead of kept in the root.
struct RootChildren {
    // Whether a child of this name is wanted; the others are checked and let go with all inside them.
    std::function<bool(const std::string& name)> wanted;
    // Each wanted child once read (root, child); at an error inside it, as far as it was read.
    std::function<void(const XmlElement&, const XmlElement&)> take;
};
// Never throws XmlError: the elements read before an error and the error. With
// children.take, a long file is held only as its text and one wanted child.
PartialXml ParseXmlPartial(const std::string& text, const RootChildren& children = {});

}  // namespace report
