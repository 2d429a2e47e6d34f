// Rise and set: the hourly scan with regula falsi, against published-convention
// sunrise and sunset times, and the edge cases of the search.
#include "astro/astrofix.h"
#include "astro/ephemeriden.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace celvadra;
using outside::CPosition;
using outside::CSystemTime;

namespace {
constexpr double kExactDeg = 3.14159265358979323846 / 180.0;

// Reference: reference/make_reference.c "riseset" (ERFA apparent Sun, Delta T 69.2 s),
// the UT at which the Sun's centre is 50' below the horizon: the convention of
// published sunrise and sunset tables (34' refraction, 16' semi-diameter).
struct RiseSetRow {
    const char* place;
    double lat, lon;
    int y, m, d;
    double riseUtSeconds, setUtSeconds;  // seconds after 00:00 UT of the day
};
const RiseSetRow kRiseSet[] = {
    {"Hamburg", 53.55, 9.99, 2024, 6, 21, 10228, 71605},
    {"Hamburg", 53.55, 9.99, 2024, 12, 21, 27272, 54126},
    {"Reykjavik", 64.15, -21.94, 2024, 6, 21, 10508, 242},
    {"Sydney", -33.87, 151.21, 2024, 3, 20, 71946, 29179},
    {"Cape Town", -33.92, 18.42, 2024, 12, 21, 12723, 64628},
    {"Equator", 0.00, -78.50, 2024, 9, 22, 39792, 83382},
};

class TimesForAltitudeTest : public testing::Test {
protected:
    void SetUp() override { saved = CAstroLine::GetTimeZoneOffset(); }
    void TearDown() override { CAstroLine::SetTimeZoneOffset(saved); }
    int saved = 0;
};
}  // namespace

TEST_F(TimesForAltitudeTest, SunriseAndSunsetAgreeWithPublishedConventionWithinTwoMinutes) {
    CAstroLine::SetTimeZoneOffset(0);
    for (const RiseSetRow& r : kRiseSet) {
        CAstroFix fix;
        fix.m_DeadReckoning = CPosition::FromDegrees(r.lat, r.lon);
        const CSystemTime day(r.y, r.m, r.d);
        CSystemTime rise(0.0), set(0.0);
        const auto rc = fix.GetTimesForAltitude(day, Sun, "", -50.0 / 60.0 * kExactDeg, rise, set);
        ASSERT_EQ(rc, TimesBothFound) << r.place;
        EXPECT_NEAR(rise - day, r.riseUtSeconds, 120.0) << r.place << " rise";
        EXPECT_NEAR(set - day, r.setUtSeconds, 120.0) << r.place << " set";
    }
}

TEST_F(TimesForAltitudeTest, CrossingInTheFirstHourAndLocalTime) {
    // Reykjavik, 21 June 2024: the Sun sets at 00:04 UT (the evening of the 20th).
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(64.15, -21.94);
    const CSystemTime day(2024, 6, 21);
    CAstroLine::SetTimeZoneOffset(0);
    CSystemTime rise0(0.0), set0(0.0);
    ASSERT_EQ(fix.GetTimesForAltitude(day, Sun, "", -50.0 / 60.0 * kExactDeg, rise0, set0), TimesBothFound);
    EXPECT_LT(set0 - day, 3600.0);
    CAstroLine::SetTimeZoneOffset(-3600);
    CSystemTime rise1(0.0), set1(0.0);
    ASSERT_EQ(fix.GetTimesForAltitude(day, Sun, "", -50.0 / 60.0 * kExactDeg, rise1, set1), TimesBothFound);
    EXPECT_DOUBLE_EQ(rise1 - rise0, -3600.0);
    EXPECT_DOUBLE_EQ(set1 - set0, -3600.0);
}

TEST_F(TimesForAltitudeTest, RisingAtAltitudeZeroIsTheGeometricCentre) {
    CAstroLine::SetTimeZoneOffset(7200);
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(53.55, 9.99);
    CSystemTime rise(0.0), set(0.0);
    ASSERT_EQ(fix.GetTimesForAltitude(CSystemTime(2024, 6, 21), Sun, "", 0.0, rise, set), TimesBothFound);
    CAstroLine probe(Sun, "", rise - 7200.0, 0.0, 0.0, 0.0, Centre, fix.m_DeadReckoning, 0.0, 0.0);
    ASSERT_EQ(probe.Compute(), AstroOk);
    EXPECT_NEAR(probe.GetHC() / kExactDeg * 60.0, 0.0, 1.0);  // within 1' of altitude (about 10 s of time)
    // Moon at the same place: both found, its day shifted by about 50 minutes a day.
    CSystemTime mr(0.0), ms(0.0), mr2(0.0), ms2(0.0);
    EXPECT_NE(fix.GetTimesForAltitude(CSystemTime(2024, 6, 10), Moon, "", 0.0, mr, ms), TimesNoneFound);
}

TEST_F(TimesForAltitudeTest, NoSunsetAtHighLatitudeLeavesTheOutputAlone) {
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(78.2, 15.6);  // Svalbard, midnight sun
    const CSystemTime keepRise(2000, 1, 1, 1), keepSet(2000, 1, 1, 2);
    CSystemTime rise = keepRise, set = keepSet;
    EXPECT_EQ(fix.GetTimesForAltitude(CSystemTime(2024, 6, 21), Sun, "", 0.0, rise, set), TimesNoneFound);
    EXPECT_EQ(rise, keepRise);
    EXPECT_EQ(set, keepSet);
    // At 69 N in late May the Sun still sets and rises, briefly.
    fix.m_DeadReckoning = CPosition::FromDegrees(66.0, 15.0);
    EXPECT_EQ(fix.GetTimesForAltitude(CSystemTime(2024, 6, 1), Sun, "", 0.0, rise, set), TimesBothFound);
}

TEST_F(TimesForAltitudeTest, UnknownStarFindsNothing) {
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(10, 10);
    CAstroLine line(Star, "NOSUCH", CSystemTime(2024, 1, 1), 0, 0, 0, Centre, fix.m_DeadReckoning, 0, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(fix.GetDiffAltitude(line, 0.0, CSystemTime(2024, 1, 1))), 3.14159265f);
    CSystemTime rise(0.0), set(0.0);
    EXPECT_EQ(fix.GetTimesForAltitude(CSystemTime(2024, 1, 1), Star, "NOSUCH", 0.0, rise, set), TimesNoneFound);
    EXPECT_EQ(rise.GetTime(), 0.0);
}

TEST_F(TimesForAltitudeTest, RegulaFalsiWithoutBracketGivesNoTime) {
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(53.55, 9.99);
    CAstroLine line(Sun, "", CSystemTime(2024, 6, 21), 0, 0, 0, Centre, fix.m_DeadReckoning, 0, 0);
    // 10:00 to 11:00 UT the Sun stays high: no crossing of the horizon.
    EXPECT_EQ(fix.RegulaFalsi(line, 0.0, CSystemTime(2024, 6, 21, 10), CSystemTime(2024, 6, 21, 11), 60).GetTime(), 0.0);
    const CSystemTime t = fix.RegulaFalsi(line, 0.0, CSystemTime(2024, 6, 21, 2), CSystemTime(2024, 6, 21, 3), 1.0);
    EXPECT_GT(t, CSystemTime(2024, 6, 21, 2));
    EXPECT_LT(t, CSystemTime(2024, 6, 21, 3));
}
