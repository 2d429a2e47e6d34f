/*
 * Escapes text for HTML or XML output one byte at a time: the five markup characters become
 * references, and for XML only, control bytes below 0x20 other than tab, CR and LF become spaces.
 */
#include "report/markupescape.h"

namespace report {

void AppendEscaped(std::string& out, const std::string& text, Markup markup) {
    // Bytes of 0x80 and above reach the default branch unchanged, so UTF-8 sequences stay whole.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += markup == Markup::Xml ? "&apos;" : "&#39;"; break;
            default:
                // Control characters other than tab and line breaks cannot stand in XML 1.0.
                if (markup == Markup::Xml && static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' &&
                    c != '\r')
                    out += ' ';
                else
                    out += c;
        }
    }
}

}  // namespace report
