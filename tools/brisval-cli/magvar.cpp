/*
 * Prints the magnetic declination in degrees for a latitude, a longitude, a date and an optional
 * altitude in kilometres, read from the geomagnetic model file that the program's paths name.
 * DecimalYear turns the date argument into the year the model expects, and MagVar checks every
 * argument before the model is loaded. A year outside the model's range only draws a warning, and
 * the value is still computed and printed.
 */
#include "commands.h"
#include "consoleservices.h"

#include "base/paths.h"
#include "outside/geomag.h"
#include "outside/systemtime.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

namespace cli {
namespace {

// Ten characters with dashes at positions 4 and 7 are read as a calendar date; anything else must
// be a plain number from 1 to 9999.
std::optional<double> DecimalYear(const std::string& s) {
    if (s.size() == 10 && s[4] == '-' && s[7] == '-') {
        const auto t = outside::CSystemTime::FromIsoText(s);
        if (!t) return std::nullopt;
        return outside::CGeoMag::DecimalYear(t->GetYear(), t->GetMonth(), t->GetDay());
    }
    const auto y = Number(s);
    if (!y || *y < 1 || *y > 9999) return std::nullopt;
    return y;
}

int Usage() {
    std::cerr << Text("CLI_USAGE_MAGVAR");
    return 2;
}

}  // namespace

int MagVar(const Args& args) {
    if (args.size() < 3 || args.size() > 4) return Usage();
    const auto lat = Number(args[0]);
    const auto lon = Number(args[1]);
    const auto year = DecimalYear(args[2]);
    const auto alt = args.size() == 4 ? Number(args[3]) : std::optional<double>(0.0);
    // Longitude is accepted up to ±360 degrees, latitude up to ±90; an altitude that is not a
    // number fails like the other arguments.
    if (!lat || !lon || !year || !alt || std::fabs(*lat) > 90.0 || std::fabs(*lon) > 360.0) return Usage();

    const std::string model = base::CPaths::FromEnvironment().GetGeoMagModelPath();
    outside::CGeoMag geo(model);
    if (!geo.IsLoaded()) {
        Error("CLI_MAGNETIC_MODEL_UNREADABLE", {geo.GetLastError()});
        return 1;
    }
    // The model's valid range runs from its epoch to five years after it; a year outside it is
    // reported on standard error but does not stop the output.
    if (!geo.IsInValidRange(*year)) {
        char year3[32], first[32], last[32];
        std::snprintf(year3, sizeof year3, "%.3f", *year);
        std::snprintf(first, sizeof first, "%.1f", geo.GetEpoch());
        std::snprintf(last, sizeof last, "%.1f", geo.GetEpoch() + 5.0);
        Error("CLI_MAGVAR_EXTRAPOLATED", {year3, geo.GetModelName(), first, last});
    }
    geo.ComputeField(*year, *lat, *lon, *alt);
    std::printf("%.2f\n", geo.GetDeclination());
    return 0;
}

}  // namespace cli
