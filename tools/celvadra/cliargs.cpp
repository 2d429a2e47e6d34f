/*
 * Turns argument lists into named options, switches and positional words, and turns typed text
 * into numbers, times and positions. The Options constructor walks the arguments once and stops at
 * the first problem, leaving Ok() false and Error() holding a message; Get, Has and Words then
 * answer from what was collected. The Read functions stand alone: each returns an empty optional
 * for text it cannot accept and leaves date and position parsing to CSystemTime and CPosition.
 */
#include "cliargs.h"

#include "app/messagecatalogue.h"

#include <cmath>
#include <cstdlib>

namespace celvadracli {

Options::Options(const Args& args, const std::set<std::string>& valued, const std::set<std::string>& switches) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Anything that does not start with "--" followed by at least one character is kept as a
        // positional word, including "--" itself and "-x"; each command decides whether words are
        // allowed.
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
            m_words.push_back(a);
            continue;
        }
        const std::string name = a.substr(2);
        if (switches.count(name)) {
            m_switches.insert(name);
        } else if (valued.count(name)) {
            // The next argument is taken as the value whatever it looks like, so "--utc --json"
            // gives utc the text "--json".
            if (i + 1 >= args.size()) {
                m_ok = false;
                m_error = app::ProgramText("CLI_NEEDS_VALUE", {"--" + name});
                return;
            }
            // emplace keeps the first value and reports false on a repeat, which makes a second
            // --utc an error; a repeated switch is simply accepted.
            if (!m_values.emplace(name, args[++i]).second) {
                m_ok = false;
                m_error = app::ProgramText("CLI_GIVEN_TWICE", {"--" + name});
                return;
            }
        } else {
            m_ok = false;
            m_error = app::ProgramText("CLI_UNKNOWN_OPTION", {a});
            return;
        }
    }
}

std::optional<std::string> Options::Get(const std::string& name) const {
    const auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

std::optional<double> ReadNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod must consume the whole text, so "12.5x" fails; infinities and NaN are refused by
    // isfinite.
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<outside::CSystemTime> ReadUtc(const std::string& text) {
    // Date and time both required: a bare date would silently mean midnight.
    if (text.size() < 16 || (text[10] != 'T' && text[10] != ' ')) return std::nullopt;
    // Index 10 is the separator after the ten-character date, and 16 characters is the date plus
    // "T" plus "HH:MM"; anything past that check is left to FromIsoText.
    return outside::CSystemTime::FromIsoText(text);
}

std::optional<outside::CSystemTime> ReadDate(const std::string& text) {
    if (text.size() != 10) return std::nullopt;
    return outside::CSystemTime::FromIsoText(text);
}

std::optional<outside::CSystemTime> ReadMonth(const std::string& text) {
    if (text.size() != 7 || text[4] != '-') return std::nullopt;
    // "YYYY-MM" is completed with "-01" to become the first day of that month.
    return outside::CSystemTime::FromIsoText(text + "-01");
}

std::optional<outside::CPosition> ReadPosition(const std::string& text) {
    const auto comma = text.find(',');
    // Exactly one comma selects the decimal pair, e.g. "50.5,-4.25"; a readable pair outside ±90
    // or ±180 is refused, while other comma counts or unreadable halves fall through to SetByText.
    if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos) {
        const auto lat = ReadNumber(text.substr(0, comma));
        const auto lon = ReadNumber(text.substr(comma + 1));
        if (lat && lon) {
            if (std::fabs(*lat) > 90.0 || std::fabs(*lon) > 180.0) return std::nullopt;
            return outside::CPosition::FromDegrees(*lat, *lon);
        }
    }
    outside::CPosition p;
    if (!p.SetByText(text)) return std::nullopt;
    return p;
}

}  // namespace celvadracli
