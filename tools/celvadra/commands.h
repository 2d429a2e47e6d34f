// The commands of the celvadra tool. Each returns the process exit status:
// 0 done, 1 the library reported an error (its code and text on standard
// error), 2 unreadable arguments (usage on standard error).
#pragma once

#include "app/messagecatalogue.h"
#include "astro/astrotypes.h"
#include "cliargs.h"

#include <string>

namespace celvadracli {

int Ephem(const Args& args);
int Month(const Args& args);
int Stars(const Args& args);
int Sight(const Args& args);
int Fix(const Args& args);
int RiseSet(const Args& args);
int FindStar(const Args& args);

// A message of the translation files in the user's language.
inline std::string Text(const std::string& id, const std::vector<std::string>& args = {}) {
    return app::ProgramText(id, args);
}

// Prints the usage of one command (or of all) and returns 2.
int Usage(const std::string& command, const std::string& problem);

// The body named on the command line: sun, moon, star (with --star) or a planet.
struct Body {
    celvadra::StarType kind;
    std::string name;   // what the library is given
    std::string label;  // what the user is shown
};
// Reads --body and --star; false when they cannot make a body.
bool ReadBody(const Options& o, Body& body, std::string& problem);

// Reports a library error: code and a clear text on standard error; with json
// also {"code": N, "error": "..."} on standard output. Returns 1.
int ReportError(int code, const Body* body, bool json);
// --precise chooses the precise engine.
celvadra::EphemerisEngine EngineOf(const Options& options);
std::string ErrorText(int code, const Body* body);

}  // namespace celvadracli
