// RowStore: the rows of one table (or of the part of it that matches a
// condition) on one connection, shared by the record sets that read it.
//
// Rows are read one at a time when a record set needs them and kept in a
// cache of bounded size; the record sets hold only row ids and sort keys.
//
// Invariants:
//  - A row is immutable once read; a change drops it from the cache, so a
//    record set that still holds the old object keeps a consistent snapshot.
//  - Every change reported after the last reload bumps m_version and is listed
//    in the change log with the row as it was before (its before-image), so
//    that record sets can move the row and read-only ones can still read it.
//  - A reload (schema change, rollback, changes the hooks did not report)
//    bumps m_generation and clears cache and log.
//  - Large binary columns hold only their size (Value::Kind::Deferred).
// Internal to src/db.
#pragma once

#include "db/connection.h"
#include "db/filter.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace db {

struct Row {
    std::int64_t rowid = 0;
    std::vector<Value> values;
};
using RowPtr = std::shared_ptr<const Row>;

// Column names and types of a store at one schema generation.
struct Layout {
    std::vector<ColumnInfo> columns;
    std::unordered_map<std::string, int> index;  // lower-case ASCII name -> position
    int Find(const std::string& name) const;
};
using LayoutPtr = std::shared_ptr<const Layout>;

// One changed row: how it was at the version asked for (nullptr: it did not exist).
struct RowChange {
    std::int64_t rowid = 0;
    RowPtr before;
};

class RowStore {
public:
    RowStore(Connection* conn, std::string table, Filter where, bool shared);
    ~RowStore();

    const std::string& Table() const { return m_table; }
    bool IsShared() const { return m_shared; }
    Connection* Conn() const { return m_conn; }
    const Filter& Where() const { return m_where; }

    // Reads the layout when needed and forgets everything after a reload; throws when detached.
    void Validate();
    LayoutPtr GetLayout();

    // The row as it is now; nullptr when it is gone or outside the store's condition.
    RowPtr Get(std::int64_t rowid);
    // The row as it was at version, when it changed since; false when it did not change.
    bool GetAt(std::uint64_t version, std::int64_t rowid, RowPtr& row) const;

    // Called by the connection's hooks: before a row changes, after it changed.
    void NoteBefore(sqlite3* db, std::int64_t rowid, bool existed);
    void NoteChange(std::int64_t rowid);
    // After a write through a record set: the row is read again when needed.
    void RefreshRow(std::int64_t rowid) { Evict(rowid); }
    void MarkStale() { m_stale = true; }
    // After a statement: a change announced but not reported marks the store stale.
    void CheckReported() {
        if (m_beforeSet) m_stale = true;
        m_beforeSet = false;
    }
    void Detach();

    std::uint64_t Generation() const { return m_generation; }
    std::uint64_t Version() const { return m_version; }
    // The rows changed after version, each with its state at version; false when
    // the log no longer reaches back that far (or a before-image is missing).
    bool ChangesSince(std::uint64_t version, std::vector<RowChange>& changes) const;

    // A prepared statement kept for reuse, reset and ready to bind.
    Statement& Prepared(const std::string& sql);
    // The select list of a whole row: rowid first, binary columns by their size.
    std::string SelectList() const;
    RowPtr ReadRow(Statement& st, int first = 0) const;

    Bytes ReadBlob(std::int64_t rowid, const std::string& column);

    // The order last read for a sort column, for the next record set that needs
    // the same one (the keys are the record sets' own type); dropped at a change.
    struct SharedOrder {
        int sortCol = -2;
        int zoneCol = -2;
        std::uint64_t generation = 0;
        std::uint64_t version = 0;
        std::shared_ptr<const void> keys;
        std::shared_ptr<void> others;
    };
    SharedOrder& Order() { return m_order; }

    // Values kept in the cache at most: 4096 rows of a logbook's entries, more of narrower rows.
    static constexpr size_t kCacheValues = 4096 * 32;
    static constexpr size_t CacheRows(size_t columns) { return kCacheValues / (columns + 1); }

private:
    void EnsureLayout();
    void Reload();
    void CacheRow(const RowPtr& row);
    void Evict(std::int64_t rowid);

    Connection* m_conn;
    std::string m_table;
    Filter m_where;
    bool m_shared;
    LayoutPtr m_layout;
    size_t m_cacheRows = 1;
    std::uint64_t m_schemaGeneration = 0;
    bool m_stale = false;
    std::uint64_t m_generation = 1;
    std::uint64_t m_version = 0;

    // Least recently used first.
    std::list<RowPtr> m_lru;
    std::unordered_map<std::int64_t, std::list<RowPtr>::iterator> m_cache;

    struct LogEntry {
        std::uint64_t version;
        std::int64_t rowid;
        RowPtr before;
        bool known;  // false: the before-image could not be read
    };
    std::vector<LogEntry> m_log;
    std::unordered_map<std::int64_t, std::uint64_t> m_lastChange;  // rowid -> last version that changed it
    std::int64_t m_beforeRowid = 0;
    RowPtr m_beforeRow;
    bool m_beforeKnown = false;
    bool m_beforeSet = false;

    std::map<std::string, std::unique_ptr<Statement>> m_statements;
    std::unique_ptr<Statement> m_rowStatement;  // one row by its rowid
    std::vector<Value> m_rowParams;
    SharedOrder m_order;
};

std::string LowerAscii(std::string s);

}  // namespace db
