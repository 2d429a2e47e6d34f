// The typed operations of the logbook document: what they write, what they
// refuse, and that a refusal leaves the logbook as it was.
#include "logbooktestfixture.h"

#include "logbook/logbookfields.h"

namespace {

using logbook::LogbookChange;
using logbook::Refusal;
using outside::CSystemTime;

// Each test seeds a fresh logbook with its own SQL through OpenLogbook; doc, hints, Count, Query
// and RunSql come from the base fixture.
class LogbookOperationsTest : public OpenLogbookTest {
protected:
    void Open(const std::string& sql = "") { OpenLogbook(sql); }
};

TEST_F(LogbookOperationsTest, StartingAndEndingTrips) {
    Open("INSERT INTO Tage (ID, Reise, Datum, Etmal) VALUES (1, 5, '2024-06-01 12:00:00', 50),"
         " (2, 5, '2024-06-02 12:00:00', NULL), (3, 5, '2024-06-03 12:00:00', 70);");
    // With no trip started yet, ending one is refused, not treated as a no-op.
    EXPECT_EQ(doc.EndTrip().refusal, Refusal::NoActiveTrip);

    logbook::TripFields trip;
    trip.name = "Ostsee";
    trip.shipsName = "Seeschwalbe";
    trip.totalNm = 100000.0;  // beyond what the column takes
    // An out-of-range total refuses the whole start: no Reisen row is written and no trip becomes
    // active.
    EXPECT_EQ(doc.StartTrip(trip).refusal, Refusal::OutOfRange);
    EXPECT_EQ(Count("SELECT count(*) FROM Reisen"), 0);
    EXPECT_EQ(doc.GetActiveTrip(), 0);

    trip.totalNm.reset();
    const logbook::OpResult started = doc.StartTrip(trip);
    ASSERT_TRUE(started.Ok()) << started.detail;
    EXPECT_EQ(doc.GetActiveTrip(), started.id);
    EXPECT_EQ(Query("SELECT Reise FROM Reisen WHERE ID = " + std::to_string(started.id)).AsText(), "Ostsee");
    // The new trip's ID is also kept in the Settings row as CurrentTrip.
    EXPECT_EQ(Count("SELECT CurrentTrip FROM Settings"), started.id);
    // The first trip's ship name becomes the default ship name.
    EXPECT_EQ(app->Settings().GetDefaultShipsName(), "Seeschwalbe");
    ASSERT_FALSE(hints.hints.empty());
    // A successful start is announced to listeners as TripSaved, carrying the new trip's ID.
    EXPECT_EQ(hints.hints.back(), std::make_pair(LogbookChange::TripSaved, std::int64_t{started.id}));

    // A later trip with another ship does not rename the default ship.
    trip.name = "Nordsee";
    trip.shipsName = "Andere";
    // Starting a trip while another is active succeeds; the later trip becomes the active one.
    ASSERT_TRUE(doc.StartTrip(trip).Ok());
    EXPECT_EQ(app->Settings().GetDefaultShipsName(), "Seeschwalbe");

    // The three days become the active trip's: its totals are taken from them when it ends.
    const int active = doc.GetActiveTrip();
    // The three seeded days belonged to trip 5, so they are moved to the active trip before it
    // ends.
    RunSql("UPDATE Tage SET Reise = " + std::to_string(active), false);
    const logbook::OpResult ended = doc.EndTrip();
    ASSERT_TRUE(ended.Ok()) << ended.detail;
    EXPECT_EQ(ended.id, active);
    EXPECT_EQ(doc.GetActiveTrip(), 0);
    EXPECT_TRUE(Query("SELECT CurrentTrip FROM Settings").IsNull());
    // The trip's total is the sum of its days' Etmal values: 50 + 70 = 120, and day 2's NULL adds
    // nothing.
    EXPECT_DOUBLE_EQ(Query("SELECT GesamtStrecke FROM Reisen WHERE ID = " + std::to_string(active)).AsDouble(), 120.0);
    // After ending, no trip is active, so a second end is refused again.
    EXPECT_EQ(doc.EndTrip().refusal, Refusal::NoActiveTrip);
}

TEST_F(LogbookOperationsTest, SavingADayWritesEveryFieldOrNothing) {
    Open("INSERT INTO Reisen (ID, Reise) VALUES (1, 'A'); UPDATE Settings SET CurrentTrip = 1;"
         "INSERT INTO Tage (ID, Reise, Datum, Etmal, Remark) VALUES (4, 1, '2024-06-01 12:00:00', 33, 'alt');");
    logbook::DayFields day;
    day.datum = CSystemTime(2024, 6, 1, 20, 0, 0);
    day.runNm = 41.5;
    day.diesel = "3/4";
    day.oil = "OK";
    day.endPosition = "54 30.000N 010 30.000E";
    // Remark and distance to go stay empty: stored as NULL.
    const logbook::OpResult saved = doc.SaveDay(4, day);
    ASSERT_TRUE(saved.Ok()) << saved.detail;
    EXPECT_EQ(Query("SELECT Datum FROM Tage WHERE ID = 4").AsText(), "2024-06-01 20:00:00");
    EXPECT_DOUBLE_EQ(Query("SELECT Etmal FROM Tage WHERE ID = 4").AsDouble(), 41.5);
    EXPECT_EQ(Query("SELECT Diesel FROM Tage WHERE ID = 4").AsText(), "3/4");
    EXPECT_EQ(Query("SELECT OelCheck FROM Tage WHERE ID = 4").AsText(), "OK");
    EXPECT_TRUE(Query("SELECT Remark FROM Tage WHERE ID = 4").IsNull());
    EXPECT_TRUE(Query("SELECT \"Strecke bis Ziel\" FROM Tage WHERE ID = 4").IsNull());
    EXPECT_EQ(hints.hints.back(), std::make_pair(LogbookChange::DaySaved, std::int64_t{4}));

    day.runNm = -1.0;
    // A negative run is refused, and the earlier 41.5 stays in place.
    EXPECT_EQ(doc.SaveDay(4, day).refusal, Refusal::OutOfRange);
    EXPECT_DOUBLE_EQ(Query("SELECT Etmal FROM Tage WHERE ID = 4").AsDouble(), 41.5);
    day.runNm = 10.0;
    // Saving to an ID with no Tage row is refused rather than inserting a new day.
    EXPECT_EQ(doc.SaveDay(99, day).refusal, Refusal::NoSuchRecord);
    // Without a readable date the stored one stays.
    day.datum.reset();
    ASSERT_TRUE(doc.SaveDay(4, day).Ok());
    EXPECT_EQ(Query("SELECT Datum FROM Tage WHERE ID = 4").AsText(), "2024-06-01 20:00:00");
    // No refused or successful save leaves the document in its busy state.
    EXPECT_FALSE(doc.IsBusy());
}

TEST_F(LogbookOperationsTest, SavingEntriesFillsCoursesAndFindsTheDay) {
    Open("INSERT INTO Reisen (ID, Reise) VALUES (1, 'A'); UPDATE Settings SET CurrentTrip = 1;");
    app->SetUserName("Wache");
    logbook::EntryFields entry;
    entry.position = "54 30.000N 010 30.000E";
    entry.trueCourse = 10.0;
    entry.variation = -5.0;
    entry.deviation = -8.0;
    entry.wind = "SW 4";
    // An ID of 0 means a new entry; it is refused without a time.
    EXPECT_EQ(doc.SaveEntry(0, entry).refusal, Refusal::NoTime);
    entry.time = CSystemTime(2024, 6, 1, 23, 59, 0);
    // 23:59 is reserved for new entries, so this refusal writes nothing, as the count shows.
    EXPECT_EQ(doc.SaveEntry(0, entry).refusal, Refusal::ReservedTime);
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege"), 0);

    entry.time = CSystemTime(2024, 6, 1, 9, 30, 0);
    const logbook::OpResult stored = doc.SaveEntry(0, entry);
    ASSERT_TRUE(stored.Ok()) << stored.detail;
    const std::string row = "FROM Eintraege WHERE ID = " + std::to_string(stored.id);
    // MgK is true course minus variation minus deviation: 10 - (-5) - (-8) = 23.
    EXPECT_DOUBLE_EQ(Query("SELECT MgK " + row).AsDouble(), 23.0);
    // Benutzer records the application's user name set above.
    EXPECT_EQ(Query("SELECT Benutzer " + row).AsText(), "Wache");
    EXPECT_EQ(Query("SELECT Wind " + row).AsText(), "SW 4");
    // No day existed for that date, so the save created one for trip 1, dated at noon.
    EXPECT_EQ(Count("SELECT count(*) FROM Tage WHERE Reise = 1 AND Datum = '2024-06-01 12:00:00'"), 1);
    EXPECT_EQ(doc.GetCurrentEntry(), stored.id);

    // An edit keeps the earlier version and may clear a field.
    entry.wind.reset();
    entry.remarks = "Reff 1";
    const logbook::OpResult edited = doc.SaveEntry(stored.id, entry);
    ASSERT_TRUE(edited.Ok()) << edited.detail;
    EXPECT_EQ(edited.id, stored.id);
    EXPECT_TRUE(Query("SELECT Wind " + row).IsNull());
    EXPECT_EQ(Query("SELECT Bemerkungen " + row).AsText(), "Reff 1");
    EXPECT_EQ(Count("SELECT Bearbeitet " + row), 1);
    // The earlier version goes to History, linked to the current row by Aktuell, and keeps the old
    // wind.
    EXPECT_EQ(Query("SELECT Wind FROM History WHERE Aktuell = " + std::to_string(stored.id)).AsText(), "SW 4");

    // 23:59 stays open to an edit of an existing entry.
    entry.time = CSystemTime(2024, 6, 1, 23, 59, 0);
    // The 23:59 reservation applies only to new entries, so an edit to that time is accepted.
    EXPECT_TRUE(doc.SaveEntry(stored.id, entry).Ok());

    ASSERT_TRUE(doc.DeleteEntry(stored.id).Ok());
    EXPECT_EQ(Count("SELECT count(*) " + row), 0);
    EXPECT_EQ(hints.hints.back().first, LogbookChange::EntryDeleted);
    // Once an entry is deleted, deleting it again or saving to its ID is refused as NoSuchRecord,
    // and no row comes back.
    EXPECT_EQ(doc.DeleteEntry(stored.id).refusal, Refusal::NoSuchRecord);
    EXPECT_EQ(doc.SaveEntry(stored.id, entry).refusal, Refusal::NoSuchRecord);
    EXPECT_EQ(Count("SELECT count(*) FROM Eintraege"), 0);
    EXPECT_FALSE(doc.IsBusy());
}

}  // namespace
