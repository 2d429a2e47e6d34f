#include "report/htmlsink.h"

#include "report/markupescape.h"
#include "report/reportformat.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace report {

std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 16);
    AppendEscaped(out, text, Markup::Html);
    return out;
}

namespace {
std::string Mm(double v) { return FormatNumber(v, 2) + "mm"; }

std::string SystemError(const std::string& path) { return path + ": " + std::strerror(errno); }
}  // namespace

HtmlFileSink::HtmlFileSink(std::string path, std::string title, std::string language)
    : m_path(std::move(path)), m_title(std::move(title)), m_language(std::move(language)) {}

HtmlFileSink::~HtmlFileSink() { Discard(); }

void HtmlFileSink::Discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_target.Discard();
}

bool HtmlFileSink::Write(const std::string& text, std::string& error) {
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size()) {
        error = SystemError(m_path);
        return false;
    }
    return true;
}

bool HtmlFileSink::Begin(const PageSetup& page, int, std::string& error) {
    Discard();
    if (!m_target.Open(m_path, error)) return false;
    m_file = std::fopen(m_target.WorkPath().c_str(), "wb");
    if (!m_file) {
        error = SystemError(m_path);
        return false;
    }
    std::string head;
    head += "<!DOCTYPE html>\n<html" + (m_language.empty() ? std::string() : " lang=\"" + HtmlEscape(m_language) + "\"") +
            ">\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlEscape(m_title) + "</title>\n";
    head += "<style>\n@page { size: " + Mm(page.width) + " " + Mm(page.height) + "; margin: 0; }\n";
    head += "body { margin: 0; background: #8a8a8a; }\n";
    head += ".page { position: relative; overflow: hidden; background: #fff; margin: 6mm auto; width: " +
            Mm(page.width) + "; height: " + Mm(page.height) + "; break-after: page; page-break-after: always; }\n";
    head += ".f { position: absolute; overflow: hidden; white-space: pre; box-sizing: border-box; "
            "padding: 0 0.5mm; line-height: 1.25; font-family: sans-serif; color: #000; }\n";
    head += ".w { white-space: pre-wrap; overflow-wrap: anywhere; overflow: visible; }\n.b { border: 0.2mm solid #000; }\n";
    head += ".c { text-align: center; }\n.r { text-align: right; }\n.B { font-weight: bold; }\n.I { font-style: italic; }\n";
    head += "@media print { body { background: none; } .page { margin: 0; } }\n</style>\n</head>\n<body>\n";
    return Write(head, error);
}

bool HtmlFileSink::AddPage(const Page& page, std::string& error) {
    std::string& s = m_buffer;
    s.clear();
    s += "<div class=\"page\" id=\"page" + std::to_string(page.number) + "\">\n";
    for (const PageItem& it : page.items) {
        s += "<div class=\"f";
        if (it.wrap) s += " w";
        if (it.border) s += " b";
        if (it.align == Align::Center) s += " c";
        if (it.align == Align::Right) s += " r";
        if (it.font.bold) s += " B";
        if (it.font.italic) s += " I";
        s += "\" style=\"left:" + Mm(it.x) + ";top:" + Mm(it.y) + ";width:" + Mm(it.width) + ";height:" + Mm(it.height) +
             ";font-size:" + FormatNumber(it.font.size, 1) + "pt";
        if (it.font.family != "Sans") s += ";font-family:'" + HtmlEscape(it.font.family) + "',sans-serif";
        s += "\">";
        if (it.clipTop > 0) s += "<div style=\"margin-top:-" + Mm(it.clipTop) + "\">";
        s += HtmlEscape(it.text);
        if (it.clipTop > 0) s += "</div>";
        s += "</div>\n";
    }
    s += "</div>\n";
    return Write(s, error);
}

bool HtmlFileSink::End(bool ok, std::string& error) {
    if (!m_file) return !ok;
    if (!ok) {
        Discard();
        return true;
    }
    if (!Write("</body>\n</html>\n", error)) {
        Discard();
        return false;
    }
    const bool flushed = std::fflush(m_file) == 0;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!flushed || !closed) {
        error = SystemError(m_path);
        m_target.Discard();
        return false;
    }
    return m_target.Commit(error);
}

}  // namespace report
