// The texts of the translation files for the command-line programs.
#include "app/messagecatalogue.h"
#include "app/languages.h"

#include "report/xmlreader.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace app {

bool CMessageCatalogue::Load(const std::string& programDir, const std::string& language) {
    m_texts.clear();
    std::string dir = programDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::ifstream in(dir + "messages/brisval_" + language + ".ts", std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const auto root = report::ParseXml(text.str());
        for (const auto& context : root->children) {
            for (const auto& message : context->children) {
                const std::string* id = message->Attribute("id");
                if (message->name != "message" || !id) continue;
                std::string source, translation;
                for (const auto& part : message->children) {
                    if (part->name == "source") source = part->text;
                    if (part->name == "translation") translation = part->text;
                }
                m_texts[*id] = translation.empty() ? source : translation;
            }
        }
    } catch (const report::XmlError&) {
        m_texts.clear();
        return false;
    }
    return true;
}

std::string CMessageCatalogue::Format(const std::string& id, const std::vector<std::string>& args) const {
    const auto it = m_texts.find(id);
    if (it != m_texts.end()) return FillPlaceholders(it->second, args);
    std::string text = id;
    for (const auto& a : args) text += ": " + a;
    return text;
}

std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        // %[-+ 0#]*[0-9]*(.[0-9]+)?l?[sdiuxXf]
        std::size_t j = i + 1;
        while (j < text.size() && std::string("-+ 0#").find(text[j]) != std::string::npos) ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j < text.size() && text[j] == '.') {
            const std::size_t dot = j++;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            if (j == dot + 1) j = dot;  // a lone '.' is no precision
        }
        if (j < text.size() && text[j] == 'l') ++j;
        if (j < text.size() && std::string("sdiuxXf").find(text[j]) != std::string::npos && next < args.size()) {
            out += args[next++];
            i = j + 1;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string UserLanguage(const std::string& settingsLanguage) {
    const std::string fromEnvironment = EnvironmentLanguage();
    if (!fromEnvironment.empty()) return fromEnvironment;
    return settingsLanguage.empty() ? "English" : settingsLanguage;
}

}  // namespace app
