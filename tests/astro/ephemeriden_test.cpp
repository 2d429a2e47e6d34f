// CEphemeriden through the exported interface: angle helpers, the edge cases of
// bodies and names, copies, and the month table file.
#include "astro/ephemeriden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <unistd.h>
#include <vector>

using namespace celvadra;
using outside::CSystemTime;

namespace {

// Reads the whole file as bytes, so the CR of each CRLF ending stays in the string. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Records what the library would show in a message box.
class MessageRecorder {
public:
    // The hook is set through a static call, so it applies to every CEphemeriden and not to one
    // instance. Each reported text is appended in order.
    MessageRecorder() {
        CEphemeriden::SetMessageHook([this](const std::string& t) { messages.push_back(t); });
    }
    // Clears the hook on destruction, so no later message is pushed into this object's vector
    // after it is gone.
    ~MessageRecorder() { CEphemeriden::SetMessageHook(nullptr); }
    std::vector<std::string> messages;
};

class TempDir : public testing::Test {
protected:
    void SetUp() override {
        // One directory per process and test name, so concurrent runs and the tests of this
        // fixture never share files; TearDown removes it together with its contents.
        dir = std::filesystem::temp_directory_path() /
              ("celvadra_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

}  // namespace

TEST(AngleHelpers, ScaleTo0_360) {
    // Inputs and expected results. For example, 1e6 = 2777 * 360 + 280, and -359.25 + 360 = 0.75.
    const std::pair<double, double> rows[] = {
        {-30, 330}, {720, 0}, {0, 0}, {359.5, 359.5}, {360, 0}, {-720, 0}, {-359.25, 0.75}, {1e6, 280}, {-1e6, 80},
    };
    for (const auto& [x, expected] : rows) EXPECT_NEAR(ScaleTo0_360(x), expected, 1e-9) << x;
    // Sweeps both signs in steps of 7.3 to check the half-open range [0, 360).
    for (double x = -1000.0; x < 1000.0; x += 7.3) {
        const double r = ScaleTo0_360(x);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 360.0);
    }
}

// The reduction must be the exact remainder (as fmod gives it) also where a / 360
// rounds up to a whole number, on either side of a multiple of 360 and far out.
TEST(AngleHelpers, ScaleTo0_360IsTheExactRemainder) {
    // The reference takes fmod of the magnitude, restores the sign, then adds one turn for
    // negatives. -0.0 stays -0.0, which EXPECT_EQ treats as equal to 0.0.
    const auto byFmod = [](double x) {
        double r = std::fmod(std::fabs(x), 360.0);
        if (x < 0.0) r = -r;
        while (r < 0.0) r += 360.0;
        return r;
    };
    // Fixed points: both zeros, a tiny value, the largest double below 360, and values near 2^52
    // and 2^53, where doubles no longer hold fractions.
    std::vector<double> xs = {0.0, -0.0, 1e-300, 359.99999999999994, 360.0, 1e15, 0x1p52, 0x1p53 + 2.0, 1e300};
    for (double turns : {1.0, 2.0, 3.0, 1000.0, 123456.0, 1e9, 1.2e13}) {
        const double m = 360.0 * turns;
        // For each multiple of 360: its neighbours one step either side, the multiple itself, and
        // small offsets above and below.
        for (double x : {std::nextafter(m, 0.0), m, std::nextafter(m, 1e300), m + 0.5, m - 1e-9}) {
            xs.push_back(x);
        }
    }
    // A geometric sweep up to 1e12 adds values that lie away from any multiple.
    for (double x = 0.1; x < 1e12; x *= 1.37) xs.push_back(x * 3.0000001);
    // Iterates over a copy, because push_back on xs while walking xs could reallocate and break
    // the loop. Afterwards every value is present with both signs.
    for (double x : std::vector<double>(xs)) xs.push_back(-x);
    // Exact equality rather than a tolerance; hexfloat prints the failing input bit for bit.
    for (double x : xs) EXPECT_EQ(ScaleTo0_360(x), byFmod(x)) << std::hexfloat << x;
    // Infinity and NaN have no remainder and must come back as NaN.
    EXPECT_TRUE(std::isnan(ScaleTo0_360(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(ScaleTo0_360(std::nan(""))));
}

TEST(AngleHelpers, RadiansToDegreesTruncatesTowardZeroAndKeepsTheSign) {
    // Starts at -1, so the check below shows that the call writes the minutes.
    double minutes = -1.0;
    const double whole = RadiansToDegrees(-0.5 / kRadToDeg, &minutes);
    EXPECT_EQ(whole, 0.0);
    EXPECT_TRUE(std::signbit(whole));  // -0.0: the sign of a value under one degree survives
    EXPECT_NEAR(minutes, 30.0, 1e-5);

    struct Row { double deg, whole, minutes; };
    // Minutes stay positive for negative angles: -12.25 degrees gives -12 and 15'.
    for (const Row& r : {Row{10.5, 10, 30}, Row{-12.25, -12, 15}, Row{359.75, 359, 45}, Row{0.0, 0, 0}}) {
        // The inverse of the conversion factor, so the degrees are exact.
        EXPECT_EQ(RadiansToDegrees(r.deg / kRadToDeg, &minutes), r.whole) << r.deg;
        EXPECT_NEAR(minutes, r.minutes, 1e-4) << r.deg;
    }
    // A null minutes pointer is accepted. 1 rad is 57.2958 degrees, truncated to 57.
    EXPECT_EQ(RadiansToDegrees(1.0, nullptr), 57.0);
}

TEST(Ephemeriden, SunHasNoParallaxAndNoSiderealHourAngle) {
    CEphemeriden eph;
    // Three instants, one of them a second before 2000, each of which must give an hour angle
    // within one turn.
    for (const CSystemTime& t : {CSystemTime(2016, 3, 15, 12), CSystemTime(1999, 12, 31, 23, 59, 59.0),
                                 CSystemTime(2030, 6, 21, 0, 30)}) {
        ASSERT_EQ(eph.SetDatum(t, Sun, nullptr), AstroOk);
        // The Sun's parallax and sidereal hour angle must be exactly zero, not merely small.
        EXPECT_EQ(eph.GetHPInMinutes(), 0.0);
        EXPECT_EQ(eph.GetBeta(), 0.0);
        EXPECT_GE(eph.GetGrt(), 0.0);
        EXPECT_LE(eph.GetGrt(), kTwoPi);
    }
}

TEST(Ephemeriden, UnknownPlanetShowsTheMessageAndReturns203) {
    MessageRecorder rec;
    CEphemeriden eph;
    // A successful Moon call fills the results first, so the zeros checked below come from the
    // failed call.
    ASSERT_EQ(eph.SetDatum(CSystemTime(2016, 3, 15, 12), Moon, ""), AstroOk);
    // Name lookup is case sensitive: lower-case "venus" fails, while "Venus" succeeds further
    // down.
    EXPECT_EQ(eph.SetDatum(CSystemTime(2016, 3, 15, 12), Planet, "venus"), AstroUnknownPlanet);
    EXPECT_EQ(rec.messages, std::vector<std::string>{"Nicht implementiert"});
    // A failed call leaves every result 0 but the hour angle of Aries.
    EXPECT_EQ(eph.GetGrt(), 0.0);
    EXPECT_EQ(eph.GetDecl(), 0.0);
    EXPECT_EQ(eph.GetHPInMinutes(), 0.0);
    // Checked only as positive, showing that this result is not reset to 0 the way the others are.
    EXPECT_GT(eph.GetGrtWidder(), 0.0);
    EXPECT_EQ(eph.SetDatum(CSystemTime(2016, 3, 15, 12), Planet, "Venus"), AstroOk);
    // The successful retry adds no second message.
    EXPECT_EQ(rec.messages.size(), 1u);
}

TEST(Ephemeriden, StarKeysMatchExactlyAndAMissingOneIsSilent) {
    MessageRecorder rec;
    CEphemeriden eph;
    const CSystemTime t(2016, 3, 15, 12);
    EXPECT_EQ(eph.SetDatum(t, Star, "SIRIUS"), AstroOk);
    EXPECT_NE(eph.GetBeta(), 0.0);
    // Keys must match the catalogue text exactly, so the mixed-case spelling fails.
    EXPECT_EQ(eph.SetDatum(t, Star, "Sirius"), AstroUnknownStar);
    EXPECT_EQ(eph.SetDatum(t, Star, "THUBAN"), AstroUnknownStar);  // not in the catalogue
    // A null name returns the same code as a missing key.
    EXPECT_EQ(eph.SetDatum(t, Star, nullptr), AstroUnknownStar);
    EXPECT_EQ(eph.GetBeta(), 0.0);
    // None of these star failures reports through the hook, unlike the unknown planet.
    EXPECT_TRUE(rec.messages.empty());
    // A key that contains a space resolves as well.
    EXPECT_EQ(eph.SetDatum(t, Star, "DENEB KAITOS"), AstroOk);
}

TEST(Ephemeriden, AnyOtherKindComputesNothingAndSucceeds) {
    CEphemeriden eph;
    ASSERT_EQ(eph.SetDatum(CSystemTime(2016, 3, 15, 12), Moon, ""), AstroOk);
    // Kind 7 is none of the handled kinds. The call still returns AstroOk, and it clears the
    // results left by the Moon call before it.
    EXPECT_EQ(eph.SetDatum(CSystemTime(2016, 3, 15, 12), static_cast<StarType>(7), "SIRIUS"), AstroOk);
    EXPECT_EQ(eph.GetGrt(), 0.0);
    EXPECT_EQ(eph.GetDecl(), 0.0);
    EXPECT_EQ(eph.GetHPInMinutes(), 0.0);
    EXPECT_EQ(eph.GetBeta(), 0.0);
}

TEST(Ephemeriden, ProperMotionStarGivesTheSameResultEachTime) {
    // The proper motion is applied to a working copy, never to the catalogue.
    CEphemeriden eph;
    const CSystemTime t(2030, 1, 1, 0);
    // The same key is computed four times on one object and once on a fresh object; any drift
    // between calls would show up as an exact mismatch.
    ASSERT_EQ(eph.SetDatum(t, Star, "54"), AstroOk);
    const double beta = eph.GetBeta(), decl = eph.GetDecl();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(eph.SetDatum(t, Star, "54"), AstroOk);
        EXPECT_EQ(eph.GetBeta(), beta);
        EXPECT_EQ(eph.GetDecl(), decl);
    }
    CEphemeriden fresh;
    ASSERT_EQ(fresh.SetDatum(t, Star, "54"), AstroOk);
    EXPECT_EQ(fresh.GetBeta(), beta);
}

TEST(Ephemeriden, CopiesAreIndependent) {
    const CSystemTime t(2020, 9, 22, 18, 30);
    auto original = std::make_unique<CEphemeriden>();
    ASSERT_EQ(original->SetDatum(t, Moon, ""), AstroOk);
    // The copy takes the Moon results, and changing the original afterwards must not change the
    // copy.
    CEphemeriden copy(*original);
    EXPECT_EQ(copy.GetGrt(), original->GetGrt());
    ASSERT_EQ(original->SetDatum(t, Planet, "Saturn"), AstroOk);
    EXPECT_NE(copy.GetGrt(), original->GetGrt());
    CEphemeriden assigned;
    assigned = *original;
    // Destroying the original before the copy and the assigned object compute checks that neither
    // of them depends on it.
    original.reset();
    EXPECT_EQ(copy.SetDatum(t, Planet, "Jupiter"), AstroOk);
    EXPECT_EQ(assigned.SetDatum(t, Star, "WEGA"), AstroOk);
    CEphemeriden again;
    ASSERT_EQ(again.SetDatum(t, Planet, "Jupiter"), AstroOk);
    // The copy then gives exactly what a fresh object gives for the same request.
    EXPECT_EQ(copy.GetGrt(), again.GetGrt());
    EXPECT_EQ(copy.GetDecl(), again.GetDecl());
}

TEST(Ephemeriden, CatalogueListsTheFiftyFiveStarsInItsOwnOrder) {
    const auto stars = CEphemeriden::GetStarCatalogue();
    // The count and the first, second and last keys fix the order in which the catalogue is
    // returned.
    ASSERT_EQ(stars.size(), 55u);
    EXPECT_EQ(stars.front().key, "SIRRAH");
    EXPECT_EQ(stars[1].key, "3");
    EXPECT_EQ(stars.back().key, "FOMALHAUT");
    CEphemeriden eph;
    for (const auto& s : stars) {
        EXPECT_EQ(eph.SetDatum(CSystemTime(2000, 1, 1, 12), Star, s.key.c_str()), AstroOk) << s.key;
        // At J2000.0 only aberration (under 21") separates the place of date from the catalogue.
        double d = std::fabs(eph.GetBeta() / kDegToRad - s.siderealHourAngleDeg);
        // Wraps the difference across 0/360: 359.99 against 0.01 gives 359.98, which becomes 0.02.
        if (d > 180.0) d = 360.0 - d;
        // Multiplying by cos dec turns the hour angle difference into arc on the sky, so stars
        // near the pole are not failed for a large difference that is a small arc. The factor 3600
        // converts degrees to arcseconds.
        EXPECT_LT(d * std::cos(s.declinationDeg * kDegToRad) * 3600.0, 21.0) << s.key;
        EXPECT_LT(std::fabs(eph.GetDecl() / kDegToRad - s.declinationDeg) * 3600.0, 21.0) << s.key;
    }
}

using MonthTable = TempDir;

TEST_F(MonthTable, FebruaryHasItsDaysOf24LinesInTheTableFormat) {
    // Captures the hour, the hour angle degrees and minutes, the declination degrees and minutes,
    // and N or S. The minutes allow exponent forms, which default stream output can produce.
    const std::regex hourLine("\t([0-9]+)\t(-?[0-9]+)\xC2\xB0 ([0-9.e+-]+)'\t([0-9]+)\xC2\xB0 ([0-9.e+-]+)' ([NS])");
    // A leap February and a common February, with 29 and 28 days.
    for (const auto& [year, days] : {std::pair{2016, 29}, std::pair{2015, 28}}) {
        const auto path = dir / "Ephemeris_Type-0_Month-2.txt";
        CEphemeriden eph;
        // Any date in the month gives the whole month: 10 February at 07:30 still starts the file
        // on the 1st.
        ASSERT_EQ(eph.SaveMonthEphemerides(CSystemTime(year, 2, 10, 7, 30), Sun, "", path.string()), AstroOk);
        const std::string text = ReadFile(path);
        // The first LF must directly follow a CR, so lines end in CRLF.
        EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
        // rfind at position 0 is a prefix test: the file must open with the first day's date line.
        EXPECT_EQ(text.rfind("1.2." + std::to_string(year) + "\r\n", 0), 0u);

        std::istringstream in(text);
        std::string line;
        int dateLines = 0, hourLines = 0;
        CEphemeriden check;
        while (std::getline(in, line)) {
            // Every line, the last one included, ends with a CR, since getline drops only the LF.
            ASSERT_FALSE(line.empty());
            ASSERT_EQ(line.back(), '\r');
            line.pop_back();
            std::smatch m;
            // Lines that do not start with a tab are date lines, numbered 1, 2 and so on in order.
            if (line[0] != '\t') {
                ++dateLines;
                EXPECT_EQ(line, std::to_string(dateLines) + ".2." + std::to_string(year));
                continue;
            }
            ASSERT_TRUE(std::regex_match(line, m, hourLine)) << line;
            const int hour = std::stoi(m[1]);
            // Hours run from 0 to 23 within each day and then restart, so the 25th hour line is
            // hour 0 again.
            EXPECT_EQ(hour, hourLines % 24);
            ++hourLines;
            // Recomputes the same day and hour on a second object, to compare against the printed
            // values within 0.01'.
            ASSERT_EQ(check.SetDatum(CSystemTime(year, 2, dateLines, hour), Sun, ""), AstroOk);
            const double gha = std::stod(m[2]) + std::stod(m[3]) / 60.0;
            EXPECT_NEAR(gha * 60.0, check.GetGrt() * kRadToDeg * 60.0, 0.01) << line;
            // The printed declination degrees carry no sign; N or S supplies it.
            const double dec = (std::stod(m[4]) + std::stod(m[5]) / 60.0) * (m[6] == "S" ? -1 : 1);
            EXPECT_NEAR(dec * 60.0, check.GetDecl() * kRadToDeg * 60.0, 0.01) << line;
            EXPECT_EQ(m[6], "S");  // the Sun is south of the equator all February
        }
        EXPECT_EQ(dateLines, days);
        EXPECT_EQ(hourLines, days * 24);
    }
}

TEST_F(MonthTable, NumbersUseDefaultStreamFormatting) {
    const auto path = dir / "m.txt";
    CEphemeriden eph;
    ASSERT_EQ(eph.SaveMonthEphemerides(CSystemTime(2016, 3, 15), Star, "SIRIUS", path.string()), AstroOk);
    const std::string text = ReadFile(path);
    // Six significant digits at most, no padding: "\t0\t12° 34.5678'\t16° 43.5' S".
    std::istringstream in(text);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "1.3.2016\r");
    // Hour 0 of 1 March, the instant of the first hour line.
    ASSERT_EQ(eph.SetDatum(CSystemTime(2016, 3, 1, 0), Star, "SIRIUS"), AstroOk);
    double gm = 0.0, dm = 0.0;
    const double gd = RadiansToDegrees(eph.GetGrt(), &gm);
    const double dd = RadiansToDegrees(eph.GetDecl(), &dm);
    char expected[128];
    // Builds the expected line with %g, which gives the same six significant digits as default
    // ostream output. The declination is printed as its magnitude followed by S, since Sirius is
    // south of the equator.
    std::snprintf(expected, sizeof expected, "\t0\t%g\xC2\xB0 %g'\t%g\xC2\xB0 %g' S\r", gd, gm, std::fabs(dd), dm);
    EXPECT_EQ(second, expected);
    // March has 31 days, each with one date line and 24 hour lines: 31 * 25 = 775 newlines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 31 * 25);
}

TEST_F(MonthTable, FirstFailureStopsTheFileAndReturnsItsCode) {
    const auto path = dir / "bad.txt";
    CEphemeriden eph;
    EXPECT_EQ(eph.SaveMonthEphemerides(CSystemTime(2016, 4, 1), Star, "NOSUCHSTAR", path.string()),
              AstroUnknownStar);
    // Only the first date line was written before the first hour failed.
    EXPECT_EQ(ReadFile(path), "1.4.2016\r\n");
    // A path inside a missing directory cannot be opened, which gives its own code.
    EXPECT_EQ(eph.SaveMonthEphemerides(CSystemTime(2016, 4, 1), Sun, "", (dir / "no" / "such.txt").string()),
              AstroFileNotWritten);
}

// Every body's hour angle stays within 0°..360° over a whole month of hours,
// and moves on by its hourly rate (about 14.5° for the Moon, about 15° for the
// others) across the wrap at 360°.
TEST_F(MonthTable, HourAnglesOfEveryBodyStayWithinTheCircle) {
    // Matches only hour lines and captures the hour angle; the rest of the line is ignored.
    const std::regex hourLine("\t([0-9]+)\t(-?[0-9]+)\xC2\xB0 ([0-9.e+-]+)'\t.*");
    const struct {
        StarType kind;
        const char* name;
    } bodies[] = {{Sun, ""}, {Moon, ""}, {Planet, "Venus"}, {Planet, "Mars"}, {Planet, "Jupiter"},
                  {Planet, "Saturn"}, {Star, "SIRIUS"}};
    for (const auto& body : bodies) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(body.kind) + " " + body.name);
        const auto path = dir / "table.txt";
        CEphemeriden eph;
        ASSERT_EQ(eph.SaveMonthEphemerides(CSystemTime(2016, 3, 1), body.kind, body.name, path.string()), AstroOk);
        std::istringstream in(ReadFile(path));
        std::string line;
        int hours = 0;
        // -1 marks that no earlier hour exists, so the first line sets previous without a step
        // check.
        double previous = -1.0;
        while (std::getline(in, line)) {
            // The CR is stripped here rather than asserted, since this test is about the numbers.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::smatch m;
            // Date lines fail the match and are skipped, so the step check runs straight across
            // midnight.
            if (!std::regex_match(line, m, hourLine)) continue;
            ++hours;
            const double degrees = std::stod(m[2]);
            const double minutes = std::stod(m[3]);
            EXPECT_GE(degrees, 0.0) << line;
            EXPECT_LT(degrees, 360.0) << line;
            EXPECT_LT(minutes, 60.0) << line;
            const double gha = degrees + minutes / 60.0;
            if (previous >= 0.0) {
                // Adding 360 before fmod keeps the step positive across the wrap: going from 355.0
                // to 9.5 gives 14.5.
                const double step = std::fmod(gha - previous + 360.0, 360.0);
                EXPECT_GT(step, 14.0) << line;
                EXPECT_LT(step, 15.1) << line;
            }
            previous = gha;
        }
        // March holds 31 days of 24 hours.
        EXPECT_EQ(hours, 31 * 24);
    }
}
