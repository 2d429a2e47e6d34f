// A logbook that cannot be read completely, one of a later version, a file that
// is no logbook, compaction and the restore's safety copy: nothing is lost and
// nothing replaced without a copy.
#include "logbooktestfixture.h"
#include "runprogram.h"

#include "app/backuprestore.h"
#include "base/tempfiles.h"
#include "db/filesafety.h"
#include "logbook/compactcommand.h"
#include "logbook/logbooksalvage.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Number of entries MakeFullLogbook inserts; salvaged counts are compared with it, and kEntries -
// 20 bounds what losing one Eintraege leaf may cost.
constexpr int kEntries = 120;
// Number of track rows the recursive insert makes, one per second, so point i has Zeit 00:00:00
// plus i seconds and the last is 00:50:00.
constexpr int kTrackPoints = 3000;
// Button values 0, 1 and 2 of the document's question; tests queue them in ui.choiceAnswers and
// compare defaultButton with kLeave.
enum { kSalvage, kRestore, kLeave };

// Fills a logbook from the template, damages it by writing straight into its pages, and reads back
// row counts and the damaged copies kept beside it in the data folder.
class SalvageTest : public LogbookTest {
protected:
    // Two trips, a day each, entries with long remarks, history rows and a long track.
    void MakeFullLogbook() {
        // Trip 2 is made current so that after a salvage GetActiveTrip can be checked to still
        // return 2.
        std::string sql =
            "INSERT INTO Reisen (ID, Reise) VALUES (1, 'Ostsee'), (2, 'Nordsee');"
            "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2026-06-01 12:00:00'), (2, 2, '2026-06-02 12:00:00');"
            "UPDATE Settings SET CurrentTrip = 2;";
        for (int i = 1; i <= kEntries; ++i) {
            // Worked example for i = 5: Tag is 5 % 2 + 1 = 2, Zeit 10:15:00, remark 300 times 'f',
            // which the salvage test reads back for ID 5; minutes run 10 to 59 and hours 10 to 12,
            // so every time has two digits.
            sql += "INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen) VALUES (" + std::to_string(i) + ", " +
                   std::to_string(i % 2 + 1) + ", '2026-06-01 " + std::to_string(10 + i / 60) + ":" +
                   std::to_string(10 + i % 50) + ":00', '" + std::string(300, 'a' + i % 26) + "');";
        }
        // The salvage test expects exactly these two History rows back.
        sql += "INSERT INTO History (Aktuell, Zeit, Bemerkungen) VALUES (3, '2026-06-01 10:13:00', 'vorher'),"
               " (7, '2026-06-01 10:17:00', 'vorher');";
        // The recursive CTE counts 1 to kTrackPoints in one statement; 3000 rows fill enough leaf
        // pages for the damage helpers to find more than four.
        sql += "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kTrackPoints) +
               ") INSERT INTO Track (Zeit, Reise, Latitude, Longitude) SELECT datetime('2026-06-01', '+' || i || "
               "' seconds'), 2, 0.9 + i * 1e-6, 0.2 FROM n;";
        // The inserts run on a copy of the template, so the tables have the template's schema.
        MakeLogbookFromTemplate(sql);
    }

    // Overwrites one leaf page in the middle of a table's b-tree (the file has no log then).
    void DamagePageOf(const std::string& table) {
        long long page = 0;
        long long pageSize = 0;
        {
            db::Connection c;
            c.Open(logbookPath);
            c.Execute("PRAGMA journal_mode=DELETE");  // every page in the file itself
            // Page size is read from the file, so the byte offsets below match the template's
            // pages.
            pageSize = c.QueryValue("PRAGMA page_size").AsInt();
            // dbstat lists each page of a b-tree with its type; only leaves of the named table are
            // taken, in file order.
            db::Statement st(c, "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno");
            st.Bind(1, table);
            std::vector<long long> leaves;
            while (st.Step()) leaves.push_back(st.Column(0).AsInt());
            // More than four leaves, so the middle one is neither first nor last and rows on both
            // sides of it survive.
            ASSERT_GT(leaves.size(), 4u) << table;
            // With 10 leaves, index 5 is the one overwritten.
            page = leaves[leaves.size() / 2];
        }
        // The connection is closed here; with no -wal, the bytes written below are the only copy
        // of that page.
        ASSERT_FALSE(fs::exists(logbookPath + "-wal"));
        std::fstream f(logbookPath, std::ios::in | std::ios::out | std::ios::binary);
        // Page numbers start at 1: with 4096-byte pages, page 7 starts at offset 6 * 4096 = 24576.
        f.seekp((page - 1) * pageSize);
        // A whole page of one repeated byte wipes its header and cells alike.
        const std::string junk(static_cast<std::size_t>(pageSize), '\x55');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }

    // Pages of a table's tree as dbstat lists them: leaves with their cell counts, and the others.
    struct TreePages {
        // Page number and its ncell count; ATruncatedLogbook sums these to get the rows a salvage
        // can still reach.
        std::vector<std::pair<long long, long long>> leaves;  // page, cells
        std::vector<long long> interior;
        long long pageSize = 0;
    };
    // Same dbstat query as DamagePageOf but keeps every page of the table: 'leaf' and 'internal'
    // pages go to the two lists, any other type to neither.
    TreePages PagesOf(const std::string& table) {
        TreePages t;
        db::Connection c;
        c.Open(logbookPath);
        // Keeps the file in rollback mode, so later direct writes land in the file itself.
        c.Execute("PRAGMA journal_mode=DELETE");
        t.pageSize = c.QueryValue("PRAGMA page_size").AsInt();
        db::Statement st(c, "SELECT pageno, pagetype, ncell FROM dbstat WHERE name = ? ORDER BY pageno");
        st.Bind(1, table);
        while (st.Step()) {
            if (st.Column(1).AsText() == "leaf") {
                t.leaves.emplace_back(st.Column(0).AsInt(), st.Column(2).AsInt());
            } else if (st.Column(1).AsText() == "internal") {
                t.interior.push_back(st.Column(0).AsInt());
            }
        }
        return t;
    }
    // Writes bytes at an absolute offset with no check; callers compute it from page number and
    // page size.
    void WriteAt(long long offset, const std::string& bytes) {
        std::fstream f(logbookPath, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(offset);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Counts on the working logbook unless another path is given, such as a safety copy or a
    // damaged copy.
    long long Count(const std::string& table, const std::string& path = "") {
        return Query("SELECT count(*) FROM " + table, path).AsInt();
    }

    // Only names starting with "Logbuch.mdb.damaged-", sorted, so a copy's "-wal" sorts right
    // after it.
    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dataDir)) {
            const std::string n = e.path().filename().string();
            // rfind starting at position 0 can only match at the start: a prefix test.
            if (n.rfind("Logbuch.mdb.damaged-", 0) == 0) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A child process that holds the logbook open until it is told to end.
class OtherProcess {
public:
    // Handshake over two pipes: the child opens the logbook, reads from it and answers 'y', then
    // blocks reading until End writes; an exception answers 'n' instead.
    explicit OtherProcess(const std::string& path) {
        int toChild[2], fromChild[2];
        // Without both pipes no child starts: m_pid stays 0, Ready is false and End does nothing.
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        m_pid = fork();
        // Child side: it closes the ends it does not use, so its read sees end of file once the
        // parent closes its end.
        if (m_pid == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            char c = 'n';
            try {
                db::Connection conn;
                conn.Open(path);
                // A real query, so the connection has read the file before the parent hears it is
                // ready.
                conn.QueryValue("SELECT count(*) FROM Eintraege");
                c = 'y';
                (void)!write(fromChild[1], &c, 1);
                (void)!read(toChild[0], &c, 1);
            } catch (...) {
                (void)!write(fromChild[1], &c, 1);
            }
            // _exit ends the forked copy without running the test program's exit handlers; conn
            // was already destroyed when the try block ended.
            _exit(0);
        }
        // Parent closes the child's ends; otherwise the read below would not see end of file if
        // the child died without writing.
        close(toChild[0]);
        close(fromChild[1]);
        m_to = toChild[1];
        char c = 'n';
        // Blocks until the child answers; only 'y' counts, and a child that exits silently gives a
        // read of 0.
        m_ready = read(fromChild[0], &c, 1) == 1 && c == 'y';
        close(fromChild[0]);
    }
    ~OtherProcess() { End(); }
    // Tells the child to end and waits for it, so its connection is gone when End returns; later
    // calls, the destructor's too, do nothing.
    void End() {
        if (m_pid <= 0) return;
        (void)!write(m_to, "x", 1);
        close(m_to);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }
    bool Ready() const { return m_ready; }

private:
    // Stays 0 when no child was made; a failed fork gives -1, which End also skips.
    pid_t m_pid = 0;
    int m_to = -1;
    bool m_ready = false;
};

// Entries committed by a run of the program that was killed: they are in the
// write-ahead log only, never checkpointed into the file.
void AddEntriesAndDie(const std::string& path, int first, int count) {
    // The child writes the rows and exits without closing its connection.
    const pid_t pid = fork();
    if (pid == 0) {
        db::Connection conn;
        conn.Open(path);
        // With automatic checkpoints off, each committed insert stays in Logbuch.mdb-wal and the
        // main file keeps its old pages.
        conn.Execute("PRAGMA wal_autocheckpoint=0");
        for (int i = first; i < first + count; ++i)
            conn.Execute("INSERT INTO Eintraege (ID, Tag, Zeit) VALUES (?, 1, '2026-06-03 08:00:00')", {i});
        _exit(0);  // no close: the log stays as a killed program leaves it
    }
    // Waits so the log is complete before the caller reads or copies it.
    waitpid(pid, nullptr, 0);
}

// No answer is queued, so the question falls back to its default button and the document stays
// closed.
TEST_F(SalvageTest, ReturnOnTheQuestionLeavesADamagedLogbookAsItWas) {
    MakeFullLogbook();
    DamagePageOf("Track");
    const std::string before = ReadFile(logbookPath);
    logbook::CLogbookDoc doc;
    EXPECT_FALSE(doc.OnNewDocument());  // no answer given: the default button, as Return chooses
    ASSERT_EQ(ui.choices.size(), 1u);
    EXPECT_EQ(ui.choices[0].defaultButton, kLeave);
    EXPECT_NE(ui.choices[0].text.find("32796"), std::string::npos);
    EXPECT_NE(ui.choices[0].text.find("SAFE_RESTORE_FROM_TEMPLATE"), std::string::npos);  // no .sik to offer
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_EQ(ReadFile(logbookPath), before);
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(SalvageTest, SalvageKeepsTheDamagedFileAndSavesEveryReadableRow) {
    MakeFullLogbook();
    DamagePageOf("Track");
    const std::string before = ReadFile(logbookPath);
    // Fixed clock: the damaged copy's name is built from it, 2026-12-14 01:02:03 giving the suffix
    // 20261214-010203.
    clock.now = outside::CSystemTime(2026, 12, 14, 1, 2, 3);
    ui.choiceAnswers = {kSalvage};
    logbook::CLogbookDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.IsOpen());

    // Exactly one copy, byte for byte the file as it was before the salvage.
    ASSERT_EQ(DamagedCopies(), std::vector<std::string>{"Logbuch.mdb.damaged-20261214-010203"});
    EXPECT_EQ(ReadFile(dataDir + "Logbuch.mdb.damaged-20261214-010203"), before);

    // Only a Track leaf was damaged, so both the document and a fresh connection see all 120
    // entries.
    EXPECT_EQ(doc.GetEntries()->RecordCount(), kEntries);
    EXPECT_EQ(Count("Eintraege"), kEntries);
    EXPECT_EQ(Count("History"), 2);
    EXPECT_EQ(Count("Tage"), 2);
    EXPECT_EQ(Count("Reisen"), 2);
    EXPECT_EQ(Count("Settings"), 1);
    EXPECT_EQ(doc.GetActiveTrip(), 2);
    EXPECT_EQ(Query("SELECT Bemerkungen FROM Eintraege WHERE ID = 5").AsText(), std::string(300, 'f'));
    // One leaf of the track is lost; the points before and behind it are saved.
    const long long track = Count("Track");
    EXPECT_LT(track, kTrackPoints);
    // More than 2250 of the 3000 points must be saved.
    EXPECT_GT(track, kTrackPoints * 3 / 4);
    // Points after second 2700 lie behind the middle leaf, so rows after the damaged page were
    // read too.
    EXPECT_EQ(Query("SELECT count(*) FROM Track WHERE Zeit > '2026-06-01 00:45:00'").AsInt() > 0, true);
    // quick_check returns the single row "ok" for a sound file.
    EXPECT_EQ(Query("PRAGMA quick_check").AsText(), "ok");
    EXPECT_EQ(doc.GetDbVersion(), "1.9");
    EXPECT_FALSE(fs::exists(logbookPath + ".salvage"));

    // The skipper is told what was saved, table by table.
    ASSERT_EQ(ui.infoTexts.size(), 1u);
    const std::string& told = ui.infoTexts[0];
    // Complete tables are reported as SAFE_SALVAGED_ROW, partly saved ones as
    // SAFE_SALVAGED_ROW_PART with the count read above.
    EXPECT_NE(told.find("SAFE_SALVAGED_ROW: SAFE_TABLE_ENTRIES: " + std::to_string(kEntries)), std::string::npos) << told;
    EXPECT_NE(told.find("SAFE_SALVAGED_ROW_PART: SAFE_TABLE_TRACK: " + std::to_string(track)), std::string::npos) << told;
    EXPECT_NE(told.find("Logbuch.mdb.damaged-20261214-010203"), std::string::npos);
}

TEST_F(SalvageTest, DamagedEntriesLoseOnlyTheirOwnPage) {
    MakeFullLogbook();
    DamagePageOf("Eintraege");
    ui.choiceAnswers = {kSalvage};
    logbook::CLogbookDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const long long saved = Count("Eintraege");
    EXPECT_LT(saved, kEntries);
    EXPECT_GE(saved, kEntries - 20);  // one page holds a handful of these entries
    // Max ID 120 shows that leaves after the damaged one were read.
    EXPECT_EQ(Query("SELECT max(ID) FROM Eintraege").AsInt(), kEntries);  // rows behind the damage too
    // Track is untouched here, all 3000 rows.
    EXPECT_EQ(Count("Track"), kTrackPoints);
}

TEST_F(SalvageTest, RestoreNamesAnOlderBackupAndKeepsTheDamagedFileWithItsLog) {
    MakeFullLogbook();
    // The backup is taken before entry 500 and dated 30 days back, so the question calls it older
    // and restoring it drops entry 500.
    fs::copy_file(logbookPath, logbookPath + ".sik");
    fs::last_write_time(logbookPath + ".sik", fs::file_time_type::clock::now() - std::chrono::hours(24 * 30));
    RunSql("INSERT INTO Eintraege (ID, Tag, Zeit) VALUES (500, 1, '2026-07-01 08:00:00');", false);
    DamagePageOf("Track");
    // Entries 600 to 602 sit only in the -wal, written after the damage.
    AddEntriesAndDie(logbookPath, 600, 3);
    ASSERT_TRUE(fs::exists(logbookPath + "-wal"));
    // The log's bytes are kept to compare with its damaged copy.
    const std::string wal = ReadFile(logbookPath + "-wal");

    ui.choiceAnswers = {kRestore};
    logbook::CLogbookDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_EQ(ui.choices.size(), 1u);
    const std::string& asked = ui.choices[0].text;
    // The question names the .sik path with its file time as logbook::FileTimeText formats it.
    EXPECT_NE(asked.find("SAFE_RESTORE_FROM_SIK: " + logbookPath + ".sik: " + logbook::FileTimeText(logbookPath + ".sik")),
              std::string::npos)
        << asked;
    EXPECT_NE(asked.find("SAFE_SIK_OLDER"), std::string::npos);

    const auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 2u);  // the file and its log
    // Sorted names put the log second; its bytes must equal the log as it was.
    EXPECT_EQ(ReadFile(dataDir + copies[1]), wal);
    EXPECT_EQ(copies[1], copies[0] + "-wal");
    // The kept pair still reads with the entries of the log.
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege WHERE ID >= 600", dataDir + copies[0]).AsInt(), 3);
    EXPECT_EQ(doc.GetEntries()->RecordCount(), kEntries);  // the backup's state
}

TEST_F(SalvageTest, NothingIsReplacedWhileAnotherProgramHasTheLogbookOpen) {
    MakeFullLogbook();
    // The child keeps a connection open until other.End().
    OtherProcess other(logbookPath);
    ASSERT_TRUE(other.Ready());
    EXPECT_TRUE(db::IsOpenElsewhere(logbookPath));
    // Replacing the file with the template is refused while it is in use elsewhere.
    EXPECT_FALSE(db::ReplaceDatabaseFile(programDir + "Data/Std/Logbuch.mdb", logbookPath));

    // Compaction is refused with a message that says why.
    EXPECT_FALSE(logbook::RunCompactCommand(nullptr, false, nullptr));
    // The refusal text names the path, and message 30030 is not shown.
    EXPECT_NE(std::find(ui.shownTexts.begin(), ui.shownTexts.end(), "SAFE_IN_USE: " + logbookPath), ui.shownTexts.end());
    EXPECT_FALSE(ui.HasMessage(30030));
    EXPECT_FALSE(fs::exists(dataDir + "Logbuch2.mdb"));
    EXPECT_EQ(Count("Eintraege"), kEntries);

    // So is a restore.
    app::CLogbookBackupRestore restore(nullptr);
    // The guard makes a safety copy and asks IsOpenElsewhere; with the child holding the file the
    // restore stops before starting any command, though the question is answered yes.
    restore.SetFileGuard({logbook::MakeSafetyCopy, db::IsOpenElsewhere});
    ui.answers = {true};
    EXPECT_FALSE(restore.StartRestore("/media/usb/logbook.cab"));
    EXPECT_TRUE(fs::exists(logbookPath));
    EXPECT_TRUE(shell.started.empty());

    other.End();
    EXPECT_FALSE(db::IsOpenElsewhere(logbookPath));
}

TEST_F(SalvageTest, RestoreSafetyCopyHoldsTheEntriesOfAnInterruptedRun) {
    // A Tage row with ID 1, the Tag that AddEntriesAndDie gives every entry.
    MakeLogbookFromTemplate("INSERT INTO Tage (ID, Datum) VALUES (1, '2026-06-03 12:00:00');");
    // Four committed entries that exist only in the -wal.
    AddEntriesAndDie(logbookPath, 1, 4);
    ASSERT_GT(fs::file_size(logbookPath + "-wal"), 0u);
    app::CLogbookBackupRestore restore(nullptr);
    restore.SetFileGuard({logbook::MakeSafetyCopy, db::IsOpenElsewhere});
    ui.answers = {true};
    // StartRestore only starts the unpacking command; the working logbook is not touched yet.
    ASSERT_TRUE(restore.StartRestore("/media/usb/logbook.gz"));
    // Nothing is replaced before the restored logbook is there and checked.
    EXPECT_EQ(Count("Eintraege"), 4);
    EXPECT_FALSE(fs::exists(logbookPath + ".sik"));
    // Writes the template to the path given as the first started command's second argument, as the
    // unpacking would.
    fs::copy_file(programDir + "Data/Std/Logbuch.mdb", shell.started.at(0).args.at(1));
    // Poll finds the restored file and only then moves the old logbook aside as .sik.
    restore.Poll();
    EXPECT_TRUE(restore.LastSucceeded());
    // Neither file has a -wal: the four entries were folded into .sik itself.
    EXPECT_FALSE(fs::exists(logbookPath + "-wal"));
    EXPECT_FALSE(fs::exists(logbookPath + ".sik-wal"));
    EXPECT_EQ(Count("Eintraege", logbookPath + ".sik"), 4);
    EXPECT_EQ(Count("Eintraege"), 0);
}

TEST_F(SalvageTest, CompactionLeavesNoSecondCopyBehind) {
    MakeFullLogbook();
    // A plain compaction succeeds and leaves no Logbuch2.mdb.
    ASSERT_TRUE(logbook::RunCompactCommand(nullptr, false, nullptr));
    EXPECT_FALSE(fs::exists(dataDir + "Logbuch2.mdb"));
    EXPECT_EQ(Count("Eintraege"), kEntries);

    // A failure after the compacted copy was made: the copy cannot be put in place.
    fs::create_directories(logbookPath + ".part/blocker");
    EXPECT_FALSE(logbook::RunCompactCommand(nullptr, false, nullptr));
    // The failure shows message 30030, and the logbook keeps all entries.
    EXPECT_TRUE(ui.HasMessage(30030));
    EXPECT_FALSE(fs::exists(dataDir + "Logbuch2.mdb"));
    EXPECT_EQ(Count("Eintraege"), kEntries);

    // Clearing the voice notes happens in the copy only: a failed compaction keeps them.
    RunSql("UPDATE Eintraege SET Sound = x'52494646' WHERE ID <= 3;", false);
    EXPECT_FALSE(logbook::RunCompactCommand(nullptr, true, nullptr));
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege WHERE Sound IS NOT NULL").AsInt(), 3);
    // The temporary folder in the data folder is empty again after the failed run.
    EXPECT_TRUE(fs::is_empty(dataDir + ".brisval-tmp"));
    fs::remove_all(logbookPath + ".part");
    EXPECT_TRUE(logbook::RunCompactCommand(nullptr, true, nullptr));
    // Once the blocker is gone the same call clears every Sound and keeps all entries.
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege WHERE Sound IS NOT NULL").AsInt(), 0);
    EXPECT_EQ(Count("Eintraege"), kEntries);
}

TEST_F(SalvageTest, CopiesLeftByAKilledRunGoAtTheNextStart) {
    MakeFullLogbook();
    // A temporary path under dataDir; its folder is made with owner-only permissions, 0700.
    const std::string mine = base::NewTempPath(dataDir, "backup", ".mdb");
    const std::string folder = fs::path(mine).parent_path().string();
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // A process that has ended: a child that exits at once.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    // A file named after that pid in the form backup-<pid>-1.mdb.
    const std::string stale = folder + "/backup-" + std::to_string(gone) + "-1.mdb";
    WriteFile(stale, "left by a killed run");
    WriteFile(stale + "-wal", "its log");
    WriteFile(mine, "in use");
    WriteFile(folder + "/notes.txt", "not ours");
    // Two removals, the stale file and its -wal; the file named by NewTempPath and notes.txt stay.
    EXPECT_EQ(base::RemoveStaleTemporaries(dataDir), 2);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(stale + "-wal"));
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_TRUE(fs::exists(folder + "/notes.txt"));
}

TEST_F(SalvageTest, LogbookOfALaterVersionIsOnlyRead) {
    MakeFullLogbook();
    // A version above the program's makes the document open read-only.
    RunSql("UPDATE Settings SET DbVersion = '9.9';", false);
    const std::string before = ReadFile(logbookPath);
    {
        logbook::CLogbookDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_TRUE(doc.IsReadOnlyLogbook());
        EXPECT_EQ(doc.GetEntries()->RecordCount(), kEntries);
        EXPECT_FALSE(ui.HasMessage(30031));  // never announced as a conversion
        // The message names the path, the file's version and the program's, 1.9.
        EXPECT_NE(std::find(ui.shownTexts.begin(), ui.shownTexts.end(),
                            "SAFE_NEWER_VERSION: " + logbookPath + ": 9.9: 1.9"),
                  ui.shownTexts.end());
        // Compaction is refused both through the document and through the command; the bytes, .sik
        // and Logbuch2.mdb checks below cover both.
        EXPECT_FALSE(doc.CompactDatabase(false));
        doc.OnCloseDocument();
    }
    EXPECT_FALSE(logbook::RunCompactCommand(nullptr, false, nullptr));
    EXPECT_EQ(ReadFile(logbookPath), before);
    EXPECT_FALSE(fs::exists(logbookPath + ".sik"));
    EXPECT_FALSE(fs::exists(dataDir + "Logbuch2.mdb"));
}

TEST_F(SalvageTest, AFileThatIsNoLogbookIsRefusedUnchanged) {
    {
        db::Connection c;
        // A new database with a single Waypoints table and none of the logbook's tables.
        c.Open(logbookPath, db::Connection::Mode::Create);
        c.Execute("PRAGMA journal_mode=DELETE");
        c.Execute("CREATE TABLE Waypoints (Name TEXT)");
    }
    ASSERT_FALSE(fs::exists(logbookPath + "-wal"));
    // Make the file rollback-mode again: opening for writing switched it.
    {
        db::Connection c;
        c.Open(logbookPath);
        c.Execute("PRAGMA journal_mode=DELETE");
    }
    const std::string before = ReadFile(logbookPath);
    ASSERT_EQ(before[18], 1);  // rollback journal, not write-ahead log
    logbook::CLogbookDoc doc;
    // Refused without a question: ui.choices stays empty, so no salvage is offered.
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_TRUE(ui.choices.empty());
    EXPECT_NE(std::find(ui.shownTexts.begin(), ui.shownTexts.end(), "SAFE_NOT_A_LOGBOOK: " + logbookPath),
              ui.shownTexts.end());
    // Neither a connection nor compaction gets at the file, and no damaged copy is made.
    EXPECT_FALSE(doc.OpenConnection());
    EXPECT_FALSE(logbook::RunCompactCommand(nullptr, false, nullptr));
    EXPECT_EQ(ReadFile(logbookPath), before);
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(SalvageTest, ATruncatedLogbookGivesEveryRowOfItsRemainingPages) {
    MakeFullLogbook();
    const TreePages entries = PagesOf("Eintraege");
    const TreePages track = PagesOf("Track");
    // Half the file in whole pages: a file of 200 pages keeps pages 1 to 100.
    const long long kept = static_cast<long long>(fs::file_size(logbookPath)) / entries.pageSize / 2;
    // The rows a salvage can reach: those on leaves within the kept half, below interior pages there too.
    auto reachable = [&](const TreePages& t) {
        // Counting only leaves is right only while every interior page lies within the kept pages.
        for (long long p : t.interior) EXPECT_LE(p, kept) << "the fixture's tree reaches past the cut";
        long long rows = 0;
        // Each leaf within the kept pages adds its ncell rows; later leaves add 0.
        for (const auto& [page, cells] : t.leaves) rows += page <= kept ? cells : 0;
        return rows;
    };
    const long long entriesLeft = reachable(entries), trackLeft = reachable(track);
    ASSERT_GT(entriesLeft, 0);
    // The cut must cost some track rows and leave some entries for the checks below to mean
    // anything.
    ASSERT_LT(trackLeft, kTrackPoints);
    // Truncates the file to exactly kept pages.
    fs::resize_file(logbookPath, static_cast<std::uintmax_t>(kept * entries.pageSize));

    // Called directly with the template path and the fixture clock; it returns a report instead of
    // asking.
    const logbook::SalvageReport report =
        logbook::SalvageLogbook(logbookPath, logbook::CLogbookDoc::GetTemplatePath(), clock.now);
    ASSERT_EQ(report.result, logbook::SalvageReport::Result::Done) << report.error;
    // Reported rows and table counts must equal the leaf sums exactly.
    EXPECT_EQ(report.Rows("Eintraege"), entriesLeft);
    EXPECT_EQ(report.Rows("Track"), trackLeft);
    EXPECT_EQ(Count("Eintraege"), entriesLeft);
    EXPECT_EQ(Count("Track"), trackLeft);
    EXPECT_EQ(Count("Tage"), 2);
    EXPECT_EQ(Count("Reisen"), 2);
    // What is gone is said: the track's pages behind the cut.
    for (const auto& t : report.tables) {
        if (t.table == "Track") {
            EXPECT_GT(t.lostPages, 0);
        }
    }
    EXPECT_FALSE(report.Complete());
}

TEST_F(SalvageTest, BogusRowidsLoopsAndDamagedInteriorPagesCostOnlyTheirOwnRows) {
    MakeFullLogbook();
    const TreePages entries = PagesOf("Eintraege");
    const TreePages track = PagesOf("Track");
    ASSERT_FALSE(track.interior.empty());
    ASSERT_GT(track.leaves.size(), 6u);
    // Offsets below are the page start (page - 1) * ps plus a position inside the page.
    const long long ps = track.pageSize;
    // A leaf in the middle whose first cell claims the largest rowid: a seek by rowid jumps past the rest.
    const auto& [bogusPage, bogusCells] = track.leaves[track.leaves.size() / 3];
    {
        std::ifstream f(logbookPath, std::ios::binary);
        unsigned char head[10];
        f.seekg((bogusPage - 1) * ps);
        f.read(reinterpret_cast<char*>(head), sizeof head);
        // The page must still be a leaf before its cell is patched.
        ASSERT_EQ(head[0], 13);
        // Bytes 8 and 9 of a leaf page start its cell pointer array: the first cell's offset,
        // big-endian, so 0x0f 0xa0 gives 4000.
        const long long cell = (head[8] << 8) | head[9];
        std::string cellBytes(4, '\0');
        f.seekg((bogusPage - 1) * ps + cell);
        f.read(cellBytes.data(), 4);
        ASSERT_LT(static_cast<unsigned char>(cellBytes[0]), 0x80);      // one byte of payload size
        ASSERT_GE(static_cast<unsigned char>(cellBytes[1]), 0x80);      // a two-byte rowid
        // Overwrites the rowid's two varint bytes after the size byte, leaving the payload size
        // intact.
        WriteAt((bogusPage - 1) * ps + cell + 1, std::string("\xff\x7f", 2));  // rowid 16383
    }
    // The root's right-most pointer points at the root itself: the last leaf is lost, and the walk must end.
    const long long root = track.interior.front();
    {
        std::string self(4, '\0');
        // Big-endian page number: root 5 gives the bytes 00 00 00 05.
        for (int i = 0; i < 4; ++i) self[static_cast<std::size_t>(i)] = static_cast<char>((root >> (24 - 8 * i)) & 0xff);
        // Bytes 8 to 11 of an interior page header hold its right-most child pointer.
        WriteAt((root - 1) * ps + 8, self);
    }
    // And an entries leaf overwritten.
    ASSERT_GT(entries.leaves.size(), 4u);
    // The middle Eintraege leaf is overwritten as DamagePageOf does it.
    WriteAt((entries.leaves[entries.leaves.size() / 2].first - 1) * ps, std::string(static_cast<std::size_t>(ps), '\x55'));
    // Cells of the last track leaf, the only rows the self-pointer may cost; the leaf with the
    // patched rowid must still count in full.
    const long long lastLeafCells = track.leaves.back().second;

    const logbook::SalvageReport report =
        logbook::SalvageLogbook(logbookPath, logbook::CLogbookDoc::GetTemplatePath(), clock.now);
    ASSERT_EQ(report.result, logbook::SalvageReport::Result::Done) << report.error;
    // All track rows except those of the last leaf.
    EXPECT_EQ(Count("Track"), kTrackPoints - lastLeafCells);
    EXPECT_GE(Count("Eintraege"), kEntries - 20);
    EXPECT_LT(Count("Eintraege"), kEntries);
    // Rows after the overwritten entries leaf are still read.
    EXPECT_EQ(Query("SELECT max(ID) FROM Eintraege").AsInt(), kEntries);
    EXPECT_EQ(Query("PRAGMA quick_check").AsText(), "ok");
}

TEST_F(SalvageTest, AHealthyLogbookIsNeverSalvagedAndOneDamageKeepsOneCopy) {
    MakeFullLogbook();
    const std::string before = ReadFile(logbookPath);
    const logbook::SalvageReport healthy =
        logbook::SalvageLogbook(logbookPath, logbook::CLogbookDoc::GetTemplatePath(), clock.now);
    EXPECT_EQ(healthy.result, logbook::SalvageReport::Result::Healthy);
    EXPECT_EQ(ReadFile(logbookPath), before);
    EXPECT_TRUE(DamagedCopies().empty());

    DamagePageOf("Track");
    std::string first, second;
    // Same bytes at two times give the same name and a single copy.
    ASSERT_TRUE(logbook::KeepDamagedCopy(logbookPath, outside::CSystemTime(2026, 12, 14, 1, 0, 0), first));
    ASSERT_TRUE(logbook::KeepDamagedCopy(logbookPath, outside::CSystemTime(2026, 12, 14, 2, 0, 0), second));
    EXPECT_EQ(first, second);
    EXPECT_EQ(DamagedCopies().size(), 1u);
    // Another damage is another copy.
    DamagePageOf("Eintraege");
    ASSERT_TRUE(logbook::KeepDamagedCopy(logbookPath, outside::CSystemTime(2026, 12, 14, 3, 0, 0), second));
    EXPECT_NE(first, second);
    EXPECT_EQ(DamagedCopies().size(), 2u);
}

TEST_F(SalvageTest, NothingFromTheDamagedFileIsRunAndItsExtraColumnsAreNamed) {
    MakeFullLogbook();
    // A column whose declared type is a string holding statement text, so the damaged file's
    // schema carries it.
    RunSql("ALTER TABLE Eintraege ADD COLUMN Evil 'TEXT; CREATE TRIGGER hidden AFTER INSERT ON Eintraege "
           "BEGIN DELETE FROM Eintraege WHERE ID < new.ID; END; SELECT 1';"
           "UPDATE Eintraege SET Evil = 'x';",
           false);
    DamagePageOf("Track");
    const logbook::SalvageReport report =
        logbook::SalvageLogbook(logbookPath, logbook::CLogbookDoc::GetTemplatePath(), clock.now);
    ASSERT_EQ(report.result, logbook::SalvageReport::Result::Done) << report.error;
    // Salvaged tables follow the template: no trigger and no Evil column appear.
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'").AsInt(), 0);
    EXPECT_EQ(Query("SELECT count(*) FROM pragma_table_info('Eintraege') WHERE name = 'Evil'").AsInt(), 0);
    EXPECT_EQ(Count("Eintraege"), kEntries);
    bool named = false;
    for (const auto& t : report.tables)
        if (t.table == "Eintraege") named = t.extraColumns == std::vector<std::string>{"Evil"};
    EXPECT_TRUE(named);
    // Entries written afterwards all stay.
    RunSql("INSERT INTO Eintraege (ID, Tag, Zeit) VALUES (900, 1, '2026-06-05 10:00:00');", false);
    EXPECT_EQ(Count("Eintraege"), kEntries + 1);
}

TEST_F(SalvageTest, ALogbookWithoutAVersionIsNamedInWordsAndLeftAlone) {
    MakeFullLogbook();
    RunSql("UPDATE Settings SET DbVersion = NULL;", false);
    const std::string before = ReadFile(logbookPath);
    logbook::CLogbookDoc doc;
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_NE(std::find(ui.shownTexts.begin(), ui.shownTexts.end(), "SAFE_NO_VERSION: " + logbookPath), ui.shownTexts.end());
    EXPECT_EQ(ReadFile(logbookPath), before);
    EXPECT_TRUE(DamagedCopies().empty());
}

// The disk as good as full for this process and the programs it starts: no
// file may grow past bytes, and a write beyond fails as on a full disk.
class FullDisk {
public:
    // Lowers the soft RLIMIT_FSIZE and keeps the hard one; ignoring SIGXFSZ makes a write past the
    // limit fail with EFBIG instead of killing the process.
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        // The limit is inherited across fork and exec, so the compressor the backup starts is
        // limited too.
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the old limit and handler, so code after the scope writes freely again.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    sighandler_t m_oldHandler = SIG_DFL;
};

TEST_F(SalvageTest, AFullDiskLeavesTheLogbookItsNotesAndTheEarlierBackupAsTheyWere) {
    MakeFullLogbook();
    // Sound values give the compaction something to clear; the check at the end shows they stayed.
    RunSql("UPDATE Eintraege SET Sound = x'52494646' WHERE ID <= 3; UPDATE Reisen SET GesamtStrecke = 0;", false);
    // The archive lies one folder above the data folder, with earlier contents that must survive.
    const std::string archive = dataDir + "../logbook.gz";
    WriteFile(archive, "the earlier archive");
    app->Settings().SetBackupLogbookCommand(support::BuiltProgram("brisval-compress"));
    // Started programs really run; a negative status becomes nullopt.
    shell.run = [](const std::string& program, const std::vector<std::string>& args) -> std::optional<int> {
        const support::ProgramRun r = support::RunProgram(program, args);
        return r.status < 0 ? std::nullopt : std::optional<int>(r.status);
    };
    const auto size = static_cast<rlim_t>(fs::file_size(logbookPath));
    {
        // Half the logbook's size: a compacted copy of it cannot be written in full.
        FullDisk disk(size / 2);
        EXPECT_FALSE(logbook::RunCompactCommand(nullptr, true, nullptr));
    }
    {
        FullDisk disk(4096);  // less than the archive needs
        app::CLogbookBackupRestore backup(nullptr);
        // StartBackup only starts the command; Poll collects its failing result.
        EXPECT_TRUE(backup.StartBackup(archive));
        backup.Poll();
        EXPECT_FALSE(backup.LastSucceeded());
    }
    EXPECT_TRUE(ui.HasMessage(30030));
    // The earlier archive keeps its contents, and no archive.part is left.
    EXPECT_EQ(ReadFile(archive), "the earlier archive");
    EXPECT_EQ(Query("PRAGMA quick_check").AsText(), "ok");
    EXPECT_EQ(Count("Eintraege"), kEntries);
    EXPECT_EQ(Count("Track"), kTrackPoints);
    EXPECT_EQ(Query("SELECT count(*) FROM Eintraege WHERE Sound IS NOT NULL").AsInt(), 3);
    EXPECT_TRUE(fs::is_empty(dataDir + ".brisval-tmp"));
    EXPECT_FALSE(fs::exists(archive + ".part"));
}

}  // namespace
