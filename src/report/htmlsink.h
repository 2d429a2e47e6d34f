// HtmlFileSink: a report as one self-contained HTML file (UTF-8, every text
// escaped, a print stylesheet with the report's page size).
//
// Each page is a box of the page's size with its fields placed in millimetres;
// printed from a browser, one box fills one sheet. The file is written as
// OutputTarget says ("-" for standard output, links written through) and
// replaces the target only when the last page is done.
#pragma once

#include "outside/outputtarget.h"
#include "report/reportlayout.h"

#include <cstdio>
#include <string>

namespace report {

// "<", ">", "&", quotes escaped.
std::string HtmlEscape(const std::string& text);

class HtmlFileSink : public PageSink {
public:
    // language: the page's lang (a BCP 47 tag; empty: not said).
    HtmlFileSink(std::string path, std::string title, std::string language = std::string());
    ~HtmlFileSink() override;

    bool Begin(const PageSetup& page, int pageCount, std::string& error) override;
    bool AddPage(const Page& page, std::string& error) override;
    bool End(bool ok, std::string& error) override;

private:
    bool Write(const std::string& text, std::string& error);
    void Discard();

    std::string m_path;
    outside::OutputTarget m_target;
    std::string m_title;
    std::string m_language;
    std::FILE* m_file = nullptr;
    std::string m_buffer;
};

}  // namespace report
