// CMessageCatalogue: the worded texts of the numbered and named messages for
// programs without Qt (the command-line programs), read from the translation
// source of one language (messages/brisval_<Language>.ts in the program
// folder). Placeholders (%s, %d, %.1f, ...) take the arguments in order, as in
// the windowed program.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace app {

class CMessageCatalogue {
public:
    // Loads the language's texts; false (and an empty catalogue) when the file
    // is missing or unreadable.
    bool Load(const std::string& programDir, const std::string& language);
    bool Has(const std::string& id) const { return m_texts.count(id) > 0; }
    // The text with its arguments; an id without a text gives the id with its
    // arguments after it, so nothing the user should see is lost.
    std::string Format(const std::string& id, const std::vector<std::string>& args) const;

private:
    std::map<std::string, std::string> m_texts;
};

// "%s", "%d", "%5.1f" ... replaced by the arguments in order; a placeholder
// without an argument stays as it is.
std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args);

// The language a command-line user reads: LC_ALL, LC_MESSAGES or LANG when
// they name German or English, else the program's own choice (settingsLanguage),
// else English.
std::string UserLanguage(const std::string& settingsLanguage);

}  // namespace app
