/*
 * Tests CNmeaMonDoc through the MonitorTest fixture. Each case feeds lines to a fake port, then
 * reads back item texts, typed snapshots, pressure and wind accessors, observer calls, the NMEA
 * log and clock steps. The fake clock's monotonic time decides how old data is, while its now, UTC
 * offset and clockSets show whether and by how much the system clock was stepped. Monitors made
 * with NewMonitor each get their own fake port, reached as ports.back(), and are closed at the end
 * of each row so that one case's data and clock steps do not carry into the next.
 */
#include "monitortest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {
std::string Pos(const char* lat, const char* lon) { return std::string(lat) + " " + lon; }
}  // namespace

TEST_F(MonitorTest, ItemTableNamesAndUnknownNames) {
    std::vector<std::string> names;
    for (const auto& i : nmea::CNmeaMonDoc::Items()) names.push_back(i.name);
    const std::vector<std::string> expected = {
        "OsPosition", "UTCOfFix", "SensorHdg", "MagnDev", "MagnVar", "TrueHdg", "SoG", "TrackMadeGood",
        "RateOfTurn", "TrackDegreesMagnetic", "TrackDegreesTrue", "LocalHourDeviation", "LocalMinutesDeviation",
        "UTCTime", "Date", "WaterSpeed", "WindSpeed", "WindAngle", "CrosstrackError", "DistanceToDestination",
        "BearingToDestinationTrue", "DestinationClosingVelocityKnots", "Pressure", "DepthBelowTransducer",
        "DepthBelowSurface", "DepthBelowKeel", "WaterTemperature", "Log", "TripLog"};
    EXPECT_EQ(names, expected);

    std::string text = "untouched";
    // A refused name leaves the text as it was, as the check of "untouched" below shows.
    EXPECT_FALSE(monitor->GetItemText("ospOsition", text));  // names are case-sensitive
    EXPECT_FALSE(monitor->GetItemText("TrueWindAngle", text));  // accessors are not items
    EXPECT_EQ(text, "untouched");
    // Before any sentence every item reads the "no data" text set up by the fixture.
    for (const std::string& n : names) EXPECT_EQ(Item(n.c_str()), "no data") << n;
}

TEST_F(MonitorTest, ItemsFormatTheirSources) {
    struct Row {
        std::vector<std::string> lines;
        const char* item;
        std::string expected;  // empty: absent
    };
    // 5355.17281 becomes 53° 55.173', minutes to three places, with the UTF-8 degree sign.
    const std::string pos = Pos("53\xC2\xB0" "55.173'N", "027\xC2\xB0" "30.039'E");
    const std::string gllPos = "$GPGLL,5355.17281,N,02730.03900,E,085037.00,A,A";
    const std::string ggaPos = "$GPGGA,085037.00,5355.17281,N,02730.03900,E,1,04,1.0,2.0,M,,M,,";
    const std::string rmcA = "$GPRMC,085038.00,A,5355.17281,N,02730.03900,E,5.4,233.4,010626,3.5,W,A";
    const std::string rmcV = "$GPRMC,085038.00,V,5355.17281,N,02730.03900,E,5.4,233.4,010626,3.5,W,N";
    // The position rows check the order of sources. A valid GLL is used first. An invalid GLL
    // falls to GGA, a GGA of quality 0 falls to RMC, and a void RMC gives nothing. Headings and
    // tracks are whole degrees with three digits: 244.67 gives "245" and 45.5 gives "046". The VTG
    // row shows its track winning over a later RMC.
    const Row rows[] = {
        {{gllPos}, "OsPosition", pos},
        {{"$GPGLL,5355.17281,N,02730.03900,E,085037.00,V,N"}, "OsPosition", ""},
        {{"$GPGLL,1000.0,S,01000.0,W,085037.00,V,N", ggaPos}, "OsPosition", pos},  // invalid GLL: GGA
        {{"$GPGGA,085037.00,0000.0000,N,00000.0000,E,0,00,,,M,,M,,", rmcA}, "OsPosition", pos},  // no fix: RMC
        {{rmcV}, "OsPosition", ""},
        {{rmcA}, "UTCOfFix", "08:50:38"},
        {{rmcV}, "UTCOfFix", ""},
        {{rmcV}, "SoG", "5.40"},
        {{rmcV}, "TrackMadeGood", "233"},
        {{rmcV}, "TrackDegreesTrue", "233"},
        {{"$GPVTG,,T,,M,6.127,N,,K,A"}, "SoG", "6.13"},
        {{"$GPVTG,45.5,T,44.0,M,6.127,N,,K,A"}, "TrackDegreesMagnetic", "044"},
        {{"$GPVTG,45.5,T,44.0,M,6.127,N,,K,A", rmcV}, "TrackDegreesTrue", "046"},  // VTG before RMC
        {{"$SDHDG,5.4,2.5,W,1.3,E"}, "SensorHdg", "005"},
        {{"$SDHDG,5.4,2.5,W,1.3,E"}, "MagnDev", "2.5W"},
        {{"$SDHDG,5.4,,,1.3,E"}, "MagnDev", ""},
        // MagnVar: the HDG's variation wins even when RMC is fresher; without a direction RMC is used.
        {{"$SDHDG,230.3,,,1.3,W", rmcA}, "MagnVar", "1.3W"},
        {{"$SDHDG,230.3,,,1.3,", rmcA}, "MagnVar", "3.5W"},
        {{"$SDHDG,230.3,,,1.3,", rmcV}, "MagnVar", ""},
        {{"$HEHDT,244.67,T"}, "TrueHdg", "245"},
        {{"$GPHDT,,T"}, "TrueHdg", ""},
        {{"$APROT,-0.019,A"}, "RateOfTurn", "-0.0"},
        {{"$GPZDA,193224.00,23,12,2007,-05,30"}, "LocalHourDeviation", "-5"},
        {{"$GPZDA,193224.00,23,12,2007,-05,30"}, "LocalMinutesDeviation", "30"},
        {{"$GPZDA,193224.70,23,12,2007,00,00"}, "UTCTime", "19:32:24"},
        {{"$GPZDA,193224.00,03,02,2007,00,00"}, "Date", "03.02.2007"},
        {{"$IIVHW,,T,,M,06.27,N,11.61,K"}, "WaterSpeed", "6.27"},
        {{"$WIMWV,73.7,R,11.1,N,A"}, "WindSpeed", "11.10"},
        {{"$WIMWV,73.7,R,11.1,N,A"}, "WindAngle", "73.70"},
        {{"$GPRMB,A,0.123,L,,,5307.2833,N,00521.7536,E,4.25,213.9,0.7,V,A"}, "CrosstrackError", "0.12"},
        {{"$GPRMB,A,0.123,L,,,5307.2833,N,00521.7536,E,4.25,213.9,0.7,V,A"}, "DistanceToDestination", "4.25"},
        {{"$GPRMB,A,0.123,L,,,5307.2833,N,00521.7536,E,4.25,213.9,0.7,V,A"}, "BearingToDestinationTrue", "214"},
        {{"$GPRMB,A,0.123,L,,,5307.2833,N,00521.7536,E,4.25,213.9,0.7,V,A"}, "DestinationClosingVelocityKnots",
         "0.70"},
        {{"$GPRMB,A,0.123,L,,,5307.2833,N,00521.7536,E,4.25,213.9,0.7,V,A",
          "$GPBWC,195940,5307.2833,N,00521.7536,E,200.1,T,213.2,M,3.5,N,,A"},
         "DistanceToDestination", "3.50"},
        {{"$GPBWC,195940,5307.2833,N,00521.7536,E,200.1,T,213.2,M,3.5,N,,A"}, "BearingToDestinationTrue", "200"},
        {{"$IIXDR,C,,C,AIRTEMP,A,-3.0,D,HEEL"}, "Pressure", ""},
        {{"$IIXDR,C,,C,AIRTEMP,P,,B,BARO"}, "Pressure", ""},
        {{"$IIXDR,C,10.7,C,AIRTEMP,P,1.0132,B,BARO"}, "Pressure", std::string(32, '0') + "1.013200"},
        // Depth: metres preferred, else feet or fathoms converted; DPT's offset says which depth it gives.
        {{"$SDDBT,24.3,f,7.4,M,4.0,F"}, "DepthBelowTransducer", "7.4"},
        {{"$SDDBT,24.3,f,,M,,F"}, "DepthBelowTransducer", "7.4"},
        {{"$SDDBT,,f,,M,2.0,F"}, "DepthBelowTransducer", "3.7"},
        {{"$SDDBT,,f,,M,,F"}, "DepthBelowTransducer", ""},
        {{"$SDDBT,24.3,f,7.4,M,4.0,F", "$SDDPT,6.1,0.5"}, "DepthBelowTransducer", "6.1"},
        {{"$SDDPT,6.1,0.5"}, "DepthBelowSurface", "6.6"},
        {{"$SDDPT,6.1,0.5"}, "DepthBelowKeel", ""},
        {{"$SDDPT,6.1,-1.8,100"}, "DepthBelowKeel", "4.3"},
        {{"$SDDPT,6.1,-1.8,100"}, "DepthBelowSurface", ""},
        {{"$SDDPT,6.1,-1.8", "$SDDBS,36.1,f,11.0,M,6.0,F"}, "DepthBelowSurface", "11.0"},
        {{"$SDDPT,6.1,"}, "DepthBelowSurface", ""},
        {{"$YXMTW,17.5,C"}, "WaterTemperature", "17.5"},
        {{"$YXMTW,63.5,F"}, "WaterTemperature", ""},  // refused: not the standard's unit
        {{"$IIVLW,1234.56,N,12.34,N"}, "Log", "1234.6"},
        {{"$IIVLW,1234.56,N,12.34,N"}, "TripLog", "12.3"},
        {{"$IIVLW,1234.56,N,,N"}, "TripLog", ""},
    };
    // Depth rows work by hand like this. 24.3 feet times 0.3048 is 7.4 m, and 2.0 fathoms times
    // 1.8288 is 3.7 m. A DPT offset of +0.5 gives depth below surface, 6.1 + 0.5 = 6.6, and -1.8
    // gives depth below keel, 6.1 - 1.8 = 4.3.
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.item) + " after " + r.lines.back());
        auto* m = NewMonitor("/dev/ttyS1");
        for (const std::string& l : r.lines) {
            ports.back()->Feed(l + "\r\n");
            // Each later line is 100 ms fresher, so rows with two sentences show which source wins
            // when both are recent.
            clock.monotonicMs += 100;
        }
        std::string text;
        // FindFormatter returns a member function pointer, called on this monitor through ->*; its
        // result says whether a value is present.
        const bool present = (m->*nmea::CNmeaMonDoc::FindFormatter(r.item))(text);
        EXPECT_EQ(present, !r.expected.empty());
        if (present) {
            EXPECT_EQ(text, r.expected);
        }
        m->OnCloseDocument();
    }
}

TEST_F(MonitorTest, PressureInHectopascalsFromEverySource) {
    struct Row {
        std::vector<std::string> lines;
        std::optional<double> hpa;
    };
    const Row rows[] = {
        {{"$IIXDR,P,1.0132,B,BARO"}, 1013.2},
        {{"$IIXDR,P,101320,P,BARO"}, 1013.2},
        {{"$SKXDR,P,1013.20,hPa,Barometer"}, 1013.2},
        {{"$IIXDR,P,1.0132,X,BARO"}, std::nullopt},  // a unit not known is not guessed
        {{"$WIMDA,29.92,I,1.0132,B,12.5,C,,C,,,,C,,T,,M,,N,,M"}, 1013.2},
        {{"$WIMDA,29.92,I,,B,12.5,C,,C,,,,C,,T,,M,,N,,M"}, 1013.2},
        {{"$WIMMB,29.92,I,1.0132,B"}, 1013.2},
        {{"$WIMMB,29.92,I,1.0132,B", "$IIXDR,P,1.0000,B,BARO"}, 1000.0},  // XDR first
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lines.back());
        auto* m = NewMonitor("/dev/ttyS1");
        for (const std::string& l : r.lines) ports.back()->Feed(l + "\r\n");
        const auto p = m->GetPressureHectopascals();
        ASSERT_EQ(p.has_value(), r.hpa.has_value());
        if (p) {
            EXPECT_NEAR(*p, *r.hpa, 0.05);
        }
        // Once MaxDataAge ms have passed the same reading counts as stale and is absent.
        clock.monotonicMs += nmea::CNmeaMonDoc::MaxDataAge;
        EXPECT_FALSE(m->GetPressureHectopascals());
        m->OnCloseDocument();
    }
}

TEST_F(MonitorTest, WindAccessorsOfTheLogbook) {
    struct Row {
        const char* mwv;
        const char* angle;  // nullptr: absent
        const char* knots;
    };
    // Speeds are converted to whole knots. 18.52 km/h / 1.852 = 10 and 10 m/s is about 19.4 knots.
    // A lower-case 't' still counts as a true reference, but 'k' and 'S' are not known units and
    // give "000". A relative reference gives a speed but no true angle.
    const Row rows[] = {
        {"$WIMWV,45.2,T,12.0,N,A", "045", "012"},
        {"$WIMWV,45.2,R,12.0,N,A", nullptr, "012"},
        {"$WIMWV,45.2,t,18.52,K,A", "045", "010"},
        {"$WIMWV,45.2,T,18.52,k,A", "045", "000"},  // units are compared exactly
        {"$WIMWV,45.2,T,10.0,M,A", "045", "019"},
        {"$WIMWV,45.2,T,10.0,S,A", "045", "000"},
        {"$WIMWV,,T,,N,V", nullptr, nullptr},
    };
    for (const Row& r : rows) {
        // Every row goes to the fixture's one monitor; each MWV replaces the previous one's
        // values.
        Feed({r.mwv});
        std::string angle, knots;
        EXPECT_EQ(monitor->GetTrueWindAngle(angle), r.angle != nullptr) << r.mwv;
        if (r.angle) {
            EXPECT_EQ(angle, r.angle) << r.mwv;
        }
        EXPECT_EQ(monitor->GetWindSpeedKnots(knots), r.knots != nullptr) << r.mwv;
        if (r.knots) {
            EXPECT_EQ(knots, r.knots) << r.mwv;
        }
    }
}

// The logbook's typed reading: unrounded numbers, signed east-positive angles, and
// "no value" as an empty optional, never 0.
TEST_F(MonitorTest, SnapshotGivesTypedValuesAndNothingWithoutAFix) {
    const nmea::NmeaSnapshot none = monitor->GetSnapshot();
    EXPECT_FALSE(none.position || none.fixTime || none.sog || none.cog || none.trueHeading || none.sensorHeading ||
                 none.deviation || none.variation || none.waterSpeed || none.trueWindAngle || none.windSpeedKnots ||
                 none.pressureHpa);

    // A receiver without a fix: a void RMC with empty fields, a GGA of quality 0.
    Feed({"$GPRMC,085038.00,V,,,,,,,010626,,,N", "$GPGGA,085037.00,0000.0000,N,00000.0000,E,0,00,,,M,,M,,"});
    const nmea::NmeaSnapshot noFix = monitor->GetSnapshot();
    EXPECT_FALSE(noFix.position);
    EXPECT_FALSE(noFix.fixTime);
    EXPECT_FALSE(noFix.sog);
    EXPECT_FALSE(noFix.cog);

    Feed({"$GPRMC,085038.00,A,5355.17281,N,02730.03900,E,5.43,233.4,010626,3.5,W,A", "$SDHDG,229.8,2.5,W,1.3,E",
          "$IIVHW,,T,,M,06.27,N,11.61,K", "$WIMWV,96.6,T,18.52,K,A", "$IIXDR,P,1.0132,B,BARO"});
    const nmea::NmeaSnapshot s = monitor->GetSnapshot();
    ASSERT_TRUE(s.position && s.fixTime);
    std::string text;
    ASSERT_TRUE(monitor->GetOsPosition(text));
    EXPECT_EQ(s.position->GetText(), text);
    EXPECT_TRUE(s.position->GetValid());
    EXPECT_EQ(s.fixTime->ToIsoText(), "2026-06-01 08:50:38");
    // Snapshot values are not rounded: 5.43 here against "5.40" style item text.
    EXPECT_EQ(s.sog, 5.43);
    EXPECT_EQ(s.cog, 233.4);
    EXPECT_FALSE(s.trueHeading);
    EXPECT_EQ(s.sensorHeading, 229.8);
    // Deviation is signed east-positive, so 2.5 W becomes -2.5.
    EXPECT_EQ(s.deviation, -2.5);
    EXPECT_EQ(s.variation, 1.3);  // the HDG's before the RMC's 3.5 W
    EXPECT_EQ(s.waterSpeed, 6.27);
    EXPECT_EQ(s.trueWindAngle, 96.6);
    ASSERT_TRUE(s.windSpeedKnots);
    // 18.52 km/h converts to 10.0 knots, within rounding.
    EXPECT_NEAR(*s.windSpeedKnots, 10.0, 0.001);
    ASSERT_TRUE(s.pressureHpa);
    EXPECT_NEAR(*s.pressureHpa, 1013.2, 1e-9);

    // Items another monitor has fill the gaps, and only those.
    nmea::NmeaSnapshot merged = noFix;
    // FillFrom copies only fields that are empty in merged: sog is filled the first time and kept
    // as 1.0 the second.
    merged.FillFrom(s);
    EXPECT_EQ(merged.sog, 5.43);
    merged.sog = 1.0;
    merged.FillFrom(s);
    EXPECT_EQ(merged.sog, 1.0);
}

TEST_F(MonitorTest, DataOlderThanTenSecondsIsAbsent) {
    Feed({"$HEHDT,244.67,T", "$GPRMC,085038.00,A,5355.17281,N,02730.03900,E,5.4,233.4,010626,3.5,W,A"});
    clock.monotonicMs += 9999;
    // At 9999 ms the data is still fresh; one more millisecond below reaches the 10 s limit and
    // both items turn absent.
    EXPECT_EQ(Item("TrueHdg"), "245");
    outside::CSystemTime fix(0.0);
    EXPECT_TRUE(monitor->GetFixTime(fix));
    EXPECT_EQ(fix.ToIsoText(), "2026-06-01 08:50:38");
    clock.monotonicMs += 1;
    EXPECT_EQ(Item("TrueHdg"), "no data");
    EXPECT_EQ(Item("OsPosition"), "no data");
    EXPECT_FALSE(monitor->GetFixTime(fix));
}

TEST_F(MonitorTest, ReceivingTellsObserversThenStepsTheClockThenShowsTheIcon) {
    std::vector<std::string> journal;
    JournalObserver a(journal, "a"), b(journal, "b");
    // What the observer sees when it is told: no clock change yet, no icon yet.
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    // Samples how many clock sets and icon changes had happened at the moment observer a is told.
    a.onData = [&] { seen.emplace_back(clock.clockSets.size(), ui.nmeaIcon.size()); };
    monitor->AddObserver(&a);
    monitor->AddObserver(&b);

    clock.now = outside::CSystemTime(2026, 6, 1, 12, 0, 0);
    Feed({"$GPZDA,120010.00,01,06,2026,00,00"});  // 10 s ahead of the computer
    EXPECT_EQ(journal, (std::vector<std::string>{"a data", "b data"}));
    ASSERT_EQ(seen.size(), 1u);
    // {0, 0}: observers run before both the clock step and the icon.
    EXPECT_EQ(seen[0], (std::pair<std::size_t, std::size_t>{0, 0}));
    ASSERT_EQ(clock.clockSets.size(), 1u);
    // The ZDA is 10 s ahead of the computer, so now moves by those 10 s in one step.
    EXPECT_EQ(clock.now.ToIsoText(), "2026-06-01 12:00:10");
    EXPECT_EQ(ui.nmeaIcon, std::vector<bool>{true});

    // A line that does not parse changes nothing and tells nobody.
    Feed({"$GPZDA,120010.00,01,06,2026,00,00*00", "$GPGSV,3,1,12,23,86,270,,13,70,270,40*79", "garbage"});
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(ui.nmeaIcon.size(), 1u);

    // No sentence came: observers are told, then the icon is cleared.
    port->FeedSilence();
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(ui.nmeaIcon, (std::vector<bool>{true, false}));
    monitor->OnCloseDocument();  // before the observers go
}

TEST_F(MonitorTest, ReceivedCharactersGoToTheNmeaLogFromLevelTwo) {
    const std::string path = app->Paths().GetNmeaLogPath();
    // At level 1 nothing is written to the NMEA log; from level 2 each received line is appended
    // with CR LF.
    base::SetLogLevel(1);
    Feed({"$GPHDT,1.0,T"});
    EXPECT_FALSE(std::filesystem::exists(path));
    base::SetLogLevel(2);
    Feed({"$GPHDT,2.0,T"});
    EXPECT_EQ(ReadFile(path), "$GPHDT,2.0,T\r\n");
}

namespace {
// One clock-step case: the local computer time, the UTC offset in minutes, the lines sent, and the
// move in seconds that must follow.
struct ClockCase {
    const char* name;
    int offsetMinutes;
    outside::CSystemTime computer;  // local
    std::vector<std::string> lines;
    int ageMs;                      // of the last line when the step runs
    double expectedMove;            // 0: no change
};
}  // namespace

TEST_F(MonitorTest, ClockStepMovesOnlyUnderEveryCondition) {
    // Worked cases. With offset 120, local 14:00 is 12:00 UT, so ZDA 12:00:07 is 7 s ahead and
    // steps when 400 ms old but not at 600 ms. A 5 s gap does not step and 6 s behind does. With
    // offset 330, local 17:30 is 12:00 UT, matching the ZDA.
    const ClockCase cases[] = {
        {"ZDA 400 ms old, 7 s ahead", 120, {2026, 6, 1, 14, 0, 0}, {"$GPZDA,120007.00,01,06,2026,00,00"}, 400, 7.0},
        {"ZDA 600 ms old", 120, {2026, 6, 1, 14, 0, 0}, {"$GPZDA,120007.00,01,06,2026,00,00"}, 600, 0.0},
        {"5 s is not enough", 0, {2026, 6, 1, 12, 0, 0}, {"$GPZDA,120005.00,01,06,2026,00,00"}, 0, 0.0},
        {"behind by 6 s", 0, {2026, 6, 1, 12, 0, 0}, {"$GPZDA,115954.00,01,06,2026,00,00"}, 0, -6.0},
        {"across midnight", 0, {2026, 6, 2, 0, 0, 10}, {"$GPZDA,235958.00,01,06,2026,00,00"}, 0, 0.0},
        {"before 2004", 0, {2003, 6, 1, 12, 0, 0}, {"$GPZDA,120100.00,01,06,2003,00,00"}, 0, 0.0},
        {"same day of another month", 0, {2026, 6, 1, 12, 0, 0}, {"$GPZDA,120030.00,01,03,2026,00,00"}, 0, 0.0},
        {"same day and month of another year", 0, {2026, 6, 1, 12, 0, 0}, {"$GPZDA,120030.00,01,06,2019,00,00"},
         0, 0.0},
        {"GLL without date takes the computer's", 0, {2026, 6, 1, 12, 0, 0},
         {"$GPGLL,5355.17281,N,02730.03900,E,120030.00,A,A"}, 0, 30.0},
        {"RMC status is not looked at", 0, {2026, 6, 1, 12, 0, 0},
         {"$GPRMC,120030.00,V,,,,,,,010626,,,N"}, 0, 30.0},
        {"heading and wind alone", 120, {2026, 6, 1, 12, 0, 0}, {"$SDHDG,230.3,,,1.3,E", "$WIMWV,73.7,R,11.1,N,A"},
         0, 0.0},
        {"half-hour zone already right", 330, {2026, 6, 1, 17, 30, 0}, {"$GPZDA,120000.00,01,06,2026,00,00"}, 0, 0.0},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The shared fixture clock is reused for every case, so clockSets and now are reset at the
        // start of each.
        platform::FakeClock& k = clock;
        k.clockSets.clear();
        k.utcOffsetMinutes = c.offsetMinutes;
        k.now = c.computer;
        auto* m = NewMonitor("/dev/ttyS2");
        for (const std::string& l : c.lines) ports.back()->Feed(l + "\r\n");
        if (c.ageMs > 0) {
            // The step runs after every parsed sentence: age the ZDA, then send another.
            k.clockSets.clear();
            k.now = c.computer;
            k.monotonicMs += c.ageMs;
            ports.back()->Feed("$HEHDT,244.67,T\r\n");
        }
        if (c.expectedMove == 0.0) {
            EXPECT_TRUE(k.clockSets.empty());
            EXPECT_EQ(k.now, c.computer);
        } else {
            ASSERT_EQ(k.clockSets.size(), 1u);
            // The move is measured against the starting local time: now minus computer in seconds.
            EXPECT_NEAR(k.now - c.computer, c.expectedMove, 1e-3);
        }
        m->OnCloseDocument();
        // The sentences of this case must not feed the next one.
        k.monotonicMs += 20000;
    }
}

TEST_F(MonitorTest, OpeningUsesTheBaudRateSettingAndReportsAFailedPort) {
    EXPECT_EQ(port->source, "/dev/ttyUSB0");
    // The baud rate is 4800 while no setting has been made.
    EXPECT_EQ(port->baudRate, 4800);
    EXPECT_TRUE(monitor->IsPortOpen());
    EXPECT_EQ(monitor->GetMonitorNumber(), 1);
    EXPECT_TRUE(ui.messages.empty());

    app->Settings().SetBaudrate("9600");
    app->Settings().SetAttachToOtherProcess(true);
    auto* second = NewMonitor("COM1", false);
    ports.back()->openSucceeds = false;
    ports.back()->lastError = "COM1 is not a serial port name of this system (try /dev/ttyUSB0)";
    base::SetLogLevel(1);
    // The monitor stays registered and says why, to the window that opens it; it shows nothing itself.
    const base::OpResult opened = second->OnOpenDocument("NmeaMon");
    EXPECT_FALSE(opened);
    EXPECT_FALSE(second->IsPortOpen());
    // The monitor keeps its number 2 even though its port stayed closed.
    EXPECT_EQ(second->GetMonitorNumber(), 2);
    EXPECT_EQ(opened.messageId, 30774);
    EXPECT_EQ(opened.messageArgs,
              (std::vector<std::string>{"COM1", "COM1 is not a serial port name of this system (try /dev/ttyUSB0)"}));
    EXPECT_TRUE(ui.messages.empty());
    const std::string log = ReadFile(app->Paths().GetLogPath());
    EXPECT_NE(log.find("Call PortOpen for Port: COM1\n"), std::string::npos);
    EXPECT_NE(log.find("Open port COM1 failed!\n    Error Info: COM1 is not a serial port name of this system "
                       "(try /dev/ttyUSB0)\n    GetLastError: 2\n"),
              std::string::npos);

    auto* third = NewMonitor("tcp://localhost:10110", false);
    const base::OpResult shared = third->OnOpenDocument("NmeaMon");
    // The 9600 setting reaches the third port; attaching to another process still opens it and
    // reports message id 32801.
    EXPECT_EQ(ports.back()->baudRate, 9600);
    EXPECT_TRUE(third->IsPortOpen());
    EXPECT_TRUE(shared);
    EXPECT_EQ(shared.messageId, 32801);  // attached to another program
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MonitorTest, ClosingReleasesPortAndNumberAndTellsObserversInOrder) {
    std::vector<std::string> journal;
    JournalObserver a(journal, "a"), b(journal, "b");
    monitor->AddObserver(&a);
    // The null entry is skipped when observers are told.
    monitor->AddObserver(nullptr);
    monitor->AddObserver(&b);
    // An observer that detaches while it is told does not upset the others.
    struct Leaver : nmea::CNmeaObserver {
        void OnNmeaMonitorClosing(nmea::CNmeaMonDoc* m) override { m->RemoveObserver(this); ++closing; }
        void OnNmeaData(nmea::CNmeaMonDoc* m) override { m->RemoveObserver(this); ++data; }
        int closing = 0, data = 0;
    } leaver;
    monitor->AddObserver(&leaver);
    monitor->AddObserver(&a);
    Feed({"$HEHDT,244.67,T"});
    // Observer a was added twice and is told twice. The leaver removes itself on its first notice,
    // and b and the second a are still told in order.
    EXPECT_EQ(journal, (std::vector<std::string>{"a data", "b data", "a data"}));
    EXPECT_EQ(leaver.data, 1);
    // The leaver is added again so that it is there for the closing notice.
    monitor->AddObserver(&leaver);

    journal.clear();
    monitor->OnCloseDocument();
    EXPECT_FALSE(port->open);
    // Closing tells the observers in the same order as data did, and the leaver again drops itself
    // on its only notice.
    EXPECT_EQ(journal, (std::vector<std::string>{"a closing", "b closing", "a closing"}));
    EXPECT_EQ(leaver.closing, 1);
    EXPECT_TRUE(monitor->GetObservers().empty());
    // Closing also takes the monitor off the manager and frees its number 1.
    EXPECT_TRUE(app->GetNmeaMonDocManager().GetMonitors().empty());
    EXPECT_EQ(app->GetNmeaMonDocManager().Find(1), nullptr);
}

namespace {
// A ZDA for a UT instant, as a GPS sends it.
std::string Zda(const outside::CSystemTime& utc) {
    // The sentence is written with zero local zone fields and no checksum.
    char buf[64];
    std::snprintf(buf, sizeof buf, "$GPZDA,%02d%02d%02d.00,%02d,%02d,%04d,00,00", utc.GetHour(), utc.GetMinute(),
                  static_cast<int>(utc.GetSecond()), utc.GetDay(), utc.GetMonth(), utc.GetYear());
    return buf;
}
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Searching again from at + 1 counts overlapping occurrences as well.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

// Only a live source may set the clock: a replayed log carries the time of
// its recording, gpsd keeps the system clock itself, and a data server passes on
// times of any of its sources, late.
TEST_F(MonitorTest, RecordedLogsAndGpsdNeverStepTheClock) {
    // File logs, in any letter case, gpsd, tcp on gpsd's usual port 2947, and SignalK, in any
    // letter case, must not step the clock. Other tcp ports, udp and serial devices must step it.
    const std::pair<const char*, bool> sources[] = {
        {"file:///home/skipper/logs/2019-03-01.nmea", false},
        {"FILE:///media/usb/old.log", false},
        {"gpsd://localhost", false},
        {"tcp://localhost:2947", false},
        {"signalk://127.0.0.1:3000", false},
        {"SignalKs://boat.local:3443", false},
        {"tcp://192.168.4.1:10110", true},
        {"udp://:10110", true},
        {"/dev/ttyUSB1", true},
    };
    for (const auto& [source, steps] : sources) {
        SCOPED_TRACE(source);
        clock.clockSets.clear();
        clock.now = outside::CSystemTime(2026, 6, 1, 12, 0, 0);
        auto* m = NewMonitor(source);
        // The ZDA is 30 s ahead, well past the gap a step needs.
        ports.back()->Feed(Zda(clock.NowUtc() + 30.0) + "\r\n");
        EXPECT_EQ(clock.clockSets.size(), steps ? 1u : 0u);
        m->OnCloseDocument();
        // Ageing the clock 20 s leaves this source's ZDA too old to affect the next case.
        clock.monotonicMs += 20000;
    }
}

// While the system answers, further sentences ask nothing; after the step the
// clock agrees with the GPS and nothing more is asked.
TEST_F(MonitorTest, ALiveSourceStepsTheClockOnce) {
    // While answers are held, a step request stays waiting, and further ZDAs must not add
    // requests.
    clock.holdClockAnswers = true;
    clock.now = outside::CSystemTime(2026, 6, 1, 12, 0, 0);
    const outside::CSystemTime gps = clock.NowUtc() + 42.0;
    for (int i = 0; i < 5; ++i) {
        Feed({Zda(gps + i)});
        clock.Advance(1.0);
    }
    ASSERT_EQ(clock.clockSets.size(), 1u);
    // The request is for the time of the first ZDA, the one that found the gap.
    EXPECT_EQ(clock.clockSets[0], gps);
    clock.AnswerClockStep();
    // Five 1 s advances since then put the clock at gps + 5 once the step is answered.
    EXPECT_NEAR(clock.NowUtc() - (gps + 5.0), 0.0, 1e-3);
    for (int i = 5; i < 10; ++i) {
        clock.Advance(1.0);
        Feed({Zda(gps + i + 1)});
    }
    EXPECT_EQ(clock.clockSets.size(), 1u);
    EXPECT_TRUE(clock.waitingClockSteps.empty());
}

// A refusal (network time active) is logged once and not asked again for an
// hour, by this monitor or any other.
TEST_F(MonitorTest, ARefusedClockStepIsNotRepeatedWithinTheHour) {
    base::SetLogLevel(1);
    clock.allowClockSet = false;
    clock.now = outside::CSystemTime(2026, 6, 1, 12, 0, 0);
    const outside::CSystemTime start = clock.now;
    Feed({Zda(clock.NowUtc() + 20.0)});
    // The refused attempt is still recorded in clockSets, but now does not move.
    ASSERT_EQ(clock.clockSets.size(), 1u);
    EXPECT_EQ(clock.now, start);

    auto* other = NewMonitor("/dev/ttyUSB1");
    platform::FakeNmeaPort* otherPort = ports.back();
    // For 59 more minutes both monitors keep seeing a 20 s gap, yet no further request is made and
    // the log holds a single attempt.
    for (int minute = 1; minute < 60; ++minute) {
        clock.Advance(60.0);
        Feed({Zda(clock.NowUtc() + 20.0)});
        otherPort->Feed(Zda(clock.NowUtc() + 20.0) + "\r\n");
    }
    EXPECT_EQ(clock.clockSets.size(), 1u);
    const std::string log = ReadFile(app->Paths().GetLogPath());
    EXPECT_EQ(Count(log, "Timesync: Change system time by"), 1u);
    EXPECT_EQ(Count(log, "refused"), 1u);

    // An hour after the refusal the system is asked again.
    clock.Advance(60.0);
    clock.allowClockSet = true;
    Feed({Zda(clock.NowUtc() + 20.0)});
    ASSERT_EQ(clock.clockSets.size(), 2u);
    // After the hour the step is allowed and takes 20 s on top of the 3600 s advanced.
    EXPECT_NEAR(clock.now - start, 3600.0 + 20.0, 1e-3);
    other->OnCloseDocument();
}

// The shipped instruments templates: a GPS that sends RMC alone fills the time of the
// fix, and every element of the templates is an item of the monitor.
TEST_F(MonitorTest, TheInstrumentsTemplatesShowTheFixTimeOfRmc) {
    Feed({"$GPRMC,085038.00,A,5355.17281,N,02730.03900,E,5.4,233.4,010626,3.5,W,A"});
    for (const char* language : {"English", "German"}) {
        // The templates are read from the staged application tree, one per language.
        std::ifstream in(std::string(BRISVAL_STAGE_DIR) + "/Nmea Templates/" + language + "/instruments.htm");
        ASSERT_TRUE(in) << language;
        const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> ids;
        // Collects the value of every id="..." attribute in the page.
        for (std::size_t at = 0; (at = page.find("id=\"", at)) != std::string::npos;) {
            at += 4;
            ids.push_back(page.substr(at, page.find('"', at) - at));
        }
        // Each id must name a formatter, or the page would show an element the monitor never
        // fills.
        for (const std::string& id : ids) EXPECT_NE(nmea::CNmeaMonDoc::FindFormatter(id), nullptr) << language << " " << id;
        const bool hasFixTime = std::find(ids.begin(), ids.end(), "UTCOfFix") != ids.end();
        EXPECT_TRUE(hasFixTime) << language;
        // The RMC fed at the start is the only position source, and it still supplies the fix
        // time.
        EXPECT_EQ(Item("UTCOfFix"), "08:50:38");
    }
}
