#include "backuprestore.h"

#include "app/brisvalapp.h"
#include "base/errors.h"
#include "base/tempfiles.h"
#include "db/connection.h"
#include "logbook/logbooksalvage.h"
#include "outside/fileutil.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <sys/stat.h>

#include <filesystem>

namespace app {
namespace fs = std::filesystem;

namespace {
std::string FolderOf(const std::string& path) { return WithSlash(fs::path(path).parent_path().string()); }

// The path with its folder resolved (links, "..") and the name kept as given.
fs::path Resolved(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    const fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
    return ec ? p : folder / p.filename();
}
}  // namespace

CLogbookBackupRestore::CLogbookBackupRestore(std::function<void()> openLogbook)
    : m_openLogbook(std::move(openLogbook)) {}

CLogbookBackupRestore::~CLogbookBackupRestore() {
    std::error_code ec;
    if (!m_restoreTemp.empty()) fs::remove(m_restoreTemp, ec);
}

std::string CLogbookBackupRestore::GetDatabasePath() const {
    return WithSlash(GetApp().Paths().GetDataDir()) + "Logbuch.mdb";
}

CLogbookBackupRestore::FileStamp CLogbookBackupRestore::StampOf(const std::string& path) {
    FileStamp s;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.size = st.st_size;
    s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.inode = st.st_ino;
    return s;
}

bool CLogbookBackupRestore::IsLogbookFile(const std::string& path) const {
    const std::string db = GetDatabasePath();
    std::error_code ec;
    // The same file under another name (a link) is the logbook too.
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".sik"}) {
        if (fs::exists(db + suffix, ec) && fs::exists(path, ec) && fs::equivalent(db + suffix, path, ec)) return true;
    }
    const fs::path target = Resolved(path);
    const fs::path logbook = Resolved(db);
    if (!fs::exists(logbook.parent_path(), ec) || !fs::exists(target.parent_path(), ec)) return false;
    if (!fs::equivalent(target.parent_path(), logbook.parent_path(), ec)) return false;
    // Everything named after the logbook in its folder: its log, index, safety and damaged copies.
    return target.filename().string().rfind(logbook.filename().string(), 0) == 0;
}

std::string CLogbookBackupRestore::ProgramFailure(const std::string& program,
                                                  const std::optional<int>& exitCode) const {
    platform::Ui* ui = GetApp().GetUi();
    if (!exitCode) return ui->FormatText("ARCHIVE_WHY_CRASHED", {program});
    if (*exitCode != 0) return ui->FormatText("ARCHIVE_WHY_STATUS", {program, std::to_string(*exitCode)});
    return ui->FormatText("ARCHIVE_WHY_NO_FILE", {program});
}

bool CLogbookBackupRestore::StartBackup(const std::string& target, const std::string& snapshot) {
    CBrisvalApp& a = GetApp();
    platform::Ui* ui = a.GetUi();
    std::error_code ec;
    // The snapshot is ours from here on, whatever happens.
    struct Drop {
        const std::string& path;
        bool keep = false;
        ~Drop() {
            std::error_code e;
            if (!keep && !path.empty()) fs::remove(path, e);
        }
    } drop{snapshot};
    if (BackupRunning() || RestoreRunning()) return false;
    if (IsLogbookFile(target)) {
        Log("Backup refused: the target " + target + " is one of the logbook's own files\n", 1);
        ui->ShowText(ui->FormatText("BACKUP_TARGET_IS_LOGBOOK", {target}));
        return false;
    }
    // An earlier archive stays until the program has written its successor beside
    // it and renamed that over it: a failed backup leaves the old one as it was.
    if (fs::exists(target, ec) && (outside::IsReadOnlyFile(target) || !fs::is_regular_file(target, ec))) {
        ui->ShowMessage(32791, {target});
        return false;
    }
    // Checked before the start: a backup into a missing folder can only fail.
    const std::string folder = FolderOf(target);
    if (!fs::is_directory(folder, ec)) {
        ui->ShowMessage(32791, {target});
        return false;
    }
    const std::string program = a.Paths().GetBackupCommand();
    const std::vector<std::string> args = {"-z", snapshot.empty() ? GetDatabasePath() : snapshot, target};
    a.Settings().SetBackupLogbookDir(folder);
    m_targetBefore = StampOf(target);
    m_process = StartArchiveProgram("backup", program, args, folder);
    if (!m_process) {
        ui->ShowText(ui->FormatText("BACKUP_FAILED", {target, ui->FormatText("ARCHIVE_WHY_START", {program})}));
        return false;
    }
    m_program = program;
    m_backupTarget = target;
    m_snapshot = snapshot;
    drop.keep = true;
    m_start = a.GetClock()->Now();
    ui->ShowBusyWithText(ui->FormatMessage(30033));
    return true;
}

bool CLogbookBackupRestore::StartRestore(const std::string& archive, bool ask) {
    CBrisvalApp& a = GetApp();
    platform::Ui* ui = a.GetUi();
    if (BackupRunning() || RestoreRunning()) return false;
    if (ask && !ui->AskYesNo(32795, {archive})) return false;
    const std::string db = GetDatabasePath();
    std::error_code ec;
    if (fs::exists(db, ec) && m_guard.inUseElsewhere && m_guard.inUseElsewhere(db)) {
        Log("Restore refused: the logbook is open in another program\n", 1);
        ui->ShowText(ui->FormatText("SAFE_IN_USE", {db}));
        return false;
    }
    // The program writes a file of its own; the logbook is not touched before that file has been checked.
    std::string temp;
    try {
        temp = base::NewTempPath(a.Paths().GetDataDir(), "restore", ".mdb");
    } catch (...) {
        base::LogContextError("Restore", base::ClassifyException(std::current_exception(), nullptr));
        ui->ShowMessage(32794);
        return false;
    }
    const std::string program = a.Paths().GetRestoreCommand();
    const std::vector<std::string> args = {archive, temp};
    const std::string folder = FolderOf(archive);
    a.Settings().SetBackupLogbookDir(folder);
    m_process = StartArchiveProgram("restore", program, args, folder);
    if (!m_process) {
        Log("Expand command for restore logbook not found\n", 1);
        fs::remove(temp, ec);
        ui->ShowText(ui->FormatText("RESTORE_FAILED", {archive, ui->FormatText("ARCHIVE_WHY_START", {program})}));
        return false;
    }
    m_program = program;
    m_archive = archive;
    m_restoreTemp = temp;
    m_start = a.GetClock()->Now();
    ui->ShowBusyWithText(ui->FormatMessage(30034));
    return true;
}

void CLogbookBackupRestore::Poll() {
    if (!BackupRunning() && !RestoreRunning()) return;
    const bool running = m_process && m_process->IsRunning();
    // A program that is still working is waited for: a large logbook takes
    // longer than a fixed limit, and reporting a running backup as failed helps nobody.
    if (running) return;
    const auto exitCode = m_process ? m_process->ExitCode() : std::optional<int>();
    const double elapsed = GetApp().GetClock()->Now() - m_start;
    const bool backup = BackupRunning();
    const std::string file = backup ? m_backupTarget : m_restoreTemp;
    const FileStamp now = StampOf(file);
    // A file that was there before and has not changed is not the program's work.
    const bool written = now.exists && !(backup && now == m_targetBefore);
    if (exitCode == 0 && written) {
        backup ? FinishBackup(true, {}) : FinishRestore(true, {});
    } else if ((exitCode && *exitCode != 0) || !exitCode || elapsed > kGraceSeconds) {
        const std::string why = ProgramFailure(m_program, exitCode);
        backup ? FinishBackup(false, why) : FinishRestore(false, why);
    }
}

void CLogbookBackupRestore::FinishBackup(bool ok, const std::string& why) {
    platform::Ui* ui = GetApp().GetUi();
    ui->HideBusy();
    const std::string target = m_backupTarget;
    m_backupTarget.clear();
    m_process.reset();
    if (!m_snapshot.empty()) {
        std::error_code ec;
        fs::remove(m_snapshot, ec);
        m_snapshot.clear();
    }
    m_lastOk = ok;
    if (!ok) {
        Log("Backup to " + target + " failed: " + why + "\n", 1);
        ui->ShowText(ui->FormatText("BACKUP_FAILED", {target, why}));
    } else if (backupDone) {
        backupDone(target);
    }
}

bool CLogbookBackupRestore::InstallRestored() {
    platform::Ui* ui = GetApp().GetUi();
    const std::string db = GetDatabasePath();
    std::string why;
    if (!logbook::CheckLogbookFile(m_restoreTemp, why)) {
        Log("Restore refused: " + m_archive + " gave no sound logbook: " + why + "\n", 1);
        ui->ShowText(ui->FormatText("RESTORE_NOT_A_LOGBOOK", {m_archive, why}));
        return false;
    }
    std::error_code ec;
    if (fs::exists(db, ec)) {
        if (m_guard.inUseElsewhere && m_guard.inUseElsewhere(db)) {
            ui->ShowText(ui->FormatText("SAFE_IN_USE", {db}));
            return false;
        }
        // The logbook that is about to be replaced is kept, with what its log holds;
        // one SQLite cannot read whole (the reason for many a restore) is kept as it is.
        bool kept = m_guard.copy ? m_guard.copy(db, db + ".sik") : logbook::MakeSafetyCopy(db, db + ".sik");
        if (!kept) {
            std::string keptAs;
            kept = logbook::KeepDamagedCopy(db, GetApp().GetClock()->Now(), keptAs);
            if (kept) Log("The logbook could not be read whole; it is kept as " + keptAs + "\n", 1);
        }
        if (!kept) {
            Log("Backup before restore failed\n", 1);
            ui->ShowMessage(32794);
            return false;
        }
    }
    if (!db::ReplaceDatabaseFile(m_restoreTemp, db)) {
        Log("The restored logbook could not be put in place of " + db + "\n", 1);
        ui->ShowMessage(32794);
        return false;
    }
    return true;
}

void CLogbookBackupRestore::FinishRestore(bool ok, const std::string& why) {
    platform::Ui* ui = GetApp().GetUi();
    ui->HideBusy();
    m_process.reset();
    if (!ok) {
        Log("Restore from " + m_archive + " failed: " + why + "\n", 1);
        ui->ShowText(ui->FormatText("RESTORE_FAILED", {m_archive, why}));
    }
    m_lastOk = ok && InstallRestored();
    std::error_code ec;
    fs::remove(m_restoreTemp, ec);
    m_restoreTemp.clear();
    if (m_openLogbook) m_openLogbook();
}

}  // namespace app
