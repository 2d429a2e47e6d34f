/*
 * Checks CSystemTime. It tests the calendar fields over a wide range of years, arithmetic in
 * seconds, refusal of dates that do not exist, conversion to and from OLE automation dates, ISO
 * text for storage, and a Save/Load round trip. Several tests first build a value and then compare
 * the field accessors, so a round trip through the internal form is what is being tested.
 */
#include "outside/systemtime.h"

#include <gtest/gtest.h>

#include <sstream>

using outside::CSystemTime;

TEST(SystemTime, FieldsRoundTripAcrossCalendarEdges) {
    struct Row { int y, mo, d, h, mi; double s; };
    // The rows cover the year 1, the OLE epoch, the Unix epoch, a leap day, the year 2100 (not a
    // leap year), and the last day of 9999, with fractional seconds.
    const Row rows[] = {
        {1, 1, 1, 0, 0, 1.0}, {1899, 12, 30, 0, 0, 0}, {1970, 1, 1, 0, 0, 0}, {2000, 2, 29, 23, 59, 59.5},
        {2024, 12, 31, 12, 30, 15.25}, {2100, 3, 1, 6, 7, 8}, {9999, 12, 31, 23, 59, 59},
    };
    for (const Row& r : rows) {
        const CSystemTime t(r.y, r.mo, r.d, r.h, r.mi, r.s);
        EXPECT_EQ(t.GetYear(), r.y);
        EXPECT_EQ(t.GetMonth(), r.mo);
        EXPECT_EQ(t.GetDay(), r.d);
        EXPECT_EQ(t.GetHour(), r.h);
        EXPECT_EQ(t.GetMinute(), r.mi);
        EXPECT_NEAR(t.GetSecond(), r.s, 1e-6) << r.y;
    }
}

TEST(SystemTime, ArithmeticInSeconds) {
    const CSystemTime t(2026, 12, 31, 23, 59, 30);
    // 23:59:30 plus 45 s is 00:00:15 of the next day, and the month and year roll over too.
    const CSystemTime later = t + 45.0;
    EXPECT_EQ(later.GetYear(), 2027);
    EXPECT_EQ(later.GetMonth(), 1);
    EXPECT_EQ(later.GetDay(), 1);
    EXPECT_NEAR(later.GetSecond(), 15.0, 1e-6);
    EXPECT_DOUBLE_EQ(later - t, 45.0);
    EXPECT_TRUE(later > t);
    EXPECT_FALSE(t > later);
    // Adding and then subtracting 45 seconds gives back exactly the stored time.
    EXPECT_EQ((later - 45.0).GetTime(), t.GetTime());
}

TEST(SystemTime, SetDateRefusesDatesThatDoNotExist) {
    CSystemTime t(2026, 1, 15, 10, 20, 30);
    // The rows are refused because 2025 is not a leap year, there is no month 13, April has 30
    // days, and there is no month 0.
    EXPECT_FALSE(t.SetDate(2025, 2, 29));
    EXPECT_FALSE(t.SetDate(2026, 13, 1));
    EXPECT_FALSE(t.SetDate(2026, 4, 31));
    EXPECT_FALSE(t.SetDate(2026, 0, 1));
    EXPECT_EQ(t.GetDay(), 15);  // unchanged after a refusal
    EXPECT_TRUE(t.SetDate(2024, 2, 29));
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetHour(), 10);  // the time of day stays
    EXPECT_EQ(t.GetMinute(), 20);
}

TEST(SystemTime, OleDateMatchesTheAutomationEpoch) {
    CSystemTime t(1899, 12, 30, 0, 0, 0);
    EXPECT_DOUBLE_EQ(t.GetOleDate(), 0.0);
    // The OLE date counts days from 1899-12-30, so 1900-01-01 18:00 is 2 days plus 0.75.
    EXPECT_NEAR(CSystemTime(1900, 1, 1, 18, 0, 0).GetOleDate(), 2.75, 1e-12);
    // Before the epoch the sign belongs to the day part only and the fraction still adds time of
    // day. So -1.25 is the 29th at 06:00, not the 28th at 18:00 as a plain linear count would
    // give.
    EXPECT_NEAR(CSystemTime(1899, 12, 29, 6, 0, 0).GetOleDate(), -1.25, 1e-12);
    CSystemTime back(0.0);
    back.SetOleDate(-1.25);
    EXPECT_EQ(back.GetDay(), 29);
    EXPECT_EQ(back.GetHour(), 6);
    back.SetOleDate(46000.5);  // 2025-12-09 12:00
    EXPECT_EQ(back.GetYear(), 2025);
    EXPECT_EQ(back.GetMonth(), 12);
    EXPECT_EQ(back.GetDay(), 9);
    EXPECT_EQ(back.GetHour(), 12);
}

TEST(SystemTime, IsoTextForTheDatabase) {
    const CSystemTime t(2026, 7, 4, 8, 5, 9.6);
    // The text has whole seconds, and 9.6 rounds up to 10 rather than being cut to 09.
    EXPECT_EQ(t.ToIsoText(), "2026-07-04 08:05:10");
    const auto parsed = CSystemTime::FromIsoText("2026-07-04 08:05:09");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToIsoText(), "2026-07-04 08:05:09");
    // A date alone and a "T" separator without seconds are also accepted.
    EXPECT_TRUE(CSystemTime::FromIsoText("2026-07-04"));
    EXPECT_TRUE(CSystemTime::FromIsoText("2026-07-04T08:05"));
    // The rows are refused for an empty string, February 30, hour 24, day-first order, a trailing
    // character, and missing zero padding.
    for (const char* bad : {"", "2026-02-30 00:00:00", "2026-07-04 24:00:00", "04.07.2026", "2026-07-04 08:05:09x",
                            "2026-7-4"}) {
        EXPECT_FALSE(CSystemTime::FromIsoText(bad)) << bad;
    }
}

TEST(SystemTime, SaveAndLoadRoundTripByteForByte) {
    const CSystemTime t(2026, 3, 21, 17, 45, 12.345);
    std::ostringstream out;
    EXPECT_NE(t.Save(out), 0);
    // Save writes a "T" and milliseconds, unlike ToIsoText.
    EXPECT_EQ(out.str(), "2026-03-21T17:45:12.345");
    // Load has to stop at the space after the timestamp; the text after it is left unread.
    std::istringstream in(out.str() + " rest");
    CSystemTime loaded(0.0);
    EXPECT_NE(loaded.Load(in), 0);
    std::ostringstream again;
    loaded.Save(again);
    EXPECT_EQ(again.str(), out.str());

    std::istringstream bad("yesterday");
    EXPECT_EQ(loaded.Load(bad), 0);
    std::istringstream empty("");
    EXPECT_EQ(loaded.Load(empty), 0);
}

TEST(SystemTime, DayOfWeek) {
    // Day of week counts from 0 on Sunday; day of year counts from 1, so the last day of a leap
    // year is 366.
    EXPECT_EQ(CSystemTime(2026, 12, 13).GetDayOfWeek(), 0);  // a Sunday
    EXPECT_EQ(CSystemTime(1970, 1, 1).GetDayOfWeek(), 4);    // a Thursday
    EXPECT_EQ(CSystemTime(2024, 12, 31).GetDayOfYear(), 366);
}
