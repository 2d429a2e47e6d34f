// Rise, set and twilight found by root finding: a short night at the edge of the
// polar day, and the almanac convention against PyEphem at a dozen places.
#include "astro/astrofix.h"
#include "astro/riseandset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace celvadra;
using outside::CPosition;
using outside::CSystemTime;

namespace {

class RiseSetSearchTest : public testing::Test {
protected:
    void SetUp() override { saved = CAstroLine::GetTimeZoneOffset(); }
    void TearDown() override { CAstroLine::SetTimeZoneOffset(saved); }
    int saved = 0;
};

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

std::optional<CSystemTime> ReadLocal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int y, mo, d, h, mi, s;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return std::nullopt;
    return CSystemTime(y, mo, d, h, mi, s);
}

const char* AllDayText(AllDay a) { return a == AllDay::Above ? "above" : a == AllDay::Below ? "below" : ""; }

}  // namespace

// 66.55° N 172.4° E on 21 June 2026, centre of the Sun on the true horizon: the
// Sun dips below for 17 minutes around 12:30 UT, between two hourly samples.
// Reference: PyEphem 4.1.4 with pressure 0, horizon 0, use_center True gives
// the set at 12:23:40 and the rise at 12:40:47 UT.
TEST_F(RiseSetSearchTest, AShortNightBetweenTwoSamplesIsFound) {
    CAstroLine::SetTimeZoneOffset(0);
    for (EphemerisEngine engine : {DesignedEngine, PreciseEngine}) {
        CAstroFix fix;
        fix.SetEngine(engine);
        fix.m_DeadReckoning = CPosition::FromDegrees(66.55, 172.4);
        CSystemTime rise(0.0), set(0.0);
        const CSystemTime day(2026, 6, 21);
        ASSERT_EQ(fix.GetTimesForAltitude(day, Sun, "", 0.0, rise, set), TimesBothFound) << engine;
        EXPECT_NEAR(set - day, 12 * 3600 + 23 * 60 + 40, 60.0) << engine;
        EXPECT_NEAR(rise - day, 12 * 3600 + 40 * 60 + 47, 60.0) << engine;
        const RiseAndSetDay r = ComputeRiseAndSet(fix.m_DeadReckoning, 2026, 6, 21, engine);
        EXPECT_EQ(r.sun, AllDay::No) << "not above the horizon all day";
        ASSERT_TRUE(r.sunset && r.sunrise);
        EXPECT_LT(*r.sunset, *r.sunrise);
    }
}

// Reference: reference/almanac_times.csv, written by make_almanac_times.py with
// PyEphem (Debian python3-ephem 4.1.4): upper limb at -34' without refraction
// (Moon topocentric), twilight with the Sun's centre at -6° and -12°, local
// times of the row's zone, rounded to the second. Tolerance 1 minute: what an
// almanac prints; the two models differ by seconds (a few in grazing events).
TEST_F(RiseSetSearchTest, AlmanacTimesAgreeWithPyEphemWithinAMinute) {
    std::ifstream in(std::string(CELVADRA_REFERENCE_DIR) + "/almanac_times.csv");
    ASSERT_TRUE(in) << "missing almanac_times.csv";
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> head = SplitCsv(line);
    ASSERT_EQ(head.size(), 15u);
    int rows = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> c = SplitCsv(line);
        ASSERT_EQ(c.size(), 15u) << line;
        SCOPED_TRACE(c[0] + " " + c[3]);
        int y, m, d;
        ASSERT_EQ(std::sscanf(c[3].c_str(), "%d-%d-%d", &y, &m, &d), 3);
        CAstroLine::SetTimeZoneOffset(std::stoi(c[4]) * 3600);
        const RiseAndSetDay r = ComputeRiseAndSet(CPosition::FromDegrees(std::stod(c[1]), std::stod(c[2])), y, m, d,
                                                  PreciseEngine, RiseSetConvention::Almanac);
        const std::optional<CSystemTime> got[] = {r.sunrise,   r.sunset,   r.moonrise,    r.moonset,
                                                  r.civilDawn, r.civilDusk, r.nauticalDawn, r.nauticalDusk};
        for (int i = 0; i < 8; ++i) {
            const auto want = ReadLocal(c[5 + i]);
            EXPECT_EQ(got[i].has_value(), want.has_value()) << head[5 + i];
            if (got[i] && want) {
                EXPECT_NEAR(*got[i] - *want, 0.0, 60.0) << head[5 + i] << " " << got[i]->ToIsoText();
            }
        }
        EXPECT_STREQ(AllDayText(r.sun), c[13].c_str());
        EXPECT_STREQ(AllDayText(r.moon), c[14].c_str());
        ++rows;
    }
    EXPECT_GE(rows, 12);
}

// The convention changes the times the way an almanac's do: the Sun rises
// earlier and sets later than its centre on the true horizon (about 50' of
// altitude), and the twilights do not depend on it.
TEST_F(RiseSetSearchTest, AlmanacSunriseIsEarlierThanTheGeometricOne) {
    CAstroLine::SetTimeZoneOffset(3600);
    const CPosition kiel = CPosition::FromDegrees(54.32, 10.14);
    const RiseAndSetDay geo = ComputeRiseAndSet(kiel, 2026, 3, 15, PreciseEngine, RiseSetConvention::Geometric);
    const RiseAndSetDay alm = ComputeRiseAndSet(kiel, 2026, 3, 15, PreciseEngine, RiseSetConvention::Almanac);
    ASSERT_TRUE(geo.sunrise && alm.sunrise && geo.sunset && alm.sunset);
    EXPECT_NEAR(*geo.sunrise - *alm.sunrise, 5.5 * 60, 90.0);
    EXPECT_NEAR(*alm.sunset - *geo.sunset, 5.5 * 60, 90.0);
    ASSERT_TRUE(geo.civilDawn && alm.civilDawn);
    EXPECT_EQ(*geo.civilDawn, *alm.civilDawn);
}
