#include "logbooktestfixture.h"

#include "logbook/compactcommand.h"

#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

// Trips 1 ("Ostsee", days 1, 2) and 2 ("Kattegat", day 3); entries in time order 11, 10, 12, 13, 14.
const char* kData = R"(
INSERT INTO Reisen (ID, Reise, GesamtStrecke) VALUES (1, 'Ostsee', NULL), (2, 'Kattegat', 12.5), (3, 'Leer', NULL);
INSERT INTO Tage (ID, Reise, Datum, Etmal) VALUES (1, 1, '2024-06-01 12:00:00', 50), (2, 1, '2024-06-02 12:00:00', NULL),
  (3, 2, '2024-06-10 12:00:00', 70), (4, 1, '2024-06-03 12:00:00', 70);
INSERT INTO Eintraege (ID, Tag, Zeit, Sound) VALUES (10, 1, '2024-06-01 10:00:00', x'0102'),
  (11, 1, '2024-06-01 08:00:00', NULL), (12, 2, '2024-06-02 09:00:00', x'03'), (13, 2, '2024-06-02 15:00:00', NULL),
  (14, 3, '2024-06-10 11:00:00', NULL);
)";

class LogbookDocTest : public LogbookTest {
protected:
    void Open(const std::string& settingsSql) {
        MakeLogbookFromTemplate(std::string(kData) + settingsSql);
        ASSERT_TRUE(doc.OnNewDocument());
    }
    int CurrentRowId() { return static_cast<int>(doc.GetEntries()->GetField("ID").AsInt()); }
    int StoredCurrentEntry() { return static_cast<int>(Query("SELECT CurrentEntry FROM Settings").AsInt(-1)); }

    logbook::CLogbookDoc doc;
};

TEST_F(LogbookDocTest, NullCurrentEntryOpensOnTheFirstEntryInTime) {
    Open("UPDATE Settings SET CurrentEntry = NULL, CurrentTrip = 1;");
    EXPECT_EQ(CurrentRowId(), 11);
    EXPECT_EQ(doc.GetCurrentEntry(), 11);
    EXPECT_EQ(StoredCurrentEntry(), 11);
    EXPECT_EQ(doc.GetCurrentDay(), 1);
    EXPECT_EQ(doc.GetCurrentTrip(), 1);
}

TEST_F(LogbookDocTest, StaleCurrentEntryKeepsItsIdOnTheFirstRow) {
    Open("UPDATE Settings SET CurrentEntry = 999;");
    EXPECT_EQ(CurrentRowId(), 11);
    EXPECT_EQ(doc.GetCurrentEntry(), 999);
    EXPECT_EQ(StoredCurrentEntry(), 999);
}

TEST_F(LogbookDocTest, SettingsRowOfNullsAndEmptyLogbookOpen) {
    MakeLogbookFromTemplate("UPDATE Settings SET CurrentTrip = NULL, CurrentEntry = NULL, NmeaPort = NULL, PrintedUntil = NULL;");
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetActiveTrip(), 0);
    EXPECT_EQ(doc.GetCurrentEntry(), 0);
    EXPECT_EQ(doc.GetCurrentDay(), 0);
    EXPECT_EQ(doc.GetNmeaPort(), "");
    doc.MoveToNextDay();
    doc.MoveToNextEntry();
    doc.MoveToNextTrip();
    EXPECT_EQ(doc.GetLastErrorCode(), 0) << doc.GetLastError();
    EXPECT_FALSE(doc.IsBusy());
}

TEST_F(LogbookDocTest, SelectingAnEntryPositionsDayAndTrip) {
    Open("UPDATE Settings SET CurrentEntry = 13, CurrentTrip = 1;");
    EXPECT_EQ(CurrentRowId(), 13);
    EXPECT_EQ(doc.GetCurrentDay(), 2);
    EXPECT_EQ(doc.GetDays()->GetField("ID").AsInt(), 2);
    EXPECT_EQ(doc.GetCurrentTrip(), 1);

    doc.SelectEntry(14);
    EXPECT_EQ(doc.GetCurrentTrip(), 2);
    EXPECT_EQ(StoredCurrentEntry(), 14);

    doc.SelectDayAndEntry(2);  // the day's first entry
    EXPECT_EQ(CurrentRowId(), 12);
    EXPECT_EQ(doc.GetCurrentEntry(), 12);

    doc.SetCurrentTrip(2);  // the trip's first entry becomes current
    EXPECT_EQ(CurrentRowId(), 14);
    EXPECT_EQ(doc.GetCurrentEntry(), 14);
    EXPECT_EQ(doc.GetCurrentTrip(), 2);

    doc.SetCurrentDay(1);
    doc.SyncDayAndTrip();
    EXPECT_EQ(doc.GetDays()->GetField("ID").AsInt(), 1);
    EXPECT_EQ(doc.GetCurrentTrip(), 1);

    doc.SetCurrentEntry(0);
    EXPECT_EQ(StoredCurrentEntry(), 0);
}

// Selections in quick succession (the list scrolled by keyboard) write the
// settings row once; the newest is written by the next flush, and closing keeps it.
TEST_F(LogbookDocTest, TheNewestSelectionOfABurstIsRememberedAcrossClosing) {
    Open("UPDATE Settings SET CurrentEntry = 11, CurrentTrip = 1;");
    doc.SelectEntry(12);  // after a quiet spell: at once, a crash keeps it
    EXPECT_EQ(StoredCurrentEntry(), 12);
    doc.SelectEntry(13);
    doc.SelectEntry(14);
    // The reads of a selection share a transaction that ends with it.
    EXPECT_NE(sqlite3_get_autocommit(doc.GetConnection()->Handle()), 0);
    EXPECT_EQ(doc.GetCurrentEntry(), 14);
    EXPECT_EQ(doc.GetCurrentTrip(), 2);
    EXPECT_TRUE(doc.FlushCurrentEntry());
    EXPECT_EQ(StoredCurrentEntry(), 14);

    clock.monotonicMs += logbook::CLogbookDoc::kCurrentEntryQuietMs;
    doc.SelectEntry(10);
    EXPECT_EQ(StoredCurrentEntry(), 10);
    doc.SelectEntry(13);
    doc.CloseConnection();
    EXPECT_EQ(StoredCurrentEntry(), 13);

    logbook::CLogbookDoc reopened;
    ASSERT_TRUE(reopened.OnNewDocument());
    EXPECT_EQ(reopened.GetCurrentEntry(), 13);
    EXPECT_EQ(reopened.GetEntries()->GetField("ID").AsInt(), 13);
    EXPECT_EQ(reopened.GetCurrentTrip(), 1);
}

TEST_F(LogbookDocTest, MovesStopAtTheLastRow) {
    Open("UPDATE Settings SET CurrentEntry = 13;");
    doc.SelectDay(3);  // the last day in date order
    doc.MoveToNextDay();
    EXPECT_EQ(doc.GetDays()->GetField("ID").AsInt(), 3);
    EXPECT_EQ(CurrentRowId(), 14);
    EXPECT_EQ(doc.GetLastErrorCode(), 0);

    doc.SelectDay(2);
    doc.MoveToNextDay();  // day 4 follows day 2 by date, and has no entries
    EXPECT_EQ(doc.GetDays()->GetField("ID").AsInt(), 4);
    EXPECT_TRUE(doc.GetEntries()->IsEOF());
    EXPECT_EQ(StoredCurrentEntry(), 14);

    doc.MoveToNextEntry();
    EXPECT_EQ(CurrentRowId(), 14);
    EXPECT_EQ(doc.GetCurrentEntry(), 14);

    doc.SelectTrip(3);
    doc.MoveToNextTrip();
    EXPECT_EQ(doc.GetCurrentTrip(), 3);
}

TEST_F(LogbookDocTest, ActiveTripAndTitle) {
    Open("UPDATE Settings SET CurrentEntry = 14, CurrentTrip = NULL;");
    ui.texts[30044] = "Reise";
    doc.SetDocumentName("Logbuch");
    int changes = 0;
    doc.titleChanged = [&] { ++changes; };
    doc.SetActiveTrip(2);
    EXPECT_EQ(Query("SELECT CurrentTrip FROM Settings").AsInt(), 2);
    EXPECT_EQ(doc.GetTitle(), "Logbuch - " + logbook::CLogbookDoc::GetDataDir() + " - Reise: \"Kattegat\"");
    EXPECT_EQ(changes, 1);
    doc.SetTitle();
    EXPECT_EQ(changes, 1);  // the same title is no change
    doc.SetActiveTrip(0);
    EXPECT_TRUE(Query("SELECT CurrentTrip FROM Settings").IsNull());
    EXPECT_EQ(doc.GetActiveTrip(), 0);
    EXPECT_EQ(doc.GetTitle(), "Logbuch - " + logbook::CLogbookDoc::GetDataDir());
    EXPECT_EQ(changes, 2);
    doc.titleChanged = nullptr;
}

// The title names the trip under way, not the trip the dialogs last moved to,
// and follows its name; a trip that is gone is not named.
TEST_F(LogbookDocTest, TitleFollowsTheActiveTripNotTheCurrentOne) {
    Open("UPDATE Settings SET CurrentEntry = 11, CurrentTrip = 2;");
    EXPECT_EQ(doc.GetCurrentTrip(), 1);  // entry 11 is on a day of trip 1
    EXPECT_NE(doc.GetTitle().find(": \"Kattegat\""), std::string::npos) << doc.GetTitle();
    EXPECT_EQ(doc.GetTitle().rfind("Logbook - ", 0), 0u) << doc.GetTitle();  // the core's own name until told
    doc.SelectTrip(3);
    doc.SetTitle();
    EXPECT_NE(doc.GetTitle().find(": \"Kattegat\""), std::string::npos) << doc.GetTitle();

    doc.GetConnection()->Execute("UPDATE Reisen SET Reise = 'Skagerrak' WHERE ID = 2");
    doc.SetTitle();
    EXPECT_NE(doc.GetTitle().find(": \"Skagerrak\""), std::string::npos) << doc.GetTitle();

    ASSERT_TRUE(doc.DeleteTrip(2).Ok()) << doc.GetLastError();
    EXPECT_EQ(doc.GetTitle().find("Skagerrak"), std::string::npos) << doc.GetTitle();
    EXPECT_EQ(doc.GetActiveTrip(), 0);  // the trip under way was the one deleted
}

TEST_F(LogbookDocTest, EmptyTripsGiveATraceError) {
    MakeLogbookFromTemplate();
    base::SetLogLevel(1);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetCurrentTrip(), 0);
    EXPECT_NE(LogText().find("in GetCurrentTrip\n"), std::string::npos);
}

TEST_F(LogbookDocTest, LogbookWithoutTrackOpens) {
    MakeLogbookFromTemplate(std::string(kData) + "DROP TABLE Track;");
    base::SetLogLevel(1);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetTrack(), nullptr);
    EXPECT_NE(LogText().find("Failed to open Track table\n"), std::string::npos);
    EXPECT_EQ(doc.GetEntries()->RecordCount(), 5);
}

TEST_F(LogbookDocTest, NmeaPortIsStoredWithTheSettingsRow) {
    Open("UPDATE Settings SET NmeaPort = '/dev/ttyS0';");
    EXPECT_EQ(doc.GetNmeaPort(), "/dev/ttyS0");
    doc.SetNmeaPort("");
    doc.GetSettingsRecordset()->Update();
    EXPECT_TRUE(Query("SELECT NmeaPort FROM Settings").IsNull());
}

TEST_F(LogbookDocTest, CompactionClearsSoundsAndFillsMissingTripTotals) {
    Open("UPDATE Settings SET CurrentEntry = 12;");
    ASSERT_TRUE(doc.CompactDatabase(true));
    EXPECT_TRUE(doc.IsOpen());
    EXPECT_EQ(doc.GetCurrentEntry(), 12);
    EXPECT_EQ(CurrentRowId(), 12);
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege WHERE Sound IS NOT NULL").AsInt(), 0);
    // Trip 1: days with Etmal 50, NULL and 70; the day without a run is not averaged.
    EXPECT_DOUBLE_EQ(Query("SELECT GesamtStrecke FROM Reisen WHERE ID = 1").AsDouble(), 120.0);
    EXPECT_DOUBLE_EQ(Query("SELECT \"Durchschnitts Etmal\" FROM Reisen WHERE ID = 1").AsDouble(), 60.0);
    EXPECT_DOUBLE_EQ(Query("SELECT GesamtStrecke FROM Reisen WHERE ID = 2").AsDouble(), 12.5);  // not missing
    EXPECT_DOUBLE_EQ(Query("SELECT GesamtStrecke FROM Reisen WHERE ID = 3").AsDouble(), 0.0);
    EXPECT_FALSE(fs::exists(dataDir + "Logbuch2.mdb"));  // no second copy of the logbook stays behind
    EXPECT_FALSE(doc.IsBusy());
}

TEST_F(LogbookDocTest, CompactionOfAReadOnlyFileLeavesItAsItWas) {
    MakeLogbookFromTemplate(kData);
    const std::string before = ReadFile(logbookPath);
    fs::permissions(logbookPath, fs::perms::owner_read);
    base::SetLogLevel(1);
    EXPECT_FALSE(doc.CompactDatabase(false));
    EXPECT_TRUE(ReadFile(logbookPath) == before);
    EXPECT_NE(LogText().find("Exception while compacting database\n\tErrordesc.: "), std::string::npos);
    EXPECT_FALSE(doc.IsBusy());
    fs::permissions(logbookPath, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace

// What the compaction dialog tells before the voice notes go: the open logbook's
// count, the file's when none is open, and none left afterwards.
TEST_F(LogbookDocTest, VoiceNotesAreCountedBeforeCompactionDeletesThem) {
    Open("");
    EXPECT_EQ(logbook::CountVoiceNotes(&doc), 2);
    doc.GetConnection()->Execute("UPDATE Eintraege SET Sound = x'' WHERE ID = 12");
    EXPECT_EQ(logbook::CountVoiceNotes(&doc), 1);  // an empty recording is no voice note
    doc.CloseConnection();
    EXPECT_EQ(logbook::CountVoiceNotes(nullptr), 1);
    ASSERT_TRUE(doc.CompactDatabase(true));
    EXPECT_EQ(logbook::CountVoiceNotes(nullptr), 0);
    WriteFile(logbookPath, "not a database");
    EXPECT_EQ(logbook::CountVoiceNotes(nullptr), -1);
}
