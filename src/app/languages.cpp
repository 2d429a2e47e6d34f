#include "languages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace app {
namespace fs = std::filesystem;

std::vector<LanguageChoice> ListLanguages(const std::string& programDir) {
    std::vector<LanguageChoice> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(programDir, ec)) {
        const std::string file = entry.path().filename().string();
        std::string lower = file;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.size() <= 11 || lower.rfind("brisval_", 0) != 0 || lower.substr(lower.size() - 3) != ".qm") continue;
        LanguageChoice c;
        c.name = file.substr(8, file.size() - 11);
        // A language name goes to a 20-character field.
        if (c.name.size() > 20) c.name.resize(20);
        const fs::path flag = entry.path().parent_path() / (file.substr(0, file.size() - 3) + ".png");
        if (fs::is_regular_file(flag, ec)) c.flagPath = flag.string();
        out.push_back(c);
    }
    return out;
}

int InitialLanguageIndex(const std::vector<LanguageChoice>& list, const std::string& current) {
    if (list.empty()) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == current) return static_cast<int>(i);
    return 0;
}

std::string EnvironmentLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        const std::string value = v;
        if (value.rfind("de", 0) == 0) return "German";
        if (value.rfind("en", 0) == 0) return "English";
        break;  // the first one set is the one that counts
    }
    return std::string();
}

std::string LanguageCode(const std::string& language) {
    if (language == "German") return "de";
    if (language == "English") return "en";
    return std::string();
}

}  // namespace app
