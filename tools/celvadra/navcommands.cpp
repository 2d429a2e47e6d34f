// celvadra sight, fix, riseset and findstar: one line of position, a saved fix,
// rise and set times as the rise-and-set dialog computes them, and the star finder.
#include "astro/astrofix.h"
#include "astro/astroline.h"
#include "astro/ephemeriden.h"
#include "astro/riseandset.h"
#include "commands.h"
#include "output.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace celvadracli {

using celvadra::CAstroFix;
using celvadra::CAstroLine;
using celvadra::kRadToDeg;

namespace {

// Degrees to radians from a full-precision pi; the sextant altitude is the only angle these
// commands convert before handing it on.
constexpr double kDegToRadExact = 3.14159265358979323846 / 180.0;

// A missing --limb gives the default and succeeds; "center" is taken as a spelling of "centre",
// and any other word returns false with limb left unset.
bool ReadLimb(const Options& o, celvadra::StarType kind, celvadra::LimbType& limb) {
    const auto text = o.Get("limb");
    if (!text) {
        // As the fix dialog presets it: Sun and Moon by the lower limb, the others by the centre.
        limb = kind == celvadra::Sun || kind == celvadra::Moon ? celvadra::LowerLimb : celvadra::Centre;
        return true;
    }
    if (*text == "lower") limb = celvadra::LowerLimb;
    else if (*text == "upper") limb = celvadra::UpperLimb;
    else if (*text == "centre" || *text == "center") limb = celvadra::Centre;
    else return false;
    return true;
}

// An optional number with a default and a range; false when given but unreadable.
bool ReadOptional(const Options& o, const char* name, double fallback, double lo, double hi, double& value) {
    // Bounds are inclusive: with lo 0 and hi 360, "360" passes and "-0.1" fails. An absent option
    // yields fallback and counts as success, so a caller that needs the option present must check
    // Has first, as RiseSet does.
    const auto text = o.Get(name);
    if (!text) {
        value = fallback;
        return true;
    }
    const auto v = ReadNumber(*text);
    if (!v || *v < lo || *v > hi) return false;
    value = *v;
    return true;
}

// The default branch covers Centre and any other value.
const char* LimbName(celvadra::LimbType limb) {
    switch (limb) {
    case celvadra::LowerLimb: return "lower limb";
    case celvadra::UpperLimb: return "upper limb";
    default: return "centre";
    }
}

// Stars and planets are shown by the name the library holds; Sun and Moon get fixed words whatever
// their name field holds.
std::string BodyLabel(celvadra::StarType kind, const std::string& name) {
    switch (kind) {
    case celvadra::Sun: return "Sun";
    case celvadra::Moon: return "Moon";
    default: return name;
    }
}

// Latitude, two blanks, longitude, each with its hemisphere letter from DegMinNS and DegMinEW.
std::string PositionText(const outside::CPosition& p) {
    return DegMinNS(p.GetLatitudeDeg()) + "  " + DegMinEW(p.GetLongitudeDeg());
}

// "12.3' toward" / "4.5' away".
std::string InterceptText(double arcmin) {
    char buf[48];
    // The sign picks the word and only the magnitude is printed: +12.34 gives "12.3' toward", -4.5
    // gives "4.5' away"; zero counts as toward.
    std::snprintf(buf, sizeof buf, "%.1f' %s", std::fabs(arcmin), arcmin >= 0.0 ? "toward" : "away");
    return buf;
}

// The precision comes from the argument: Fixed(12.5, 1) gives "12.5", and with 0 decimals no point
// is printed.
std::string Fixed(double v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// "HH:MM" of a time, with its date in brackets when it is not on the given day.
std::string ClockText(const outside::CSystemTime& t, const outside::CSystemTime& day) {
    const auto f = t.GetSystemTime();
    const auto d = day.GetSystemTime();
    char buf[64];
    // Rounds to whole minutes before splitting: 14:29:50 is 869.83 minutes, rounded to 870 and
    // shown "14:30". The % 24 keeps the hour below 24 when rounding reaches 1440.
    const int minutes = static_cast<int>(std::lround(f.second / 60.0 + f.minute + f.hour * 60.0));
    // The date test uses the unrounded fields of t against day, so an event falling on another
    // date is shown with that date.
    if (f.year == d.year && f.month == d.month && f.day == d.day) {
        std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60 % 24, minutes % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%02d:%02d (%04d-%02d-%02d)", minutes / 60 % 24, minutes % 60, f.year, f.month,
                      f.day);
    }
    return buf;
}

// Puts 'T' after the ten-character date to form an ISO date-time; text of ten characters or fewer
// is returned unchanged.
std::string IsoLocal(const outside::CSystemTime& t) {
    std::string s = t.ToIsoText();
    if (s.size() > 10) s[10] = 'T';
    return s;
}

}  // namespace

// Reduces one sextant altitude to a line of position: reads and range-checks every option, builds
// a CAstroLine, calls Compute and prints Ho, the total correction, Hc, intercept and azimuth.
// Body, --utc, --hs between 0 and 90 degrees, and --dr are required; the other numbers default to
// zero.
int Sight(const Args& args) {
    const Options o(args, {"body", "star", "utc", "hs", "ie", "eye", "limb", "dr", "run", "course"}, {"json", "precise"});
    if (!o.Ok()) return Usage("sight", o.Error());
    if (!o.Words().empty()) return Usage("sight", Text("CLI_UNEXPECTED", {o.Words()[0]}));
    Body body;
    std::string problem;
    if (!ReadBody(o, body, problem)) return Usage("sight", problem);
    const auto utcText = o.Get("utc");
    const auto utc = utcText ? ReadUtc(*utcText) : std::nullopt;
    if (!utc) return Usage("sight", Text("CEL_UTC_REQUIRED"));
    const auto hsText = o.Get("hs");
    const auto hs = hsText ? ReadNumber(*hsText) : std::nullopt;
    if (!hs || *hs < 0.0 || *hs > 90.0) return Usage("sight", Text("CEL_HS_REQUIRED"));
    const auto drText = o.Get("dr");
    const auto dr = drText ? ReadPosition(*drText) : std::nullopt;
    if (!dr) return Usage("sight", Text("CEL_DR_REQUIRED"));
    double ie = 0, eye = 0, run = 0, course = 0;
    // IE is limited to ±60 and printed with Arcmin, eye height to 0 through 1000 and printed in
    // metres; both go to CAstroLine unconverted.
    if (!ReadOptional(o, "ie", 0.0, -60.0, 60.0, ie)) return Usage("sight", Text("CEL_IE_RANGE"));
    if (!ReadOptional(o, "eye", 0.0, 0.0, 1000.0, eye)) return Usage("sight", Text("CEL_EYE_RANGE"));
    if (!ReadOptional(o, "run", 0.0, 0.0, 1000.0, run)) return Usage("sight", Text("CEL_RUN_RANGE"));
    if (!ReadOptional(o, "course", 0.0, 0.0, 360.0, course)) return Usage("sight", Text("CEL_COURSE_RANGE"));
    // Run and course must come together, because a missing course would otherwise default silently
    // to 0 degrees.
    if (o.Has("run") != o.Has("course")) return Usage("sight", Text("CEL_RUN_COURSE"));
    celvadra::LimbType limb;
    if (!ReadLimb(o, body.kind, limb)) return Usage("sight", Text("CEL_LIMB"));
    const bool json = o.Has("json");

    // Only hs is converted to radians here; eye, IE, run and course go in the units they were read
    // in.
    CAstroLine line(body.kind, body.name.c_str(), *utc, *hs * kDegToRadExact, eye, ie, limb, *dr, run, course);
    line.SetEngine(EngineOf(o));
    const int code = line.Compute();
    if (code != celvadra::AstroOk) return ReportError(code, &body, json);

    const double ho = line.GetSextantMeasurement().GetHB() * kRadToDeg;
    const double hc = line.GetHC() * kRadToDeg;
    // DeltaH is in radians: 0.001 rad is 0.0573 degrees, 3.44 arcminutes, printed "3.4' toward".
    const double intercept = line.GetDeltaH() * kRadToDeg * 60.0;
    const double azimuth = line.GetAzimuth() * kRadToDeg;
    // GetGb is used as it comes; both outputs label it in arcminutes.
    const double correction = line.GetSextantMeasurement().GetGb();
    if (json) {
        // JSON echoes hs in degrees as typed and keeps the intercept signed, positive toward, next
        // to its direction word.
        std::cout << JsonObject()
                         .Number("hs_deg", *hs)
                         .Number("ho_deg", ho)
                         .Number("correction_arcmin", correction)
                         .Number("hc_deg", hc)
                         .Number("intercept_arcmin", intercept)
                         .Text("intercept_direction", intercept >= 0.0 ? "toward" : "away")
                         .Number("azimuth_deg", azimuth)
                         .Integer("code", code)
                         .Str()
                  << "\n";
        return 0;
    }
    std::cout << body.label << " (" << LimbName(limb) << ") at " << utc->ToIsoText() << " UT\n";
    std::cout << "DR        " << PositionText(*dr);
    // The run note appears only for a positive run; "\xC2\xB0" is the UTF-8 degree sign.
    if (run > 0.0) std::cout << "  (line moved " << Fixed(run, 1) << " nm on " << Fixed(course, 0) << "\xC2\xB0)";
    std::cout << "\n";
    std::cout << "Hs        " << DegMin(*hs) << "   IE " << Arcmin(ie) << "   eye " << Fixed(eye, 1) << " m\n";
    std::cout << "Total corr " << Arcmin(correction) << "\n";
    std::cout << "Ho        " << DegMin(ho) << "\n";
    std::cout << "Hc        " << DegMin(hc) << "\n";
    std::cout << "Intercept " << InterceptText(intercept) << "\n";
    std::cout << "Azimuth   " << Fixed(azimuth, 1) << "\xC2\xB0\n";
    return 0;
}

// Loads the fix file named by the single positional word, computes it, lists each line and then
// the fix; it returns 1 when the file cannot be read or Compute fails, even after the lines have
// been printed.
int Fix(const Args& args) {
    const Options o(args, {}, {"json", "precise"});
    if (!o.Ok()) return Usage("fix", o.Error());
    if (o.Words().size() != 1) return Usage("fix", Text("CEL_FIX_FILE_REQUIRED"));
    const bool json = o.Has("json");
    const std::string& path = o.Words()[0];

    CAstroFix fix;
    fix.SetEngine(EngineOf(o));
    if (!fix.Load(path.c_str())) {
        const std::string text = Text("CEL_FIX_FILE_UNREADABLE", {path});
        std::cerr << "celvadra: " << text << "\n";
        // The code is null here, which keeps an unreadable file apart from library codes, which
        // are integers.
        if (json) std::cout << JsonObject().Null("code").Text("error", text).Str() << "\n";
        return 1;
    }
    const int code = fix.Compute();
    // The library keeps its fix messages for the program's message box; this command words its own.
    std::string warnings;
    if (code != celvadra::AstroOk) {
        // After a failed Compute the fix's current line is the one named in the message; without
        // one, Sun and an empty name are used.
        const CAstroLine* failed = fix.GetCurrentAstroLine();
        const Body body{failed ? failed->GetStarType() : celvadra::Sun, failed ? failed->GetStarName() : "", ""};
        // Only the message text is kept here; the code itself goes out as "code" in JSON.
        warnings = ErrorText(code, &body);
    }

    std::string lines = "[";
    if (!json) std::cout << "DR        " << PositionText(fix.m_DeadReckoning) << "\n";
    int index = 0;
    // The loop walks the fix's own cursor: GetFirstAstroLine restarts it from wherever Compute
    // left it, GetNextAstroLine at the end advances it and ends the loop on false, and the update
    // reads the new current line.
    for (CAstroLine* line = fix.GetFirstAstroLine(); line; line = fix.GetCurrentAstroLine()) {
        // Each line's own code decides what it shows; failed lines are still listed.
        const bool ok = line->GetLastError() == celvadra::AstroOk;
        const std::string label = BodyLabel(line->GetStarType(), line->GetStarName());
        if (json) {
            JsonObject j;
            // Every line carries its number, label, time and code; the angles follow only when
            // that code is AstroOk.
            j.Integer("number", line->GetLineNumber()).Text("body", label).Text("utc", IsoLocal(line->GetTime()));
            j.Integer("code", line->GetLastError());
            if (ok) {
                j.Number("ho_deg", line->GetSextantMeasurement().GetHB() * kRadToDeg)
                    .Number("hc_deg", line->GetHC() * kRadToDeg)
                    .Number("intercept_arcmin", line->GetDeltaH() * kRadToDeg * 60.0)
                    .Number("azimuth_deg", line->GetAzimuth() * kRadToDeg);
            }
            // The line objects are joined into one array text, inserted unquoted with Raw below.
            lines += (index++ ? ", " : "") + j.Str();
        } else {
            std::cout << "Line " << line->GetLineNumber() << "    " << label << " at " << line->GetTime().ToIsoText()
                      << " UT: ";
            if (ok) {
                std::cout << "Hc " << DegMin(line->GetHC() * kRadToDeg) << ", intercept "
                          << InterceptText(line->GetDeltaH() * kRadToDeg * 60.0) << ", azimuth "
                          << Fixed(line->GetAzimuth() * kRadToDeg, 1) << "\xC2\xB0\n";
            } else if (line->GetLastError() == celvadra::AstroNotComputed) {
                // AstroNotComputed gets its own wording; any other code is printed as a number.
                std::cout << "not computed\n";
            } else {
                std::cout << "error " << line->GetLastError() << "\n";
            }
        }
        if (!fix.GetNextAstroLine()) break;
    }
    lines += "]";

    if (json) {
        JsonObject j;
        j.Raw("lines", lines)
            .Number("dr_lat_deg", fix.m_DeadReckoning.GetLatitudeDeg())
            .Number("dr_lon_deg", fix.m_DeadReckoning.GetLongitudeDeg());
        // Position, offsets, bearing and distance are written only when the whole fix computed;
        // otherwise JSON carries the lines, DR, warnings and code.
        if (code == celvadra::AstroOk) {
            j.Number("lat_deg", fix.GetPosition().GetLatitudeDeg())
                .Number("lon_deg", fix.GetPosition().GetLongitudeDeg())
                .Number("east_nm", fix.GetEastOffset())
                .Number("north_nm", fix.GetNorthOffset())
                .Number("bearing_deg", fix.GetFixBearing() * kRadToDeg)
                .Number("distance_nm", fix.GetFixDistance());
        }
        j.Text("warnings", warnings).Integer("code", code);
        std::cout << j.Str() << "\n";
    } else if (code == celvadra::AstroOk) {
        std::cout << "Fix       " << PositionText(fix.GetPosition()) << "\n";
        // Bearing is turned from radians; offsets are printed as magnitudes with N/S and E/W from
        // their signs, so a north offset of -1.25 shows "1.25 nm S".
        std::cout << "From DR   " << Fixed(fix.GetFixDistance(), 2) << " nm on " << Fixed(fix.GetFixBearing() * kRadToDeg, 1)
                  << "\xC2\xB0 (" << Fixed(std::fabs(fix.GetNorthOffset()), 2) << " nm "
                  << (fix.GetNorthOffset() < 0 ? "S" : "N") << ", " << Fixed(std::fabs(fix.GetEastOffset()), 2) << " nm "
                  << (fix.GetEastOffset() < 0 ? "W" : "E") << ")\n";
    }
    if (!json && !warnings.empty()) std::cout << "Warnings  " << warnings << "\n";
    // The failure text also goes to standard error, in both modes, so scripts reading only
    // standard error still see it.
    if (code != celvadra::AstroOk) {
        std::cerr << "celvadra: " << warnings << "\n";
        return 1;
    }
    return 0;
}

namespace {
// nullptr stands for No, which callers test to choose between a word and null.
const char* AllDayWord(celvadra::AllDay a) {
    return a == celvadra::AllDay::Above ? "above" : a == celvadra::AllDay::Below ? "below" : nullptr;
}

// The almanac day: every event as a local time of the date, or nothing when it does not happen then.
int PrintAlmanacDay(const celvadra::RiseAndSetDay& r, const outside::CPosition& position,
                    const outside::CSystemTime& day, const std::string& date, double tz, bool json) {
    using Event = std::pair<const char*, const std::optional<outside::CSystemTime>*>;
    // Pairs each JSON name with a pointer into r, so one table serves both outputs; its order
    // matches labels below.
    const Event events[] = {{"sunrise_local", &r.sunrise},        {"sunset_local", &r.sunset},
                            {"moonrise_local", &r.moonrise},      {"moonset_local", &r.moonset},
                            {"civil_dawn_local", &r.civilDawn},   {"civil_dusk_local", &r.civilDusk},
                            {"nautical_dawn_local", &r.nauticalDawn}, {"nautical_dusk_local", &r.nauticalDusk}};
    if (json) {
        JsonObject j;
        for (const auto& [name, t] : events) {
            // A present time is written as ISO text with 'T', a missing one as null.
            if (*t) j.Text(name, IsoLocal(**t));
            else j.Null(name);
        }
        if (AllDayWord(r.sun)) j.Text("sun_all_day", AllDayWord(r.sun)); else j.Null("sun_all_day");
        if (AllDayWord(r.moon)) j.Text("moon_all_day", AllDayWord(r.moon)); else j.Null("moon_all_day");
        std::cout << j.Str() << "\n";
        return 0;
    }
    const char* labels[] = {"Sunrise        ", "Sunset         ", "Moonrise       ", "Moonset        ",
                            "Civil dawn     ", "Civil dusk     ", "Nautical dawn  ", "Nautical dusk  "};
    std::cout << "Position       " << PositionText(position) << "\n";
    // tz 5.5 prints "UT+5.50" and tz -3 prints "UT-3": the plus is added here, the minus comes
    // from Fixed.
    std::cout << "Date           " << date << " (times UT" << (tz >= 0 ? "+" : "")
              << Fixed(tz, tz == std::floor(tz) ? 0 : 2)
              << "; upper limb on the sea horizon, 34' refraction, Moon topocentric)\n";
    for (int i = 0; i < 8; ++i) {
        const auto& t = *events[i].second;
        std::cout << labels[i] << (t ? ClockText(*t, day) : std::string("--:--"));
        // Events 0 and 1 belong to the Sun, 2 and 3 to the Moon; twilight events use No, so they
        // never get an all-day note.
        const celvadra::AllDay a = i < 2 ? r.sun : i < 4 ? r.moon : celvadra::AllDay::No;
        if (!t && AllDayWord(a)) std::cout << " (" << AllDayWord(a) << " the horizon all day)";
        std::cout << "\n";
    }
    return 0;
}
}  // namespace

// Computes Sun and Moon rise and set for a position and date, with times shifted by --tz hours;
// --almanac hands the result to PrintAlmanacDay, otherwise the geometric convention is used and
// twilight is shown as durations.
int RiseSet(const Args& args) {
    const Options o(args, {"lat", "lon", "date", "tz"}, {"json", "precise", "almanac"});
    if (!o.Ok()) return Usage("riseset", o.Error());
    if (!o.Words().empty()) return Usage("riseset", Text("CLI_UNEXPECTED", {o.Words()[0]}));
    double lat = 0, lon = 0;
    // Has is checked first because ReadOptional would silently take 0 for a missing --lat or
    // --lon.
    if (!o.Has("lat") || !o.Has("lon") || !ReadOptional(o, "lat", 0.0, -90.0, 90.0, lat) ||
        !ReadOptional(o, "lon", 0.0, -180.0, 180.0, lon)) {
        return Usage("riseset", Text("CEL_LAT_LON_REQUIRED"));
    }
    const auto dateText = o.Get("date");
    const auto day = dateText ? ReadDate(*dateText) : std::nullopt;
    if (!day) return Usage("riseset", Text("CEL_DATE_REQUIRED"));
    double tz = 0;
    if (!ReadOptional(o, "tz", 0.0, -14.0, 14.0, tz)) return Usage("riseset", Text("CEL_TZ_RANGE"));
    const bool json = o.Has("json");
    // The offset is whole seconds, set on the CAstroLine class before computing: tz 5.5 becomes
    // 19800, tz -3.5 becomes -12600.
    CAstroLine::SetTimeZoneOffset(static_cast<int>(std::lround(tz * 3600.0)));

    const outside::CPosition position = outside::CPosition::FromDegrees(lat, lon);
    const bool almanac = o.Has("almanac");
    const celvadra::RiseAndSetDay r = celvadra::ComputeRiseAndSet(
        position, day->GetYear(), day->GetMonth(), day->GetDay(), EngineOf(o),
        almanac ? celvadra::RiseSetConvention::Almanac : celvadra::RiseSetConvention::Geometric);
    // Missing events are replaced by a CSystemTime built from 0.0; the geometric outputs below
    // test IsNoTime to print null or "--:--".
    const outside::CSystemTime none(0.0);
    const outside::CSystemTime sunrise = r.sunrise.value_or(none), sunset = r.sunset.value_or(none),
                               moonrise = r.moonrise.value_or(none), moonset = r.moonset.value_or(none);
    // Twilight lengths are in seconds; both outputs divide by 60.
    const std::optional<double> civil = r.civilTwilight, nautical = r.nauticalTwilight;
    auto allDay = [](celvadra::AllDay a) -> const char* {
        return a == celvadra::AllDay::Above ? "above" : a == celvadra::AllDay::Below ? "below" : nullptr;
    };

    // Almanac mode returns before the geometric outputs and uses the optional times of r directly.
    if (almanac) return PrintAlmanacDay(r, position, *day, *dateText, tz, json);
    if (json) {
        JsonObject j;
        auto time = [&](const char* name, const outside::CSystemTime& t) {
            // A missing event becomes null, any other the time as ISO text with 'T'.
            if (t.IsNoTime()) j.Null(name);
            else j.Text(name, IsoLocal(t));
        };
        time("sunrise_local", sunrise);
        time("sunset_local", sunset);
        // 5430 seconds of twilight give 90.5 minutes in JSON.
        if (civil) j.Number("civil_twilight_minutes", *civil / 60.0); else j.Null("civil_twilight_minutes");
        if (nautical) j.Number("nautical_twilight_minutes", *nautical / 60.0); else j.Null("nautical_twilight_minutes");
        time("moonrise_local", moonrise);
        time("moonset_local", moonset);
        if (allDay(r.sun)) j.Text("sun_all_day", allDay(r.sun)); else j.Null("sun_all_day");
        if (allDay(r.moon)) j.Text("moon_all_day", allDay(r.moon)); else j.Null("moon_all_day");
        j.Number("tz_hours", tz);
        std::cout << j.Str() << "\n";
        return 0;
    }
    auto show = [&](const char* label, const outside::CSystemTime& t, celvadra::AllDay a) {
        std::cout << label << (t.IsNoTime() ? std::string("--:--") : ClockText(t, *day));
        // The all-day word is added only when the time is missing and the body stays above or
        // below.
        if (t.IsNoTime() && allDay(a)) std::cout << " (" << allDay(a) << " the horizon all day)";
        std::cout << "\n";
    };
    auto showDuration = [](const char* label, const std::optional<double>& seconds) {
        std::cout << label;
        if (!seconds) {
            std::cout << "--:--\n";
            return;
        }
        // Rounded to whole minutes, then split: 5430 seconds is 90.5 minutes, rounded to 91,
        // printed "1:31".
        const long m = std::lround(*seconds / 60.0);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%ld:%02ld", m / 60, m % 60);
        std::cout << buf << "\n";
    };
    std::cout << "Position  " << PositionText(position) << "\n";
    // The date is echoed as typed, which ReadDate has held to the ten-character form.
    std::cout << "Date      " << dateText->c_str() << " (times UT" << (tz >= 0 ? "+" : "") << Fixed(tz, tz == std::floor(tz) ? 0 : 2)
              << "; centre of the body at the true horizon)\n";
    show("Sunrise   ", sunrise, r.sun);
    show("Sunset    ", sunset, r.sun);
    showDuration("Civil twilight    ", civil);
    showDuration("Nautical twilight ", nautical);
    show("Moonrise  ", moonrise, r.moon);
    show("Moonset   ", moonset, r.moon);
    return 0;
}

// Names the star that fits a measured altitude and bearing from the DR: builds a star line with an
// empty name, centre limb and no run, sets its azimuth and calls FindStar. Finding no star still
// exits 0.
int FindStar(const Args& args) {
    const Options o(args, {"utc", "hs", "bearing", "dr", "eye", "ie"}, {"json", "precise"});
    if (!o.Ok()) return Usage("findstar", o.Error());
    if (!o.Words().empty()) return Usage("findstar", Text("CLI_UNEXPECTED", {o.Words()[0]}));
    const auto utcText = o.Get("utc");
    const auto utc = utcText ? ReadUtc(*utcText) : std::nullopt;
    if (!utc) return Usage("findstar", Text("CEL_UTC_REQUIRED"));
    const auto hsText = o.Get("hs");
    const auto hs = hsText ? ReadNumber(*hsText) : std::nullopt;
    if (!hs || *hs < 0.0 || *hs > 90.0) return Usage("findstar", Text("CEL_FINDSTAR_HS_REQUIRED"));
    const auto bText = o.Get("bearing");
    const auto bearing = bText ? ReadNumber(*bText) : std::nullopt;
    if (!bearing || *bearing < 0.0 || *bearing > 360.0) return Usage("findstar", Text("CEL_BEARING_REQUIRED"));
    const auto drText = o.Get("dr");
    const auto dr = drText ? ReadPosition(*drText) : std::nullopt;
    if (!dr) return Usage("findstar", Text("CEL_DR_REQUIRED"));
    double ie = 0, eye = 0;
    if (!ReadOptional(o, "ie", 0.0, -60.0, 60.0, ie)) return Usage("findstar", Text("CEL_IE_RANGE"));
    if (!ReadOptional(o, "eye", 0.0, 0.0, 1000.0, eye)) return Usage("findstar", Text("CEL_EYE_RANGE"));
    const bool json = o.Has("json");

    CAstroLine line(celvadra::Star, "", *utc, *hs * kDegToRadExact, eye, ie, celvadra::Centre, *dr, 0.0, 0.0);
    line.SetEngine(EngineOf(o));
    // The bearing, converted to radians, is set as the line's azimuth before FindStar is called.
    line.SetAzimuth(*bearing * 0.017453292522222223);
    // Only a return of 1 counts as found; the star name, Hc, intercept and azimuth are then read
    // back from line.
    const bool found = line.FindStar() == 1;
    if (json) {
        JsonObject j;
        j.Bool("found", found);
        if (found) {
            j.Text("star", line.GetStarName())
                .Number("hc_deg", line.GetHC() * kRadToDeg)
                .Number("intercept_arcmin", line.GetDeltaH() * kRadToDeg * 60.0)
                .Number("azimuth_deg", line.GetAzimuth() * kRadToDeg);
        } else {
            j.Null("star");
        }
        std::cout << j.Str() << "\n";
        return 0;
    }
    if (!found) {
        std::cout << Text("CEL_NO_STAR_FITS") << "\n";
        return 0;
    }
    std::cout << "Star      " << line.GetStarName() << "\n";
    std::cout << "Hc        " << DegMin(line.GetHC() * kRadToDeg) << "\n";
    std::cout << "Intercept " << InterceptText(line.GetDeltaH() * kRadToDeg * 60.0) << "\n";
    std::cout << "Azimuth   " << Fixed(line.GetAzimuth() * kRadToDeg, 1) << "\xC2\xB0\n";
    return 0;
}

}  // namespace celvadracli
