// Opening, upgrade, compaction and the writing operations of the waypoint document.
#include "waypoints/gpswptdoc.h"

#include "base/application.h"
#include "base/diaglog.h"
#include "base/errors.h"
#include "db/filesafety.h"
#include "platform/ui.h"
#include "waypoints/columns.h"

#include <filesystem>

namespace waypoints {
namespace fs = std::filesystem;

namespace {

platform::Ui* Ui() { return base::GetUi(); }

base::ErrorInfo Classified() { return base::ClassifyException(std::current_exception(), Ui()); }

// The log level is 1 while the upgrade runs, whatever the settings say.
class LogLevelGuard {
public:
    LogLevelGuard() : m_old(base::GetLogLevel()) { base::SetLogLevel(1); }
    ~LogLevelGuard() { base::SetLogLevel(m_old); }

private:
    int m_old;
};

class BusyGuard {
public:
    explicit BusyGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyGuard() { m_flag = false; }

private:
    bool& m_flag;
};

db::Value OptText(const std::optional<std::string>& s) { return s && !s->empty() ? db::Value(*s) : db::Value(); }
std::optional<std::string> TextOf(const db::Value& v) {
    if (v.IsNull()) return std::nullopt;
    return v.AsText();
}

// The check of a name or symbol: UTF-8 and not too long.
Refusal CheckText(const std::optional<std::string>& text) {
    if (!text) return Refusal::None;
    const std::optional<std::size_t> length = Utf8Length(*text);
    if (!length) return Refusal::BadText;
    return *length > kMaxNameLength ? Refusal::TooLong : Refusal::None;
}

}  // namespace

CGpsWptDoc::CGpsWptDoc() = default;

CGpsWptDoc::~CGpsWptDoc() { CloseRecordsets(); }

bool CGpsWptDoc::NeedsUpgrade(const std::string& version, const std::string& dbVersion) {
    if (dbVersion == kCurrentVersion) return false;
    return !version.empty() && version != "1.0";
}

CGpsWptDoc::FileState CGpsWptDoc::CheckFile(std::string& version, std::string& dbVersion, std::string& problem) {
    try {
        db::Connection c;
        // Read-only: a file that turns out not to be ours is left exactly as it was.
        c.Open(m_path, db::Connection::Mode::ReadOnly);
        {
            db::Statement st(c, "PRAGMA quick_check(5)");
            while (st.Step()) {
                const std::string line = st.Column(0).AsText();
                if (line != "ok") problem += (problem.empty() ? "" : "\n") + line;
            }
        }
        if (!problem.empty()) return FileState::Damaged;
        for (const char* table : {tables::Settings, tables::Waypoints, tables::Routes}) {
            if (!c.TableExists(table)) {
                problem = std::string("no table ") + table;
                return FileState::Foreign;
            }
        }
        for (const char* column : {col::ID, col::Name, col::Position}) {
            if (!c.ColumnExists(tables::Waypoints, column)) {
                problem = std::string("no column Waypoints.") + column;
                return FileState::Foreign;
            }
        }
        try {
            version = c.QueryValue("SELECT Version FROM Settings LIMIT 1").AsText();
        } catch (...) {
            version = "0.9";
            base::Log("Retrievin version failed.\nError: " + Classified().text + "\n", 1);
        }
        if (c.ColumnExists(tables::Settings, col::DbVersion))
            dbVersion = c.QueryValue("SELECT DbVersion FROM Settings LIMIT 1").AsText();
        return FileState::Ok;
    } catch (...) {
        problem = Classified().text;
        return FileState::NotDatabase;
    }
}

void CGpsWptDoc::ShowOpenFailed(const std::string& why) {
    if (platform::Ui* u = Ui()) u->ShowText(u->FormatText("WPT_OPEN_FAILED", {m_path, why}));
}

bool CGpsWptDoc::OnOpenDocument(const std::string& path, const std::string& stdPath) {
    m_path = path;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        fs::create_directories(fs::path(path).parent_path(), ec);
        // Never over an existing file.
        const bool copied = fs::exists(stdPath, ec) && fs::copy_file(stdPath, path, fs::copy_options::none, ec) && !ec;
        if (!copied) {
            platform::Ui* ui = Ui();
            const std::string text = ui ? ui->FormatText("WPT_STD_COPY_FAILED", {stdPath, path})
                                        : "cannot copy " + stdPath + " to " + path;
            base::Log(text + "\n", 1);
            if (ui) ui->ShowText(text);
            return false;
        }
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
    SetTitle(fs::path(path).filename().string());

    std::string version, dbVersion, problem;
    const FileState state = CheckFile(version, dbVersion, problem);
    if (state != FileState::Ok) {
        base::Log("Not a waypoint database or damaged, left unchanged: " + path + "\n\t" + problem + "\n", 1);
        ShowOpenFailed(problem);
        return false;
    }
    if (NeedsUpgrade(version, dbVersion)) {
        platform::Ui* ui = Ui();
        if (ui) {
            ui->ShowText(ui->FormatText("WPT_UPGRADE_NOTICE", {path}));
            ui->ShowBusyWithText(ui->FormatText("WPT_UPGRADING"));
        }
        auto fail = [&](const std::string& why) {
            if (ui) ui->HideBusy();
            ShowOpenFailed(why);
            return false;
        };
        if (!CompactDatabase()) return fail(m_lastError);
        if (!OpenDBConnection(true)) return fail(m_lastError);
        const int rc = DbReorg();
        m_connection->Close();
        if (rc != 0) {
            base::Log("Error! DbReorg failed, RC:" + std::to_string(rc) + "\n", 1);
            return fail(m_lastError);
        }
        if (ui) ui->HideBusy();
    }
    if (OpenDBConnection(false)) return true;
    ShowOpenFailed(m_lastError);
    return false;
}

bool CGpsWptDoc::OpenDBConnection(bool connectOnly) {
    try {
        if (!m_connection) m_connection = std::make_shared<db::Connection>();
        if (!m_connection->IsOpen()) {
            base::Log("Opening connection with " + m_path + "\n", 1);
            m_connection->Open(m_path);
        }
        if (connectOnly) return true;
        OpenRecordsets();
        m_isOpen = true;
        base::Log("Enter SetupEventHandling\n", 1);
        Notify(WaypointChange::Reloaded, 0);
        return true;
    } catch (...) {
        const base::ErrorInfo info = Classified();
        m_lastErrorCode = info.code;
        m_lastError = info.text;
        CloseRecordsets();
        if (platform::Ui* ui = Ui()) ui->ShowMessage(30784, {info.text});
        base::Log("OpenDBConnection failed: " + info.text + "\n", 1);
        return false;
    }
}

void CGpsWptDoc::OpenRecordsets() {
    db::Recordset::Options o;
    m_settings = std::make_shared<db::Recordset>();
    m_settings->Open(m_connection, tables::Settings, o);
    m_settings->MoveFirst();
    o.sort = col::Name;
    m_waypoints = std::make_shared<db::Recordset>();
    m_waypoints->Open(m_connection, tables::Waypoints, o);
    o.readOnly = true;
    m_routes = std::make_shared<db::Recordset>();
    m_routes->Open(m_connection, tables::Routes, o);
    m_waypoints->MoveFirst();
    m_routes->MoveFirst();
}

void CGpsWptDoc::CloseRecordsets() {
    for (auto* rs : {&m_waypoints, &m_routes, &m_settings}) rs->reset();
    m_isOpen = false;
}

void CGpsWptDoc::OnCloseDocument() {
    try {
        CloseRecordsets();
        if (m_connection) m_connection->Close();
    } catch (...) {
        base::Log("Exception while closing database connection\n\tErrordesc.: " + Classified().text + "\n", 1);
    }
    m_isOpen = false;
}

bool CGpsWptDoc::CompactDatabase() {
    const bool wasOpen = m_isOpen;
    const bool wasConnected = m_connection && m_connection->IsOpen();
    CloseRecordsets();
    if (m_connection) m_connection->Close();
    const std::string temp = m_path + ".tmp";
    auto dropTemp = [&temp] {
        std::error_code ec;
        for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(temp + s, ec);
    };
    bool ok = true;
    try {
        dropTemp();
        if (db::IsOpenElsewhere(m_path))
            throw base::FrameworkError("Another program has the waypoint database open: " + m_path, 5);
        {
            db::Connection source;
            source.Open(m_path);
            source.VacuumInto(temp);
            source.Close();
        }
        if (!db::ReplaceDatabaseFile(temp, m_path))
            throw base::FrameworkError("The compacted database cannot be copied to " + m_path, 5);
    } catch (...) {
        const base::ErrorInfo info = Classified();
        m_lastError = info.text;
        base::Log("Exception while compacting database\n\tErrordesc.: " + info.text + "\n", 1);
        ok = false;
    }
    dropTemp();
    if (wasOpen) return OpenDBConnection(false) && ok;
    if (wasConnected) return OpenDBConnection(true) && ok;
    return ok;
}

int CGpsWptDoc::DbReorg() {
    LogLevelGuard level;
    base::Log("Upgrading waypoint database " + m_path + "\n", 1);
    try {
        m_connection->BackupTo(m_path + ".sik");
    } catch (...) {
        m_lastError = Classified().text;
        base::Log("Backup before DbReorg failed\n", 1);
        return 2;
    }
    try {
        if (!m_connection->ColumnExists(tables::Settings, col::DbVersion))
            m_connection->AddColumn(tables::Settings, col::DbVersion, "VARCHAR(5)");
        if (m_connection->QueryValue("SELECT count(*) FROM Settings").AsInt() == 0)
            m_connection->Execute("INSERT INTO Settings (DbVersion) VALUES (?)", {kCurrentVersion});
        else
            m_connection->Execute("UPDATE Settings SET DbVersion = ?", {kCurrentVersion});
    } catch (...) {
        m_lastError = Classified().text;
        base::Log("Exception while writing new version in Settings table\n\tErrordesc.: " + m_lastError + "\n", 1);
        return 8;
    }
    return 0;
}

int CGpsWptDoc::GetCurrentWpt() {
    try {
        if (!m_waypoints || m_waypoints->RecordCount() == 0) return -1;
        if (m_waypoints->HasCurrent()) {
            const db::Value id = m_waypoints->GetField(col::ID);
            if (!id.IsNull() && id.IsNumber()) return static_cast<int>(id.AsInt());
        }
        m_waypoints->MoveFirst();
        return 0;
    } catch (...) {
        base::LogContextError("GetCurrentWpt", Classified());
        return 0;
    }
}

OpResult CGpsWptDoc::Failed(const std::string& operation) {
    const base::ErrorInfo info = Classified();
    m_lastErrorCode = info.code;
    m_lastError = base::MakeOperationError(Ui(), operation, info);
    return OpResult::Refused(Refusal::Database, info.text);
}

std::optional<WaypointRow> CGpsWptDoc::LoadWaypoint(std::int64_t id) {
    if (!m_isOpen) return std::nullopt;
    try {
        db::Statement st(*m_connection, "SELECT ID, Name, Position, Symbol FROM Waypoints WHERE ID = ?");
        st.Bind(1, id);
        if (!st.Step()) return std::nullopt;
        WaypointRow row;
        row.id = st.Column(0).AsInt();
        row.name = TextOf(st.Column(1));
        row.positionText = TextOf(st.Column(2));
        row.symbol = TextOf(st.Column(3));
        return row;
    } catch (...) {
        (void)Failed("LoadWaypoint");
        return std::nullopt;
    }
}

OpResult CGpsWptDoc::SaveWaypoint(std::int64_t id, const WaypointFields& f) {
    if (!m_isOpen) return OpResult::Refused(Refusal::NotOpen);
    for (const auto& [text, field] : {std::pair{&f.name, col::Name}, std::pair{&f.symbol, col::Symbol}}) {
        const Refusal why = CheckText(*text);
        if (why != Refusal::None) return OpResult::Refused(why, field);
    }
    const db::Value position =
        f.position && f.position->GetValid() ? db::Value(f.position->GetText()) : db::Value();
    {
        BusyGuard busy(m_busy);
        try {
            if (id == 0) {
                m_connection->Execute("INSERT INTO Waypoints (Name, Position, Symbol) VALUES (?, ?, ?)",
                                      {OptText(f.name), position, OptText(f.symbol)});
                id = m_connection->LastInsertRowId();
            } else if (m_connection->Execute("UPDATE Waypoints SET Name = ?, Position = ?, Symbol = ? WHERE ID = ?",
                                             {OptText(f.name), position, OptText(f.symbol), id}) == 0) {
                return OpResult::Refused(Refusal::NoSuchRecord);
            }
        } catch (...) {
            return Failed("UpdateWpt");
        }
    }
    Notify(WaypointChange::WaypointSaved, id);
    return OpResult::Done(id);
}

OpResult CGpsWptDoc::AddWaypoints(const std::vector<GpxWaypoint>& list) {
    if (!m_isOpen) return OpResult::Refused(Refusal::NotOpen);
    for (const GpxWaypoint& w : list) {
        for (const auto& [text, field] : {std::pair{&w.name, col::Name}, std::pair{&w.symbol, col::Symbol}}) {
            const Refusal why = CheckText(*text);
            if (why != Refusal::None) return OpResult::Refused(why, field);
        }
    }
    if (list.empty()) return OpResult::Done(0, 0);
    std::int64_t first = 0;
    {
        BusyGuard busy(m_busy);
        try {
            m_connection->Begin();
            try {
                db::Statement st(*m_connection, "INSERT INTO Waypoints (Name, Position, Symbol) VALUES (?, ?, ?)");
                for (const GpxWaypoint& w : list) {
                    st.Reset();
                    st.Bind(1, w.name.empty() ? db::Value() : db::Value(w.name));
                    st.Bind(2, outside::CPosition::FromDegrees(w.latitudeDeg, w.longitudeDeg).GetText());
                    st.Bind(3, w.symbol.empty() ? db::Value() : db::Value(w.symbol));
                    st.Step();
                    if (first == 0) first = m_connection->LastInsertRowId();
                }
                m_connection->Commit();
            } catch (...) {
                m_connection->Rollback();
                throw;
            }
        } catch (...) {
            return Failed("AddWpt");
        }
    }
    Notify(WaypointChange::Imported, first);
    return OpResult::Done(first, list.size());
}

std::optional<std::vector<GpxWaypoint>> CGpsWptDoc::ExportList(std::size_t& withoutPosition) {
    withoutPosition = 0;
    std::vector<GpxWaypoint> out;
    if (!m_isOpen) return std::nullopt;
    try {
        db::Statement st(*m_connection, "SELECT Name, Position, Symbol FROM Waypoints ORDER BY Name, ID");
        while (st.Step()) {
            outside::CPosition p;
            if (st.Column(1).IsNull() || !p.SetByText(st.Column(1).AsText())) {
                ++withoutPosition;
                continue;
            }
            GpxWaypoint w;
            w.name = st.Column(0).AsText();
            w.latitudeDeg = p.GetLatitudeDeg();
            w.longitudeDeg = p.GetLongitudeDeg();
            w.symbol = st.Column(2).AsText();
            out.push_back(std::move(w));
        }
    } catch (...) {
        (void)Failed("ExportList");
        return std::nullopt;
    }
    return out;
}

void CGpsWptDoc::Notify(WaypointChange change, std::int64_t record) { UpdateAllViews(nullptr, WaypointHint{change, record}); }

}  // namespace waypoints
