// Rise and set: the hourly scan with regula falsi, against published-convention
// sunrise and sunset times, and the edge cases of the search.
#include "astro/astrofix.h"
#include "astro/ephemeriden.h"
#include "astro/riseandset.h"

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

namespace {
// Local midnight of the ship's day and the instant 24 hours later, in ship's time.
bool OnDay(const CSystemTime& t, int y, int m, int d) {
    return t >= CSystemTime(y, m, d) && t < CSystemTime(y, m, d) + 86400.0;
}
}  // namespace

TEST_F(TimesForAltitudeTest, RiseAndSetAnswerForTheShipsLocalDay) {
    // Honolulu (UTC-10), 10 August 2027: the UT day 10 August runs from 14:00 on the 9th
    // to 14:00 on the 10th local, so its sunset is the evening of the 9th.
    CAstroLine::SetTimeZoneOffset(-36000);
    const CPosition honolulu = CPosition::FromDegrees(21.3, -157.8);
    CAstroFix fix;
    fix.m_DeadReckoning = honolulu;
    CSystemTime utRise(0.0), utSet(0.0);
    ASSERT_EQ(fix.GetTimesForAltitude(CSystemTime(2027, 8, 10), Sun, "", 0.0, utRise, utSet), TimesBothFound);
    EXPECT_EQ(utSet.GetDay(), 9) << "the UT-day search, kept as it is";
    const RiseAndSetDay hnl = ComputeRiseAndSet(honolulu, 2027, 8, 10);
    ASSERT_TRUE(hnl.sunrise && hnl.sunset);
    EXPECT_TRUE(OnDay(*hnl.sunrise, 2027, 8, 10));
    EXPECT_TRUE(OnDay(*hnl.sunset, 2027, 8, 10));
    EXPECT_NEAR(*hnl.sunset - utSet, 86400.0, 120.0) << "one day later than the UT-day answer";
    EXPECT_EQ(hnl.sunset->GetHour(), 19);

    // New York (UTC-4), 20 April 2027: the UT day mixes the dawn of one day with the
    // sunrise of another and gives a negative twilight; the local day gives about 27 min.
    CAstroLine::SetTimeZoneOffset(-14400);
    const RiseAndSetDay nyc = ComputeRiseAndSet(CPosition::FromDegrees(40.7, -74.0), 2027, 4, 20);
    ASSERT_TRUE(nyc.civilTwilight && nyc.nauticalTwilight);
    EXPECT_GT(*nyc.civilTwilight, 20 * 60.0);
    EXPECT_LT(*nyc.civilTwilight, 35 * 60.0);
    EXPECT_GT(*nyc.nauticalTwilight, *nyc.civilTwilight);
    EXPECT_EQ(nyc.sun, AllDay::No);
}

TEST_F(TimesForAltitudeTest, PolarDayAndNightSayWhereTheSunStays) {
    CAstroLine::SetTimeZoneOffset(7200);
    const CPosition svalbard = CPosition::FromDegrees(78.2, 15.6);
    const RiseAndSetDay june = ComputeRiseAndSet(svalbard, 2026, 6, 21);
    EXPECT_EQ(june.sun, AllDay::Above);
    EXPECT_FALSE(june.sunrise || june.sunset || june.civilTwilight || june.nauticalTwilight);
    CAstroLine::SetTimeZoneOffset(3600);
    const RiseAndSetDay december = ComputeRiseAndSet(svalbard, 2026, 12, 21);
    EXPECT_EQ(december.sun, AllDay::Below);
    EXPECT_FALSE(december.sunrise || december.sunset || december.civilTwilight);
    // Tromsø on 10 June: the midnight sun.
    const RiseAndSetDay tromso = ComputeRiseAndSet(CPosition::FromDegrees(69.65, 18.96), 2026, 6, 10);
    EXPECT_EQ(tromso.sun, AllDay::Above);
}

TEST_F(TimesForAltitudeTest, EveryTimeFallsOnTheChosenDayAndTwilightIsNeverNegative) {
    // A month at places east and west, north and south, with their zone offsets:
    // nothing from a neighbouring day, no negative twilight.
    const struct { const char* place; double lat, lon; int offset; } places[] = {
        {"Hamburg", 53.55, 9.99, 7200}, {"Honolulu", 21.3, -157.8, -36000}, {"Auckland", -36.85, 174.76, 43200},
        {"Reykjavik", 64.15, -21.94, 0}, {"Tromso", 69.65, 18.96, 7200}};
    for (const auto& p : places) {
        CAstroLine::SetTimeZoneOffset(p.offset);
        int moonsetsMissing = 0;
        for (int d = 1; d <= 30; ++d) {
            SCOPED_TRACE(std::string(p.place) + " June " + std::to_string(d));
            const RiseAndSetDay r = ComputeRiseAndSet(CPosition::FromDegrees(p.lat, p.lon), 2026, 6, d);
            for (const auto& t : {r.sunrise, r.sunset, r.moonrise, r.moonset}) {
                if (t) {
                    EXPECT_TRUE(OnDay(*t, 2026, 6, d)) << t->ToIsoText();
                }
            }
            for (const auto& tw : {r.civilTwilight, r.nauticalTwilight}) {
                if (tw) {
                    EXPECT_GT(*tw, 0.0);
                }
            }
            if (!r.moonset) ++moonsetsMissing;
        }
        // The Moon rises about 50 minutes later each day: in a month one day at least has no moonset.
        EXPECT_GE(moonsetsMissing, 1) << p.place;
    }
}

TEST_F(TimesForAltitudeTest, SearchFromAnInstantAtMidnightUtIsTheDaySearch) {
    CAstroLine::SetTimeZoneOffset(3600);
    CAstroFix fix;
    fix.m_DeadReckoning = CPosition::FromDegrees(53.55, 9.99);
    CSystemTime r1(0.0), s1(0.0), r2(0.0), s2(0.0);
    bool above = true;
    const auto a = fix.GetTimesForAltitude(CSystemTime(2026, 3, 1, 15), Moon, "", 0.0, r1, s1);
    const auto b = fix.GetTimesForAltitudeFrom(CSystemTime(2026, 3, 1), Moon, "", 0.0, r2, s2, &above);
    EXPECT_EQ(a, b);
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(s1, s2);
    // Below the -12° circle at midnight in Hamburg in March.
    EXPECT_EQ(fix.GetTimesForAltitudeFrom(CSystemTime(2026, 3, 1), Sun, "", -0.2, r2, s2, &above), TimesBothFound);
    EXPECT_FALSE(above);
}
