#include "connection.h"

#include "base/errors.h"
#include "db/filesafety.h"
#include "db/textfold.h"
#include "db/rowstore.h"
#include "outside/fileutil.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

namespace db {

ColumnType ColumnTypeFromDecl(const std::string& declType) {
    const std::string d = LowerAscii(declType);
    if (d.find("datetime") != std::string::npos || d == "date" || d == "time") return ColumnType::DateTime;
    if (d.find("bool") != std::string::npos) return ColumnType::Bool;
    if (d.find("blob") != std::string::npos) return ColumnType::Blob;
    if (d.find("float") != std::string::npos || d.find("single") != std::string::npos) return ColumnType::Single;
    if (d.find("double") != std::string::npos || d.find("real") != std::string::npos) return ColumnType::Double;
    if (d.find("int") != std::string::npos || d == "long") return ColumnType::Integer;
    if (d.find("char") != std::string::npos || d.find("text") != std::string::npos ||
        d.find("clob") != std::string::npos)
        return ColumnType::Text;
    return ColumnType::Other;
}

namespace {

struct OwnTriggers {
    std::mutex mutex;
    std::set<std::pair<std::string, std::string>> known;  // name, definition
};
OwnTriggers& Own() {
    static OwnTriggers own;
    return own;
}

bool IsOwnTrigger(const std::string& name, const std::string& sql) {
    OwnTriggers& own = Own();
    const std::lock_guard<std::mutex> lock(own.mutex);
    return own.known.count({name, sql}) > 0;
}

}  // namespace

void DeclareOwnTrigger(const std::string& name, const std::string& sql) {
    OwnTriggers& own = Own();
    const std::lock_guard<std::mutex> lock(own.mutex);
    own.known.emplace(name, sql);
}

void HardenHandle(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // The program makes no views: a view in a file is never read through.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

std::string QuoteIdent(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    return out + "\"";
}

bool ReplaceDatabaseFile(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string part = to + ".part";
    // Removing the log under a reader would cut off what it committed there.
    if (IsOpenElsewhere(to)) return false;
    fs::remove(part, ec);  // never written through a link left under that name
    // The copy is on the disk before it takes the old file's name: a power cut
    // leaves the old file or the new one, never a half-written one.
    if (!fs::copy_file(from, part, fs::copy_options::none, ec) || ec || !outside::SyncFile(part)) {
        fs::remove(part, ec);
        return false;
    }
    fs::rename(part, to, ec);
    if (ec) {
        fs::remove(part, ec);
        return false;
    }
    // The old file's log would be replayed into the new one.
    fs::remove(to + "-wal", ec);
    fs::remove(to + "-shm", ec);
    outside::SyncFolder(fs::path(to).parent_path().string());
    return true;
}

// ---- Statement ----

Statement::Statement(Connection& conn, const std::string& sql) : m_conn(&conn) {
    if (!conn.m_db) throw base::SourcedError("SQLite", "the database is not open", SQLITE_MISUSE);
    const int rc = sqlite3_prepare_v2(conn.m_db, sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        conn.ThrowError(rc);
    }
}

Statement::~Statement() {
    if (m_stmt) sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& o) noexcept : m_conn(o.m_conn), m_stmt(o.m_stmt) { o.m_stmt = nullptr; }

void Statement::Bind(int index, const Value& v) {
    int rc = SQLITE_OK;
    switch (v.GetKind()) {
    case Value::Kind::Null: rc = sqlite3_bind_null(m_stmt, index); break;
    case Value::Kind::Int: rc = sqlite3_bind_int64(m_stmt, index, v.AsInt()); break;
    case Value::Kind::Real: rc = sqlite3_bind_double(m_stmt, index, v.AsDouble()); break;
    case Value::Kind::Text:
    case Value::Kind::Time: {
        const std::string s = v.AsText();
        rc = sqlite3_bind_text(m_stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Kind::Blob: {
        const Bytes& b = v.AsBytes();
        rc = sqlite3_bind_blob64(m_stmt, index, b.data(), b.size(), SQLITE_TRANSIENT);
        break;
    }
    case Value::Kind::Deferred:
        throw base::SourcedError("SQLite", "a binary value that was not read cannot be written", SQLITE_MISUSE);
    }
    if (rc != SQLITE_OK) m_conn->ThrowError(rc);
}

void Statement::BindAll(const std::vector<Value>& params) {
    for (size_t i = 0; i < params.size(); ++i) Bind(static_cast<int>(i + 1), params[i]);
}

bool Statement::Step() {
    Connection& c = *m_conn;
    const bool limited = c.m_workLimit.count() > 0;
    if (limited) {
        c.m_stepStart = std::chrono::steady_clock::now();
        c.m_inStep = true;
    }
    const int rc = sqlite3_step(m_stmt);
    if (limited) {
        c.m_workSpent += std::chrono::steady_clock::now() - c.m_stepStart;
        c.m_inStep = false;
    }
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(m_stmt);
    m_conn->ThrowError(rc);
}

void Statement::Reset() { sqlite3_reset(m_stmt); }

int Statement::ColumnCount() const { return sqlite3_column_count(m_stmt); }

std::string Statement::ColumnName(int i) const {
    const char* n = sqlite3_column_name(m_stmt, i);
    return n ? n : "";
}

Value Statement::Column(int i, ColumnType type) const {
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER:
        if (type == ColumnType::Single || type == ColumnType::Double)
            return Value(static_cast<double>(sqlite3_column_int64(m_stmt, i)));
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        std::string s(p, static_cast<size_t>(sqlite3_column_bytes(m_stmt, i)));
        if (type == ColumnType::DateTime) {
            if (auto t = outside::CSystemTime::FromIsoText(s)) return Value(*t);
        }
        return Value(std::move(s));
    }
    default: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_stmt, i));
        return Value(Bytes(p, p + sqlite3_column_bytes(m_stmt, i)));
    }
    }
}

// ---- Connection ----

Connection::~Connection() { Close(); }

void Connection::Open(const std::string& path, Mode mode) {
    Close();
    // A file marked read-only stays unchanged even for a process that could write it anyway.
    if (mode == Mode::ReadWrite && outside::IsReadOnlyFile(path)) mode = Mode::ReadOnly;
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == Mode::Create) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw base::SourcedError("SQLite", msg + ": " + path, rc);
    }
    m_db = db;
    m_path = path;
    m_foreignSchema.clear();
    sqlite3_extended_result_codes(m_db, 0);
    HardenHandle(m_db);
    InstallFoldingLike(m_db);
    try {
        // Reading the schema shows at once whether the file is a database at all.
        {
            Statement schema(*this, "SELECT type, name, sql FROM sqlite_master WHERE type IN ('trigger', 'view')");
            while (schema.Step()) {
                const std::string type = schema.Column(0).AsText();
                const std::string name = schema.Column(1).AsText();
                if (type != "trigger" || !IsOwnTrigger(name, schema.Column(2).AsText()))
                    m_foreignSchema.push_back(type + " " + name);
            }
        }
        if (!m_foreignSchema.empty()) {
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        } else if (!IsReadOnly()) {
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 1, nullptr);
        }
        if (!IsReadOnly()) {
            // Commits without a disk sync each; Flush() writes through at the points that matter.
            // A journal that cannot be switched (a read-only folder) stays as it is.
            sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
        sqlite3_busy_timeout(m_db, 2000);
        // Rows are read through the indexes when needed: a page cache of 16 MB
        // keeps searches and scrolling off the disk (the default holds 2 MB).
        sqlite3_exec(m_db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
    sqlite3_update_hook(m_db, &Connection::UpdateHook, this);
    sqlite3_preupdate_hook(m_db, &Connection::PreUpdateHook, this);
    sqlite3_set_authorizer(m_db, &Connection::Authorizer, this);
}

void Connection::Close() {
    if (!m_db) return;
    for (auto& w : m_stores) {
        if (auto s = w.lock()) s->Detach();
    }
    m_stores.clear();
    sqlite3_update_hook(m_db, nullptr, nullptr);
    sqlite3_preupdate_hook(m_db, nullptr, nullptr);
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
    sqlite3_finalize(m_begin);
    sqlite3_finalize(m_commit);
    m_begin = m_commit = nullptr;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool Connection::IsReadOnly() const { return m_db && sqlite3_db_readonly(m_db, "main") == 1; }

void Connection::ThrowError(int rc) const {
    const std::string msg = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    throw base::SourcedError("SQLite", msg, rc & 0xff);
}

void Connection::UpdateHook(void* self, int, const char*, const char* table, long long rowid) {
    auto* c = static_cast<Connection*>(self);
    ++c->m_hookCalls;
    c->ForEachStore(table, [](RowStore& s, long long id) { s.NoteChange(id); }, rowid);
}

void Connection::PreUpdateHook(void* self, sqlite3* db, int op, const char*, const char* table, long long oldRowid,
                               long long newRowid) {
    auto* c = static_cast<Connection*>(self);
    if (op == SQLITE_UPDATE && oldRowid != newRowid) {
        // A row that changes its id cannot be followed: the stores read again.
        c->MarkAllStale();
        return;
    }
    const std::string t = LowerAscii(table);
    for (auto& w : c->m_stores) {
        if (auto s = w.lock(); s && LowerAscii(s->Table()) == t)
            s->NoteBefore(db, op == SQLITE_INSERT ? newRowid : oldRowid, op != SQLITE_INSERT);
    }
}

int Connection::Authorizer(void* self, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX: static_cast<Connection*>(self)->m_schemaChanging = true; break;
    default: break;
    }
    return SQLITE_OK;
}

int Connection::Progress(void* self) {
    auto* c = static_cast<Connection*>(self);
    const auto running = c->m_inStep ? std::chrono::steady_clock::now() - c->m_stepStart : std::chrono::steady_clock::duration{};
    if (c->m_workSpent + running < c->m_workLimit) return 0;
    c->m_workLimitReached = true;
    return 1;
}

void Connection::SetWorkLimit(std::chrono::milliseconds limit) {
    m_workLimit = limit;
    m_workSpent = {};
    m_workLimitReached = false;
    // Asked every few thousand steps of SQLite's machine: a clock read each time costs nothing worth naming.
    if (m_db)
        sqlite3_progress_handler(m_db, limit.count() > 0 ? 4000 : 0, limit.count() > 0 ? &Connection::Progress : nullptr,
                                 this);
}

void Connection::ForEachStore(const std::string& table, void (*fn)(RowStore&, long long), long long rowid) {
    const std::string t = LowerAscii(table);
    for (auto& w : m_stores) {
        if (auto s = w.lock(); s && LowerAscii(s->Table()) == t) fn(*s, rowid);
    }
}

void Connection::MarkAllStale() {
    for (auto& w : m_stores) {
        if (auto s = w.lock()) s->MarkStale();
    }
}

void Connection::AfterStatement(long long changesBefore) {
    // Changes of the stores' tables the update hook did not report (rows deleted
    // to make room for a replacing one) or a new schema: the stores cannot
    // follow row by row. Changes of other tables (triggers, full-text index) do not matter.
    (void)changesBefore;
    for (auto& w : m_stores) {
        if (auto s = w.lock()) s->CheckReported();
    }
    if (m_schemaChanging) {
        ++m_schemaGeneration;
        MarkAllStale();
    }
    m_schemaChanging = false;
}

int Connection::Execute(const std::string& sql, const std::vector<Value>& params) {
    Statement st(*this, sql);
    st.BindAll(params);
    const long long before = sqlite3_total_changes64(m_db);
    m_hookCalls = 0;
    try {
        while (st.Step()) {
        }
    } catch (...) {
        AfterStatement(before);
        throw;
    }
    AfterStatement(before);
    return sqlite3_changes(m_db);
}

void Connection::ExecuteScript(const std::string& sql) {
    if (!m_db) throw base::SourcedError("SQLite", "the database is not open", SQLITE_MISUSE);
    const long long before = sqlite3_total_changes64(m_db);
    m_hookCalls = 0;
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err);
    m_schemaChanging = true;  // scripts are schema scripts
    AfterStatement(before);
    if (rc != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw base::SourcedError("SQLite", msg, rc & 0xff);
    }
}

Value Connection::QueryValue(const std::string& sql, const std::vector<Value>& params) {
    Statement st(*this, sql);
    st.BindAll(params);
    return st.Step() ? st.Column(0) : Value();
}

std::int64_t Connection::LastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

void Connection::Begin() { Execute("BEGIN"); }
void Connection::Commit() { Execute("COMMIT"); }
void Connection::Rollback() {
    if (!m_db) return;
    // A failed COMMIT (I/O error, full disk) may have rolled back by itself; the
    // stores have seen its rows all the same and must read again.
    if (!sqlite3_get_autocommit(m_db)) Execute("ROLLBACK");
    // Rolled back rows and columns are not reported by the update hook.
    ++m_schemaGeneration;
    MarkAllStale();
}

Transaction::~Transaction() {
    if (m_committed) return;
    try {
        m_conn.Rollback();
    } catch (...) {
        base::LogContextError("A transaction could not be rolled back",
                              base::ClassifyException(std::current_exception(), nullptr));
    }
}

void Transaction::Commit() {
    m_conn.Commit();
    m_committed = true;
}

bool Connection::RunCached(sqlite3_stmt*& st, const char* sql) noexcept {
    if (!st && sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

ReadBurst::ReadBurst(Connection* c) noexcept {
    // Without it the reads still work, each under a lock of its own.
    if (c && c->m_db && sqlite3_get_autocommit(c->m_db) && c->RunCached(c->m_begin, "BEGIN")) m_conn = c;
}

void ReadBurst::End() noexcept {
    if (!m_conn) return;
    sqlite3* db = m_conn->m_db;
    if (db && !sqlite3_get_autocommit(db) && !m_conn->RunCached(m_conn->m_commit, "COMMIT")) {
        try {
            m_conn->Rollback();
        } catch (...) {
            base::LogContextError("A read transaction could not be ended",
                                  base::ClassifyException(std::current_exception(), nullptr));
        }
    }
    m_conn = nullptr;
}

void Connection::Flush() {
    if (!m_db || IsReadOnly()) return;
    int logFrames = 0, done = 0;
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &done);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) ThrowError(rc);
}

bool Connection::TableExists(const std::string& table) {
    return QueryValue("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE", {table})
               .AsInt() > 0;
}

std::vector<ColumnInfo> Connection::GetColumns(const std::string& table) {
    std::vector<ColumnInfo> cols;
    Statement st(*this, "SELECT name, type, pk FROM pragma_table_info(?)");
    st.Bind(1, table);
    int keyColumns = 0;
    size_t key = 0;
    while (st.Step()) {
        ColumnInfo c;
        c.name = st.Column(0).AsText();
        c.declType = st.Column(1).AsText();
        c.type = ColumnTypeFromDecl(c.declType);
        if (st.Column(2).AsInt(0) > 0) {
            ++keyColumns;
            key = cols.size();
        }
        cols.push_back(std::move(c));
    }
    if (keyColumns == 1) cols[key].soleKey = true;
    return cols;
}

bool Connection::ColumnExists(const std::string& table, const std::string& column) {
    for (const auto& c : GetColumns(table)) {
        if (LowerAscii(c.name) == LowerAscii(column)) return true;
    }
    return false;
}

bool Connection::IndexExists(const std::string& name) {
    return QueryValue("SELECT count(*) FROM sqlite_master WHERE type='index' AND name=? COLLATE NOCASE", {name})
               .AsInt() > 0;
}

void Connection::AddColumn(const std::string& table, const std::string& column, const std::string& declType) {
    Execute("ALTER TABLE " + QuoteIdent(table) + " ADD COLUMN " + QuoteIdent(column) + " " + declType);
}

void Connection::RenameColumn(const std::string& table, const std::string& from, const std::string& to) {
    Execute("ALTER TABLE " + QuoteIdent(table) + " RENAME COLUMN " + QuoteIdent(from) + " TO " + QuoteIdent(to));
}

void Connection::DropIndex(const std::string& name) { Execute("DROP INDEX " + QuoteIdent(name)); }

void Connection::VacuumInto(const std::string& path) { Execute("VACUUM INTO ?", {path}); }

void Connection::BackupTo(const std::string& path) {
    if (!m_db) throw base::SourcedError("SQLite", "the database is not open", SQLITE_MISUSE);
    // Written beside the target and renamed over it once on the disk: an earlier
    // copy under that name (a safety copy) stays whole until then.
    const std::string part = path + ".part";
    std::error_code ec;
    std::filesystem::remove(part, ec);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(part.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", m_db, "main");
        if (b) {
            rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        } else {
            rc = sqlite3_errcode(dest);
        }
        // The copy stands alone: no write-ahead log beside it.
        if (rc == SQLITE_OK && sqlite3_exec(dest, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            rc = sqlite3_errcode(dest);
    }
    std::string msg = dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc);
    if (sqlite3_close_v2(dest) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
    if (rc == SQLITE_OK && !outside::SyncFile(part)) {
        rc = SQLITE_IOERR;
        msg = "the copy could not be written to the disk";
    }
    if (rc == SQLITE_OK) {
        std::filesystem::rename(part, path, ec);
        if (ec) {
            rc = SQLITE_CANTOPEN;
            msg = "the copy could not take the name of " + path;
        }
    }
    if (rc != SQLITE_OK) {
        for (const char* s : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(part + s, ec);
        throw base::SourcedError("SQLite", msg + ": " + path, rc & 0xff);
    }
}

std::shared_ptr<RowStore> Connection::GetTableStore(const std::string& table) {
    const std::string t = LowerAscii(table);
    for (auto it = m_stores.begin(); it != m_stores.end();) {
        auto s = it->lock();
        if (!s) {
            it = m_stores.erase(it);
            continue;
        }
        if (s->IsShared() && LowerAscii(s->Table()) == t) return s;
        ++it;
    }
    auto s = std::make_shared<RowStore>(this, table, Filter(), true);
    m_stores.push_back(s);
    return s;
}

std::shared_ptr<RowStore> Connection::MakePrivateStore(const std::string& table, const Filter& where) {
    auto s = std::make_shared<RowStore>(this, table, where, false);
    m_stores.push_back(s);
    return s;
}

}  // namespace db
