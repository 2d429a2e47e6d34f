// celvadra ephem, month and stars: the ephemeris of one body for one instant,
// the month table file, and the star catalogue.
#include "astro/ephemeriden.h"
#include "commands.h"
#include "output.h"
#include "outside/outputtarget.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace celvadracli {

using celvadra::CEphemeriden;
using celvadra::kRadToDeg;

// Reads the options, asks CEphemeriden for one body at one instant and prints its angles as text
// or as one JSON object; returns 2 on bad arguments and 1 on a library error.
int Ephem(const Args& args) {
    const Options o(args, {"body", "star", "utc"}, {"json", "precise"});
    if (!o.Ok()) return Usage("ephem", o.Error());
    if (!o.Words().empty()) return Usage("ephem", Text("CLI_UNEXPECTED", {o.Words()[0]}));
    Body body;
    std::string problem;
    if (!ReadBody(o, body, problem)) return Usage("ephem", problem);
    const auto utcText = o.Get("utc");
    // An absent --utc and an unreadable one end in the same usage message.
    const auto utc = utcText ? ReadUtc(*utcText) : std::nullopt;
    if (!utc) return Usage("ephem", Text("CEL_UTC_REQUIRED"));
    const bool json = o.Has("json");

    CEphemeriden eph;
    eph.SetEngine(EngineOf(o));
    const int code = eph.SetDatum(*utc, body.kind, body.name.c_str());
    // A non-zero code ends the command before any getter is read.
    if (code != celvadra::AstroOk) return ReportError(code, &body, json);

    // The getters return radians; GHA of the body, declination, GHA of Aries and SHA are turned
    // into degrees once and shared by both outputs.
    const double gha = eph.GetGrt() * kRadToDeg;
    const double dec = eph.GetDecl() * kRadToDeg;
    const double aries = eph.GetGrtWidder() * kRadToDeg;
    const double sha = eph.GetBeta() * kRadToDeg;
    if (json) {
        // JSON gets plain degrees, HP in arcminutes, and code, which can only be AstroOk at this
        // point.
        std::cout << JsonObject()
                         .Number("gha_deg", gha)
                         .Number("dec_deg", dec)
                         .Number("hp_arcmin", eph.GetHPInMinutes())
                         .Number("gha_aries_deg", aries)
                         .Number("sha_deg", sha)
                         .Integer("code", code)
                         .Str()
                  << "\n";
        return 0;
    }
    std::cout << body.label << " at " << utc->ToIsoText() << " UT"
              << (eph.GetEngine() == celvadra::PreciseEngine ? " (precise engine)" : "") << "\n";
    std::cout << "GHA       " << DegMin(gha, true) << "\n";
    std::cout << "Dec       " << DegMinNS(dec) << "\n";
    char hp[32];
    std::snprintf(hp, sizeof hp, "%.1f'", eph.GetHPInMinutes());
    std::cout << "HP        " << hp << "\n";
    // SD is printed only with the precise engine and only when it is positive.
    if (eph.GetEngine() == celvadra::PreciseEngine && eph.GetSDInMinutes() > 0.0) {
        char sd[32];
        std::snprintf(sd, sizeof sd, "%.1f'", eph.GetSDInMinutes());
        std::cout << "SD        " << sd << "\n";
    }
    std::cout << "GHA Aries " << DegMin(aries, true) << "\n";
    // SHA appears in the text only for stars, while JSON always carries it.
    if (body.kind == celvadra::Star) std::cout << "SHA       " << DegMin(sha, true) << "\n";
    return 0;
}

// Writes a month table for one body to --out; --month must be "YYYY-MM" and --out must be
// non-empty.
int Month(const Args& args) {
    const Options o(args, {"body", "star", "month", "out"}, {"precise"});
    if (!o.Ok()) return Usage("month", o.Error());
    if (!o.Words().empty()) return Usage("month", Text("CLI_UNEXPECTED", {o.Words()[0]}));
    Body body;
    std::string problem;
    if (!ReadBody(o, body, problem)) return Usage("month", problem);
    const auto monthText = o.Get("month");
    const auto month = monthText ? ReadMonth(*monthText) : std::nullopt;
    if (!month) return Usage("month", Text("CEL_MONTH_REQUIRED"));
    const auto out = o.Get("out");
    if (!out || out->empty()) return Usage("month", Text("CEL_OUT_REQUIRED"));

    // The table is written whole before it replaces anything: a failure leaves the old file.
    if (!app::OutputWritable("celvadra month", *out)) return 1;
    // OutputTarget hands the library a work path; Commit then puts the finished file in place of
    // --out.
    outside::OutputTarget target;
    std::string error;
    if (!target.Open(*out, error)) {
        std::cerr << "celvadra month: " << error << "\n";
        return 1;
    }
    CEphemeriden eph;
    eph.SetEngine(EngineOf(o));
    const int code = eph.SaveMonthEphemerides(*month, body.kind, body.name.c_str(), target.WorkPath());
    // Returning here skips Commit, so a library error leaves any existing --out as it was. JSON is
    // not offered by this command, so only standard error gets the message.
    if (code != celvadra::AstroOk) return ReportError(code, &body, false);
    if (!target.Commit(error)) {
        std::cerr << "celvadra month: " << error << "\n";
        return 1;
    }
    // The confirmation goes to standard error, leaving standard output empty.
    std::cerr << Text("CEL_WRITTEN", {*out}) << "\n";
    return 0;
}

// Lists the catalogue together with the pole star, sorted by key, as a text table or a JSON array.
int Stars(const Args& args) {
    const Options o(args, {}, {"json"});
    if (!o.Ok()) return Usage("stars", o.Error());
    if (!o.Words().empty()) return Usage("stars", Text("CLI_UNEXPECTED", {o.Words()[0]}));
    auto stars = CEphemeriden::GetStarCatalogue();
    stars.push_back(CEphemeriden::GetPoleStar());  // number 0: beside the numbered stars
    // Key order is byte-wise, as the library looks stars up.
    std::sort(stars.begin(), stars.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    if (o.Has("json")) {
        std::cout << "[";
        for (std::size_t i = 0; i < stars.size(); ++i) {
            // Objects are separated by a comma, newline and one blank, so the array shows one star
            // per line.
            std::cout << (i ? ",\n " : "")
                      << JsonObject()
                             .Text("key", stars[i].key)
                             .Integer("number", stars[i].number)
                             .Number("sha_deg", stars[i].siderealHourAngleDeg)
                             .Number("dec_deg", stars[i].declinationDeg)
                             .Str();
        }
        std::cout << "]\n";
        return 0;
    }
    std::cout << "Key            No.  SHA (J2000)  Dec (J2000)\n";
    for (const auto& s : stars) {
        char line[128];
        // %-14s pads the key to 14 columns and %3d right-aligns the number in 3.
        std::snprintf(line, sizeof line, "%-14s %3d  ", s.key.c_str(), s.number);
        // The padding below counts one column fewer than bytes: a 9-byte SHA text shows 8 columns
        // and receives 3 blanks, reaching the 11-column width of the header.
        std::string sha = DegMin(s.siderealHourAngleDeg, true);
        // The degree sign is two bytes: pad by display width, not by bytes.
        sha.insert(0, 11 - (sha.size() - 1), ' ');
        std::cout << line << sha << "  " << DegMinNS(s.declinationDeg) << "\n";
    }
    return 0;
}

}  // namespace celvadracli
