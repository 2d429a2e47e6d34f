// CLogbookDoc: opening a logbook, its schema version and the upgrade chain to 1.9.
//
// The steps themselves are CSchemaUpgrader's. The file is copied to
// "Logbuch.mdb.sik" before any change, and the steps run in one transaction:
// a failed upgrade leaves the logbook as it was before it.
#include "logbookdoc.h"
#include "openingpulse.h"

#include "base/application.h"
#include "base/paths.h"
#include "base/settings.h"
#include "base/errors.h"
#include "db/databasefiledoc.h"
#include "db/filesafety.h"
#include "logbookinternal.h"
#include "logbooksalvage.h"
#include "outside/fileutil.h"
#include "schemaupgrader.h"
#include "platform/ui.h"
#include "logbook/columns.h"

#include <filesystem>
#include <future>

namespace logbook {
namespace fs = std::filesystem;
using db::Value;

namespace {

platform::Ui* GetUi() { return base::GetUi(); }

// The log level is 1 while the upgrade runs, and is given back on every path.
class LogLevelGuard {
public:
    LogLevelGuard() : m_saved(base::GetLogLevel()) { base::SetLogLevel(1); }
    ~LogLevelGuard() { base::SetLogLevel(m_saved); }
    LogLevelGuard(const LogLevelGuard&) = delete;
    LogLevelGuard& operator=(const LogLevelGuard&) = delete;

private:
    int m_saved;
};

// The logbook's upgrade failure with its log record and result code.
struct StepFailure {
    int code;
    std::string message;  // context text before "\n\tErrordesc.: %s\n"
};

base::ErrorInfo Classified() { return base::ClassifyException(std::current_exception(), GetUi()); }

// The skipper's name of a salvaged table.
std::string TableLabel(platform::Ui& ui, const std::string& table) {
    if (table == "Eintraege") return ui.FormatText("SAFE_TABLE_ENTRIES");
    if (table == "History") return ui.FormatText("SAFE_TABLE_HISTORY");
    if (table == "Tage") return ui.FormatText("SAFE_TABLE_DAYS");
    if (table == "Reisen") return ui.FormatText("SAFE_TABLE_TRIPS");
    if (table == "Settings") return ui.FormatText("SAFE_TABLE_SETTINGS");
    return ui.FormatText("SAFE_TABLE_TRACK");
}

}  // namespace

std::string CLogbookDoc::GetDbVersion() {
    VersionRead state = VersionRead::Ok;
    return ReadDbVersion(state);
}

std::string CLogbookDoc::ReadDbVersion(VersionRead& state, std::string* problem) {
    state = VersionRead::Ok;
    std::shared_ptr<db::Connection> conn = m_connection;
    const bool wasOpen = m_isOpen && m_connection->IsOpen();
    try {
        if (!wasOpen) {
            conn = std::make_shared<db::Connection>();
            base::Log("Opening connection with " + GetLogbookPath() + "\n", 1);
            // Read-only: a file that turns out not to be a logbook is left exactly as it was.
            conn->Open(GetLogbookPath(), db::Connection::Mode::ReadOnly);
        }
        // Tables, but none of a logbook's: some other program's database. (A file
        // without any table is an emptied logbook, damaged like a truncated one.)
        if (!conn->TableExists("Settings") && !conn->TableExists("Eintraege") && !conn->TableExists("Tage") &&
            !conn->TableExists("Reisen") &&
            conn->QueryValue("SELECT count(*) FROM sqlite_master WHERE type = 'table'").AsInt() > 0) {
            state = VersionRead::Foreign;
            if (!wasOpen) conn->Close();
            return std::string();
        }
        db::Recordset settings;
        settings.Open(conn, tables::Settings);
        base::Log("Moving to first Settings record\n", 1);
        settings.MoveFirst();
        std::string version;
        try {
            const Value v = settings.GetField(col::DbVersion);
            version = v.IsNull() ? std::string() : v.AsText();
        } catch (...) {
            base::Log("Retrievin version failed.\nError: " + Classified().text + "\n", 1);
            version = "0.9";
        }
        settings.Close();
        if (!wasOpen) conn->Close();
        return version;
    } catch (...) {
        // Not a logbook the program can read: not a database, damaged, or without settings.
        state = VersionRead::Damaged;
        const base::ErrorInfo info = Classified();
        // The caller says it to the skipper, once, with what it was doing.
        if (problem) *problem = info.text;
        base::LogContextError("Retrieving database version", info);
        if (!wasOpen) conn->Close();
        return std::string();
    }
}

std::string CLogbookDoc::CheckIntegrity() {
    // Every page is read (seconds for a large logbook): on a connection of its
    // own in a thread of its own, while the opening keeps the window answering.
    auto check = std::async(std::launch::async, [path = GetLogbookPath()] {
        db::Connection c;
        c.Open(path, db::Connection::Mode::ReadOnly);
        db::Statement st(c, "PRAGMA quick_check(5)");
        std::string found;
        while (st.Step()) {
            const std::string line = st.Column(0).AsText();
            if (line != "ok") found += (found.empty() ? "" : "\n") + line;
        }
        // A trigger from elsewhere: the salvage copies the entries without it, and the file stays as it is.
        return found.empty() ? db::ForeignSchemaProblem(c) : found;
    });
    try {
        return detail::AwaitPulsing(check);
    } catch (...) {
        return Classified().text;
    }
}

int CLogbookDoc::DbReorg(const std::string& oldVersion) {
    LogLevelGuard level;
    const std::string path = GetLogbookPath();
    std::error_code ec;
    if (fs::exists(path, ec)) {
        try {
            const std::string sik = path + ".sik";
            if (m_connection->IsOpen()) {
                m_connection->BackupTo(sik);
            } else if (!db::ReplaceDatabaseFile(path, sik)) {
                throw std::runtime_error("copy failed");
            }
        } catch (...) {
            base::Log("Backup before DbReorg failed\n", 1);
            return 2;
        }
    }
    if (!m_connection->IsOpen()) {
        base::Log("Exception while accessing database catalog\n\tErrordesc.: the logbook is not open\n", 1);
        return 4;
    }
    try {
        m_connection->Begin();
    } catch (...) {
        base::LogContextError("Exception while accessing database catalog", Classified());
        return 4;
    }
    int rc = CSchemaUpgrader(*m_connection).Run(oldVersion);
    // Not a version step: every logbook carries the entries' zone column, whatever its version.
    if (rc == 0) AddZoneColumns();
    try {
        if (rc == 0) {
            m_connection->Commit();
        } else {
            m_connection->Rollback();
        }
    } catch (...) {
        base::LogContextError("Exception while writing new version in Settings table", Classified());
        try {
            m_connection->Rollback();
        } catch (...) {
            base::LogContextError("Exception while rolling back the new version", Classified());
        }
        return rc == 0 ? 8 : rc;
    }
    // The record sets read the new columns.
    try {
        for (auto* rs : {&m_settings, &m_entries, &m_entriesRO, &m_daysRO, &m_days, &m_trips})
            if (*rs) (*rs)->Requery();
    } catch (...) {
        Trace("DbReorg");
    }
    return rc;
}

bool CLogbookDoc::OnNewDocument() {
    platform::Ui* ui = GetUi();
    const std::string path = GetLogbookPath();
    if (!CopyTemplateIfMissing(true)) {
        if (ui) ui->ShowMessage(30865);
        return false;
    }

    VersionRead state = VersionRead::Ok;
    std::string problem;
    const std::string version = ReadDbVersion(state, &problem);
    if (state == VersionRead::Foreign) {
        base::GetApplication().CloseSplash();
        base::Log("Not a logbook, left unchanged: " + path + "\n", 1);
        if (ui) ui->ShowText(ui->FormatText("SAFE_NOT_A_LOGBOOK", {path}));
        return false;
    }
    if (version.empty() && state == VersionRead::Ok) {
        // Without a version nothing tells how to read or convert it: said in words, left as it is.
        base::GetApplication().CloseSplash();
        base::Log("The logbook carries no version (DbVersion is empty), left unchanged: " + path + "\n", 1);
        if (ui) ui->ShowText(ui->FormatText("SAFE_NO_VERSION", {path}));
        return false;
    }
    if (state == VersionRead::Ok) {
        // Pages no query of the opening touches (the track, old history) are checked too:
        // a damaged logbook is found before it is converted, compacted or written.
        problem = CheckIntegrity();
        if (!problem.empty()) state = VersionRead::Damaged;
    }
    if (state == VersionRead::Damaged) return RecoverDamagedLogbook(problem);

    m_readOnly = IsNewerVersion(version);
    if (m_readOnly) {
        base::GetApplication().CloseSplash();
        base::Log("Logbook version " + version + " is newer than 1.9; opened read-only\n", 1);
        if (ui) ui->ShowText(ui->FormatText("SAFE_NEWER_VERSION", {path, version, "1.9"}));
    } else if (version != "1.9") {
        base::GetApplication().CloseSplash();
        if (ui) {
            ui->ShowMessage(30031);
            ui->SetStatusText(ui->FormatMessage(30032));
        }
        if (!CompactDatabase(false)) {
            if (ui) {
                ui->ClearStatusText();
                ui->ShowMessage(32797);
            }
            return false;
        }
        if (OpenConnection()) {
            const int rc = DbReorg(version);
            if (rc != 0) {
                base::Log("Error! DbReorg failed, RC:" + std::to_string(rc) + "\n", 1);
                CloseConnection();
                if (ui) {
                    ui->ClearStatusText();
                    ui->ShowMessage(32797);
                }
                return false;
            }
            CloseConnection();
            if (ui) ui->ClearStatusText();
        }
    }

    // A failure is said once, by the question what to do with the logbook.
    if (const OpResult opened = OpenConnection()) {
        SetTitle();
        return true;
    } else {
        return RecoverDamagedLogbook(opened.detail);
    }
}

bool CLogbookDoc::RecoverDamagedLogbook(const std::string& problem) {
    platform::Ui* ui = GetUi();
    if (!ui) return false;
    CloseConnection();
    m_readOnly = false;
    base::GetApplication().CloseSplash();  // it stays on top and would hide the question
    const std::string path = GetLogbookPath();
    const std::string sik = path + ".sik";
    std::error_code ec;
    const bool hasSik = fs::exists(sik, ec);
    const outside::CSystemTime now = detail::Now();
    base::Log("The logbook cannot be read completely: " + problem + "\n", 1);

    std::string source = hasSik ? ui->FormatText("SAFE_RESTORE_FROM_SIK", {sik, FileTimeText(sik)})
                                : ui->FormatText("SAFE_RESTORE_FROM_TEMPLATE");
    if (hasSik) {
        // The newest change of the damaged logbook may sit in its write-ahead log.
        auto changed = fs::last_write_time(path, ec);
        std::string changedPath = path;
        if (fs::exists(path + "-wal", ec) && fs::last_write_time(path + "-wal", ec) > changed) {
            changed = fs::last_write_time(path + "-wal", ec);
            changedPath = path + "-wal";
        }
        if (fs::last_write_time(sik, ec) < changed)
            source += ui->FormatText("SAFE_SIK_OLDER", {FileTimeText(changedPath)});
    }
    const std::string keptName = fs::path(DamagedCopyPath(path, now)).filename().string();
    enum { kSalvage, kRestore, kLeave };
    const int choice = ui->AskChoice(ui->FormatMessage(32796, {path, problem, source, keptName}),
                                     {ui->FormatText("SAFE_BUTTON_SALVAGE"), ui->FormatText("SAFE_BUTTON_RESTORE"),
                                      ui->FormatText("SAFE_BUTTON_LEAVE")},
                                     kLeave, kLeave);
    if (choice == kSalvage) {
        const SalvageReport report = SalvageLogbook(path, GetTemplatePath(), now);
        switch (report.result) {
        case SalvageReport::Result::KeepFailed:
            ui->ShowText(ui->FormatText("SAFE_KEEP_FAILED", {DamagedCopyPath(path, now)}));
            return false;
        case SalvageReport::Result::InUse: ui->ShowText(ui->FormatText("SAFE_IN_USE", {path})); return false;
        case SalvageReport::Result::Failed:
            ui->ShowText(ui->FormatText("SAFE_SALVAGE_FAILED", {report.error, report.keptAs}));
            return false;
        case SalvageReport::Result::Healthy: ui->ShowText(ui->FormatText("SAFE_HEALTHY", {path})); return false;
        case SalvageReport::Result::Done: break;
        }
        m_readOnly = IsNewerVersion(GetDbVersion());
        if (!OpenConnection()) {
            ui->ShowMessage(32797);
            return false;
        }
        SetTitle();
        std::string lines;
        for (const auto& t : report.tables) {
            const std::vector<std::string> args = {TableLabel(*ui, t.table), std::to_string(t.rows)};
            lines += (t.complete ? ui->FormatText("SAFE_SALVAGED_ROW", args)
                                 : ui->FormatText("SAFE_SALVAGED_ROW_PART", args)) +
                     "\n";
            // What was lost is said as exactly as what was saved.
            if (!t.complete)
                lines += ui->FormatText("SAFE_SALVAGED_LOST", {std::to_string(t.lostCells), std::to_string(t.lostPages),
                                                               std::to_string(t.partialRows)}) +
                         "\n";
            for (const auto& column : t.extraColumns)
                lines += ui->FormatText("SAFE_SALVAGED_EXTRA", {column, TableLabel(*ui, t.table)}) + "\n";
        }
        ui->ShowInfoText(ui->FormatText("SAFE_SALVAGED", {lines, report.keptAs}));
        return true;
    }
    if (choice != kRestore) return false;

    std::string keptAs;
    if (!KeepDamagedCopy(path, now, keptAs)) {
        ui->ShowText(ui->FormatText("SAFE_KEEP_FAILED", {DamagedCopyPath(path, now)}));
        return false;
    }
    if (db::IsOpenElsewhere(path)) {
        ui->ShowText(ui->FormatText("SAFE_IN_USE", {path}));
        return false;
    }
    const std::string from = hasSik ? sik : GetTemplatePath();
    if (!db::ReplaceDatabaseFile(from, path) || !OpenConnection()) {
        ui->ShowMessage(32797);
        return false;
    }
    SetTitle();
    return true;
}

}  // namespace logbook
