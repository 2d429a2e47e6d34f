/*
 * Reads the rows of one table through SQLite, keeps recently read rows in a bounded LRU cache, and
 * keeps a log of changed rows with their earlier state so snapshots can read rows as they were.
 * EnsureLayout (via Validate or GetLayout) must run before reads: it rebuilds the column layout
 * when the connection's schema generation moves, and marks the store stale so the next Validate
 * reloads it. The SQLite pre-update hook feeds NoteBefore with a row's old values. NoteChange then
 * logs that image under a new version, and GetAt and ChangesSince answer from that log.
 */
#include "rowstore.h"

#include "base/errors.h"

#include <sqlite3.h>

#include <algorithm>

namespace db {

// Only ASCII letters are lowered and other bytes are kept as they are, so Layout::Find matches
// names case-insensitively for ASCII only.
std::string LowerAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

int Layout::Find(const std::string& name) const {
    const auto it = index.find(LowerAscii(name));
    return it == index.end() ? -1 : it->second;
}

namespace {
// When the log passes 4096 entries its older 2048 are dropped. When 32 statements are cached the
// whole statement cache is cleared before the next is added.
constexpr size_t kLogLimit = 4096;
constexpr size_t kStatementLimit = 32;

// A value of the hook's before-image, converted as a read row converts it.
Value FromSqlite(sqlite3_value* v, ColumnType type) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER:
        if (type == ColumnType::Single || type == ColumnType::Double)
            return Value(static_cast<double>(sqlite3_value_int64(v)));
        return Value(static_cast<std::int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Value(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        std::string s(p, static_cast<size_t>(sqlite3_value_bytes(v)));
        if (type == ColumnType::DateTime) {
            if (auto t = outside::CSystemTime::FromIsoText(s)) return Value(*t);
        }
        if (type == ColumnType::Blob) return Value::DeferredBlob(static_cast<std::int64_t>(s.size()));
        return Value(std::move(s));
    }
    default: return Value::DeferredBlob(sqlite3_value_bytes(v));
    }
}
}  // namespace

RowStore::RowStore(Connection* conn, std::string table, Filter where, bool shared)
    : m_conn(conn), m_table(std::move(table)), m_where(std::move(where)), m_shared(shared) {}

RowStore::~RowStore() = default;

// Statements made on the connection are dropped with it, and EnsureLayout throws a misuse error
// from then on.
void RowStore::Detach() {
    m_statements.clear();
    m_rowStatement.reset();
    m_conn = nullptr;
}

// A new layout means cached statements no longer match the columns, so they are discarded, and
// m_stale makes the next Validate clear the cache and log. A table with no columns is reported as
// missing.
void RowStore::EnsureLayout() {
    if (!m_conn || !m_conn->IsOpen()) throw base::SourcedError("SQLite", "the database connection is closed", SQLITE_MISUSE);
    if (m_layout && m_schemaGeneration == m_conn->SchemaGeneration()) return;
    auto layout = std::make_shared<Layout>();
    layout->columns = m_conn->GetColumns(m_table);
    if (layout->columns.empty()) throw base::SourcedError("SQLite", "no such table: " + m_table, SQLITE_ERROR);
    for (size_t i = 0; i < layout->columns.size(); ++i)
        layout->index.emplace(LowerAscii(layout->columns[i].name), static_cast<int>(i));
    m_cacheRows = CacheRows(layout->columns.size());
    m_layout = std::move(layout);
    m_schemaGeneration = m_conn->SchemaGeneration();
    m_statements.clear();
    m_rowStatement.reset();
    m_stale = true;
}

LayoutPtr RowStore::GetLayout() {
    EnsureLayout();
    return m_layout;
}

// Incrementing m_generation lets holders of the previous generation see that their rows and
// versions no longer match the store.
void RowStore::Reload() {
    m_order = SharedOrder();
    m_lru.clear();
    m_cache.clear();
    m_log.clear();
    m_lastChange.clear();
    m_beforeSet = false;
    m_stale = false;
    ++m_generation;
}

void RowStore::Validate() {
    EnsureLayout();
    if (m_stale) Reload();
}

// The rowid comes first and the columns follow in layout order; ReadRow depends on this order.
std::string RowStore::SelectList() const {
    std::string s = "rowid";
    for (const auto& c : m_layout->columns) {
        s += ", ";
        // Large binary values stay in the database; only their size is read.
        s += c.type == ColumnType::Blob ? "length(" + QuoteIdent(c.name) + ")" : QuoteIdent(c.name);
    }
    return s;
}

// Column first holds the rowid and first + i + 1 holds column i. A non-null blob column holds the
// length() read by SelectList, which becomes a deferred blob of that size.
RowPtr RowStore::ReadRow(Statement& st, int first) const {
    auto row = std::make_shared<Row>();
    row->rowid = st.Column(first).AsInt();
    const auto& cols = m_layout->columns;
    row->values.reserve(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) {
        Value v = st.Column(first + static_cast<int>(i + 1), cols[i].type);
        if (cols[i].type == ColumnType::Blob && !v.IsNull()) v = Value::DeferredBlob(v.AsInt());
        row->values.push_back(std::move(v));
    }
    return row;
}

Statement& RowStore::Prepared(const std::string& sql) {
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        if (m_statements.size() >= kStatementLimit) m_statements.clear();
        it = m_statements.emplace(sql, std::make_unique<Statement>(*m_conn, sql)).first;
    }
    it->second->Reset();
    return *it->second;
}

void RowStore::CacheRow(const RowPtr& row) {
    m_lru.push_back(row);
    m_cache[row->rowid] = std::prev(m_lru.end());
    while (m_cache.size() > m_cacheRows) {
        m_cache.erase(m_lru.front()->rowid);
        m_lru.pop_front();
    }
}

void RowStore::Evict(std::int64_t rowid) {
    const auto it = m_cache.find(rowid);
    if (it == m_cache.end()) return;
    m_lru.erase(it->second);
    m_cache.erase(it);
}

// On a hit, splice moves the entry to the most recent end without invalidating the iterator held
// in m_cache. On a miss one statement per layout is used, with the rowid bound to parameter 1 and
// the store's filter parameters from 2. A row that is absent or fails the filter gives null, which
// is not cached.
RowPtr RowStore::Get(std::int64_t rowid) {
    Validate();
    if (const auto it = m_cache.find(rowid); it != m_cache.end()) {
        m_lru.splice(m_lru.end(), m_lru, it->second);
        return *it->second;
    }
    // Rows are read one by one while a window is drawn: the statement is made once per layout.
    if (!m_rowStatement) {
        m_rowParams.clear();
        std::string sql = "SELECT " + SelectList() + " FROM " + QuoteIdent(m_table) + " WHERE rowid = ?";
        if (!m_where.IsEmpty()) sql += " AND " + m_where.ToSql(m_rowParams);
        m_rowStatement = std::make_unique<Statement>(*m_conn, sql);
    }
    Statement& st = *m_rowStatement;
    st.Reset();
    st.Bind(1, Value(rowid));
    for (size_t i = 0; i < m_rowParams.size(); ++i) st.Bind(static_cast<int>(i + 2), m_rowParams[i]);
    RowPtr row;
    if (st.Step()) row = ReadRow(st);
    st.Reset();
    if (row) CacheRow(row);
    return row;
}

// Returns true only when the row changed after version and the earliest such entry has a known
// before-image, which is the row's state at version. For example, with version 5 and entries 6 and
// 8 for the row, entry 6's image is used. A null image means the row was not among the store's
// rows then. Rows no longer in m_lastChange read as they are now.
bool RowStore::GetAt(std::uint64_t version, std::int64_t rowid, RowPtr& row) const {
    const auto last = m_lastChange.find(rowid);
    if (last == m_lastChange.end() || last->second <= version) return false;
    for (const auto& e : m_log) {
        if (e.version > version && e.rowid == rowid) {
            if (!e.known) return false;
            row = e.before;
            return true;
        }
    }
    return false;
}

// An insert (existed false) is known with no before-image. A missing layout, a column count
// mismatch or an unreadable old value make the image unknown. A row failing m_where stays known
// with a null image, since it was not one of the store's rows.
void RowStore::NoteBefore(sqlite3* db, std::int64_t rowid, bool existed) {
    // The change announced before was never reported (a row deleted by REPLACE).
    if (m_beforeSet) m_stale = true;
    m_beforeSet = true;
    m_beforeRowid = rowid;
    m_beforeRow.reset();
    m_beforeKnown = existed ? m_layout != nullptr : true;
    if (!existed || !m_layout) return;
    const auto& cols = m_layout->columns;
    if (sqlite3_preupdate_count(db) != static_cast<int>(cols.size())) {
        m_beforeKnown = false;
        return;
    }
    auto row = std::make_shared<Row>();
    row->rowid = rowid;
    row->values.reserve(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) {
        sqlite3_value* v = nullptr;
        if (sqlite3_preupdate_old(db, static_cast<int>(i), &v) != SQLITE_OK || !v) {
            m_beforeKnown = false;
            return;
        }
        row->values.push_back(FromSqlite(v, cols[i].type));
    }
    if (!m_where.IsEmpty()) {
        const auto compiled = m_where.Compile([this](const std::string& n) { return m_layout->Find(n); });
        if (!compiled.Matches(row->values)) return;  // it was not one of the store's rows
    }
    m_beforeRow = std::move(row);
}

// The hook's image is taken only when the pending note is for this same rowid.
void RowStore::NoteChange(std::int64_t rowid) {
    Evict(rowid);
    m_order = SharedOrder();
    const bool fromHook = m_beforeSet && m_beforeRowid == rowid;
    m_beforeSet = false;
    ++m_version;
    // Without the hook's before-image the record sets cannot move the row: they read again.
    m_log.push_back({m_version, rowid, fromHook ? std::move(m_beforeRow) : nullptr, fromHook && m_beforeKnown});
    m_lastChange[rowid] = m_version;
    if (m_log.size() > kLogLimit) {
        m_log.erase(m_log.begin(), m_log.begin() + static_cast<long>(kLogLimit / 2));
        const std::uint64_t oldest = m_log.front().version;
        for (auto it = m_lastChange.begin(); it != m_lastChange.end();) {
            it = it->second < oldest ? m_lastChange.erase(it) : std::next(it);
        }
    }
}

// Only the first entry per rowid after version is used, as it holds the state at version. The
// function returns false when the log no longer reaches version + 1 (with version 10 and oldest
// entry 12, change 11 is lost) or when a needed image is unknown.
bool RowStore::ChangesSince(std::uint64_t version, std::vector<RowChange>& changes) const {
    changes.clear();
    if (version == m_version) return true;
    if (m_log.empty() || m_log.front().version > version + 1) return false;
    std::unordered_map<std::int64_t, bool> seen;
    for (const auto& e : m_log) {
        if (e.version <= version || !seen.emplace(e.rowid, true).second) continue;
        if (!e.known) return false;
        changes.push_back({e.rowid, e.before});
    }
    return true;
}

// Reads the whole value with its own statement and leaves the row cache unchanged. A missing row
// gives empty bytes, and a non-blob value gives the bytes of its text.
Bytes RowStore::ReadBlob(std::int64_t rowid, const std::string& column) {
    EnsureLayout();
    Statement st(*m_conn, "SELECT " + QuoteIdent(column) + " FROM " + QuoteIdent(m_table) + " WHERE rowid = ?");
    st.Bind(1, Value(rowid));
    if (!st.Step()) return {};
    const Value v = st.Column(0);
    if (v.GetKind() == Value::Kind::Blob) return v.AsBytes();
    const std::string s = v.AsText();
    return Bytes(s.begin(), s.end());
}

}  // namespace db
