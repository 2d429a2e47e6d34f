// The celvadra command as scripts and navigators use it: output forms, exit
// statuses and error texts.
#include "astro/ephemeriden.h"
#include "runtool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

using namespace celvadra;

namespace {
// The number after "name": in a flat JSON object.
double JsonField(const std::string& json, const std::string& name) {
    // The field name goes into the pattern unescaped, so only plain names work; exactly one space
    // must follow the colon, and the number class takes digits, a point, exponent letters and
    // signs, so 1.5e-03 and -12.25 are captured whole.
    const std::regex re("\"" + name + "\": (-?[0-9.eE+-]+)");
    std::smatch m;
    // NaN never compares equal, so a missing field fails every EXPECT_DOUBLE_EQ instead of passing
    // as a zero.
    if (!std::regex_search(json, m, re)) return std::nan("");
    return std::stod(m[1]);
}
}  // namespace

// The command and a CEphemeriden set up the same way must agree to the last double, so the JSON
// may not round its numbers.
TEST(CelvadraCommand, EphemJsonCarriesTheLibraryValuesInFullPrecision) {
    const ToolResult r = RunCelvadra({"ephem", "--body", "moon", "--utc", "2016-03-15T12:00:00", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    CEphemeriden eph;
    ASSERT_EQ(eph.SetDatum(outside::CSystemTime(2016, 3, 15, 12), Moon, ""), AstroOk);
    EXPECT_DOUBLE_EQ(JsonField(r.out, "gha_deg"), eph.GetGrt() * kRadToDeg);
    EXPECT_DOUBLE_EQ(JsonField(r.out, "dec_deg"), eph.GetDecl() * kRadToDeg);
    EXPECT_DOUBLE_EQ(JsonField(r.out, "hp_arcmin"), eph.GetHPInMinutes());
    EXPECT_DOUBLE_EQ(JsonField(r.out, "gha_aries_deg"), eph.GetGrtWidder() * kRadToDeg);
    // The Moon is not a star, so its sidereal hour angle is written as zero rather than left out.
    EXPECT_EQ(JsonField(r.out, "sha_deg"), 0.0);
    // A code of 0 in the JSON goes with exit status 0.
    EXPECT_EQ(JsonField(r.out, "code"), 0.0);
}

TEST(CelvadraCommand, EphemTextReadsAsInTheAlmanac) {
    const ToolResult r =
        RunCelvadra({"ephem", "--body", "star", "--star", "SIRIUS", "--utc", "2016-03-15T12:00:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Whole degrees are pinned and the minutes must be 00 to 59 with one decimal, ending the line,
    // so the test holds across small engine changes but still checks the almanac layout.
    EXPECT_TRUE(std::regex_search(r.out, std::regex("GHA +252\xC2\xB0[0-5][0-9]\\.[0-9]'\n"))) << r.out;
    // The declination carries its hemisphere letter before the degrees instead of a sign.
    EXPECT_TRUE(std::regex_search(r.out, std::regex("Dec +S 16\xC2\xB0[0-5][0-9]\\.[0-9]'\n"))) << r.out;
    EXPECT_TRUE(std::regex_search(r.out, std::regex("SHA +258\xC2\xB0[0-5][0-9]\\.[0-9]'\n"))) << r.out;
    // A star has no horizontal parallax worth stating, so HP prints as zero.
    EXPECT_NE(r.out.find("HP        0.0'"), std::string::npos) << r.out;
}

TEST(CelvadraCommand, ErrorsAndUnreadableArguments) {
    // Each row gives the arguments, the expected exit status and a piece of text that stderr must
    // contain: status 1 is for inputs that parse but cannot be answered, status 2 for usage
    // errors.
    struct Row { std::vector<std::string> args; int status; const char* err; };
    // The body is typed in lower case but reported capitalised, and a date without a time, an
    // impossible day, a month past 12, a flag with no value, an unknown flag or command and no
    // arguments at all are each usage errors.
    const Row rows[] = {
        {{"ephem", "--body", "pluto", "--utc", "2016-03-15T12:00:00"}, 1, "celvadra: unknown body 'Pluto'"},
        {{"ephem", "--body", "star", "--star", "Nostar", "--utc", "2016-03-15T12:00:00"}, 1, "not in the catalogue"},
        {{"ephem", "--body", "star", "--utc", "2016-03-15T12:00:00"}, 2, "usage"},
        {{"ephem", "--body", "sun", "--utc", "2016-03-15"}, 2, "usage"},
        {{"ephem", "--body", "sun", "--utc", "2016-02-30T00:00:00"}, 2, "usage"},
        {{"ephem", "--body", "sun", "--utc"}, 2, "needs a value"},
        {{"ephem", "--body", "sun", "--utc", "2016-03-15T12:00:00", "--bogus"}, 2, "unknown option"},
        {{"month", "--body", "sun", "--month", "2016-13", "--out", "/tmp/x"}, 2, "usage"},
        {{"nonsense"}, 2, "unknown command"},
        {{}, 2, "usage"},
    };
    for (const Row& row : rows) {
        const ToolResult r = RunCelvadra(row.args);
        EXPECT_EQ(r.status, row.status) << r.err;
        // Only a substring is required, so wording around it may change.
        EXPECT_NE(r.err.find(row.err), std::string::npos) << r.err;
        // Words for the user, not the library's code numbers.
        EXPECT_EQ(r.err.find("error 20"), std::string::npos) << r.err;
    }
    // Star names are matched as the bodies are: whatever their case.
    const ToolResult lower = RunCelvadra({"ephem", "--body", "star", "--star", "sirius", "--utc", "2016-03-15T12:00:00"});
    // Lower-case star names must resolve to the same catalogue entry as upper case.
    EXPECT_EQ(lower.status, 0) << lower.err;
    EXPECT_TRUE(std::regex_search(lower.out, std::regex("SHA +258\xC2\xB0[0-5][0-9]\\.[0-9]'\n"))) << lower.out;
    const ToolResult planet = RunCelvadra({"ephem", "--body", "pluto", "--utc", "2016-03-15T12:00:00"});
    // The command speaks English: the library's German message box text stays out.
    EXPECT_EQ(planet.err.find("Nicht implementiert"), std::string::npos) << planet.err;
    EXPECT_NE(planet.err.find("unknown body 'Pluto'"), std::string::npos) << planet.err;
    // Even when the star is unknown, the JSON form still prints the library's numeric code; the
    // test expects 204 for this input.
    const ToolResult json = RunCelvadra({"ephem", "--body", "star", "--star", "X", "--utc", "2016-03-15T12:00:00",
                                         "--json"});
    EXPECT_EQ(JsonField(json.out, "code"), 204.0);
}

TEST(CelvadraCommand, MonthWritesTheTableAndStarsListsTheCatalogueInKeyOrder) {
    // The process id keeps parallel runs of the suite from writing to the same file.
    const auto path = std::filesystem::temp_directory_path() / ("celvadra_month_" + std::to_string(::getpid()));
    const ToolResult r = RunCelvadra({"month", "--body", "jupiter", "--month", "2024-02", "--out", path.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Binary mode keeps newline translation from changing the line count.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The expected count is 29 times 25 lines, one block of 25 for each day of that leap-year
    // February.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 29 * 25);
    std::filesystem::remove(path);

    const ToolResult stars = RunCelvadra({"stars"});
    ASSERT_EQ(stars.status, 0);
    // Each search starts with a newline so it hits only the start of a row, not a number inside
    // another row.
    const auto p25 = stars.out.find("\n25 "), p3 = stars.out.find("\n3 "), p30 = stars.out.find("\n30 "),
               pAch = stars.out.find("\nACHERNAR "), pZub = stars.out.find("\nZUBENELGENUBI ");
    // Keys sort as strings, not as numbers: 25 before 3, 3 before 30, and the numbered entries
    // before the named ones.
    EXPECT_LT(p25, p3);
    EXPECT_LT(p3, p30);
    EXPECT_LT(p30, pAch);
    EXPECT_LT(pAch, pZub);
    EXPECT_EQ(std::count(stars.out.begin(), stars.out.end(), '\n'), 57);  // heading, the 55 and Polaris
    // Polaris is listed with key 0, apart from the numbered run.
    EXPECT_NE(stars.out.find("\nPOLARIS          0 "), std::string::npos);
}

#include "astro/astrofix.h"

namespace {
// The quotes are kept in the result, so a string compares as "\"text\"" and a JSON null as "null";
// "<missing>" can equal neither, so an absent key fails the check.
std::string JsonText(const std::string& json, const std::string& name) {
    const std::regex re("\"" + name + "\": (\"[^\"]*\"|null)");
    std::smatch m;
    if (!std::regex_search(json, m, re)) return "<missing>";
    return m[1];
}
}  // namespace

TEST(CelvadraCommand, SightGivesTheLineOfTheLibrary) {
    // Flags map onto constructor arguments: --hs in degrees becomes radians, --eye and --ie pass
    // through, --dr gives the dead-reckoning position and --run and --course give the run between
    // sight and fix.
    const ToolResult r = RunCelvadra({"sight", "--body", "sun", "--utc", "2024-06-21T12:00:00", "--hs", "59.5",
                                      "--eye", "3", "--ie", "-1.5", "--dr", "54,10", "--run", "5", "--course", "90",
                                      "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // LowerLimb is what the command must choose when --limb is not given.
    CAstroLine line(Sun, "", outside::CSystemTime(2024, 6, 21, 12), 59.5 * 3.14159265358979323846 / 180.0, 3.0, -1.5,
                    LowerLimb, outside::CPosition::FromDegrees(54, 10), 5.0, 90.0);
    ASSERT_EQ(line.Compute(), AstroOk);
    EXPECT_DOUBLE_EQ(JsonField(r.out, "hc_deg"), line.GetHC() * kRadToDeg);
    // The intercept leaves the library in radians; times kRadToDeg and 60 gives arc minutes, so a
    // delta of 0.001 rad is about 3.44'.
    EXPECT_DOUBLE_EQ(JsonField(r.out, "intercept_arcmin"), line.GetDeltaH() * kRadToDeg * 60.0);
    EXPECT_DOUBLE_EQ(JsonField(r.out, "azimuth_deg"), line.GetAzimuth() * kRadToDeg);
    // GetGb is compared unconverted, so the library already gives the total correction in arc
    // minutes.
    EXPECT_DOUBLE_EQ(JsonField(r.out, "correction_arcmin"), line.GetSextantMeasurement().GetGb());
    // A delta of exactly zero counts as toward.
    EXPECT_EQ(JsonText(r.out, "intercept_direction"), line.GetDeltaH() >= 0 ? "\"toward\"" : "\"away\"");

    const ToolResult text = RunCelvadra({"sight", "--body", "moon", "--utc", "2024-06-21T22:00:00", "--hs", "12",
                                         "--limb", "upper", "--dr", "54 30.0 N 010 15.0 E"});
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* label : {"Ho ", "Hc ", "Intercept ", "Azimuth ", "Total corr "}) {
        EXPECT_NE(text.out.find(label), std::string::npos) << label;
    }
    // The text output names the limb that was used.
    EXPECT_NE(text.out.find("(upper limb)"), std::string::npos);

    // The catalogue spells this star WEGA, as used below, so VEGA is an unknown star and gives
    // status 1, not a usage error.
    EXPECT_EQ(RunCelvadra({"sight", "--body", "star", "--star", "VEGA", "--utc", "2024-06-21T22:00:00", "--hs", "40",
                           "--dr", "54,10"}).status, 1);
    // An unknown limb name and a latitude past 90 degrees are usage errors, status 2.
    EXPECT_EQ(RunCelvadra({"sight", "--body", "sun", "--utc", "2024-06-21T12:00:00", "--hs", "40", "--dr", "54,10",
                           "--limb", "middle"}).status, 2);
    EXPECT_EQ(RunCelvadra({"sight", "--body", "sun", "--utc", "2024-06-21T12:00:00", "--hs", "40", "--dr", "95,10"})
                  .status, 2);
    // A sextant altitude outside 0 to 90 degrees is refused as the message says.
    for (const char* hs : {"-5", "-0.1", "90.5"}) {
        // These cover both sides of the range: well below, just below zero and just above 90.
        const ToolResult r = RunCelvadra({"sight", "--body", "sun", "--utc", "2024-06-21T12:00:00", "--hs", hs,
                                          "--dr", "54,10"});
        EXPECT_EQ(r.status, 2) << hs;
        EXPECT_NE(r.err.find("0 to 90"), std::string::npos) << r.err;
    }
    // Zero itself is inside the range.
    EXPECT_EQ(RunCelvadra({"sight", "--body", "sun", "--utc", "2024-06-21T12:00:00", "--hs", "0", "--dr", "54,10"})
                  .status, 0);
    // A run given without a course is refused as a usage error.
    EXPECT_EQ(RunCelvadra({"sight", "--body", "sun", "--utc", "2024-06-21T12:00:00", "--hs", "40", "--dr", "54,10",
                           "--run", "5"}).status, 2);
}

TEST(CelvadraCommand, FixComputesASavedFile) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string path = (dir / ("celvadra_cli_" + std::to_string(::getpid()) + ".fix")).string();
    CAstroFix fix;
    fix.m_DeadReckoning = outside::CPosition::FromDegrees(47.0, -8.6);
    const outside::CSystemTime t(2024, 1, 15, 18, 30);
    // Altitudes are given in radians, with no per-line dead reckoning or run; the star is spelled
    // as the catalogue spells it.
    fix.AddAstroLine(new CAstroLine(Star, "CAPELIA", t, 0.90, 2.5, 0, Centre, outside::CPosition(), 0, 0));
    fix.AddAstroLine(new CAstroLine(Star, "DENEB", t, 0.70, 2.5, 0, Centre, outside::CPosition(), 0, 0));
    fix.AddAstroLine(new CAstroLine(Planet, "Jupiter", t, 0.93, 2.5, 0, Centre, outside::CPosition(), 0, 0));
    // Save and Load report success as 1, not as AstroOk.
    ASSERT_EQ(fix.Save(path.c_str(), 1), 1);
    CAstroFix loaded;  // the record keeps the sextant altitude in single precision
    ASSERT_EQ(loaded.Load(path.c_str()), 1);
    ASSERT_EQ(loaded.Compute(), AstroOk);

    // The expected values come from the reloaded copy, so both sides see the same stored
    // precision.
    const ToolResult r = RunCelvadra({"fix", path, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_DOUBLE_EQ(JsonField(r.out, "lat_deg"), loaded.GetPosition().GetLatitudeDeg());
    EXPECT_DOUBLE_EQ(JsonField(r.out, "lon_deg"), loaded.GetPosition().GetLongitudeDeg());
    EXPECT_DOUBLE_EQ(JsonField(r.out, "distance_nm"), loaded.GetFixDistance());
    const ToolResult text = RunCelvadra({"fix", path});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("Line 3    Jupiter"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Fix       "), std::string::npos);

    // One line only: the library's code and its text.
    CAstroFix one;
    one.m_DeadReckoning = fix.m_DeadReckoning;
    one.AddAstroLine(new CAstroLine(Star, "DENEB", t, 0.70, 2.5, 0, Centre, outside::CPosition(), 0, 0));
    // The same path is overwritten, so the command now reads a fix with a single line.
    ASSERT_EQ(one.Save(path.c_str(), 1), 1);
    const ToolResult single = RunCelvadra({"fix", path});
    EXPECT_EQ(single.status, 1);
    EXPECT_NE(single.err.find("at least two lines"), std::string::npos) << single.err;
    // The library's German text must not reach either stream.
    EXPECT_EQ(single.err.find("Standort"), std::string::npos) << single.err;
    EXPECT_EQ(single.out.find("Standort"), std::string::npos) << single.out;
    std::filesystem::remove(path);

    // The file was removed just above, so this checks that an unreadable file is status 1, while a
    // missing path argument is status 2.
    EXPECT_EQ(RunCelvadra({"fix", path}).status, 1);
    EXPECT_EQ(RunCelvadra({"fix"}).status, 2);
}

TEST(CelvadraCommand, RiseSetAsTheDialogComputesIt) {
    const ToolResult r =
        RunCelvadra({"riseset", "--lat", "53.55", "--lon", "9.99", "--date", "2024-06-21", "--tz", "2", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The offset is in seconds, 7200 for --tz 2, and it is static state shared by all lines, so it
    // is put back to zero before any later check can see it.
    CAstroLine::SetTimeZoneOffset(7200);
    CAstroFix fix;
    fix.m_DeadReckoning = outside::CPosition::FromDegrees(53.55, 9.99);
    outside::CSystemTime rise(0.0), set(0.0);
    // Altitude 0.0 asks for the moments the Sun crosses the horizon on that date at the
    // dead-reckoning position.
    fix.GetTimesForAltitude(outside::CSystemTime(2024, 6, 21), Sun, "", 0.0, rise, set);
    CAstroLine::SetTimeZoneOffset(0);
    auto iso = [](const outside::CSystemTime& t) {
        std::string s = t.ToIsoText();
        // ToIsoText puts a separator after the ten date characters, such as 2024-06-21, and the
        // command writes T there instead.
        s[10] = 'T';
        return "\"" + s + "\"";
    };
    EXPECT_EQ(JsonText(r.out, "sunrise_local"), iso(rise));
    EXPECT_EQ(JsonText(r.out, "sunset_local"), iso(set));
    // Only a range is checked for twilight, as no library call is made here to give the exact
    // figure.
    EXPECT_GT(JsonField(r.out, "civil_twilight_minutes"), 40.0);
    EXPECT_LT(JsonField(r.out, "civil_twilight_minutes"), 80.0);
    EXPECT_NE(JsonText(r.out, "moonrise_local"), "null");

    const ToolResult polar = RunCelvadra({"riseset", "--lat", "78.2", "--lon", "15.6", "--date", "2024-06-21"});
    ASSERT_EQ(polar.status, 0);
    // When there is no sunrise that day, the text form prints a --:-- placeholder rather than
    // failing.
    EXPECT_NE(polar.out.find("Sunrise   --:--"), std::string::npos) << polar.out;
    // Latitude without longitude is a usage error.
    EXPECT_EQ(RunCelvadra({"riseset", "--lat", "53.55", "--date", "2024-06-21"}).status, 2);
}

TEST(CelvadraCommand, RiseSetAnswersForTheLocalDay) {
    // Far west of Greenwich the UT day held the sunset of the day before.
    const ToolResult hnl =
        RunCelvadra({"riseset", "--lat", "21.3", "--lon", "-157.8", "--date", "2027-08-10", "--tz", "-10", "--json"});
    ASSERT_EQ(hnl.status, 0) << hnl.err;
    // Eleven characters are the opening quote and the date, so the sunset must fall on the
    // requested local day.
    EXPECT_EQ(JsonText(hnl.out, "sunset_local").substr(0, 11), "\"2027-08-10") << hnl.out;
    // Dawn and sunrise of different days made a negative twilight.
    const ToolResult nyc =
        RunCelvadra({"riseset", "--lat", "40.7", "--lon", "-74.0", "--date", "2027-04-20", "--tz", "-4", "--json"});
    ASSERT_EQ(nyc.status, 0) << nyc.err;
    // A plausible length for civil twilight at that latitude, which a dawn and sunrise from
    // different days would not give.
    EXPECT_GT(JsonField(nyc.out, "civil_twilight_minutes"), 20.0);
    EXPECT_LT(JsonField(nyc.out, "civil_twilight_minutes"), 35.0);
    const ToolResult polar =
        RunCelvadra({"riseset", "--lat", "78.2", "--lon", "15.6", "--date", "2026-06-21", "--tz", "2", "--json"});
    // With the Sun up all day, the flag names the case and the twilight length becomes null
    // instead of a number.
    EXPECT_EQ(JsonText(polar.out, "sun_all_day"), "\"above\"") << polar.out;
    EXPECT_EQ(JsonText(polar.out, "civil_twilight_minutes"), "null");
}

TEST(CelvadraCommand, FindStarNamesTheStarOrSaysNone) {
    // HC and azimuth do not depend on the sextant altitude, so zeros are passed for it and for eye
    // and index error.
    CAstroLine wega(Star, "WEGA", outside::CSystemTime(2024, 6, 21, 22), 0.0, 0.0, 0.0, Centre,
                    outside::CPosition::FromDegrees(54, 10), 0, 0);
    ASSERT_EQ(wega.Compute(), AstroOk);
    // The altitude is put 0.3 degrees high and the bearing 2 degrees off, so the lookup must
    // tolerate small errors; std::to_string writes six decimals.
    const std::string hs = std::to_string(wega.GetHC() * kRadToDeg + 0.3);
    const std::string bearing = std::to_string(wega.GetAzimuth() * kRadToDeg - 2.0);
    const ToolResult r = RunCelvadra({"findstar", "--utc", "2024-06-21T22:00:00", "--hs", hs, "--bearing", bearing,
                                      "--dr", "54,10", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(JsonText(r.out, "star"), "\"WEGA\"");
    // A low altitude due north matches no star, which is still status 0 with a message, not an
    // error.
    const ToolResult none = RunCelvadra({"findstar", "--utc", "2024-06-21T22:00:00", "--hs", "5", "--bearing", "0",
                                         "--dr", "54,10"});
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.out.find("No catalogue star"), std::string::npos) << none.out;
    // Without --bearing the search is a usage error.
    EXPECT_EQ(RunCelvadra({"findstar", "--utc", "2024-06-21T22:00:00", "--hs", "5", "--dr", "54,10"}).status, 2);
}

// --precise on every command gives what the library's precise engine gives;
// the JSON of ephem keeps its fields.
TEST(CelvadraCommand, PreciseChoosesThePreciseEngineOnEveryCommand) {
    // The run without --precise is the baseline for the differences and for the key list.
    const ToolResult designed = RunCelvadra({"ephem", "--body", "moon", "--utc", "2016-03-15T12:00:00", "--json"});
    const ToolResult r =
        RunCelvadra({"ephem", "--body", "moon", "--utc", "2016-03-15T12:00:00", "--json", "--precise"});
    ASSERT_EQ(r.status, 0) << r.err;
    CEphemeriden eph;
    eph.SetEngine(PreciseEngine);
    ASSERT_EQ(eph.SetDatum(outside::CSystemTime(2016, 3, 15, 12), Moon, ""), AstroOk);
    EXPECT_DOUBLE_EQ(JsonField(r.out, "gha_deg"), eph.GetGrt() * kRadToDeg);
    EXPECT_DOUBLE_EQ(JsonField(r.out, "dec_deg"), eph.GetDecl() * kRadToDeg);
    EXPECT_DOUBLE_EQ(JsonField(r.out, "hp_arcmin"), eph.GetHPInMinutes());
    EXPECT_DOUBLE_EQ(JsonField(r.out, "gha_aries_deg"), eph.GetGrtWidder() * kRadToDeg);
    // The two engines must give different values, or the flag would not be shown to do anything.
    EXPECT_NE(JsonField(r.out, "gha_deg"), JsonField(designed.out, "gha_deg"));
    const std::regex names("\"([a-z_]+)\":");
    auto fieldNames = [&](const std::string& json) {
        std::string all;
        for (auto it = std::sregex_iterator(json.begin(), json.end(), names); it != std::sregex_iterator(); ++it) {
            all += (*it)[1].str() + " ";
        }
        return all;
    };
    // The same names in the same order prove that --precise adds and drops no fields.
    EXPECT_EQ(fieldNames(r.out), fieldNames(designed.out));

    // Out of its years: the code, a clear text, and the almanac-formula engine still answers.
    const ToolResult late = RunCelvadra({"ephem", "--body", "sun", "--utc", "2101-01-01T00:00:01", "--precise"});
    // The precise engine refuses a time past its years with status 1 and a message naming its
    // first year.
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("1900"), std::string::npos) << late.err;
    EXPECT_EQ(RunCelvadra({"ephem", "--body", "sun", "--utc", "2101-01-01T00:00:01"}).status, 0);

    const ToolResult sight = RunCelvadra({"sight", "--body", "moon", "--utc", "2024-06-21T22:00:00", "--hs", "12",
                                          "--dr", "54,10", "--run", "20", "--course", "45", "--json", "--precise"});
    ASSERT_EQ(sight.status, 0) << sight.err;
    // No eye height or index error was given on the command line, so both are zero, and the limb
    // defaults to lower.
    CAstroLine line(Moon, "", outside::CSystemTime(2024, 6, 21, 22), 12.0 * 3.14159265358979323846 / 180.0, 0.0, 0.0,
                    LowerLimb, outside::CPosition::FromDegrees(54, 10), 20.0, 45.0);
    line.SetEngine(PreciseEngine);
    ASSERT_EQ(line.Compute(), AstroOk);
    EXPECT_DOUBLE_EQ(JsonField(sight.out, "hc_deg"), line.GetHC() * kRadToDeg);
    EXPECT_DOUBLE_EQ(JsonField(sight.out, "correction_arcmin"), line.GetSextantMeasurement().GetGb());

    const auto dir = std::filesystem::temp_directory_path();
    const std::string path = (dir / ("celvadra_cli_precise_" + std::to_string(::getpid()) + ".fix")).string();
    {
        CAstroFix fix;
        fix.m_DeadReckoning = outside::CPosition::FromDegrees(47.0, -8.6);
        const outside::CSystemTime t(2024, 1, 15, 18, 30);
        fix.AddAstroLine(new CAstroLine(Star, "CAPELIA", t, 0.90, 2.5, 0, Centre, outside::CPosition(), 0, 0));
        fix.AddAstroLine(new CAstroLine(Star, "DENEB", t, 0.70, 2.5, 0, Centre, outside::CPosition(), 0, 0));
        // The block ends the writing CAstroFix before the file is loaded.
        ASSERT_EQ(fix.Save(path.c_str(), 1), 1);
    }
    CAstroFix loaded;
    loaded.SetEngine(PreciseEngine);
    ASSERT_EQ(loaded.Load(path.c_str()), 1);
    ASSERT_EQ(loaded.Compute(), AstroOk);
    const ToolResult fixed = RunCelvadra({"fix", path, "--json", "--precise"});
    // The file is removed before the ASSERTs so a failing check cannot leave it behind.
    std::filesystem::remove(path);
    ASSERT_EQ(fixed.status, 0) << fixed.err;
    EXPECT_DOUBLE_EQ(JsonField(fixed.out, "lat_deg"), loaded.GetPosition().GetLatitudeDeg());
    EXPECT_DOUBLE_EQ(JsonField(fixed.out, "lon_deg"), loaded.GetPosition().GetLongitudeDeg());

    const std::string month = (dir / ("celvadra_cli_month_" + std::to_string(::getpid()) + ".txt")).string();
    ASSERT_EQ(RunCelvadra({"month", "--body", "moon", "--month", "2024-02", "--out", month, "--precise"}).status, 0);
    std::ifstream in(month, std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The stream is closed before the file is removed, since some platforms cannot delete an open
    // file.
    in.close();
    std::filesystem::remove(month);
    CEphemeriden direct;
    direct.SetEngine(PreciseEngine);
    const std::string expected = (dir / ("celvadra_cli_month2_" + std::to_string(::getpid()) + ".txt")).string();
    // Writing the same month straight from the library and comparing byte for byte shows that the
    // command adds nothing to the table.
    ASSERT_EQ(direct.SaveMonthEphemerides(outside::CSystemTime(2024, 2, 1), Moon, "", expected), AstroOk);
    std::ifstream in2(expected, std::ios::binary);
    const std::string table2((std::istreambuf_iterator<char>(in2)), std::istreambuf_iterator<char>());
    in2.close();
    std::filesystem::remove(expected);
    EXPECT_EQ(table, table2);
    // The table writes dates as day.month.year without leading zeros, and the last day of the leap
    // month must be present.
    EXPECT_NE(table.find("29.2.2024"), std::string::npos);

    const ToolResult rs = RunCelvadra({"riseset", "--lat", "53.55", "--lon", "9.99", "--date", "2024-06-21", "--tz",
                                       "2", "--json", "--precise"});
    ASSERT_EQ(rs.status, 0) << rs.err;
    // The precise engine must still find a sunrise here rather than null.
    EXPECT_NE(JsonText(rs.out, "sunrise_local"), "null");

    const ToolResult fs = RunCelvadra({"findstar", "--utc", "2024-01-15T18:30:00", "--hs", "51.5", "--bearing", "60",
                                       "--dr", "47,-8.6", "--json", "--precise"});
    // Only the exit status is checked, so this just shows the search runs under the precise
    // engine.
    EXPECT_EQ(fs.status, 0) << fs.err;
}

TEST(CelvadraCommand, AlmanacTimesGiveTheirOwnKeysAndTheLibrarysTimes) {
    const ToolResult r = RunCelvadra({"riseset", "--lat", "69.65", "--lon", "18.96", "--date", "2026-05-10", "--tz",
                                      "2", "--almanac", "--json", "--precise"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> keys;
    const std::regex key("\"([a-z_]+)\":");
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), key); it != std::sregex_iterator(); ++it) {
        keys.push_back((*it)[1]);
    }
    const std::vector<std::string> expected = {
        "sunrise_local",    "sunset_local",     "moonrise_local",      "moonset_local",       "civil_dawn_local",
        "civil_dusk_local", "nautical_dawn_local", "nautical_dusk_local", "sun_all_day",        "moon_all_day"};
    // Comparing whole vectors fixes both the order and the set, so civil_twilight_minutes must be
    // gone and no extra key may appear.
    EXPECT_EQ(keys, expected) << r.out;
    // The Sun rises at 02:25:16 by PyEphem (reference/almanac_times.csv); no civil dusk in Tromsø in May.
    EXPECT_EQ(JsonText(r.out, "sunrise_local").substr(0, 17), "\"2026-05-10T02:25") << r.out;
    // Far north in May the Sun never sinks low enough for civil dusk, so that time is null, yet it
    // still rises and sets, so sun_all_day is null too.
    EXPECT_EQ(JsonText(r.out, "civil_dusk_local"), "null");
    EXPECT_EQ(JsonText(r.out, "sun_all_day"), "null");

    const ToolResult text = RunCelvadra({"riseset", "--lat", "-66", "--lon", "140", "--date", "2026-12-21", "--tz",
                                         "10", "--almanac"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Sunrise        --:-- (above the horizon all day)"), std::string::npos) << text.out;
    // Without --almanac the output keeps its keys.
    const ToolResult plain =
        RunCelvadra({"riseset", "--lat", "69.65", "--lon", "18.96", "--date", "2026-05-10", "--tz", "2", "--json"});
    // The twilight-minutes key must still be there without --almanac, and the almanac keys must
    // not.
    EXPECT_NE(plain.out.find("civil_twilight_minutes"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("civil_dawn_local"), std::string::npos) << plain.out;
}
