// Backup and restore through the archive programs: nothing earlier is lost when
// they fail, and the logbook's own files are never a backup's target.
#include "apptestfixture.h"
#include "runprogram.h"
#include "sqlitefile.h"

#include "app/backuprestore.h"
#include "db/filesafety.h"
#include "logbook/logbooksalvage.h"

#include <sys/stat.h>

#include <algorithm>

namespace fs = std::filesystem;

class BackupTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app->SeedStandardFiles();
        base::SetLogLevel(1);
        db = docRoot + "Data/Logbuch.mdb";
        WriteFile(db, "logbook bytes");
    }
    // A real logbook from the template with entries, as the archive programs see one.
    void MakeRealLogbook(int entries) {
        fs::remove(db);
        fs::copy_file(programDir + "Data/Std/Logbuch.mdb", db);
        fs::permissions(db, fs::perms::owner_write, fs::perm_options::add);
        std::string sql = "INSERT INTO Tage (ID, Datum) VALUES (1, '2026-06-01 12:00:00');";
        for (int i = 1; i <= entries; ++i)
            sql += "INSERT INTO Eintraege (ID, Tag, Zeit) VALUES (" + std::to_string(i) + ", 1, '2026-06-01 10:00:00');";
        support::Sql(db, sql);
    }
    // The archive programs of the build, really run.
    void UseRealPrograms() {
        app->Settings().SetBackupLogbookCommand(support::BuiltProgram("brisval-compress"));
        app->Settings().SetRestoreLogbookCommand(support::BuiltProgram("brisval-expand"));
        shell.run = [](const std::string& program, const std::vector<std::string>& args) -> std::optional<int> {
            const support::ProgramRun r = support::RunProgram(program, args);
            if (r.status < 0) return std::nullopt;
            return r.status;
        };
    }
    // A whole backup to target with the programs in use; true when it succeeded.
    bool BackUp(const std::string& target) {
        app::CLogbookBackupRestore br(nullptr);
        if (!br.StartBackup(target)) return false;
        br.Poll();
        return br.LastSucceeded();
    }
    bool Shown(const std::string& prefix) const {
        return std::any_of(ui.shownTexts.begin(), ui.shownTexts.end(),
                           [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
    }
    std::string db;
    int reopened = 0;
};

TEST_F(BackupTest, BackupStartsTheProgramWithAnArgumentList) {
    app::CLogbookBackupRestore br([this] { ++reopened; });
    std::vector<std::string> done;
    br.backupDone = [&](const std::string& t) { done.push_back(t); };
    const std::string target = (base / "usb" / "logbook.gz").string();
    fs::create_directories(base / "usb");
    ASSERT_TRUE(br.StartBackup(target));
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].args, (std::vector<std::string>{"-z", db, target}));
    EXPECT_EQ(app->Settings().GetBackupLogbookDir(), (base / "usb").string() + "/");
    EXPECT_EQ(ui.busyShown, 1);
    WriteFile(target, "archive");
    br.Poll();
    EXPECT_FALSE(br.BackupRunning());
    EXPECT_EQ(ui.busyHidden, 1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(br.LastSucceeded());
    EXPECT_EQ(done, std::vector<std::string>{target});  // the user hears that it is done, once
    br.Poll();
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(BackupTest, BackupRefusedForReadOnlyTargetOrMissingFolder) {
    app::CLogbookBackupRestore br(nullptr);
    const std::string target = (base / "ro.gz").string();
    WriteFile(target, "old");
    ::chmod(target.c_str(), 0444);
    EXPECT_FALSE(br.StartBackup(target));
    EXPECT_FALSE(br.StartBackup((base / "nowhere" / "logbook.gz").string()));
    EXPECT_TRUE(shell.started.empty());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].id, 32791);
    EXPECT_EQ(ui.messages[1].id, 32791);
}

TEST_F(BackupTest, TheLogbooksOwnFilesAreRefusedAsTarget) {
    WriteFile(db + "-wal", "log");
    WriteFile(db + ".sik", "safety copy");
    fs::create_directories(base / "elsewhere");
    fs::create_symlink(db, base / "elsewhere" / "link.gz");
    fs::create_hard_link(db, base / "elsewhere" / "hard.gz");
    const std::vector<std::string> targets = {
        db,
        db + "-wal",
        db + "-shm",
        db + ".sik",
        docRoot + "Data/Logbuch.mdb.damaged-20261214-010203",
        docRoot + "Data/../Data/Logbuch.mdb",
        (base / "elsewhere" / "link.gz").string(),
        (base / "elsewhere" / "hard.gz").string(),
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        app::CLogbookBackupRestore br(nullptr);
        ui.shownTexts.clear();
        EXPECT_FALSE(br.StartBackup(target));
        EXPECT_TRUE(Shown("BACKUP_TARGET_IS_LOGBOOK: " + target));
    }
    EXPECT_TRUE(shell.started.empty());
    EXPECT_EQ(ReadFile(db), "logbook bytes");
    EXPECT_EQ(ReadFile(db + "-wal"), "log");
    EXPECT_EQ(ReadFile(db + ".sik"), "safety copy");
    // A name in the data folder that is not the logbook's is a target like any other.
    app::CLogbookBackupRestore br(nullptr);
    EXPECT_TRUE(br.StartBackup(docRoot + "Data/logbook.gz"));
}

TEST_F(BackupTest, AFailedBackupKeepsTheEarlierArchiveAndSaysWhy) {
    const std::string target = (base / "logbook.gz").string();
    struct Case {
        const char* what;
        bool starts;
        std::string program;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"missing program", false, "/nonexistent/brisval-compress", "ARCHIVE_WHY_START: "},
        {"failing program", true, "/bin/false", "ARCHIVE_WHY_STATUS: /bin/false: 1"},
    };
    UseRealPrograms();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(target, "the earlier archive");
        app->Settings().SetBackupLogbookCommand(c.program);
        ui.shownTexts.clear();
        app::CLogbookBackupRestore br(nullptr);
        EXPECT_EQ(br.StartBackup(target), c.starts);
        br.Poll();
        EXPECT_FALSE(br.BackupRunning());
        EXPECT_FALSE(br.LastSucceeded());
        EXPECT_TRUE(Shown("BACKUP_FAILED: " + target + ": " + c.why)) << (ui.shownTexts.empty() ? "" : ui.shownTexts[0]);
        EXPECT_EQ(ReadFile(target), "the earlier archive");
    }
}

TEST_F(BackupTest, FailedBackupIsReportedAfterTheGraceTime) {
    app::CLogbookBackupRestore br(nullptr);
    shell.exitCode = 0;
    const std::string target = (base / "logbook.gz").string();
    WriteFile(target, "the earlier archive");  // there, but not written by this run
    ASSERT_TRUE(br.StartBackup(target));
    br.Poll();
    EXPECT_TRUE(br.BackupRunning());  // no new file yet, within the grace time
    bool done = false;
    br.backupDone = [&](const std::string&) { done = true; };
    clock.Advance(6);
    br.Poll();
    EXPECT_FALSE(br.BackupRunning());
    EXPECT_TRUE(Shown("BACKUP_FAILED: " + target + ": ARCHIVE_WHY_NO_FILE"));
    EXPECT_FALSE(done);  // a failure is not announced as done
    EXPECT_EQ(ReadFile(target), "the earlier archive");
}

TEST_F(BackupTest, BackupAndRestoreWithTheRealProgramsGoThroughGzip) {
    MakeRealLogbook(7);
    UseRealPrograms();
    const std::string archive = (base / "logbook.gz").string();
    ASSERT_TRUE(BackUp(archive));
    EXPECT_EQ(support::RunProgram("gzip", {"-t", archive}).status, 0);
    support::Sql(db, "DELETE FROM Eintraege WHERE ID > 2;");

    app::CLogbookBackupRestore br([this] { ++reopened; });
    br.SetFileGuard({logbook::MakeSafetyCopy, db::IsOpenElsewhere});
    ui.answers = {true};
    ASSERT_TRUE(br.StartRestore(archive));
    EXPECT_EQ(support::Scalar(db, "SELECT count(*) FROM Eintraege"), "2");  // untouched while the program runs
    br.Poll();
    EXPECT_TRUE(br.LastSucceeded());
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(support::Scalar(db, "SELECT count(*) FROM Eintraege"), "7");
    EXPECT_EQ(support::Scalar(db + ".sik", "SELECT count(*) FROM Eintraege"), "2");
    // Nothing of the restore stays behind in the temporary folder.
    EXPECT_TRUE(fs::is_empty(docRoot + "Data/.brisval-tmp"));
}

TEST_F(BackupTest, ARestoreOverAnUnreadableLogbookKeepsItAsItWas) {
    MakeRealLogbook(3);
    UseRealPrograms();
    const std::string archive = (base / "logbook.gz").string();
    ASSERT_TRUE(BackUp(archive));
    WriteFile(db, "logbook bytes");  // no database any more
    clock.now = outside::CSystemTime(2026, 12, 14, 1, 2, 3);
    app::CLogbookBackupRestore br(nullptr);
    br.SetFileGuard({logbook::MakeSafetyCopy, db::IsOpenElsewhere});
    ui.answers = {true};
    ASSERT_TRUE(br.StartRestore(archive));
    br.Poll();
    EXPECT_TRUE(br.LastSucceeded());
    EXPECT_EQ(support::Scalar(db, "SELECT count(*) FROM Eintraege"), "3");
    EXPECT_EQ(ReadFile(db + ".damaged-20261214-010203"), "logbook bytes");
}

TEST_F(BackupTest, ADamagedOrForeignArchiveRestoresNothing) {
    MakeRealLogbook(3);
    WriteFile(db + ".sik", "an earlier safety copy");
    UseRealPrograms();
    const std::string good = (base / "good.gz").string();
    ASSERT_TRUE(BackUp(good));
    std::string damaged = ReadFile(good);
    damaged[damaged.size() / 2] ^= 0x40;
    WriteFile((base / "damaged.gz").string(), damaged);
    // A sound archive of a database that is no logbook.
    const std::string other = (base / "other.db").string();
    support::Sql(other, "CREATE TABLE Waypoints (Name TEXT);");
    ASSERT_EQ(support::RunProgram(support::BuiltProgram("brisval-compress"), {"-z", other, (base / "foreign.gz").string()}).status, 0);
    WriteFile((base / "text.gz").string(), "no archive at all");

    const std::string before = ReadFile(db);
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {{"damaged.gz", "RESTORE_FAILED: "}, {"text.gz", "RESTORE_FAILED: "}, {"foreign.gz", "RESTORE_NOT_A_LOGBOOK: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string archive = (base / c.name).string();
        app::CLogbookBackupRestore br([this] { ++reopened; });
        br.SetFileGuard({logbook::MakeSafetyCopy, db::IsOpenElsewhere});
        ui.answers = {true};
        ui.shownTexts.clear();
        ASSERT_TRUE(br.StartRestore(archive));
        br.Poll();
        EXPECT_FALSE(br.RestoreRunning());
        EXPECT_FALSE(br.LastSucceeded());
        EXPECT_TRUE(Shown(c.shown + archive)) << (ui.shownTexts.empty() ? "" : ui.shownTexts[0]);
        EXPECT_EQ(ReadFile(db), before);
        EXPECT_EQ(ReadFile(db + ".sik"), "an earlier safety copy");
    }
    EXPECT_EQ(reopened, 3);
}

TEST_F(BackupTest, RestoreWhoseExpanderCannotStartLosesNothing) {
    WriteFile(db + ".sik", "an earlier safety copy");
    app::CLogbookBackupRestore br(nullptr);
    ui.answers = {true};
    shell.startSucceeds = false;
    EXPECT_FALSE(br.StartRestore("/media/usb/logbook.gz"));
    EXPECT_TRUE(Shown("RESTORE_FAILED: /media/usb/logbook.gz: ARCHIVE_WHY_START"));
    EXPECT_EQ(ReadFile(db), "logbook bytes");
    EXPECT_EQ(ReadFile(db + ".sik"), "an earlier safety copy");
    EXPECT_NE(ReadFile(docRoot + "log.dat").find("Expand command for restore logbook not found\n"), std::string::npos);
}

TEST_F(BackupTest, RestoreWithoutDatabaseMakesNoSafetyCopy) {
    fs::remove(db);
    MakeRealLogbook(4);
    const std::string restored = (base / "restored.mdb").string();
    fs::rename(db, restored);
    app::CLogbookBackupRestore br([this] { ++reopened; });
    ui.answers = {false, true};
    EXPECT_FALSE(br.StartRestore("/x.gz"));  // No: nothing happens
    EXPECT_TRUE(shell.started.empty());
    ASSERT_TRUE(br.StartRestore("/x.gz"));
    ASSERT_EQ(shell.started.size(), 1u);
    const std::string written = shell.started[0].args[1];
    EXPECT_EQ(fs::path(written).parent_path(), fs::path(docRoot + "Data/.brisval-tmp"));
    fs::copy_file(restored, written);
    br.Poll();
    EXPECT_EQ(reopened, 1);
    EXPECT_TRUE(br.LastSucceeded());
    EXPECT_FALSE(fs::exists(db + ".sik"));
    EXPECT_EQ(support::Scalar(db, "SELECT count(*) FROM Eintraege"), "4");
    EXPECT_FALSE(fs::exists(written));
}
