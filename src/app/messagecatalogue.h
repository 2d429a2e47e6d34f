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

// "%s", "%d", "%5.1f" ... replaced by the arguments in order, "%2$s" by the
// second; a placeholder without an argument stays as it is.
std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args);

// The language a command-line user reads: LC_ALL, LC_MESSAGES or LANG when
// they name German or English, else the program's own choice (settingsLanguage),
// else English.
std::string UserLanguage(const std::string& settingsLanguage);

// The catalogue of a command-line program, loaded on its first use: from
// programDir (empty: the installed program folder) in UserLanguage(settingsLanguage),
// English when that language has no file. Later calls return the same one.
const CMessageCatalogue& ProgramCatalogue(const std::string& programDir = {}, const std::string& settingsLanguage = {});
// A text of ProgramCatalogue() with its arguments.
std::string ProgramText(const std::string& id, const std::vector<std::string>& args = {});
// Whether output (a file name, "-" for standard output) can be written: its
// folder exists and it is not a folder itself; false after "program: why" on
// standard error.
bool OutputWritable(const std::string& program, const std::string& output);

}  // namespace app
