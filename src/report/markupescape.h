// Text written into HTML or XML: the characters of the markup as references.
#pragma once

#include <string>

namespace report {

enum class Markup {
    Html,  // the apostrophe as "&#39;"
    Xml,   // the apostrophe as "&apos;"; control characters XML 1.0 cannot carry become spaces
};

// Appends text to out with "&", "<", ">", '"' and "'" escaped.
void AppendEscaped(std::string& out, const std::string& text, Markup markup);

}  // namespace report
