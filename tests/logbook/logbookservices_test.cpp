// Entry filters, print marks, track export, the automatic backup and the
// compact command.
#include "logbooktestfixture.h"

#include "logbook/compactcommand.h"
#include "runprogram.h"

#include <sqlite3.h>
#include <unistd.h>

namespace fs = std::filesystem;
using outside::CSystemTime;

namespace {

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
    // Only the exit status is kept; the program's error output is dropped.
    return support::RunProgram(program, args).status;
}

// Damage as another program does it: the program's own connections refuse to
// write the full-text table's inner tables.
void DamageWithPlainSqlite(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // The plain SQLite C API is used so that the damage is not stopped by the program's own
    // connection. When the open fails, the ASSERT returns from this function early.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // sqlite3_free accepts the null pointer left when no error message was set.
    sqlite3_free(error);
    sqlite3_close(db);
}

// There are two trips, and trip 2 has no days. The four days are marked Printed 1, 0, 1 and NULL.
// The remarks and wind texts hold "%", a doubled quote, backslashes (literal in this raw string)
// and an underscore, and entry 5 has NULL remarks and wind.
const char* kEntries = R"(
INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee'), (2, 'Leer');
INSERT INTO Tage (ID, Reise, Datum, Printed) VALUES (1, 1, '2024-03-30 12:00:00', 1), (2, 1, '2024-03-31 12:00:00', 0),
  (3, 1, '2024-04-01 12:00:00', 1), (4, 1, '2024-04-02 12:00:00', NULL);
INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen, See, Wind) VALUES
  (1, 1, '2024-03-30 08:00:00', 'Genua gerefft', '3', '270/12kn'),
  (2, 1, '2024-03-30 12:00:00', 'Motor an, 100% Drehzahl', '2', 'O''Neill 4'),
  (3, 2, '2024-03-31 09:00:00', 'Anker auf', '4', 'SW 5'),
  (4, 3, '2024-04-01 10:00:00', 'Pfad C:\Karten\kiel_1', NULL, 'SW_5'),
  (5, 4, '2024-04-02 10:00:00', NULL, '3', NULL);
UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 1;
)";

class LogbookServicesTest : public LogbookTest {
protected:
    void Open(const std::string& sql = "") {
        MakeLogbookFromTemplate(std::string(kEntries) + sql);
        ASSERT_TRUE(doc.OnNewDocument());
    }
    // The filter runs on a clone, so the document's own entries keep their position. The IDs come
    // back in the clone's order, and with EXPECT a failed filter still returns rows.
    std::vector<int> Hits(const logbook::EntryCriteria& c) {
        auto clone = doc.CloneEntries();
        EXPECT_TRUE(doc.ApplyEntryFilter(*clone, c));
        std::vector<int> ids;
        for (clone->MoveFirst(); !clone->IsEOF(); clone->MoveNext()) ids.push_back(static_cast<int>(clone->GetField("ID").AsInt()));
        return ids;
    }
    logbook::CLogbookDoc doc;
};

TEST_F(LogbookServicesTest, FilterPatternsAreValuesWithTheUsersWildcards) {
    Open();
    const CSystemTime from(2024, 1, 1), to(2025, 1, 1);
    struct Row {
        const char* name;
        std::string full, sea, wind;
        std::vector<int> ids;
    };
    const std::string longText(5000, 'x');
    // Patterns match the whole text: "*" stands for any run, "?" and "_" for one character, "%"
    // acts as "*" (so "*100%" reaches " Drehzahl"), and "|" separates alternatives. An empty
    // pattern sets no condition. Entry 4's NULL sea keeps it out of the "?" case, and the empty
    // alternative does not match entry 5's NULL remark.
    const Row rows[] = {
        {"everything in the span", "", "", "", {1, 2, 3, 4, 5}},
        {"alternatives", "*Genua*|Anker*", "", "", {1, 3}},
        {"a quote is itself", "", "", "O'Neill*", {2}},
        {"a lone quote", "*'*", "", "*'*", {}},
        {"percent typed by the user is a wildcard", "*100%", "", "", {2}},
        {"question mark is one character", "", "?", "", {1, 2, 3, 5}},
        {"underscore is one character", "", "", "SW_5", {3, 4}},
        {"backslash is itself", "*C:\\Karten\\*", "", "", {4}},
        {"backslash at the end", "*\\", "", "", {}},
        {"all three", "*e*", "3", "270*", {1}},
        {"case does not matter", "genua*", "", "", {1}},
        {"very long text", longText, longText, longText, {}},
        {"empty alternative matches empty remarks only", "|Anker*", "", "", {3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        logbook::EntryCriteria c;
        c.from = from;
        c.to = to;
        c.fullText = r.full;
        c.sea = r.sea;
        c.wind = r.wind;
        EXPECT_EQ(Hits(c), r.ids);
        // The same filter as a statement's condition: the texts travel as values.
        std::vector<db::Value> params;
        // ToSql fills params and returns the condition. The user's texts must reach the database
        // only as bound values, never inside the SQL text.
        const std::string where = doc.BuildEntryFilter(c).ToSql(params);
        for (const char* userText : {"Genua", "Neill", "Karten", "xxxx", "100"})
            EXPECT_EQ(where.find(userText), std::string::npos) << where;
        // The bound statement must count exactly the rows the clone filter found.
        EXPECT_EQ(doc.GetConnection()
                      ->QueryValue("SELECT count(*) FROM Eintraege WHERE " + where, params)
                      .AsInt(),
                  static_cast<long long>(r.ids.size()));
    }
    // Times compare as times, both bounds inclusive.
    logbook::EntryCriteria span;
    // Entry 2 at exactly 12:00 and entry 4 at exactly 10:00 are both inside. Entry 1 at 08:00 and
    // entry 5 on 2 April are outside.
    span.from = CSystemTime(2024, 3, 30, 12, 0, 0);
    span.to = CSystemTime(2024, 4, 1, 10, 0, 0);
    EXPECT_EQ(Hits(span), (std::vector<int>{2, 3, 4}));
    // The logbook's own entries keep their place.
    EXPECT_EQ(doc.GetEntries()->GetField("ID").AsInt(), 1);
}

TEST_F(LogbookServicesTest, TextSearchFollowsEditsDeletesAndRepairs) {
    base::SetLogLevel(1);
    Open();
    logbook::EntryCriteria c;
    auto hits = [&](const char* text) {
        c.fullText = text;
        return Hits(c);
    };
    EXPECT_EQ(hits("*gerefft*|*anker*"), (std::vector<int>{1, 3}));
    EXPECT_EQ(hits("*Sturm*"), std::vector<int>{});

    auto entries = doc.GetEntries();
    // SelectEntry moves the document's entries to ID 3, so SetField and Update change that row.
    doc.SelectEntry(3);
    entries->SetField("Bemerkungen", "Sturmböe aus SW");
    entries->Update();
    EXPECT_EQ(hits("*sturm*"), std::vector<int>{3});
    EXPECT_EQ(hits("*anker*"), std::vector<int>{});
    doc.SelectEntry(1);
    entries->Delete();
    // Entry 1 is deleted, so its remark must no longer be found.
    EXPECT_EQ(hits("*Genua*"), std::vector<int>{});
    // Short runs and single-character wildcards still decide by the pattern.
    EXPECT_EQ(hits("*SW|M?tor*"), (std::vector<int>{2, 3}));
    doc.CloseConnection();

    // A logbook without the table (written by an older version) or with a damaged one gets it anew.
    for (const char* damage : {"DROP TRIGGER EintraegeText_au; DROP TABLE EintraegeText;",
                               "DELETE FROM EintraegeText_docsize WHERE id = 2;", "DROP TRIGGER EintraegeText_ad;"}) {
        SCOPED_TRACE(damage);
        DamageWithPlainSqlite(logbookPath, damage);
        ASSERT_TRUE(doc.OpenConnection());
        EXPECT_EQ(hits("*sturm*|*Drehzahl*"), (std::vector<int>{2, 3}));
        doc.SelectEntry(2);
        entries = doc.GetEntries();
        entries->SetField("Bemerkungen", "Motor aus");
        entries->Update();
        EXPECT_EQ(hits("*Drehzahl*"), std::vector<int>{});
        // The old remark is written back so the next round starts from the same texts.
        entries->SetField("Bemerkungen", "Motor an, 100% Drehzahl");
        entries->Update();
        doc.CloseConnection();
        // Four rows remain, one for each of entries 2 to 5 after entry 1 was deleted.
        EXPECT_EQ(Query("SELECT count(*) FROM EintraegeText_docsize").AsInt(), 4);
    }
    EXPECT_NE(LogText().find("Rebuilding the full-text index"), std::string::npos);
}

// The index finds what LIKE finds: every letter without case, Ä as ä, and K
// (the Kelvin sign) as k, through the index ("*text*") and through the pattern
// alone (single-character wildcards, short runs) alike; ASCII as it always was.
// A table of an earlier kind is made anew, once.
TEST_F(LogbookServicesTest, TextSearchFindsWhatLikeFinds) {
    base::SetLogLevel(1);
    // Entry 8 begins with the Kelvin sign, entry 11 has a capital sharp s, and entries 6 and 7
    // spell the same words in different case.
    const std::string more =
        "INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen, See, Wind) VALUES"
        " (6, 4, '2024-04-02 11:00:00', 'BÖE aus NW', 'KABBELIG', 'NÖ 4'),"
        " (7, 4, '2024-04-02 12:00:00', 'böe, GENUA eingerollt', 'kabbelig, Dünung', 'nö 5'),"
        " (8, 4, '2024-04-02 13:00:00', '\u212Aiel querab', NULL, NULL),"
        " (9, 4, '2024-04-02 14:00:00', 'kiel in Sicht', 'DÜNUNG', NULL),"
        " (10, 4, '2024-04-02 15:00:00', 'Ölwechsel; SCHLÜSSELÜBERGABE an Øystein', NULL, NULL),"
        " (11, 4, '2024-04-02 16:00:00', 'GROẞE Welle, Ålesund', NULL, NULL);";
    Open(more);
    const struct {
        const char* text;
        const char* sea;
        const char* wind;
        std::vector<int> ids;
    } cases[] = {
        {"*böe*", "", "", {6, 7}},
        {"*BÖE*", "", "", {6, 7}},
        {"*Böe*", "", "", {6, 7}},
        {"*kiel*", "", "", {4, 8, 9}},
        {"*KIEL*", "", "", {4, 8, 9}},
        {"*\u212Aiel*", "", "", {4, 8, 9}},
        {"*genua*", "", "", {1, 7}},
        {"*gerefft*|*EINGEROLLT*", "", "", {1, 7}},
        {"*ölwechsel*", "", "", {10}},
        {"*übergabe*", "", "", {10}},
        {"*ØYSTEIN", "", "", {10}},
        {"*große*|*ÅLESUND*", "", "", {11}},
        {"*grosse*", "", "", {}},
        {"?lwechsel*", "", "", {10}},       // the pattern alone decides
        {"*b?e*", "", "", {6, 7}},
        {"*ÜB*", "", "", {10}},            // a run too short for the index
        {"k?el*", "", "", {8, 9}},
        {"*ANKER AUF", "", "", {3}},
        {"", "*dünung*", "", {7, 9}},
        {"", "kabbelig*", "nö ?", {6, 7}},
        {"", "", "NÖ*", {6, 7}},
    };
    auto search = [&] {
        for (const auto& c : cases) {
            logbook::EntryCriteria criteria;
            criteria.fullText = c.text;
            criteria.sea = c.sea;
            criteria.wind = c.wind;
            EXPECT_EQ(Hits(criteria), c.ids) << c.text << " " << c.sea << " " << c.wind;
        }
    };
    search();
    doc.CloseConnection();

    // The table as an earlier version made it: over the remarks as they are, folding all case.
    RunSql("DROP TRIGGER EintraegeText_ai; DROP TRIGGER EintraegeText_ad; DROP TRIGGER EintraegeText_au;"
           " DROP TABLE EintraegeText;"
           " CREATE VIRTUAL TABLE EintraegeText USING fts5(Bemerkungen, content='Eintraege', content_rowid='ID',"
           " tokenize='trigram');"
           " CREATE TRIGGER EintraegeText_ai AFTER INSERT ON Eintraege BEGIN"
           " INSERT INTO EintraegeText (rowid, Bemerkungen) VALUES (new.ID, new.Bemerkungen); END;"
           " CREATE TRIGGER EintraegeText_ad AFTER DELETE ON Eintraege BEGIN"
           " INSERT INTO EintraegeText (EintraegeText, rowid, Bemerkungen) VALUES ('delete', old.ID, old.Bemerkungen); END;"
           " CREATE TRIGGER EintraegeText_au AFTER UPDATE OF ID, Bemerkungen ON Eintraege BEGIN"
           " INSERT INTO EintraegeText (EintraegeText, rowid, Bemerkungen) VALUES ('delete', old.ID, old.Bemerkungen);"
           " INSERT INTO EintraegeText (rowid, Bemerkungen) VALUES (new.ID, new.Bemerkungen); END;"
           " INSERT INTO EintraegeText (EintraegeText) VALUES ('rebuild');",
           false);
    // The rebuild message is counted in the whole log. The first open after the old table is made
    // must add exactly one, and the next open none.
    const auto rebuilds = [&] {
        const std::string log = LogText();
        size_t n = 0;
        for (auto at = log.find("Rebuilding the full-text index"); at != std::string::npos;
             at = log.find("Rebuilding the full-text index", at + 1))
            ++n;
        return n;
    };
    const size_t rebuiltBefore = rebuilds();
    ASSERT_TRUE(doc.OpenConnection());
    EXPECT_EQ(rebuilds(), rebuiltBefore + 1);
    search();
    doc.CloseConnection();
    ASSERT_TRUE(doc.OpenConnection());
    EXPECT_EQ(rebuilds(), rebuiltBefore + 1);
}

TEST_F(LogbookServicesTest, PrintMarks) {
    Open("UPDATE Settings SET PrintedUntil = '2024-03-31 18:30:00';");
    // The mark is 31 March 18:30, so the next day to print is 1 April from midnight. Entry 1 at
    // 08:00 on 30 March is the earliest entry.
    EXPECT_EQ(doc.GetPrintedUntil(), CSystemTime(2024, 3, 31, 18, 30, 0));
    EXPECT_EQ(doc.GetNextPrintDate(), CSystemTime(2024, 4, 1));
    EXPECT_EQ(doc.GetFirstEntryDate(), CSystemTime(2024, 3, 30, 8, 0, 0));

    // Days 2 to 4 fall on or after 31 March at 12:00, so three days pass the filter.
    const db::Filter april = db::Filter::ge("Datum", db::Value(CSystemTime(2024, 3, 31)));
    EXPECT_EQ(doc.CountDays(april), 3);
    ASSERT_TRUE(doc.MarkDays(april, 2));
    // Only day 3, marked 1, takes the new mark 2. Day 2's 0 and day 4's NULL stay as they were.
    EXPECT_EQ(Query("SELECT group_concat(coalesce(Printed, 'n')) FROM (SELECT Printed FROM Tage ORDER BY ID)").AsText(),
              "1,0,2,n");

    doc.SavePrintedUntil();
    // The stored mark must match the document's creation time within 0.5.
    EXPECT_NEAR(Query("SELECT PrintedUntil FROM Settings").AsTime() - doc.GetCreationTime(), 0.0, 0.5);
}

TEST_F(LogbookServicesTest, TrackExportWritesTheTripsPoints) {
    // Trip 1's two points are stored out of time order, and the third point belongs to trip 3. The
    // export writes only trip 1's two points, earliest first.
    Open("INSERT INTO Track (Zeit, Reise, Latitude, Longitude) VALUES"
         " ('2024-03-30 10:00:05', 1, 0.9512, 0.1834), ('2024-03-30 09:00:00', 1, -0.5, -1.25),"
         " ('2024-03-30 09:30:00', 3, 0.1, 0.1);");
    app->Settings().SetTracking(true);
    doc.SelectTrip(1);
    const std::string file = (base / "track.txt").string();
    ASSERT_TRUE(doc.ExportTrack(file));
    EXPECT_EQ(doc.GetExportedPointCount(), 2);
    const std::string text = ReadFile(file);
    // The text is split after the first newline. line2 then holds the 10:00:05 point.
    const auto second = text.find('\n') + 1;
    const std::string line1 = text.substr(0, second), line2 = text.substr(second);
    // Stored radians as single precision: -0.5 rad is 28.647890 degrees south.
    EXPECT_NE(line1.find("09:00:00, S28.647890\xC2\xB0, W71.619724\xC2\xB0\n"), std::string::npos) << line1;
    // 0.9512 rad × 57.29578 ≈ 54.4997 degrees, so the north value begins "N54.499".
    EXPECT_NE(line2.find("10:00:05, N54.499"), std::string::npos) << line2;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_TRUE(doc.GetTrackingFlag());

    // A trip without points writes nothing.
    doc.SelectTrip(2);
    // Trip 2 has no track points.
    EXPECT_FALSE(doc.ExportTrack((base / "empty.txt").string()));
    EXPECT_FALSE(fs::exists(base / "empty.txt"));

    // A file that cannot be written: logged, no partial file, the old file stays.
    doc.SelectTrip(1);
    base::SetLogLevel(1);
    EXPECT_FALSE(doc.ExportTrack((base / "no" / "such" / "track.txt").string()));
    EXPECT_NE(LogText().find("Exception while exporting the track\n\tErrordesc.: "), std::string::npos);
    // A folder where nothing new can be made (the permissions bind all but root): the old file stays.
    if (::geteuid() != 0) {
        const fs::path locked = base / "locked";
        fs::create_directory(locked);
        const std::string old = (locked / "track.txt").string();
        WriteFile(old, "old");
        // With read and execute only, no new file can be made in the folder. After the failed
        // export it must still hold just the old file.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(doc.ExportTrack(old));
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_EQ(ReadFile(old), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(locked), {}), 1);
    }
    // A folder in the place of the file is refused and left alone.
    fs::create_directory(base / "folder.txt");
    // The target path is a folder, so the export is refused and the folder stays empty.
    EXPECT_FALSE(doc.ExportTrack((base / "folder.txt").string()));
    EXPECT_TRUE(fs::is_empty(base / "folder.txt"));
    // Failed exports leave the tracking flag set.
    EXPECT_TRUE(doc.GetTrackingFlag());
}

TEST_F(LogbookServicesTest, AutomaticBackupCompressesAConsistentCopy) {
    Open();
    base::SetLogLevel(1);
    const std::string folder = (base / "backup").string();
    fs::create_directories(folder);
    app->Settings().SetBackupLogbookDir(folder);
    app->Settings().SetBackupLogbookCommand("brisval-compress");
    auto fields = doc.LoadEntry(3);
    ASSERT_TRUE(fields.has_value());
    fields->remarks = "nach dem Sturm";
    // Saving the entry starts the backup. Finish waits for it, after which exactly one run is
    // recorded.
    ASSERT_TRUE(doc.SaveEntry(3, *fields).Ok());
    doc.GetAutoBackup().Finish();
    ASSERT_EQ(shell.started.size(), 1u);
    const auto& run = shell.started[0];
    EXPECT_EQ(run.program, app->Paths().GetBackupCommand());
    ASSERT_EQ(run.args.size(), 3u);
    EXPECT_EQ(run.args[0], "-z");
    EXPECT_EQ(run.args[2], folder + "/logbook.gz");
    // The copy lives where only the user can read it.
    EXPECT_EQ(fs::path(run.args[1]).parent_path(), fs::path(dataDir + ".brisval-tmp"));
    // The copy's folder must carry owner read, write and execute bits only.
    EXPECT_EQ(fs::status(fs::path(run.args[1]).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    const std::string copy = run.args[1];
    EXPECT_NE(copy, logbookPath);
    ASSERT_TRUE(fs::exists(copy));

    // The copy holds the stored change although the live file may not yet (write-ahead log).
    ASSERT_EQ(RunProgram(std::string(BRISVAL_BIN_DIR) + "/brisval-compress", run.args), 0);
    const std::string restored = (base / "restored.mdb").string();
    ASSERT_EQ(RunProgram(std::string(BRISVAL_BIN_DIR) + "/brisval-expand", {run.args[2], restored}), 0);
    EXPECT_EQ(Query("SELECT Bemerkungen FROM Eintraege WHERE ID = 3", restored).AsText(), "nach dem Sturm");
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege", restored).AsInt(), 5);

    // Finished program: the copy goes.
    doc.PollAutomaticBackup();
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(doc.GetAutoBackup().IsIdle());

    // Requests while one runs are kept and served afterwards, once.
    // Depending on how fast the copies are, the second request is served at once or kept.
    doc.RunAutomaticBackup();
    doc.RunAutomaticBackup();
    doc.RunAutomaticBackup();
    // At most ten rounds of Finish and Poll are allowed for the kept request to be served.
    for (int i = 0; i < 10 && !doc.GetAutoBackup().IsIdle(); ++i) {
        doc.GetAutoBackup().Finish();
        doc.PollAutomaticBackup();
    }
    EXPECT_TRUE(doc.GetAutoBackup().IsIdle());
    EXPECT_GE(shell.started.size(), 3u);
    EXPECT_LE(shell.started.size(), 4u);
    EXPECT_EQ(doc.GetAutoBackup().GetFailedCount(), 0) << ReadFile(app->Paths().GetLogPath());
}

TEST_F(LogbookServicesTest, AutomaticBackupFailuresAreLoggedOnly) {
    Open();
    base::SetLogLevel(1);
    // The backup folder does not exist, so nothing is started and only a log line is written.
    app->Settings().SetBackupLogbookDir((base / "missing").string());
    doc.RunAutomaticBackup();
    EXPECT_TRUE(doc.GetAutoBackup().IsIdle());
    EXPECT_TRUE(shell.started.empty());
    EXPECT_NE(LogText().find("Automatic backup skipped: the backup folder"), std::string::npos);

    app->Settings().SetBackupLogbookDir(base.string());
    // The backup folder now exists, but starting the program fails. The failure is counted once
    // and logged, and the user gets no message.
    shell.startSucceeds = false;
    doc.RunAutomaticBackup();
    doc.GetAutoBackup().Finish();
    EXPECT_EQ(doc.GetAutoBackup().GetFailedCount(), 1);
    EXPECT_NE(LogText().find("could not be started"), std::string::npos);
    EXPECT_TRUE(ui.messages.empty());
    // No copy is left behind.
    for (const auto& f : fs::directory_iterator(fs::temp_directory_path()))
        EXPECT_EQ(f.path().filename().string().rfind("brisval-backup-" + std::to_string(::getpid()) + "-", 0),
                  std::string::npos);
}

TEST_F(LogbookServicesTest, CompactCommand) {
    MakeLogbookFromTemplate(std::string(kEntries) +
                            "UPDATE Eintraege SET Sound = x'0102' WHERE ID = 2; UPDATE Reisen SET GesamtStrecke = NULL;");
    int opened = 0;
    // No logbook open: a temporary document does the work, then the logbook is opened.
    ASSERT_TRUE(logbook::RunCompactCommand(nullptr, true, [&] { ++opened; }));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege WHERE Sound IS NOT NULL").AsInt(), 0);
    EXPECT_FALSE(Query("SELECT GesamtStrecke FROM Reisen WHERE ID = 1").IsNull());
    EXPECT_TRUE(ui.status.empty());
    // Some status text was shown on the way, and none is left at the end.
    EXPECT_FALSE(ui.statusTexts.empty());

    // A read-only file stays as it is and the user is told.
    const std::string before = ReadFile(logbookPath);
    fs::permissions(logbookPath, fs::perms::owner_read);
    // On a read-only file the command fails and shows message 30030. The callback is still called,
    // and the file stays byte for byte as it was.
    EXPECT_FALSE(logbook::RunCompactCommand(nullptr, true, [&] { ++opened; }));
    EXPECT_TRUE(ui.HasMessage(30030));
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(ReadFile(logbookPath) == before);
    // Write permission is given back for the document opened below.
    fs::permissions(logbookPath, fs::perms::owner_write, fs::perm_options::add);

    // An open document is compacted in place.
    ASSERT_TRUE(doc.OnNewDocument());
    // With an open document the callback may be null. The document stays open and keeps its
    // current entry 1 from Settings.
    ASSERT_TRUE(logbook::RunCompactCommand(&doc, false, nullptr));
    EXPECT_TRUE(doc.IsOpen());
    EXPECT_EQ(doc.GetCurrentEntry(), 1);
}

}  // namespace
