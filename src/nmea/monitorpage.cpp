// The display side of a monitor document: template path, title and working page.
#include "nmea/nmeamondoc.h"

#include "app/brisvalapp.h"

#include <filesystem>

namespace nmea {

void CNmeaMonDoc::SetTemplate(const std::string& templateName) {
    m_templatePath = app::GetApp().Paths().GetTemplateDir() + templateName + ".htm";
    if (!m_title.empty()) SetTitle(m_documentName);
}

void CNmeaMonDoc::SetTitle(const std::string& documentName) {
    m_documentName = documentName;
    m_title = documentName + " " + std::to_string(m_number);
    m_workingPage = app::WithSlash(app::GetApp().Paths().GetDataDir()) + m_title + ".htm";
    // A template that is missing or cannot be copied leaves whatever the page held.
    std::error_code ec;
    std::filesystem::copy_file(m_templatePath, m_workingPage, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) app::Log("Display template " + m_templatePath + " not copied: " + ec.message() + "\n", 1);
}

}  // namespace nmea
