// The body options shared by the commands, and the error report.
#include "astro/ephemeriden.h"
#include "commands.h"
#include "output.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace celvadracli {

// Fills kind, library name and label from --body, read case-insensitively, and --star; on failure
// it sets problem to a message for Usage and leaves body as it was. An absent or empty --body
// fails first.
bool ReadBody(const Options& o, Body& body, std::string& problem) {
    const auto b = o.Get("body");
    if (!b || b->empty()) {
        problem = Text("CEL_BODY_REQUIRED");
        return false;
    }
    std::string lower = *b;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // --star is fetched before the kind is known so both rules can be checked: it is required for
    // "star" and refused for every other body.
    const auto star = o.Get("star");
    if (lower == "star") {
        if (!star || star->empty()) {
            problem = Text("CEL_STAR_NAME_REQUIRED");
            return false;
        }
        // Catalogue keys are upper case; a navigator types "Sirius".
        std::string name = *star;
        // A case-insensitive match swaps in the catalogue's own spelling, so "sirius" reaches the
        // library as the key while the label keeps what was typed. Without a match the typed text
        // is passed on and the library's unknown-star code is reported later.
        for (const auto& s : celvadra::CEphemeriden::GetStarCatalogue()) {
            if (s.key.size() == name.size() &&
                std::equal(s.key.begin(), s.key.end(), name.begin(), [](unsigned char a, unsigned char b) {
                    return std::toupper(a) == std::toupper(b);
                })) {
                name = s.key;
                break;
            }
        }
        body = {celvadra::Star, name, *star};
        return true;
    }
    if (star) {
        problem = Text("CEL_STAR_ONLY_FOR_STAR");
        return false;
    }
    if (lower == "sun") {
        body = {celvadra::Sun, "", "Sun"};
    } else if (lower == "moon") {
        body = {celvadra::Moon, "", "Moon"};
    } else {
        // Any other word is handed to the library as a planet name, which it checks.
        std::string name = lower;
        // lower cannot be empty here, since an empty --body failed above; "JUPITER" becomes
        // "jupiter", then "Jupiter".
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        body = {celvadra::Planet, name, name};
    }
    return true;
}

// Maps a library result code to a message; body may be null, which gives an empty name.
std::string ErrorText(int code, const Body* body) {
    const std::string name = body ? body->name : "";
    switch (code) {
    case celvadra::AstroUnknownPlanet:
        return Text("CEL_UNKNOWN_BODY", {name});
    case celvadra::AstroUnknownStar: {
        const std::string text = Text("CEL_UNKNOWN_STAR", {name});
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        // The upper-case spelling is offered only when it is a catalogue key and differs from the
        // name given, which happens for names that never passed ReadBody, such as the star name
        // Fix takes from a fix file.
        for (const auto& s : celvadra::CEphemeriden::GetStarCatalogue()) {
            if (s.key == upper && upper != name) return text + Text("CEL_DID_YOU_MEAN", {upper});
        }
        return text + Text("CEL_SEE_STARS");
    }
    case celvadra::AstroFileNotWritten:
        return Text("CEL_FILE_NOT_WRITTEN");
    case celvadra::AstroUnsolvable:
        return Text("CEL_LINES_PARALLEL");
    case celvadra::AstroTooFewLines:
        return Text("CEL_TOO_FEW_LINES");
    case celvadra::AstroOutOfRange:
        return Text("CEL_OUT_OF_RANGE");
    default:
        return Text("CEL_COMPUTATION_FAILED");
    }
}

celvadra::EphemerisEngine EngineOf(const Options& options) {
    return options.Has("precise") ? celvadra::PreciseEngine : celvadra::DesignedEngine;
}

// Always returns 1, the status for a library error, so a command can return this call's result
// directly.
int ReportError(int code, const Body* body, bool json) {
    const std::string text = ErrorText(code, body);
    std::cerr << "celvadra: " << text << "\n";
    if (json) std::cout << JsonObject().Integer("code", code).Text("error", text).Str() << "\n";
    return 1;
}

}  // namespace celvadracli
