// The texts of the translation files for the command-line programs.
#include "app/messagecatalogue.h"
#include "app/languages.h"

#include "base/paths.h"
#include "report/xmlreader.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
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
        // %(N$)?[-+ 0#]*[0-9]*(.[0-9]+)?l?[sdiuxXf]; "%2$s" is the second argument, where a
        // language puts the words in another order.
        std::size_t j = i + 1;
        std::size_t position = 0;
        {
            std::size_t k = j;
            while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
            if (k > j && k < text.size() && text[k] == '$') {
                position = static_cast<std::size_t>(std::stoul(text.substr(j, k - j)));
                j = k + 1;
            }
        }
        while (j < text.size() && std::string("-+ 0#").find(text[j]) != std::string::npos) ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j < text.size() && text[j] == '.') {
            const std::size_t dot = j++;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            if (j == dot + 1) j = dot;  // a lone '.' is no precision
        }
        if (j < text.size() && text[j] == 'l') ++j;
        const bool conversion = j < text.size() && std::string("sdiuxXf").find(text[j]) != std::string::npos;
        if (conversion && position > 0 && position <= args.size()) {
            out += args[position - 1];
            i = j + 1;
        } else if (conversion && position == 0 && next < args.size()) {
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

const CMessageCatalogue& ProgramCatalogue(const std::string& programDir, const std::string& settingsLanguage) {
    static CMessageCatalogue catalogue;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        const std::string dir = programDir.empty() ? base::CPaths::FromEnvironment().GetProgramDir() : programDir;
        if (!catalogue.Load(dir, UserLanguage(settingsLanguage))) catalogue.Load(dir, "English");
    }
    return catalogue;
}

std::string ProgramText(const std::string& id, const std::vector<std::string>& args) {
    return ProgramCatalogue().Format(id, args);
}

bool OutputWritable(const std::string& program, const std::string& output) {
    namespace fs = std::filesystem;
    if (output == "-") return true;
    std::error_code ec;
    if (fs::is_directory(output, ec)) {
        std::cerr << program << ": " << ProgramText("CLI_OUTPUT_IS_FOLDER", {output}) << "\n";
        return false;
    }
    // A link is written through to where it points: its folder is the one that counts.
    if (fs::is_symlink(fs::symlink_status(output, ec))) return true;
    fs::path folder = fs::path(output).parent_path();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec)) {
        std::cerr << program << ": " << ProgramText("CLI_NO_OUTPUT_FOLDER", {folder.string(), output}) << "\n";
        return false;
    }
    return true;
}

}  // namespace app
