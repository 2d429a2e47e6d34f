// Every text id the program asks for exists in both translation files, and
// both files carry the same ids, so no id ever reaches the screen raw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> TsIds(const std::string& language) {
    const std::string text = Read(fs::path(BRISVAL_SOURCE_DIR) / "translations" / ("brisval_" + language + ".ts"));
    std::set<std::string> ids;
    static const std::regex id(R"re(<message id="([^"]+)">)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it) {
        ids.insert((*it)[1]);
    }
    return ids;
}

// Ids in qtTrId("..."), numbered messages passed to the Ui service or Message(), named texts of
// FormatText, and the command-line programs' CLI_ texts.
std::set<std::string> UsedIds() {
    std::set<std::string> used;
    static const std::regex patterns[] = {
        std::regex(R"re(qtTrId\("([^"]+)"\))re"),
        std::regex(R"re((?:ShowMessage|AskYesNo|FormatMessage|Message)\((\d{5})\b)re"),
        std::regex(R"re(FormatText\("([^"]+)")re"),
        // The command-line programs' own messages.
        std::regex(R"re((?:Error|Text)\("(CLI_[A-Z_]+)")re"),
    };
    for (const char* folder : {"src", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(BRISVAL_SOURCE_DIR) / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = Read(entry.path());
            for (const auto& re : patterns) {
                for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
                    used.insert((*it)[1]);
                }
            }
        }
    }
    return used;
}

}  // namespace

TEST(Translations, EveryUsedIdHasBothTexts) {
    const auto english = TsIds("English");
    const auto german = TsIds("German");
    EXPECT_EQ(english, german);
    const auto used = UsedIds();
    EXPECT_GT(used.size(), 20u);
    for (const std::string& id : used) {
        EXPECT_TRUE(english.count(id)) << "missing in English: " << id;
        EXPECT_TRUE(german.count(id)) << "missing in German: " << id;
    }
}
