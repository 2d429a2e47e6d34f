#include "logbooktestfixture.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

class UpgradeTest : public LogbookTest {};

TEST_F(UpgradeTest, EveryOlderVersionReachesTheCurrentSchema) {
    const std::string templ = programDir + "Data/Std/Logbuch.mdb";
    for (const std::string version : {"0.9", "1.2", "1.5", "1.6"}) {
        SCOPED_TRACE(version);
        fs::remove(logbookPath);
        std::string name = "logbook_" + version;
        std::replace(name.begin(), name.end(), '.', '_');
        MakeLogbookFromFixture(name);
        base::SetLogLevel(3);
        ui.messages.clear();
        {
            logbook::CLogbookDoc doc;
            ASSERT_TRUE(doc.OnNewDocument());
            EXPECT_TRUE(doc.IsOpen());
            EXPECT_EQ(doc.GetDbVersion(), "1.9");
            EXPECT_EQ(doc.GetCurrentEntry(), 3);
            EXPECT_EQ(doc.GetActiveTrip(), 1);
        }
        EXPECT_EQ(base::GetLogLevel(), 3);
        EXPECT_TRUE(ui.HasMessage(30031));
        EXPECT_FALSE(ui.HasMessage(32797));
        EXPECT_EQ(ui.status, "");
        for (const char* table : {"Eintraege", "History", "Tage", "Reisen", "Settings", "Track"})
            EXPECT_EQ(Columns(table), Columns(table, templ)) << table;
        EXPECT_EQ(Query("SELECT group_concat(ID) FROM (SELECT ID FROM Eintraege WHERE Bearbeitet ORDER BY ID)").AsText(),
                  "2,4");
        EXPECT_EQ(Query("SELECT count(*) FROM Eintraege WHERE Bearbeitet IS NULL").AsInt(), 0);
        EXPECT_EQ(Query("SELECT Bewoelkung FROM Eintraege WHERE ID = 1").AsText(), "bedeckt");
        EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master WHERE name = 'Zeit'").AsInt(), 0);
        // The copy taken before the upgrade keeps the old state.
        const std::string sik = logbookPath + ".sik";
        ASSERT_TRUE(fs::exists(sik));
        if (version == "0.9") {
            EXPECT_FALSE(Query("SELECT count(*) FROM pragma_table_info('Settings') WHERE name = 'DbVersion'", sik).AsInt());
        } else {
            EXPECT_EQ(Query("SELECT DbVersion FROM Settings", sik).AsText(), version);
        }
    }
}

TEST_F(UpgradeTest, OnlyStepsAboveTheStoredVersionRunAndAFailedStepChangesNothing) {
    // A 1.6 logbook that already has one column of 1.7, as an upgrade that was cut off would leave it.
    MakeLogbookFromFixture("logbook_1_6", "ALTER TABLE Eintraege ADD COLUMN Wetterbericht TEXT;");
    base::SetLogLevel(2);
    logbook::CLogbookDoc doc;
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_TRUE(ui.HasMessage(32797));
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_EQ(base::GetLogLevel(), 2);
    const std::string log = LogText();
    EXPECT_NE(log.find("Exception while updating to version 1.7\n\tErrordesc.: "), std::string::npos);
    EXPECT_NE(log.find("Error! DbReorg failed, RC:7\n"), std::string::npos);
    EXPECT_EQ(log.find("version 1.6"), std::string::npos);
    EXPECT_EQ(Query("SELECT DbVersion FROM Settings").AsText(), "1.6");
    EXPECT_EQ(Query("SELECT count(*) FROM pragma_table_info('Eintraege') WHERE name = 'Bild'").AsInt(), 0);
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master WHERE name = 'Track'").AsInt(), 0);
    EXPECT_EQ(Query("SELECT DbVersion FROM Settings", logbookPath + ".sik").AsText(), "1.6");

    // The next opening repeats the same step and fails the same way.
    logbook::CLogbookDoc again;
    EXPECT_FALSE(again.OnNewDocument());
    EXPECT_EQ(Query("SELECT DbVersion FROM Settings").AsText(), "1.6");
}

TEST_F(UpgradeTest, LogbookWithoutEntryZonesGainsTheColumnAndItsEntriesHaveNone) {
    // A 1.9 logbook from before entries kept their zone.
    MakeLogbookFromTemplate(
        "ALTER TABLE Eintraege DROP COLUMN ZeitOffset; ALTER TABLE History DROP COLUMN ZeitOffset;"
        "INSERT INTO Reisen (ID, Reise) VALUES (1, 'alt');"
        "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2023-07-01 12:00:00');"
        "INSERT INTO Eintraege (ID, Tag, Zeit) VALUES (1, 1, '2023-07-01 09:00:00');");
    clock.utcOffsetMinutes = 120;
    {
        logbook::CLogbookDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        // Its old entry is archived with no zone when edited.
        const auto fields = doc.LoadEntry(1);
        ASSERT_TRUE(fields.has_value());
        ASSERT_TRUE(doc.SaveEntry(1, *fields).Ok()) << doc.GetLastError();
    }
    const std::string templ = programDir + "Data/Std/Logbuch.mdb";
    for (const char* table : {"Eintraege", "History"}) EXPECT_EQ(Columns(table), Columns(table, templ)) << table;
    EXPECT_TRUE(Query("SELECT ZeitOffset FROM Eintraege WHERE ID = 1").IsNull());
    EXPECT_EQ(Query("SELECT count(*) FROM History WHERE Aktuell = 1 AND ZeitOffset IS NULL").AsInt(), 1);
    EXPECT_FALSE(ui.HasMessage(30031));  // not an upgrade: no version changed
}

TEST_F(UpgradeTest, VersionRulesAtOpening) {
    // 0.9: the missing column is logged and taken as 0.9.
    MakeLogbookFromFixture("logbook_0_9");
    base::SetLogLevel(1);
    logbook::CLogbookDoc doc;
    EXPECT_EQ(doc.GetDbVersion(), "0.9");
    EXPECT_NE(LogText().find("Retrievin version failed.\nError: "), std::string::npos);
    EXPECT_FALSE(doc.IsOpen());

    // NULL: the opening fails without an upgrade and without the restore question.
    RunSql("ALTER TABLE Settings ADD COLUMN DbVersion VARCHAR(5);", false);
    ui.messages.clear();
    logbook::CLogbookDoc nullVersion;
    EXPECT_EQ(nullVersion.GetDbVersion(), "");
    EXPECT_FALSE(nullVersion.OnNewDocument());
    EXPECT_FALSE(ui.HasMessage(30031));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_FALSE(fs::exists(logbookPath + ".sik"));
}

TEST_F(UpgradeTest, MissingLogbookComesFromTheTemplate) {
    ASSERT_FALSE(fs::exists(logbookPath));
    logbook::CLogbookDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(ui.HasMessage(30031));
    EXPECT_EQ(doc.GetDbVersion(), "1.9");
    EXPECT_EQ(doc.GetCurrentEntry(), 0);
    EXPECT_EQ(doc.GetActiveTrip(), 0);
    EXPECT_FALSE(doc.IsLocked());
    EXPECT_NE(doc.GetTitle().find(dataDir), std::string::npos);
}

TEST_F(UpgradeTest, ReadOnlyLogbookIsNotReplaced) {
    MakeLogbookFromTemplate();
    fs::permissions(logbookPath, fs::perms::owner_read | fs::perms::group_read);
    logbook::CLogbookDoc doc;
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_TRUE(ui.HasMessage(30865));
    fs::permissions(logbookPath, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(UpgradeTest, DamagedFilesLeadToTheRestoreQuestion) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const std::vector<Case> cases = {
        {"not a database", [&] { WriteFile(logbookPath, std::string(5000, 'L')); }},
        {"truncated",
         [&] {
             MakeLogbookFromFixture("logbook_1_6");
             const std::string bytes = ReadFile(logbookPath);
             WriteFile(logbookPath, bytes.substr(0, 1500));
         }},
        {"empty file", [&] { WriteFile(logbookPath, ""); }},
        {"no entries", [&] { MakeLogbookFromTemplate("DROP TABLE Eintraege;"); }},
    };
    enum { kRestore = 1, kLeave = 2 };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int answer : {kLeave, kRestore}) {
            fs::remove(logbookPath);
            fs::remove(logbookPath + ".sik");
            c.damage();
            ui.choices.clear();
            ui.choiceAnswers = {answer};
            logbook::CLogbookDoc doc;
            EXPECT_EQ(doc.OnNewDocument(), answer == kRestore);
            ASSERT_EQ(ui.choices.size(), 1u);
            EXPECT_EQ(ui.choices[0].text.rfind("<32796>", 0), 0u);
            EXPECT_EQ(ui.choices[0].defaultButton, kLeave);
            EXPECT_EQ(doc.IsOpen(), answer == kRestore);
            if (answer == kRestore) {
                EXPECT_EQ(doc.GetDbVersion(), "1.9");
            }
        }
    }
}

TEST_F(UpgradeTest, ADatabaseOfAnotherProgramIsRefusedWithoutQuestion) {
    RunSql("CREATE TABLE Other (a);", true);
    logbook::CLogbookDoc doc;
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_TRUE(ui.choices.empty());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ui.shownTexts.size(), 1u);
}

TEST_F(UpgradeTest, RestoreTakesTheBackupCopyFirst) {
    MakeLogbookFromFixture("logbook_1_6");
    {
        logbook::CLogbookDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());  // leaves the 1.6 state in ".sik"
    }
    WriteFile(logbookPath, "garbage");
    ui.choiceAnswers = {1};  // restore
    logbook::CLogbookDoc doc;
    ASSERT_TRUE(doc.OnNewDocument()) << ui.messages.size();
    // The restored 1.6 copy is open; it is upgraded at the next opening.
    EXPECT_EQ(doc.GetDbVersion(), "1.6");
    EXPECT_EQ(doc.GetEntries()->RecordCount(), 5);
}

}  // namespace
