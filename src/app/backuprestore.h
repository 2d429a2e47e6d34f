// CLogbookBackupRestore: backup and restore of the logbook database through
// the configured external programs, and the watch that finishes them.
//
// Backup:  <BackupLogbookCommand> -z <data folder>/Logbuch.mdb <target>
// Restore: <RestoreLogbookCommand> <archive> <temporary file>
// Programs get an argument list, never a shell command line. A backup never
// removes an earlier archive itself: the program replaces it once the new one
// is complete, and the logbook's own files are refused as targets. A restore
// leaves the logbook and its "Logbuch.mdb.sik" untouched until the restored
// file has been opened and checked; only then is the logbook kept as
// "Logbuch.mdb.sik" and replaced.
//
// States: idle -> backup running -> idle, idle -> restore running -> idle.
// Poll() is called every 500 ms by the main frame's timer.
#pragma once

#include "logbook/archiveprogram.h"
#include "outside/systemtime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform { class Process; }

namespace app {

using logbook::StartArchiveProgram;

// How the logbook file is treated before a restore replaces it. The logbook
// layer supplies a consistent copy (one that holds what the write-ahead log of
// an interrupted run committed) and the check for other programs using the file.
struct LogbookFileGuard {
    std::function<bool(const std::string& from, const std::string& to)> copy;
    std::function<bool(const std::string& path)> inUseElsewhere;
};

class CLogbookBackupRestore {
public:
    // Called after a restore produced a database, to open the logbook again.
    explicit CLogbookBackupRestore(std::function<void()> openLogbook);
    ~CLogbookBackupRestore();

    std::string GetDatabasePath() const;

    // Starts a backup to target (chosen by the user). snapshot, when given, is a
    // consistent copy of the open logbook that is compressed instead of the live
    // file and removed when the backup ends. False when it did not start.
    [[nodiscard]] bool StartBackup(const std::string& target, const std::string& snapshot = {});
    // Starts a restore from archive (chosen by the user), after asking unless ask
    // is false (a scheduled restore: nobody is there to answer). False when it did not start.
    [[nodiscard]] bool StartRestore(const std::string& archive, bool ask = true);
    // Whether the last backup or restore that ended did all it should.
    bool LastSucceeded() const { return m_lastOk; }
    // Whether path is one of the logbook's own files (the logbook, its log,
    // index or safety copy, anything named after it in the data folder).
    bool IsLogbookFile(const std::string& path) const;
    void Poll();
    void SetFileGuard(LogbookFileGuard guard) { m_guard = std::move(guard); }

    bool BackupRunning() const { return !m_backupTarget.empty(); }
    bool RestoreRunning() const { return !m_restoreTemp.empty(); }

    // Told the target of a backup that finished well, so the user hears of it.
    std::function<void(const std::string& target)> backupDone;

    // A finished external program gets this long for its file to appear.
    static constexpr double kGraceSeconds = 5.0;

private:
    void FinishBackup(bool ok, const std::string& why);
    void FinishRestore(bool ok, const std::string& why);
    // Puts the checked restored file in place of the logbook; false (message shown) when it did not.
    bool InstallRestored();
    std::string ProgramFailure(const std::string& program, const std::optional<int>& exitCode) const;

    std::function<void()> m_openLogbook;
    LogbookFileGuard m_guard;
    std::unique_ptr<platform::Process> m_process;
    std::string m_backupTarget;
    std::string m_snapshot;
    std::string m_program;
    std::string m_restoreTemp;
    std::string m_archive;
    struct FileStamp {
        bool exists = false;
        long long size = 0;
        long long mtimeNs = 0;
        unsigned long long inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const std::string& path);
    FileStamp m_targetBefore;
    bool m_lastOk = false;
    outside::CSystemTime m_start{0.0};
};

}  // namespace app
