// Writing, archiving and deleting entries; days by calendar date; dead
// reckoning, day's run and the other values derived from the entries.
#include "logbooktestfixture.h"

#include "outside/geomag.h"
#include "outside/position.h"

#include <cmath>

namespace fs = std::filesystem;
using outside::CPosition;
using outside::CSystemTime;

namespace {

std::string Pos(double latDeg, double lonDeg) { return CPosition::FromDegrees(latDeg, lonDeg).GetText(5); }

// A text as an SQL literal.
std::string Lit(const std::string& text) {
    std::string out = "'";
    for (char ch : text) out += ch == '\'' ? std::string("''") : std::string(1, ch);
    return out + "'";
}

CPosition Parse(const std::string& text) {
    CPosition p;
    EXPECT_TRUE(p.SetByText(text)) << text;
    return p;
}

double RangeMetres(const CPosition& a, const CPosition& b) {
    double bearing = 0, range = 0;
    a.GetBearingRange(b, bearing, range);
    return range;
}

class LogbookEntriesTest : public OpenLogbookTest {
protected:
    void Open(const std::string& sql = "") {
        OpenLogbook("INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee'), (2, 'Vorher');"
                    "UPDATE Settings SET CurrentTrip = 1;" + sql);
    }
    // A new entry at t, stored as the input view stores it.
    int Store(const CSystemTime& t, const std::string& remark = "") {
        logbook::EntryFields f;
        f.time = t;
        if (!remark.empty()) f.remarks = remark;
        const logbook::OpResult stored = doc.SaveEntry(0, f);
        EXPECT_TRUE(stored.Ok()) << stored.detail;
        return stored.id;
    }
    // The stored entry with another remark, written back.
    logbook::OpResult Edit(int id, const std::string& remark, const std::string& user = "") {
        std::optional<logbook::EntryFields> f = doc.LoadEntry(id);
        EXPECT_TRUE(f.has_value()) << id;
        if (!f) return logbook::OpResult::Refused(logbook::Refusal::NoSuchRecord);
        f->remarks = remark;
        return doc.SaveEntry(id, *f, user);
    }
};

TEST_F(LogbookEntriesTest, EntriesBeforeAndAfterMidnightGoToTwoDays) {
    Open();
    const int late = Store({2024, 6, 1, 23, 30, 0});
    const int early = Store({2024, 6, 2, 0, 30, 0});
    const int morning = Store({2024, 6, 1, 8, 0, 0});
    EXPECT_EQ(Count("SELECT count(*) FROM Tage"), 2);
    const auto dayOf = [&](int id) { return Count("SELECT Tag FROM Eintraege WHERE ID = " + std::to_string(id)); };
    EXPECT_NE(dayOf(late), dayOf(early));
    EXPECT_EQ(dayOf(late), dayOf(morning));
    EXPECT_EQ(Query("SELECT Datum FROM Tage WHERE ID = " + std::to_string(dayOf(late))).AsText(), "2024-06-01 12:00:00");
    EXPECT_EQ(Query("SELECT Datum FROM Tage WHERE ID = " + std::to_string(dayOf(early))).AsText(), "2024-06-02 12:00:00");
    EXPECT_EQ(Count("SELECT count(*) FROM Tage WHERE Reise = 1"), 2);

    // An existing day keeps the boundary it has; a day is found by its date alone.
    doc.GetConnection()->Execute("UPDATE Tage SET Datum = '2024-06-02 20:00:00' WHERE ID = ?", {db::Value(static_cast<std::int64_t>(dayOf(early)))});
    const int evening = Store({2024, 6, 2, 21, 0, 0});
    EXPECT_EQ(dayOf(evening), dayOf(early));
    EXPECT_EQ(doc.FindDay({2024, 6, 2, 0, 0, 0}), static_cast<int>(dayOf(early)));
    EXPECT_EQ(doc.FindDay({2024, 6, 4, 12, 0, 0}), 0);
    EXPECT_FALSE(doc.IsBusy());
}

// Two trips on one afternoon: each has its own day of that date, and an entry
// written outside any trip lands in neither.
TEST_F(LogbookEntriesTest, ADayBelongsToOneTrip) {
    Open();
    const int first = Store({2024, 6, 1, 10, 0, 0}, "Kiel ab");
    ASSERT_TRUE(doc.EndTrip().Ok());
    logbook::TripFields second;
    second.name = "Nachmittag";
    const logbook::OpResult started = doc.StartTrip(second);
    ASSERT_TRUE(started.Ok()) << started.detail;
    const int later = Store({2024, 6, 1, 15, 0, 0}, "Strande ab");
    const auto dayOf = [&](int id) { return Count("SELECT Tag FROM Eintraege WHERE ID = " + std::to_string(id)); };
    const auto tripOf = [&](int id) {
        return Count("SELECT Reise FROM Tage WHERE ID = (SELECT Tag FROM Eintraege WHERE ID = " + std::to_string(id) + ")");
    };
    EXPECT_NE(dayOf(first), dayOf(later));
    EXPECT_EQ(tripOf(first), 1);
    EXPECT_EQ(tripOf(later), started.id);
    EXPECT_EQ(Query("SELECT Datum FROM Tage WHERE ID = " + std::to_string(dayOf(later))).AsText(), "2024-06-01 12:00:00");
    // Editing the morning's entry while the second trip is under way keeps it where it was.
    ASSERT_TRUE(Edit(first, "Kiel ab, gerefft").Ok());
    EXPECT_EQ(tripOf(first), 1);
    EXPECT_EQ(doc.GetLastEntryOfTrip(1).time, CSystemTime(2024, 6, 1, 10, 0, 0));
    EXPECT_EQ(doc.GetLastEntryOfTrip(started.id).time, CSystemTime(2024, 6, 1, 15, 0, 0));

    ASSERT_TRUE(doc.EndTrip().Ok());
    const int ashore = Store({2024, 6, 1, 19, 0, 0}, "an Land");
    EXPECT_NE(dayOf(ashore), dayOf(first));
    EXPECT_NE(dayOf(ashore), dayOf(later));
    EXPECT_EQ(Count("SELECT count(*) FROM Tage WHERE Reise IS NULL"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege WHERE Tag IN (SELECT ID FROM Tage WHERE Reise = 1)"), 1);
}

TEST_F(LogbookEntriesTest, UpdateEntryStampsTheRowAndTellsTheViews) {
    Open("INSERT INTO Tage (ID, Reise, Datum) VALUES (7, 2, '2024-05-01 12:00:00'), (8, NULL, '2024-05-02 12:00:00');"
         "INSERT INTO Eintraege (ID, Tag, Zeit) VALUES (70, 7, '2024-05-01 10:00:00'), (80, 8, '2024-05-02 10:00:00');");
    app->SetUserName("Wache");
    clock.now = CSystemTime(2026, 6, 1, 14, 15, 16);
    ASSERT_TRUE(Edit(70, "spaeter ergaenzt").Ok()) << doc.GetLastError();
    EXPECT_EQ(Query("SELECT Benutzer FROM Eintraege WHERE ID = 70").AsText(), "Wache");
    EXPECT_EQ(Query("SELECT Eintragszeit FROM Eintraege WHERE ID = 70").AsText(), "2026-06-01 14:15:16");
    // The day of an earlier trip stays in it; a day without trip joins the active one.
    EXPECT_EQ(Count("SELECT Reise FROM Tage WHERE ID = 7"), 2);
    ASSERT_TRUE(Edit(80, "", "SYSTEM").Ok());
    EXPECT_EQ(Query("SELECT Benutzer FROM Eintraege WHERE ID = 80").AsText(), "SYSTEM");
    EXPECT_EQ(Count("SELECT Reise FROM Tage WHERE ID = 8"), 1);
    EXPECT_EQ(Count("SELECT CurrentEntry FROM Settings"), 80);
    ASSERT_EQ(hints.hints.size(), 2u);
    EXPECT_EQ(hints.hints[1], std::make_pair(logbook::LogbookChange::EntryStored, std::int64_t{80}));
    EXPECT_FALSE(doc.IsBusy());
}

TEST_F(LogbookEntriesTest, HistoryKeepsEditedAndDeletedEntries) {
    Open("INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00'), (2, 1, '2024-06-02 12:00:00');"
         "INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen, Wind, Sound) VALUES"
         " (1, 1, '2024-06-01 08:00:00', 'vorher', '270/12kn', x'01'), (2, 1, '2024-06-01 09:00:00', 'b', NULL, NULL),"
         " (3, 2, '2024-06-02 09:00:00', 'c', NULL, NULL), (4, 2, '2024-06-02 10:00:00', 'd', NULL, NULL);"
         "UPDATE Settings SET CurrentEntry = 1;");
    ASSERT_TRUE(Edit(1, "nachher").Ok()) << doc.GetLastError();
    EXPECT_EQ(Count("SELECT Bearbeitet FROM Eintraege WHERE ID = 1"), 1);
    EXPECT_EQ(Query("SELECT Bemerkungen FROM History WHERE Aktuell = 1").AsText(), "vorher");
    EXPECT_EQ(Query("SELECT Wind FROM History WHERE Aktuell = 1").AsText(), "270/12kn");
    EXPECT_EQ(doc.OpenHistoryForEntry(1)->RecordCount(), 1);
    EXPECT_EQ(doc.OpenHistoryForEntry(2)->RecordCount(), 0);

    ASSERT_TRUE(doc.DeleteEntry(2).Ok()) << doc.GetLastError();
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege WHERE ID = 2"), 0);
    EXPECT_EQ(Query("SELECT Bemerkungen FROM History WHERE Aktuell = 2").AsText(), "b");
    EXPECT_EQ(hints.hints.back().first, logbook::LogbookChange::EntryDeleted);

    // A day: its entries go, each into the history; the entries' filter stays.
    doc.GetEntries()->SetFilter(db::Filter::ne("ID", 999));
    ASSERT_TRUE(doc.DeleteDay(2).Ok()) << doc.GetLastError();
    EXPECT_EQ(Count("SELECT count(*) FROM Tage WHERE ID = 2"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege WHERE Tag = 2"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM History WHERE Aktuell IN (3, 4)"), 2);
    EXPECT_EQ(doc.GetEntries()->GetFilter().GetOp(), db::Filter::Op::Ne);
    EXPECT_EQ(hints.hints.back().first, logbook::LogbookChange::DayDeleted);

    doc.GetEntries()->SetFilter(db::Filter());
    ASSERT_TRUE(doc.DeleteTrip(1).Ok()) << doc.GetLastError();
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM Reisen WHERE ID = 1"), 0);
    EXPECT_EQ(Count("SELECT CurrentEntry FROM Settings"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM History"), 5);
    EXPECT_EQ(hints.hints.back().first, logbook::LogbookChange::TripDeleted);
    EXPECT_FALSE(doc.IsBusy());
}

TEST_F(LogbookEntriesTest, VoiceNotesAreStoredAndPlayed) {
    Open("INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00');"
         "INSERT INTO Eintraege (ID, Tag, Zeit) VALUES (1, 1, '2024-06-01 08:00:00');");
    platform::FakeSound sound;
    EXPECT_FALSE(doc.PlaySound(1, sound));
    ASSERT_TRUE(doc.StoreSound(1, {'R', 'I', 'F', 'F'}).Ok());
    EXPECT_EQ(Count("SELECT length(Sound) FROM Eintraege WHERE ID = 1"), 4);
    EXPECT_TRUE(doc.PlaySound(1, sound));
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0].size(), 4u);
    EXPECT_EQ(doc.StoreSound(9, {'R'}).refusal, logbook::Refusal::NoSuchRecord);
    ASSERT_TRUE(doc.DeleteSound(1).Ok());
    EXPECT_TRUE(Query("SELECT Sound FROM Eintraege WHERE ID = 1").IsNull());
}

// Dead reckoning: entries at 10:00 north-east of Kiel with the given course and speed columns.
struct ReckonCase {
    const char* name;
    const char* rows;  // (ID, Zeit, Position, KueG, FueG, RwK, FdW)
    CSystemTime when;
    bool project;
    bool found;
    int baseId;            // the entry whose position is the base
    double bearingDeg;     // expected bearing of the projection, <0: none
    double distanceMetres; // expected distance of the projection
};

TEST_F(LogbookEntriesTest, DeadReckoningCases) {
    const std::string a = Pos(54.5, 10.5), b = Pos(54.6, 10.7), c = Pos(54.7, 10.9);
    const CSystemTime t10(2024, 6, 1, 10, 0, 0);
    const std::string pre = "INSERT INTO Eintraege (ID, Tag, Zeit, Position, KueG, FueG, RwK, FdW) VALUES ";
    const ReckonCase cases[] = {
        {"slow drift stays put", "(1, 1, '2024-06-01 09:00:00', 'A', 90, 0.05, NULL, NULL)", t10, true, true, 1, -1, 0},
        {"course over ground", "(1, 1, '2024-06-01 09:00:00', 'A', 90, 6, NULL, NULL)", t10, true, true, 1, 90,
         6 * 0.5144444424438271 * 3600},
        {"over ground preferred", "(1, 1, '2024-06-01 09:00:00', 'A', 45, 4, 180, 8)", t10, true, true, 1, 45,
         4 * 0.5144444424438271 * 3600},
        {"through the water", "(1, 1, '2024-06-01 09:30:00', 'A', NULL, NULL, 200, 0.05)", t10, true, true, 1, 200,
         0.05 * 0.5144444424438271 * 1800},
        {"newest without course is passed over",
         "(1, 1, '2024-06-01 08:00:00', 'A', 0, 5, NULL, NULL), (2, 1, '2024-06-01 09:00:00', 'B', NULL, 5, 10, NULL)",
         t10, true, true, 1, 0, 5 * 0.5144444424438271 * 7200},
        {"without projection the newest position",
         "(1, 1, '2024-06-01 08:00:00', 'A', 0, 5, NULL, NULL), (2, 1, '2024-06-01 09:00:00', 'B', NULL, NULL, NULL, NULL)",
         t10, false, true, 2, -1, 0},
        {"40 seconds later in the same minute",
         "(1, 1, '2024-06-01 09:00:00', 'A', 0, 5, NULL, NULL), (2, 1, '2024-06-01 10:00:40', 'C', NULL, NULL, NULL, NULL)",
         t10, true, true, 2, -1, 0},
        {"the next minute is too late",
         "(1, 1, '2024-06-01 09:00:00', 'A', 0, 5, NULL, NULL), (2, 1, '2024-06-01 10:01:00', 'C', 0, 5, NULL, NULL)",
         t10, false, true, 1, -1, 0},
        {"no position at all", "(1, 1, '2024-06-01 09:00:00', NULL, 0, 5, NULL, NULL)", t10, true, false, 0, -1, 0},
        {"only later entries", "(1, 1, '2024-06-01 11:00:00', 'A', 0, 5, NULL, NULL)", t10, false, false, 0, -1, 0},
    };
    bool first = true;
    for (const ReckonCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        std::string rows = rc.rows;
        for (const auto& [key, text] : {std::pair{"'A'", a}, std::pair{"'B'", b}, std::pair{"'C'", c}}) {
            for (auto at = rows.find(key); at != std::string::npos; at = rows.find(key))
                rows.replace(at, 3, Lit(text));
        }
        if (first) {
            Open("INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00');");
            first = false;
        }
        auto conn = doc.GetConnection();
        conn->Execute("DELETE FROM Eintraege");
        conn->ExecuteScript(pre + rows + ";");
        doc.GetEntriesReadOnly()->Requery();
        CPosition result;
        ASSERT_EQ(doc.DeadReckon(rc.when, result, rc.project), rc.found);
        if (!rc.found) continue;
        const CPosition base =
            Parse(Query("SELECT Position FROM Eintraege WHERE ID = " + std::to_string(rc.baseId)).AsText());
        EXPECT_TRUE(result.GetValid());
        if (rc.bearingDeg < 0) {
            EXPECT_LT(RangeMetres(base, result), 0.5);
            continue;
        }
        double bearing = 0, range = 0;
        base.GetBearingRange(result, bearing, range);
        EXPECT_NEAR(range, rc.distanceMetres, 1.0);
        EXPECT_NEAR(bearing * 57.29577950560105, rc.bearingDeg == 0 ? (bearing > 3 ? 360 : 0) : rc.bearingDeg, 0.01);
    }
    EXPECT_EQ(doc.GetLastErrorCode(), 0) << doc.GetLastError();
}

TEST_F(LogbookEntriesTest, DaysRunSumsTheLegsOfTheLast24Hours) {
    // Sailing north at 6 kn: yesterday 18:00, today 08:00, 12:00, 16:00 logged.
    const CPosition p18 = CPosition::FromDegrees(54.0, 10.0);
    const CPosition p08 = p18.GetPosition(0.0, 14 * 6 * 1852.0);
    const CPosition p12 = p08.GetPosition(0.0, 4 * 6 * 1852.0);
    const CPosition p16 = p12.GetPosition(0.0, 4 * 6 * 1852.0);
    std::string sql = "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00'), (2, 1, '2024-06-02 12:00:00');"
                      "INSERT INTO Eintraege (ID, Tag, Zeit, Position, KueG, FueG) VALUES ";
    sql += "(1, 1, '2024-06-01 18:00:00', " + Lit(p18.GetText(5)) + ", 0, 6), (2, 2, '2024-06-02 08:00:00', " +
           Lit(p08.GetText(5)) + ", 0, 6), (3, 2, '2024-06-02 12:00:00', " + Lit(p12.GetText(5)) + ", 0, 6), (4, 2, '2024-06-02 16:00:00', " + Lit(p16.GetText(5)) + ", 0, 6), (5, 2, '2024-06-02 21:00:00', " +
           Lit(CPosition::FromDegrees(60, 20).GetText(5)) + ", 0, 6);";
    Open(sql);
    const CSystemTime end(2024, 6, 2, 20, 0, 0);
    const double nm = 1.0 / 1852.0;
    {
        CPosition e;  // invalid: found by dead reckoning
        double run = -1;
        ASSERT_TRUE(doc.CalcEtmal(end, e, run, false, false));
        // No projection: from the 18:00 position to the 16:00 position.
        EXPECT_NEAR(run, RangeMetres(p18, p16) * 0.0005399568034557236, 0.01);
        EXPECT_NEAR(run, 22 * 6.0, 0.2);
        EXPECT_LT(RangeMetres(e, p16), 0.5);
    }
    {
        CPosition e;
        double run = -1;
        ASSERT_TRUE(doc.CalcEtmal(end, e, run, true, true));
        // Projected at both ends: 24 hours at 6 kn.
        EXPECT_NEAR(run, 24 * 6.0, 0.3) << run;
        EXPECT_NEAR(RangeMetres(p16, e) * nm, 4 * 6.0, 0.05);
    }
    {
        CPosition e = CPosition::FromDegrees(55.0, 10.0);  // given: used as it is
        double run = -1;
        ASSERT_TRUE(doc.CalcEtmal(end, e, run, false, false));
        EXPECT_NEAR(run, (RangeMetres(p18, p08) + RangeMetres(p08, p12) + RangeMetres(p12, p16) + RangeMetres(p16, e)) *
                             0.0005399568034557236,
                    0.01);
    }
    CPosition e;
    double run = 5;
    EXPECT_FALSE(doc.CalcEtmal({2024, 6, 1, 10, 0, 0}, e, run, false, false));  // nothing logged before
    EXPECT_EQ(run, 0.0);
}

TEST_F(LogbookEntriesTest, LastValuesEntryByTimeAndDayEnd) {
    Open("INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00');"
         "INSERT INTO Eintraege (ID, Tag, Zeit, KueG, FueG) VALUES (1, 1, '2024-06-01 08:00:00', 10, 5),"
         " (2, 1, '2024-06-01 09:00:00', 355, NULL), (3, 1, '2024-06-01 07:00:00', 20, 7);");
    EXPECT_EQ(doc.GetLastCog(), std::optional<double>(355.0));
    EXPECT_EQ(doc.GetLastSog(), std::nullopt);  // NULL is no value, not 0 knots
    EXPECT_EQ(doc.GetLastEntryTime(), CSystemTime(2024, 6, 1, 9, 0, 0));
    EXPECT_EQ(doc.FindEntry({2024, 6, 1, 7, 30, 0}, {2024, 6, 1, 9, 0, 0}), 1);
    EXPECT_EQ(doc.FindEntry({2024, 6, 1, 9, 0, 1}, {2024, 6, 2, 0, 0, 0}), 0);

    EXPECT_EQ(doc.GetDayEndTime(1), CSystemTime(2024, 6, 1, 12, 0, 0));
    app->Settings().SetDefaultEndOfDayHour(0);
    EXPECT_EQ(doc.GetDayEndTime(1), CSystemTime(2024, 6, 2, 0, 0, 0));
    EXPECT_EQ(doc.GetDayEndTime(99), CSystemTime(2026, 6, 2, 0, 0, 0));  // no such day: today's

    doc.GetConnection()->Execute("DELETE FROM Eintraege");
    doc.GetEntriesReadOnly()->Requery();
    EXPECT_TRUE(doc.GetLastEntryTime().IsNoTime());
}

TEST_F(LogbookEntriesTest, MagneticVariationBeyond90DegreesIsRefused) {
    Open();
    outside::CGeoMag model(app->Paths().GetGeoMagModelPath());
    ASSERT_TRUE(model.IsLoaded());
    const CSystemTime when(2026, 6, 1, 12, 0, 0);
    // Near the north magnetic pole the declination takes every value.
    CPosition wild, tame = CPosition::FromDegrees(54.5, 10.5);
    double wildDecl = 0;
    for (double lon = -180; lon < 180 && !wild.GetValid(); lon += 5) {
        model.ComputeField(2026.0, 88.0, lon, 0.0);
        if (std::fabs(model.GetDeclination()) > 110) {
            wild = CPosition::FromDegrees(88.0, lon);
            wild.SetValid(true);
            wildDecl = model.GetDeclination();
        }
    }
    ASSERT_TRUE(wild.GetValid()) << "no declination beyond 110 degrees near the pole";
    double variation = 12345;
    EXPECT_EQ(doc.GetMagneticVariation(wild, when, variation), 1) << wildDecl;
    // The caller decides about such a value, so it is handed over.
    EXPECT_NEAR(variation, wildDecl, 1e-6);
    ASSERT_EQ(doc.GetMagneticVariation(tame, when, variation), 0);
    model.ComputeField(2026.0, 54.5, 10.5, 0.0);
    EXPECT_NEAR(variation, model.GetDeclination(), 1e-6);
    EXPECT_GT(variation, 0.0);  // east in the western Baltic

    fs::remove(app->Paths().GetGeoMagModelPath());
    logbook::CLogbookDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    variation = 7.5;
    EXPECT_EQ(other.GetMagneticVariation(tame, when, variation), logbook::CLogbookDoc::kGeoMagFailed);
    EXPECT_EQ(variation, 7.5);
}

TEST_F(LogbookEntriesTest, EntriesKeepTheZoneTheirTimeWasWrittenIn) {
    Open();
    clock.utcOffsetMinutes = 120;
    const int summer = Store({2024, 6, 1, 23, 30, 0}, "written at +2");
    EXPECT_EQ(Count("SELECT ZeitOffset FROM Eintraege WHERE ID = " + std::to_string(summer)), 120);

    // The zone changes; the entry is edited: its time keeps the zone it was written in,
    // and so does its earlier version in the history.
    clock.utcOffsetMinutes = 60;
    ASSERT_TRUE(Edit(summer, "edited at +1").Ok()) << doc.GetLastError();
    EXPECT_EQ(Count("SELECT ZeitOffset FROM Eintraege WHERE ID = " + std::to_string(summer)), 120);
    EXPECT_EQ(Count("SELECT ZeitOffset FROM History WHERE Aktuell = " + std::to_string(summer)), 120);
    // Its day is the date of its own time, not of that time seen from the new zone.
    EXPECT_EQ(Query("SELECT Datum FROM Tage WHERE ID = (SELECT Tag FROM Eintraege WHERE ID = " +
                    std::to_string(summer) + ")")
                  .AsText(),
              "2024-06-01 12:00:00");

    const int winter = Store({2024, 6, 2, 8, 0, 0});
    EXPECT_EQ(Count("SELECT ZeitOffset FROM Eintraege WHERE ID = " + std::to_string(winter)), 60);

    // A computer whose zone cannot be read writes no zone rather than a guessed one.
    clock.utcOffsetMinutes.reset();
    const int unknown = Store({2024, 6, 2, 9, 0, 0});
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege WHERE ZeitOffset IS NULL AND ID = " + std::to_string(unknown)), 1);
}

TEST_F(LogbookEntriesTest, NoEntryIsStoredWithoutATimeOrWithoutADay) {
    Open();
    logbook::EntryFields f;
    f.remarks = "no time";
    EXPECT_EQ(doc.SaveEntry(0, f).refusal, logbook::Refusal::NoTime);
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege"), 0);

    // A time but no day: the day of its date is found or made, in the active trip.
    f.time = CSystemTime(2024, 6, 3, 10, 0, 0);
    ASSERT_TRUE(doc.SaveEntry(0, f).Ok()) << doc.GetLastError();
    EXPECT_EQ(Query("SELECT Datum FROM Tage WHERE ID = (SELECT Tag FROM Eintraege)").AsText(), "2024-06-03 12:00:00");
    EXPECT_EQ(Count("SELECT Reise FROM Tage"), 1);
}

TEST_F(LogbookEntriesTest, TripAverageCountsOnlyDaysWithARun) {
    Open("INSERT INTO Tage (ID, Reise, Datum, Etmal) VALUES (1, 1, '2024-06-01 12:00:00', NULL),"
         " (2, 1, '2024-06-02 12:00:00', 50), (3, 1, '2024-06-03 12:00:00', 70), (4, 2, '2024-05-01 12:00:00', NULL);");
    ASSERT_TRUE(doc.RecalcTripTotals(1));
    EXPECT_DOUBLE_EQ(Query("SELECT GesamtStrecke FROM Reisen WHERE ID = 1").AsDouble(), 120.0);
    EXPECT_DOUBLE_EQ(Query("SELECT \"Durchschnitts Etmal\" FROM Reisen WHERE ID = 1").AsDouble(), 60.0);
    // A trip none of whose days has a run has no average.
    ASSERT_TRUE(doc.RecalcTripTotals(2));
    EXPECT_DOUBLE_EQ(Query("SELECT GesamtStrecke FROM Reisen WHERE ID = 2").AsDouble(), 0.0);
    EXPECT_TRUE(Query("SELECT \"Durchschnitts Etmal\" FROM Reisen WHERE ID = 2").IsNull());
}

// A day sail: one trip with the log read by hand, one the same afternoon logged by
// the GPS alone (automatic entries, no log reading, a track), and one with positions only.
// Each day's run counts from the trip's first reading and takes only its own trip's data;
// ending a trip whose days have no run proposes the distance by the log, else by the track.
TEST_F(LogbookEntriesTest, ADaySailsRunComesFromTheLogElseTheTrack) {
    using Source = logbook::CLogbookDoc::EtmalSource;
    const CPosition a = CPosition::FromDegrees(54.4, 10.2);
    const CPosition b = a.GetPosition(0.0, 6 * 1852.0);
    std::string sql = "INSERT INTO Reisen (ID, Reise) VALUES (3, 'Nur Positionen');"
                      "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 20:00:00'), (2, 2, '2024-06-01 20:00:00'),"
                      " (3, 3, '2024-06-01 20:00:00');"
                      "INSERT INTO Eintraege (ID, Tag, Zeit, Position, Logge, Benutzer) VALUES "
                      "(1, 1, '2024-06-01 08:00:00', " + Lit(a.GetText(5)) + ", 1200.0, 'Skipper'),"
                      "(2, 1, '2024-06-01 10:00:00', NULL, 1212.5, 'Skipper'),"
                      "(3, 1, '2024-06-01 13:00:00', " + Lit(b.GetText(5)) + ", 1229.0, 'Skipper'),"
                      "(4, 2, '2024-06-01 15:00:00', " + Lit(b.GetText(5)) + ", NULL, 'SYSTEM'),"
                      "(5, 2, '2024-06-01 17:00:00', " + Lit(a.GetText(5)) + ", NULL, 'SYSTEM'),"
                      "(6, 3, '2024-06-01 15:00:00', " + Lit(a.GetText(5)) + ", NULL, 'Skipper'),"
                      "(7, 3, '2024-06-01 16:00:00', " + Lit(b.GetText(5)) + ", NULL, 'Skipper');";
    // Trip 2's track: 10 nm due north in 2 hours, a point every 6 minutes.
    for (int i = 0; i <= 20; ++i) {
        const CPosition p = a.GetPosition(0.0, i * 0.5 * 1852.0);
        char row[200];
        std::snprintf(row, sizeof row, "INSERT INTO Track VALUES ('2024-06-01 %02d:%02d:00', 2, %.12f, %.12f);",
                      15 + i * 6 / 60, i * 6 % 60, p.GetLatitude(), p.GetLongitude());
        sql += row;
    }
    Open(sql);
    const CSystemTime evening(2024, 6, 1, 20, 0, 0);
    const struct {
        int trip;
        Source source;
        double nm;
    } rows[] = {{1, Source::Log, 29.0}, {2, Source::Track, 10.0}, {3, Source::Positions, 6.0}};
    for (const auto& r : rows) {
        CPosition e;
        double run = -1;
        ASSERT_TRUE(doc.CalcEtmal(evening, e, run, false, false, r.trip)) << r.trip;
        EXPECT_EQ(doc.GetEtmalSource(), r.source) << r.trip;
        EXPECT_NEAR(run, r.nm, 0.01) << r.trip;
        EXPECT_TRUE(e.GetValid()) << r.trip;
    }
    // Up to noon, the log's run of the morning only.
    CPosition e;
    double run = -1;
    ASSERT_TRUE(doc.CalcEtmal({2024, 6, 1, 12, 0, 0}, e, run, false, false, 1));
    EXPECT_NEAR(run, 12.5, 0.01);

    ASSERT_TRUE(doc.EndTrip().Ok());
    EXPECT_NEAR(Query("SELECT GesamtStrecke FROM Reisen WHERE ID = 1").AsDouble(), 29.0, 0.01);
    ASSERT_TRUE(doc.RecalcTripTotals(2));
    EXPECT_NEAR(Query("SELECT GesamtStrecke FROM Reisen WHERE ID = 2").AsDouble(), 10.0, 0.01);
}

TEST_F(LogbookEntriesTest, DaysRunSaysWhyItCannotBeComputed) {
    using Problem = logbook::CLogbookDoc::EtmalProblem;
    const std::string at = Lit(CPosition::FromDegrees(54.0, 10.0).GetText(5));
    Open("INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00');"
         "INSERT INTO Eintraege (ID, Tag, Zeit, Position, KueG, FueG) VALUES (1, 1, '2024-06-01 08:00:00', " + at +
         ", 0, 5);");
    CPosition e;
    double run = 0;
    // The first day of the trip: nothing was logged 24 hours before its end, so the run
    // counts from its first reading, dead-reckoned on to the end (4 h at 5 kn).
    EXPECT_TRUE(doc.CalcEtmal({2024, 6, 1, 12, 0, 0}, e, run, true, true));
    EXPECT_EQ(doc.GetEtmalProblem(), Problem::None);
    EXPECT_NEAR(run, 20.0, 0.05);
    // Before the first entry there is no end position either.
    CPosition none;
    EXPECT_FALSE(doc.CalcEtmal({2024, 6, 1, 7, 0, 0}, none, run, true, true));
    EXPECT_EQ(doc.GetEtmalProblem(), Problem::NoEndPosition);
    CPosition later;
    EXPECT_TRUE(doc.CalcEtmal({2024, 6, 2, 12, 0, 0}, later, run, true, true));
    EXPECT_EQ(doc.GetEtmalProblem(), Problem::None);
}

}  // namespace
