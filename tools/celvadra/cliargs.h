// Reading the command line of the celvadra tool: "--name value" options and
// "--flag" switches, and the values navigators type (times, angles, positions).
// Every reader returns nothing for text it cannot read; the caller then shows
// the usage and exits with status 2.
#pragma once

#include "outside/position.h"
#include "outside/systemtime.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace celvadracli {

using Args = std::vector<std::string>;

class Options {
public:
    // Names of options that take a value and of switches, without the dashes.
    // Fails (Ok() false) on an unknown name, a missing value, a repeated option
    // or a stray word.
    Options(const Args& args, const std::set<std::string>& valued, const std::set<std::string>& switches);

    bool Ok() const { return m_ok; }
    const std::string& Error() const { return m_error; }
    bool Has(const std::string& name) const { return m_values.count(name) > 0 || m_switches.count(name) > 0; }
    std::optional<std::string> Get(const std::string& name) const;
    // Positional words (only where a command allows them).
    const std::vector<std::string>& Words() const { return m_words; }

private:
    bool m_ok = true;
    std::string m_error;
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_switches;
    std::vector<std::string> m_words;
};

std::optional<double> ReadNumber(const std::string& text);
// "YYYY-MM-DDTHH:MM:SS" (or with a blank), read as UT.
std::optional<outside::CSystemTime> ReadUtc(const std::string& text);
// "YYYY-MM-DD" at 00:00.
std::optional<outside::CSystemTime> ReadDate(const std::string& text);
// "YYYY-MM": the first of the month at 00:00.
std::optional<outside::CSystemTime> ReadMonth(const std::string& text);
// "LAT,LON" in signed decimal degrees, or what CPosition::SetByText reads.
std::optional<outside::CPosition> ReadPosition(const std::string& text);

}  // namespace celvadracli
