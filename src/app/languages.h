// The user-interface languages installed in the program folder: one
// "brisval_<Language>.qm" translation each, with "brisval_<Language>.png" as its flag.
#pragma once

#include <string>
#include <vector>

namespace app {

struct LanguageChoice {
    std::string name;      // as written to General/Language
    std::string flagPath;  // empty when the flag image is missing
};

// In the order the file system returns them; names matched without regard to case.
std::vector<LanguageChoice> ListLanguages(const std::string& programDir);
// The entry equal to current (byte-wise), else the first; -1 when the list is empty.
int InitialLanguageIndex(const std::vector<LanguageChoice>& list, const std::string& current);

// The program language the environment asks for: the first of LC_ALL,
// LC_MESSAGES and LANG that is set, when it names German ("de...") or English
// ("en..."); empty otherwise.
std::string EnvironmentLanguage();
// The language's tag for Qt's own translations and locale ("de", "en"); empty when unknown.
std::string LanguageCode(const std::string& language);

}  // namespace app
