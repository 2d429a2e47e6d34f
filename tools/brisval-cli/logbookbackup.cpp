// brisval-cli logbook backup / restore: the menu's backup and restore for
// scheduled runs (cron, timers), with the same checks and messages and no questions.
#include "commands.h"
#include "consoleservices.h"

#include "app/backuprestore.h"
#include "base/errors.h"
#include "base/tempfiles.h"
#include "db/filesafety.h"
#include "logbook/logbooksalvage.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

namespace cli {
namespace fs = std::filesystem;

namespace {

int Usage() {
    std::cerr << Text("CLI_USAGE_BACKUP");
    return 2;
}

// Waits for the archive program as the window's timer does, without a window.
void WaitFor(app::CLogbookBackupRestore& br) {
    while (br.BackupRunning() || br.RestoreRunning()) {
        br.Poll();
        if (br.BackupRunning() || br.RestoreRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

int LogbookArchive(const Args& args) {
    // args[0] is "backup" or "restore".
    const bool backup = args[0] == "backup";
    std::string dataDir, file;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size()) {
            dataDir = args[++i];
        } else if (args[i] == (backup ? "--to" : "--from") && i + 1 < args.size()) {
            file = args[++i];
        } else {
            return Usage();
        }
    }
    if (dataDir.empty() || file.empty()) return Usage();
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        Error("CLI_NO_DATA_FOLDER", {dataDir});
        return 1;
    }
    file = fs::absolute(file, ec).string();
    ConsoleSession session(fs::absolute(dataDir, ec).string());
    app::CLogbookBackupRestore br(nullptr);
    br.SetFileGuard({logbook::MakeSafetyCopy, db::IsOpenElsewhere});
    const std::string db = br.GetDatabasePath();

    if (!backup) {
        if (!br.StartRestore(file, false)) return 1;
        WaitFor(br);
        if (!br.LastSucceeded()) return 1;
        Say("CLI_RESTORED", {db, file});
        return 0;
    }
    if (!fs::exists(db, ec)) {
        Error("CLI_NO_LOGBOOK_FILE", {db});
        return 1;
    }
    // The logbook's own files are refused before a copy of it is made.
    if (br.IsLogbookFile(file)) return br.StartBackup(file) ? 0 : 1;
    // The program compresses a consistent copy: the logbook may be in use by the window meanwhile.
    std::string snapshot;
    try {
        snapshot = base::NewTempPath(session.application.Paths().GetDataDir(), "backup", ".mdb");
        db::CopyConsistently(db, snapshot);
    } catch (...) {
        Error("CLI_BACKUP_UNREADABLE", {db, base::ClassifyException(std::current_exception(), nullptr).text});
        fs::remove(snapshot, ec);
        return 1;
    }
    if (!br.StartBackup(file, snapshot)) return 1;
    WaitFor(br);
    if (!br.LastSucceeded()) return 1;
    Say("CLI_BACKED_UP", {db, file});
    return 0;
}

}  // namespace cli
