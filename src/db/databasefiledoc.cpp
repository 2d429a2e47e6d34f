/*
 * Opens a database-file document in stages: a missing file is first copied from the standard file,
 * then the file is checked through a separate read-only connection for damage, foreign triggers or
 * views, missing schema and its stored version. An outdated file is compacted, connected without
 * record sets, upgraded and closed again; any other file is kept as it is. Both paths end in
 * opening the connection with record sets. Failures are kept in m_lastError and shown once by
 * OnOpenDocument with the file's name.
 */
#include "db/databasefiledoc.h"

#include "base/application.h"
#include "base/diaglog.h"
#include "base/errors.h"
#include "db/filesafety.h"
#include "platform/ui.h"

#include <filesystem>

namespace db {
namespace fs = std::filesystem;

namespace {

platform::Ui* Ui() { return base::GetUi(); }

// Only meaningful inside a catch handler, since it classifies the exception currently being
// handled.
base::ErrorInfo Classified() { return base::ClassifyException(std::current_exception(), Ui()); }

// The log level is 1 while the upgrade runs, whatever the settings say.
class LogLevelGuard {
public:
    // The destructor restores the old level even when the guarded work returns early or throws.
    LogLevelGuard() : m_old(base::GetLogLevel()) { base::SetLogLevel(1); }
    ~LogLevelGuard() { base::SetLogLevel(m_old); }

private:
    int m_old;
};

}  // namespace

// Joins the foreign names with commas, e.g. "trigger t" and "view v" give "trigger t, view v"; an
// empty result means the file carries none.
std::string ForeignSchemaProblem(const Connection& c) {
    std::string names;
    for (const std::string& n : c.ForeignSchema()) names += (names.empty() ? "" : ", ") + n;
    if (names.empty()) return names;
    if (platform::Ui* ui = Ui()) return ui->FormatText("DB_FOREIGN_SCHEMA", {names});
    return "The file carries triggers or views that this program did not make: " + names;
}

CDatabaseFileDoc::CDatabaseFileDoc(const Kind& kind) : m_kind(kind) {}

CDatabaseFileDoc::~CDatabaseFileDoc() = default;

// Any failure, such as a missing table, is logged and answered with "0.9" instead of being thrown.
std::string CDatabaseFileDoc::QueryVersion(Connection& c, const char* sql) {
    try {
        return c.QueryValue(sql).AsText();
    } catch (...) {
        base::Log("Retrievin version failed.\nError: " + Classified().text + "\n", 1);
        return "0.9";
    }
}

// Checks run in a fixed order and the first finding wins: damage, foreign schema, missing schema;
// only a file that passes all three has its version read. Any exception, including a failed open,
// means the file is not a database.
CDatabaseFileDoc::FileState CDatabaseFileDoc::CheckFile(StoredVersion& stored, std::string& problem) {
    try {
        Connection c;
        // Read-only: a file that turns out not to be ours is left exactly as it was.
        c.Open(m_path, Connection::Mode::ReadOnly);
        {
            // Lists at most five problems, or the single line "ok"; every other line is collected.
            Statement st(c, "PRAGMA quick_check(5)");
            while (st.Step()) {
                const std::string line = st.Column(0).AsText();
                if (line != "ok") problem += (problem.empty() ? "" : "\n") + line;
            }
        }
        if (!problem.empty()) return FileState::Damaged;
        problem = ForeignSchemaProblem(c);
        if (!problem.empty()) return FileState::Foreign;
        problem = MissingSchema(c);
        if (!problem.empty()) return FileState::Foreign;
        ReadVersion(c, stored);
        return FileState::Ok;
    } catch (...) {
        problem = Classified().text;
        return FileState::NotDatabase;
    }
}

void CDatabaseFileDoc::ShowOpenFailed(const std::string& why) {
    if (platform::Ui* u = Ui()) u->ShowText(u->FormatText(m_kind.openFailedId, {m_path, why}));
}

bool CDatabaseFileDoc::OnOpenDocument(const std::string& path, const std::string& stdPath) {
    m_path = path;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        // Errors here are ignored: a directory that cannot be made lets the copy below fail.
        fs::create_directories(fs::path(path).parent_path(), ec);
        // Never over an existing file.
        const bool copied = fs::exists(stdPath, ec) && fs::copy_file(stdPath, path, fs::copy_options::none, ec) && !ec;
        if (!copied) {
            platform::Ui* ui = Ui();
            const std::string text = ui ? ui->FormatText(m_kind.stdCopyFailedId, {stdPath, path})
                                        : "cannot copy " + stdPath + " to " + path;
            base::Log(text + "\n", 1);
            if (ui) ui->ShowText(text);
            return false;
        }
        // Adds owner read and write, so a copy of a read-only standard file can be written; a
        // failure is ignored.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
    SetTitle(fs::path(path).filename().string());

    StoredVersion stored;
    std::string problem;
    const FileState state = CheckFile(stored, problem);
    if (state != FileState::Ok) {
        base::Log(std::string(m_kind.notOurs) + " or damaged, left unchanged: " + path + "\n\t" + problem + "\n", 1);
        ShowOpenFailed(problem);
        return false;
    }
    // Compaction runs with no connection open; the upgrade then gets a bare connection without
    // record sets, which is closed before the final open.
    if (Outdated(stored)) {
        platform::Ui* ui = Ui();
        if (ui) {
            ui->ShowText(ui->FormatText(m_kind.upgradeNoticeId, {path}));
            ui->ShowBusyWithText(ui->FormatText(m_kind.upgradingId));
        }
        // Hides the busy indicator before the message, since it was shown only on this path.
        auto fail = [&](const std::string& why) {
            if (ui) ui->HideBusy();
            ShowOpenFailed(why);
            return false;
        };
        if (!CompactDatabase()) return fail(m_lastError);
        if (!OpenDBConnection(true)) return fail(m_lastError);
        const int rc = Upgrade(stored);
        // Closed whether or not the upgrade succeeded, so the final open or the failure leaves no
        // half-used connection.
        m_connection->Close();
        if (rc != 0) {
            base::Log("Error! DbReorg failed, RC:" + std::to_string(rc) + "\n", 1);
            return fail(m_lastError);
        }
        if (ui) ui->HideBusy();
    } else {
        KeptAsItIs(stored);
    }
    if (OpenDBConnection(false)) return true;
    ShowOpenFailed(m_lastError);
    return false;
}

bool CDatabaseFileDoc::OpenDBConnection(bool connectOnly) {
    try {
        if (!m_connection) m_connection = std::make_shared<Connection>();
        if (!m_connection->IsOpen()) {
            base::Log("Opening connection with " + m_path + "\n", 1);
            m_connection->Open(m_path);
        }
        // Stops before the record sets, as the upgrade step needs.
        if (connectOnly) return true;
        OpenRecordsets();
        m_isOpen = true;
        base::Log(std::string(m_kind.openedLog) + "\n", 1);
        Reloaded();
        return true;
    } catch (...) {
        const base::ErrorInfo info = Classified();
        m_lastErrorCode = info.code;
        m_lastError = info.text;
        // Drops any record sets opened before the failure.
        CloseRecordsets();
        // Said once, by the caller, with the file's name beside the reason.
        base::Log("OpenDBConnection failed: " + info.text + "\n", 1);
        return false;
    }
}

void CDatabaseFileDoc::OnCloseDocument() {
    try {
        CloseRecordsets();
        if (m_connection) m_connection->Close();
    } catch (...) {
        base::Log("Exception while closing database connection\n\tErrordesc.: " + Classified().text + "\n", 1);
    }
    m_isOpen = false;
}

bool CDatabaseFileDoc::CompactDatabase() {
    // The earlier state is remembered so it can be restored once the file has been replaced.
    const bool wasOpen = m_isOpen;
    const bool wasConnected = m_connection && m_connection->IsOpen();
    CloseRecordsets();
    if (m_connection) m_connection->Close();
    const std::string temp = m_path + ".tmp";
    auto dropTemp = [&temp] {
        std::error_code ec;
        // Removes the temporary file and its sidecars, before the vacuum and after it, ignoring
        // errors.
        for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(temp + s, ec);
    };
    bool ok = true;
    try {
        dropTemp();
        // Checked before vacuuming, because the replacement refuses a target another process has
        // open.
        if (IsOpenElsewhere(m_path))
            throw base::FrameworkError("Another program has the " + std::string(m_kind.name) + " open: " + m_path, 5);
        {
            Connection source;
            source.Open(m_path);
            source.VacuumInto(temp);
            source.Close();
        }
        if (!ReplaceDatabaseFile(temp, m_path))
            throw base::FrameworkError("The compacted database cannot be copied to " + m_path, 5);
    } catch (...) {
        const base::ErrorInfo info = Classified();
        m_lastError = info.text;
        base::Log("Exception while compacting database\n\tErrordesc.: " + info.text + "\n", 1);
        ok = false;
    }
    dropTemp();
    // Reopens as before; the result is false when either the compaction or the reopen failed, and
    // a failed reopen overwrites m_lastError.
    if (wasOpen) return OpenDBConnection(false) && ok;
    if (wasConnected) return OpenDBConnection(true) && ok;
    return ok;
}

// Returns 0 on success, 2 when the backup to path plus ".sik" fails, 8 when stamp throws; stamp
// runs only after a good backup, and the log level stays at 1 throughout.
int CDatabaseFileDoc::BackUpAndStamp(const std::string& logLine, const std::function<void()>& stamp) {
    LogLevelGuard level;
    base::Log(logLine + "\n", 1);
    try {
        m_connection->BackupTo(m_path + ".sik");
    } catch (...) {
        m_lastError = Classified().text;
        base::Log("Backup before DbReorg failed\n", 1);
        return 2;
    }
    try {
        stamp();
    } catch (...) {
        m_lastError = Classified().text;
        base::Log("Exception while writing new version in Settings table\n\tErrordesc.: " + m_lastError + "\n", 1);
        return 8;
    }
    return 0;
}

}  // namespace db
