// The logbook as NMEA observer: the decision rule for automatic entries, the
// interval entries, the lock flag, wind texts, the track, and a recorded log.
#include "logbooktestfixture.h"

#include "nmea/nmeamondoc.h"
#include "nmea/recordedlog.h"
#include "nmea/sentence.h"
#include "outside/position.h"
#include "logbook/logbooknmeawatch.h"

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdio>

using outside::CPosition;
using outside::CSystemTime;

namespace {


std::string Rmc(const CSystemTime& t, const CPosition& p, double sog, double cog) {
    const double lat = std::fabs(p.GetLatitudeDeg()), lon = std::fabs(p.GetLongitudeDeg());
    char body[160];
    std::snprintf(body, sizeof body, "GPRMC,%02d%02d%02d,A,%02d%07.4f,%c,%03d%07.4f,%c,%.1f,%.1f,%02d%02d%02d,,,A",
                  t.GetHour(), t.GetMinute(), static_cast<int>(t.GetSecond()), static_cast<int>(lat),
                  (lat - std::floor(lat)) * 60.0, p.GetLatPrefix(), static_cast<int>(lon), (lon - std::floor(lon)) * 60.0,
                  p.GetLonPrefix(), sog, cog, t.GetDay(), t.GetMonth(), t.GetYear() % 100);
    return nmea::MakeSentence(body);
}

const CPosition kStart = CPosition::FromDegrees(54.5, 10.5);

class LogbookNmeaTest : public LogbookTest {
protected:
    // One entry at 10:00 of 1 June 2026 at kStart with the given speed and course; trip 1 active.
    void Open(double sog, double cog, const std::string& lastEntry = "2026-06-01 10:00:00") {
        const std::string pos = kStart.GetText(5);
        std::string quoted;
        for (char ch : pos) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        MakeLogbookFromTemplate("INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee');"
                                "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2026-06-01 12:00:00');"
                                "INSERT INTO Eintraege (ID, Tag, Zeit, Position, FueG, KueG) VALUES (1, 1, '" +
                                lastEntry + "', '" + quoted + "', " + std::to_string(sog) + ", " + std::to_string(cog) +
                                ");"
                                "UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 1;");
        app->Settings().SetBackupLogbookDir((base / "nowhere").string());
        ASSERT_TRUE(doc.OnNewDocument());
        doc.AddListener(&hints);
        auto p = std::make_unique<platform::FakeNmeaPort>();
        port = p.get();
        monitor = std::make_unique<nmea::CNmeaMonDoc>(std::move(p));
        monitor->SetPortName("/dev/ttyTEST");
        (void)monitor->OnOpenDocument("test");
        doc.NmeaWatch().AttachMonitor(monitor.get());
    }
    void TearDown() override {
        doc.RemoveListener(&hints);
        monitor.reset();
        doc.OnCloseDocument();
        LogbookTest::TearDown();
    }
    // The boat at t (UTC = ship's time here) reports its fix.
    void At(const CSystemTime& t, const CPosition& p, double sog, double cog, const std::string& before = "") {
        clock.Advance(t - clock.now);
        if (!before.empty()) port->Feed(before + "\r\n");
        port->Feed(Rmc(t, p, sog, cog) + "\r\n");
    }
    // Under way at 6 kn, 090°: quarter-hour entries written, track points every 30 m.
    void OpenUnderWay() {
        Open(6, 90);
        doc.NmeaWatch().SetAutoEntryInterval(1);
        doc.NmeaWatch().SetAutoEntryPersistent(true);
        app->Settings().SetTracking(true);
        app->Settings().SetMinMovement4Tracking(30);
    }
    // Two minutes eastwards from t0, a fix every 5 s.
    void SailQuarterHour(const CSystemTime& t0) {
        for (int s = 0; s <= 120; s += 5) At(t0 + s, East(926 + s * 10.0), 6.0, 90.0);
    }
    long long Entries() { return Query("SELECT count(*) FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsInt(); }
    long long TrackPoints() { return Query("SELECT count(*) FROM Track").AsInt(); }
    static CPosition East(double metres) { return kStart.GetPosition(M_PI / 2, metres); }

    logbook::CLogbookDoc doc;
    LogbookHintLog hints;
    platform::FakeNmeaPort* port = nullptr;
    std::unique_ptr<nmea::CNmeaMonDoc> monitor;
};

TEST_F(LogbookNmeaTest, NothingWithinTheAveragingPeriodOrWithIntervalZero) {
    Open(6, 90);
    clock.now = CSystemTime(2026, 6, 1, 10, 1, 0);
    At({2026, 6, 1, 10, 1, 30}, East(2000), 1, 200);  // 90 s after the last entry
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(TrackPoints(), 0);
    EXPECT_EQ(doc.NmeaWatch().GetAverageSteps(), 0);

    doc.NmeaWatch().SetAutoEntryInterval(0);
    for (int s = 0; s < 300; s += 20) At(CSystemTime(2026, 6, 1, 10, 14, 0) + s, East(2000 + s * 10), 1, 200);
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(TrackPoints(), 0);
}

TEST_F(LogbookNmeaTest, SettledSpeedChangeWritesOneEntry) {
    Open(6, 90);
    doc.NmeaWatch().SetAutoEntryInterval(3);
    const CSystemTime t0(2026, 6, 1, 10, 5, 0);
    clock.now = t0;
    const double mps = 3 * 0.5144444424438271;
    const std::string mwv = nmea::MakeSentence("WIMWV,45.0,T,12.0,N,A");
    // Fixes every 5 s (the monitor's data stay fresh for 10 s), wind before each.
    for (int s = 0; s <= 240; s += 5) {
        At(t0 + s, East(926 + s * mps), 3.0, 90.0, mwv);
        if (s <= 120) {
            EXPECT_EQ(Entries(), 0) << s;
        }
    }
    ASSERT_EQ(Entries(), 1);
    EXPECT_EQ(Query("SELECT Zeit FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsText(), "2026-06-01 10:07:05");
    EXPECT_DOUBLE_EQ(Query("SELECT FueG FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsDouble(), 3.0);
    EXPECT_DOUBLE_EQ(Query("SELECT KueG FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsDouble(), 90.0);
    EXPECT_EQ(Query("SELECT Wind FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsText(), "045/012kn");
    EXPECT_FALSE(Query("SELECT Mw FROM Eintraege WHERE Benutzer = 'SYSTEM'").IsNull());
    EXPECT_EQ(Query("SELECT Tag FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsInt(), 1);
    EXPECT_NE(Query("SELECT Position FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsText(), "");
    EXPECT_EQ(doc.NmeaWatch().GetAverageSteps(), 0);
}

// The rule counts its averaging steps per decision: they show how often it ran.
TEST_F(LogbookNmeaTest, TheRuleRunsOncePerNewFixAndNotFasterThanTenTimesASecond) {
    Open(6, 90);
    const CSystemTime t0(2026, 6, 1, 10, 5, 0);
    clock.now = t0;
    At(t0, East(926), 1.0, 90.0);  // speed changed: averaging starts
    ASSERT_EQ(doc.NmeaWatch().GetAverageSteps(), 1);

    // Wind and heading in plenty, but no new fix: nothing to decide.
    for (int i = 0; i < 50; ++i) {
        clock.Advance(0.2);
        port->Feed(nmea::MakeSentence("WIMWV,45.0,T,12.0,N,A") + "\r\n" + nmea::MakeSentence("HEHDT,91.0,T") + "\r\n");
    }
    EXPECT_EQ(doc.NmeaWatch().GetAverageSteps(), 1);
    // The fix that follows is decided on; a flood of fixes within the same 100 ms only once.
    At(t0 + 11.0, East(940), 1.0, 90.0);
    EXPECT_EQ(doc.NmeaWatch().GetAverageSteps(), 2);
    for (int i = 0; i < 20; ++i) port->Feed(Rmc(t0 + 11.0, East(940), 1.0, 90.0) + "\r\n");
    EXPECT_EQ(doc.NmeaWatch().GetAverageSteps(), 2);
    clock.Advance(0.1);
    port->Feed(Rmc(t0 + 11.1, East(941), 1.0, 90.0) + "\r\n");
    EXPECT_EQ(doc.NmeaWatch().GetAverageSteps(), 3);
}

TEST_F(LogbookNmeaTest, FixTimeTakesTheMinutesOfAHalfHourZone) {
    Open(6, 90);
    clock.utcOffsetMinutes = 330;
    const CSystemTime utc(2026, 6, 1, 10, 5, 0);
    At(utc, East(100), 6, 90);
    CSystemTime t(0.0);
    ASSERT_TRUE(doc.NmeaWatch().GetTimeForNewEntry(t));
    EXPECT_EQ(t.GetHour(), 15);
    EXPECT_EQ(t.GetMinute(), 35);
}

TEST_F(LogbookNmeaTest, QuarterHourEntriesPersistentOrProposed) {
    for (const bool persistent : {true, false}) {
        SCOPED_TRACE(persistent);
        TearDown();
        SetUp();
        Open(5, 90);
        doc.NmeaWatch().SetAutoEntryInterval(1);
        doc.NmeaWatch().SetAutoEntryPersistent(persistent);
        clock.now = CSystemTime(2026, 6, 1, 10, 14, 0);
        // Wind angle without speed gives the angle alone.
        const std::string mwv = nmea::MakeSentence("WIMWV,45.0,T,,N,A");
        for (const int s : {50, 60, 80, 100, 120}) {
            At(CSystemTime(2026, 6, 1, 10, 14, 0) + s, East(2000 + s * 2.5), 5, 90, mwv);
        }
        if (persistent) {
            EXPECT_EQ(Entries(), 1);
            EXPECT_EQ(Query("SELECT Zeit FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsText(), "2026-06-01 10:15:00");
            EXPECT_EQ(Query("SELECT Wind FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsText(), "045");
            EXPECT_EQ(hints.Count(logbook::LogbookChange::ConfirmAutoEntry), 0);
        } else {
            EXPECT_EQ(Entries(), 0);
            // 10:15:00, 10:15:20 and 10:15:40; not 10:14:50 or 10:16:00.
            EXPECT_EQ(hints.Count(logbook::LogbookChange::ConfirmAutoEntry), 3);
        }
    }
}

// The instruments' log (VLW) and speed through the water (VHW) are on the automatic
// entry, rounded as a skipper's: a log kept by the instruments alone gets its readings.
TEST_F(LogbookNmeaTest, AutomaticEntriesTakeTheLogAndTheSpeedThroughTheWater) {
    Open(5, 90);
    doc.NmeaWatch().SetAutoEntryInterval(1);
    doc.NmeaWatch().SetAutoEntryPersistent(true);
    clock.now = CSystemTime(2026, 6, 1, 10, 14, 0);
    for (const int s : {50, 60, 80}) {
        const CSystemTime t = CSystemTime(2026, 6, 1, 10, 14, 0) + s;
        clock.Advance(t - clock.now);
        port->Feed(nmea::MakeSentence("VWVLW,1234.56,N,12.3,N") + "\r\n");
        port->Feed(nmea::MakeSentence("VWVHW,,T,,M,5.234,N,9.69,K") + "\r\n");
        port->Feed(Rmc(t, East(2000 + s * 2.5), 5, 90) + "\r\n");
    }
    ASSERT_EQ(Entries(), 1);
    // Stored as single-precision columns.
    EXPECT_NEAR(Query("SELECT Logge FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsDouble(), 1234.6, 1e-4);
    EXPECT_NEAR(Query("SELECT FdW FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsDouble(), 5.23, 1e-6);
}

// The skipper cancels the proposed 10:15 entry and unticks "Propose interval entries"
// within that minute: the cancelled entry is not written; the next quarter hour's is.
TEST_F(LogbookNmeaTest, ACancelledProposalIsNotWrittenWhenProposalsAreSwitchedOff) {
    Open(5, 90);
    doc.NmeaWatch().SetAutoEntryInterval(1);
    doc.NmeaWatch().SetAutoEntryPersistent(false);
    clock.now = CSystemTime(2026, 6, 1, 10, 14, 0);
    At(CSystemTime(2026, 6, 1, 10, 15, 0), East(2000), 5, 90);
    ASSERT_EQ(hints.Count(logbook::LogbookChange::ConfirmAutoEntry), 1);
    doc.NmeaWatch().SetAutoEntryPersistent(true);
    At(CSystemTime(2026, 6, 1, 10, 15, 20), East(2050), 5, 90);
    At(CSystemTime(2026, 6, 1, 10, 15, 40), East(2100), 5, 90);
    EXPECT_EQ(Entries(), 0);
    At(CSystemTime(2026, 6, 1, 10, 30, 0), East(4000), 5, 90);
    EXPECT_EQ(Entries(), 1);
}

TEST_F(LogbookNmeaTest, EvenHoursOnlyAndNothingWhileLocked) {
    Open(5, 90, "2026-06-01 00:30:00");
    doc.NmeaWatch().SetAutoEntryInterval(4);
    doc.NmeaWatch().SetAutoEntryPersistent(true);
    clock.now = CSystemTime(2026, 6, 1, 0, 59, 0);
    for (int h = 1; h <= 3; ++h) At(CSystemTime(2026, 6, 1, h, 0, 0), East(h * 20000), 5, 90);
    ASSERT_EQ(Entries(), 1);
    EXPECT_EQ(Query("SELECT Zeit FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsText(), "2026-06-01 02:00:00");

    base::SetLogLevel(1);
    doc.SetLockFlag(true);
    At(CSystemTime(2026, 6, 1, 4, 0, 0), East(100000), 5, 90);
    EXPECT_EQ(Entries(), 1);
    EXPECT_NE(LogText().find("Warning: Exit UpdateFromNmea bc. db locked\n"), std::string::npos);
    doc.SetLockFlag(false);
    At(CSystemTime(2026, 6, 1, 6, 0, 0), East(120000), 5, 90);
    EXPECT_EQ(Entries(), 2);
}

TEST_F(LogbookNmeaTest, TrackPointsEvery30Metres) {
    Open(0, 0);
    app->Settings().SetTracking(true);
    app->Settings().SetMinMovement4Tracking(30);
    const CSystemTime t0(2026, 6, 1, 10, 3, 0);
    clock.now = t0;
    // Drifting about 11 m north between fixes.
    for (int i = 0; i < 10; ++i)
        At(t0 + i * 5.0, CPosition::FromDegrees(54.5 + i * 0.006 / 60.0, 10.5), 0.0, 0.0);
    EXPECT_EQ(Entries(), 0);
    // Points at 0, 33, 67 and 100 m.
    EXPECT_EQ(TrackPoints(), 4);
    EXPECT_EQ(Query("SELECT min(Reise) FROM Track").AsInt(), 1);
    EXPECT_EQ(Query("SELECT min(Zeit) FROM Track").AsText(), "2026-06-01 10:03:00");

    app->Settings().SetTracking(false);
    for (int i = 10; i < 20; ++i)
        At(t0 + i * 5.0, CPosition::FromDegrees(54.5 + i * 0.006 / 60.0, 10.5), 0.0, 0.0);
    EXPECT_EQ(TrackPoints(), 4);
}

// The end of summer time: the computer's clock gives the same local hour twice.
// Every point of both hours is kept, and the points read back in the order sailed.
TEST_F(LogbookNmeaTest, TrackKeepsEveryPointWhenTheLocalHourRepeats) {
    Open(0, 0, "2026-10-25 02:00:00");
    app->Settings().SetTracking(true);
    app->Settings().SetMinMovement4Tracking(30);
    int n = 0;
    for (int offset : {120, 60}) {
        clock.utcOffsetMinutes = offset;
        for (int i = 0; i < 10; ++i, ++n) {
            clock.now = CSystemTime(2026, 10, 25, 2, 30, 0) + i * 5.0;  // local time, the same in both hours
            clock.monotonicMs += offset == 60 && i == 0 ? 3600000 : 5000;
            const CSystemTime fix = clock.now - offset * 60.0;
            port->Feed(Rmc(fix, East(100.0 * n), 0.0, 0.0) + "\r\n");
        }
    }
    EXPECT_EQ(TrackPoints(), 20);
    EXPECT_EQ(Query("SELECT count(DISTINCT Zeit) FROM Track").AsInt(), 10);
}

// An entry at 02:45 summer time, then the clocks go back: the fixes of 02:00 to 02:05
// winter time come after it, so the track goes on instead of waiting out the hour.
TEST_F(LogbookNmeaTest, AnEntryBeforeTheClocksGoBackDoesNotSilenceTheRepeatedHour) {
    Open(0, 0, "2026-10-25 02:45:00");
    doc.GetConnection()->Execute("UPDATE Eintraege SET ZeitOffset = 120");
    doc.NmeaWatch().SetAutoEntryInterval(1);
    app->Settings().SetTracking(true);
    app->Settings().SetMinMovement4Tracking(30);
    clock.utcOffsetMinutes = 60;
    for (int i = 0; i < 12; ++i) {
        const CSystemTime fix = CSystemTime(2026, 10, 25, 1, 0, 0) + i * 30.0;
        clock.now = fix + 3600.0;
        clock.monotonicMs += 30000;
        port->Feed(Rmc(fix, East(100.0 * i), 0.0, 0.0) + "\r\n");
    }
    EXPECT_GE(TrackPoints(), 10);
}

// A logbook of the previous version keys its track by time: it opens with its
// points, and from then on takes repeated times.
TEST_F(LogbookNmeaTest, OldTrackTableOpensWithItsPoints) {
    MakeLogbookFromTemplate("DROP TABLE Track;"
                            "CREATE TABLE Track (Zeit DATETIME PRIMARY KEY, Reise INTEGER, Latitude FLOAT, Longitude FLOAT);"
                            "INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee'); UPDATE Settings SET CurrentTrip = 1;"
                            "INSERT INTO Track VALUES ('2026-06-01 10:00:00', 1, 0.95, 0.18), ('2026-06-01 09:00:00', 1, 0.94, 0.18);");
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(TrackPoints(), 2);
    EXPECT_EQ(Query("SELECT count(*) FROM pragma_table_info('Track') WHERE pk > 0").AsInt(), 0);
    clock.now = CSystemTime(2026, 6, 1, 10, 0, 0);
    doc.AddTrackPoint(CPosition::FromDegrees(54.0, 10.0));
    EXPECT_EQ(Query("SELECT count(*) FROM Track WHERE Zeit = '2026-06-01 10:00:00'").AsInt(), 2);
    EXPECT_EQ(Query("SELECT group_concat(Zeit, ',') FROM (SELECT Zeit FROM Track ORDER BY rowid LIMIT 2)").AsText(),
              "2026-06-01 09:00:00,2026-06-01 10:00:00");
}

// The trip under way is deleted during a passage: the replay writes no entry, day or track point afterwards.
TEST_F(LogbookNmeaTest, NothingIsWrittenIntoADeletedTrip) {
    OpenUnderWay();
    const CSystemTime t0(2026, 6, 1, 10, 14, 0);
    SailQuarterHour(t0);
    ASSERT_GT(Entries(), 0);  // the quarter-hour entry
    ASSERT_GT(TrackPoints(), 0);
    ASSERT_TRUE(doc.DeleteTrip(1).Ok()) << doc.GetLastError();
    EXPECT_EQ(doc.GetActiveTrip(), 0);
    EXPECT_EQ(TrackPoints(), 0);  // the trip's track went with it
    const CSystemTime t1(2026, 6, 1, 10, 29, 0);
    for (int s = 0; s <= 180; s += 5) At(t1 + s, East(5000 + s * 10.0), 3.0, 180.0);
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege").AsInt(), 0);
    EXPECT_EQ(Query("SELECT count(*) FROM Tage").AsInt(), 0);
    EXPECT_EQ(TrackPoints(), 0);
}

// A second trip sails the same waters again the same day (a replay of the same
// log): it writes its own entries, day and track, although the first trip's
// entries are later than its fixes; track points carry the fix's time.
TEST_F(LogbookNmeaTest, ASecondTripOnTheSameDayGetsItsOwnEntriesDayAndTrack) {
    OpenUnderWay();
    const CSystemTime t0(2026, 6, 1, 10, 14, 0);
    const auto sail = [&] { SailQuarterHour(t0); };
    clock.now = CSystemTime(2026, 6, 1, 16, 0, 0);  // the computer's clock is not the boat's
    sail();
    ASSERT_EQ(Entries(), 1);
    const long long firstPoints = TrackPoints();
    ASSERT_GT(firstPoints, 0);
    EXPECT_EQ(Query("SELECT min(Zeit) FROM Track").AsText(), "2026-06-01 10:14:00");

    ASSERT_TRUE(doc.EndTrip().Ok());
    logbook::TripFields again;
    again.name = "Nochmal";
    const logbook::OpResult second = doc.StartTrip(again);
    ASSERT_TRUE(second.Ok()) << second.detail;
    clock.now = CSystemTime(2026, 6, 1, 17, 0, 0);
    sail();
    EXPECT_EQ(Entries(), 2);
    const std::string trip2 = std::to_string(second.id);
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege WHERE Benutzer = 'SYSTEM' AND Tag IN "
                    "(SELECT ID FROM Tage WHERE Reise = " + trip2 + ")").AsInt(), 1);
    EXPECT_EQ(Query("SELECT count(*) FROM Tage WHERE Reise = " + trip2).AsInt(), 1);
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege WHERE Tag IN (SELECT ID FROM Tage WHERE Reise = 1)").AsInt(), 2);
    EXPECT_EQ(Query("SELECT count(*) FROM Track WHERE Reise = 1").AsInt(), firstPoints);
    EXPECT_EQ(Query("SELECT count(*) FROM Track WHERE Reise = " + trip2).AsInt(), firstPoints);
}

TEST_F(LogbookNmeaTest, TrackAndEntriesResumeByThemselvesWhenTheDiskHasRoomAgain) {
    Open(5, 90);
    doc.NmeaWatch().SetAutoEntryInterval(1);
    doc.NmeaWatch().SetAutoEntryPersistent(true);
    app->Settings().SetTracking(true);
    app->Settings().SetMinMovement4Tracking(30);
    // Fixes every 20 s at 50 m apart across one quarter hour from minute m - 1 on.
    double metres = 0;
    const auto sail = [&](int minute) {
        const CSystemTime from(2026, 6, 1, 10, minute - 1, 0);
        clock.now = from;
        for (int s = 0; s <= 120; s += 20) At(from + s, East(metres += 50), 5, 90);
    };
    sail(15);
    const long long entries = Entries(), points = TrackPoints();
    ASSERT_EQ(entries, 1);
    ASSERT_GT(points, 3);
    {
        // No file of this process may grow: the disk is full.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit full{0, old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        sail(30);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
    }
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(TrackPoints(), points);
    sail(45);
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(Query("SELECT max(Zeit) FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsText(), "2026-06-01 10:45:00");
    EXPECT_GT(TrackPoints(), points + 3);
}

TEST_F(LogbookNmeaTest, MonitorOnTheLogbooksPortIsAttachedAndOpenedOnce) {
    Open(0, 0);
    doc.NmeaWatch().DetachAllMonitors();
    EXPECT_TRUE(monitor->GetObservers().empty());
    doc.SetNmeaPort("/DEV/TTYtest");
    EXPECT_EQ(doc.NmeaWatch().AttachToNmeaMonitor(), monitor.get());  // case does not matter
    EXPECT_EQ(monitor->GetObservers().size(), 1u);

    doc.NmeaWatch().DetachAllMonitors();
    doc.SetNmeaPort("/dev/other");
    int opened = 0, closed = 0;
    bool openFails = true;
    std::vector<std::string> sources;
    std::unique_ptr<nmea::CNmeaMonDoc> own;
    app->SetNmeaMonitorHooks({[&](const std::string&, const std::string& port) -> nmea::CNmeaMonDoc* {
                                  ++opened;
                                  sources.push_back(port);
                                  if (openFails) return nullptr;
                                  own = std::make_unique<nmea::CNmeaMonDoc>(std::make_unique<platform::FakeNmeaPort>());
                                  own->SetPortName(port);
                                  (void)own->OnOpenDocument("own");
                                  return own.get();
                              },
                              [&](nmea::CNmeaMonDoc* m) {
                                  ++closed;
                                  m->OnCloseDocument();
                              }});
    // A monitor that cannot be made is tried once, on the logbook's source.
    EXPECT_EQ(doc.NmeaWatch().AttachToNmeaMonitor(), nullptr);
    EXPECT_EQ(doc.NmeaWatch().AttachToNmeaMonitor(), nullptr);
    EXPECT_EQ(opened, 1);
    // Choosing the source again allows one more try: the monitor is opened on it,
    // attached, not opened twice, and closed with the logbook.
    openFails = false;
    doc.SetNmeaPort("/dev/other");
    EXPECT_NE(doc.NmeaWatch().AttachToNmeaMonitor(), nullptr);
    EXPECT_NE(doc.NmeaWatch().AttachToNmeaMonitor(), nullptr);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(sources, (std::vector<std::string>{"/dev/other", "/dev/other"}));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetObservers().size(), 1u);
    EXPECT_EQ(monitor->GetObservers().size(), 0u);
    doc.OnCloseDocument();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(doc.NmeaWatch().GetMonitors().empty());
}

TEST_F(LogbookNmeaTest, ChosenSourcesAreKeptAndRestoredAtTheNextOpening) {
    Open(0, 0);
    auto make = [](const std::string& source) {
        auto m = std::make_unique<nmea::CNmeaMonDoc>(std::make_unique<platform::FakeNmeaPort>());
        m->SetPortName(source);
        (void)m->OnOpenDocument("test");
        return m;
    };
    auto replay = make("file:///var/log/boat/sunday.log");
    auto wind = make("udp://:10110");
    doc.NmeaWatch().ChooseNmeaMonitors({wind.get(), replay.get()});
    EXPECT_EQ(doc.NmeaWatch().GetMonitors(), (std::vector<nmea::CNmeaMonDoc*>{wind.get(), replay.get()}));
    EXPECT_TRUE(monitor->GetObservers().empty());
    EXPECT_EQ(wind->GetObservers().size(), 1u);
    // Kept in the logbook's settings row at once, the last one also as the default source.
    EXPECT_EQ(Query("SELECT NmeaPort FROM Settings").AsText(), "udp://:10110\nfile:///var/log/boat/sunday.log");
    EXPECT_EQ(app->Settings().GetDefaultPort(), "file:///var/log/boat/sunday.log");
    app->Settings().SetDefaultPort("/dev/ttyTEST");

    doc.OnCloseDocument();
    doc.NmeaWatch().DetachAllMonitors();  // as its destruction does
    wind->OnCloseDocument();
    wind.reset();
    std::vector<std::string> opened;
    std::unique_ptr<nmea::CNmeaMonDoc> own;
    app->SetNmeaMonitorHooks({[&](const std::string&, const std::string& source) {
                                  opened.push_back(source);
                                  own = make(source);
                                  return own.get();
                              },
                              [&](nmea::CNmeaMonDoc* m) { m->OnCloseDocument(); }});
    // The next logbook takes the sources of its settings row, not the default
    // source, and opens the one that is no longer open.
    logbook::CLogbookDoc next;
    ASSERT_TRUE(next.OnNewDocument());
    EXPECT_EQ(next.NmeaWatch().GetNmeaSources(), (std::vector<std::string>{"udp://:10110", "file:///var/log/boat/sunday.log"}));
    nmea::CNmeaMonDoc* first = next.NmeaWatch().AttachToNmeaMonitor();
    EXPECT_EQ(first, own.get());
    EXPECT_EQ(opened, std::vector<std::string>{"udp://:10110"});
    EXPECT_EQ(next.NmeaWatch().GetMonitors(), (std::vector<nmea::CNmeaMonDoc*>{own.get(), replay.get()}));
    EXPECT_TRUE(monitor->GetObservers().empty());

    // No monitor chosen: the logbook takes no data, and the next one goes back to the default source.
    next.NmeaWatch().ChooseNmeaMonitors({});
    EXPECT_TRUE(next.NmeaWatch().GetMonitors().empty());
    EXPECT_TRUE(replay->GetObservers().empty());
    EXPECT_TRUE(Query("SELECT NmeaPort FROM Settings").IsNull());
    EXPECT_TRUE(next.NmeaWatch().GetNmeaSources().empty());
    next.OnCloseDocument();
}

TEST_F(LogbookNmeaTest, RecordedLogWritesEntriesAndTrack) {
    // A boat at about 5.6 kn off the Dutch coast, 20 August 2018 from 09:47:37 UTC.
    Open(0, 0, "2018-08-20 09:40:00");
    doc.GetConnection()->Execute("UPDATE Tage SET Datum = '2018-08-20 12:00:00'");
    doc.GetConnection()->Execute("UPDATE Eintraege SET Position = ?", {CPosition::FromDegrees(52.85, 5.31).GetText(5)});
    doc.GetEntriesReadOnly()->Requery();
    doc.NmeaWatch().SetAutoEntryInterval(1);
    app->Settings().SetTracking(true);
    std::ifstream in(std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/bundg_zeus_9.log", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto lines = nmea::SplitRecording(bytes);
    ASSERT_GT(lines.size(), 1000u);
    clock.now = *nmea::FirstDatedInstant(lines);
    nmea::CStreamTime stream;
    for (const auto& line : lines) {
        if (const double gap = stream.Advance(line); gap > 0) clock.Advance(gap);
        monitor->OnNmeaSentence(line);
    }
    EXPECT_EQ(Entries(), 1);
    EXPECT_GT(TrackPoints(), 8);
    EXPECT_LT(TrackPoints(), 20);
    EXPECT_EQ(Query("SELECT substr(Zeit, 1, 15) FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsText(), "2018-08-20 09:4");
    // What a skipper would have written from the instruments, rounded as the input page rounds:
    // the compass course (HDG) with the true course following from it and the variation,
    // the true wind (MWV), the speed through the water (VHW).
    const auto col = [&](const char* column) {
        return Query(std::string("SELECT ") + column + " FROM Eintraege WHERE Benutzer = 'SYSTEM'");
    };
    ASSERT_FALSE(col("MgK").IsNull());
    ASSERT_FALSE(col("Mw").IsNull());
    ASSERT_FALSE(col("RwK").IsNull());
    const double mgk = col("MgK").AsDouble(), mw = col("Mw").AsDouble(), rwk = col("RwK").AsDouble();
    EXPECT_GT(mgk, 200);
    EXPECT_LT(mgk, 260);
    EXPECT_EQ(mgk, std::round(mgk));
    EXPECT_NEAR(mw * 10, std::round(mw * 10), 1e-9) << mw;  // one decimal, as on a skipper's entry
    EXPECT_GT(mw, 0.5);  // easterly in the Netherlands in 2018
    EXPECT_LT(mw, 3.5);
    EXPECT_NEAR(rwk, mgk + mw, 0.5 + 1e-9);
    EXPECT_TRUE(col("Dev").IsNull());  // the HDG sends none
    EXPECT_EQ(Query("SELECT Wind GLOB '0[89][0-9]/01[0-9]kn' FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsInt(), 1)
        << col("Wind").AsText();
    EXPECT_NEAR(col("FdW").AsDouble(), 6.6, 0.61);
    EXPECT_NEAR(col("FueG").AsDouble(), 5.6, 0.61);
    EXPECT_TRUE(col("Luftdruck").IsNull());  // its XDR has no barometer reading
}

// Fixes without speed or course (GLL only): the rule gets no values, not zeros,
// so a last entry at 6 kn and 90 degrees is no change and no entry is written.
TEST_F(LogbookNmeaTest, FixesWithoutSpeedOrCourseAreNoChange) {
    Open(6, 90);
    const CSystemTime t0(2026, 6, 1, 10, 20, 0);
    for (int s = 0; s <= 300; s += 5) {
        const CSystemTime t = t0 + s;
        clock.Advance(t - clock.now);
        const CPosition p = East(1000 + s * 3.0);
        const double lat = p.GetLatitudeDeg(), lon = p.GetLongitudeDeg();
        char body[120];
        std::snprintf(body, sizeof body, "GPGLL,%02d%07.4f,N,%03d%07.4f,E,%02d%02d%02d,A,A", static_cast<int>(lat),
                      (lat - std::floor(lat)) * 60.0, static_cast<int>(lon), (lon - std::floor(lon)) * 60.0,
                      t.GetHour(), t.GetMinute(), static_cast<int>(t.GetSecond()));
        port->Feed(nmea::MakeSentence(body) + "\r\n");
        const nmea::NmeaSnapshot now = doc.NmeaWatch().Snapshot();
        ASSERT_TRUE(now.position);
        ASSERT_FALSE(now.sog);
        ASSERT_FALSE(now.cog);
        EXPECT_EQ(doc.NmeaWatch().GetAverageSteps(), 0);
    }
    EXPECT_EQ(Entries(), 0);
}

}  // namespace
