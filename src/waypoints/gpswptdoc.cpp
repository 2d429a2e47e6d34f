// The waypoint document: its file's tables, version and record sets, and the writing operations.
#include "waypoints/gpswptdoc.h"

#include "base/application.h"
#include "base/diaglog.h"
#include "base/errors.h"
#include "outside/versioncompare.h"
#include "platform/ui.h"
#include "waypoints/columns.h"

namespace waypoints {

namespace {

platform::Ui* Ui() { return base::GetUi(); }

base::ErrorInfo Classified() { return base::ClassifyException(std::current_exception(), Ui()); }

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

const db::CDatabaseFileDoc::Kind kWaypointFile{"WPT_STD_COPY_FAILED", "WPT_OPEN_FAILED", "WPT_UPGRADE_NOTICE",
                                                "WPT_UPGRADING",       "Not a waypoint database", "waypoint database",
                                                "Enter SetupEventHandling"};

}  // namespace

CGpsWptDoc::CGpsWptDoc() : CDatabaseFileDoc(kWaypointFile) {}

CGpsWptDoc::~CGpsWptDoc() { CloseRecordsets(); }

bool CGpsWptDoc::NeedsUpgrade(const std::string& version, const std::string& dbVersion) {
    // A later program's list (versions compared as numbers: 1.10 follows 1.9) is never stamped back.
    if (!dbVersion.empty() && outside::CompareVersions(dbVersion, kCurrentVersion) >= 0) return false;
    return !version.empty() && version != "1.0";
}

std::string CGpsWptDoc::MissingSchema(db::Connection& c) {
    for (const char* table : {tables::Settings, tables::Waypoints, tables::Routes})
        if (!c.TableExists(table)) return std::string("no table ") + table;
    for (const char* column : {col::ID, col::Name, col::Position})
        if (!c.ColumnExists(tables::Waypoints, column)) return std::string("no column Waypoints.") + column;
    return {};
}

void CGpsWptDoc::ReadVersion(db::Connection& c, StoredVersion& stored) {
    stored.version = QueryVersion(c, "SELECT Version FROM Settings LIMIT 1");
    if (c.ColumnExists(tables::Settings, col::DbVersion))
        stored.dbVersion = c.QueryValue("SELECT DbVersion FROM Settings LIMIT 1").AsText();
}

bool CGpsWptDoc::Outdated(const StoredVersion& stored) { return NeedsUpgrade(stored.version, stored.dbVersion); }

int CGpsWptDoc::Upgrade(const StoredVersion&) { return DbReorg(); }

void CGpsWptDoc::Reloaded() { Notify(WaypointChange::Reloaded, 0); }

void CGpsWptDoc::OpenRecordsets() {
    // Lists made before GPX elevation, description and comment were kept gain their columns.
    m_gpxColumns = true;
    try {
        for (const auto& [column, type] : {std::pair{col::Elevation, "REAL"}, std::pair{col::Description, "TEXT"},
                                           std::pair{col::Comment, "TEXT"}}) {
            if (!m_connection->ColumnExists(tables::Waypoints, column))
                m_connection->AddColumn(tables::Waypoints, column, type);
        }
    } catch (...) {
        m_gpxColumns = false;  // a read-only list: its waypoints still travel, without these
        base::Log("The waypoint list " + m_path + " cannot keep GPX descriptions\n", 1);
    }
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

int CGpsWptDoc::DbReorg() {
    return BackUpAndStamp("Upgrading waypoint database " + m_path, [this] {
        if (!m_connection->ColumnExists(tables::Settings, col::DbVersion))
            m_connection->AddColumn(tables::Settings, col::DbVersion, "VARCHAR(5)");
        if (m_connection->QueryValue("SELECT count(*) FROM Settings").AsInt() == 0)
            m_connection->Execute("INSERT INTO Settings (DbVersion) VALUES (?)", {kCurrentVersion});
        else
            m_connection->Execute("UPDATE Settings SET DbVersion = ?", {kCurrentVersion});
    });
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
                db::Statement st(*m_connection,
                                 m_gpxColumns ? "INSERT INTO Waypoints (Name, Position, Symbol, Elevation, Description, "
                                                "Comment) VALUES (?, ?, ?, ?, ?, ?)"
                                              : "INSERT INTO Waypoints (Name, Position, Symbol) VALUES (?, ?, ?)");
                const auto text = [](const std::string& s) { return s.empty() ? db::Value() : db::Value(s); };
                for (const GpxWaypoint& w : list) {
                    st.Reset();
                    st.Bind(1, text(w.name));
                    st.Bind(2, outside::CPosition::FromDegrees(w.latitudeDeg, w.longitudeDeg).GetText());
                    st.Bind(3, text(w.symbol));
                    if (m_gpxColumns) {
                        st.Bind(4, w.elevation ? db::Value(*w.elevation) : db::Value());
                        st.Bind(5, text(w.description));
                        st.Bind(6, text(w.comment));
                    }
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
        db::Statement st(*m_connection, m_gpxColumns ? "SELECT Name, Position, Symbol, Elevation, Description, Comment "
                                                       "FROM Waypoints ORDER BY Name, ID"
                                                     : "SELECT Name, Position, Symbol FROM Waypoints ORDER BY Name, ID");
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
            if (m_gpxColumns) {
                if (!st.Column(3).IsNull()) w.elevation = st.Column(3).AsDouble();
                w.description = st.Column(4).AsText();
                w.comment = st.Column(5).AsText();
            }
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
