// RowStore: the rows of one table (or of the part of it that matches a
// condition) as read from one connection, shared by the record sets on it.
//
// Invariants:
//  - A row is immutable once stored; a change replaces the row object, so a
//    record set that still holds the old object keeps a consistent snapshot.
//  - m_index maps every rowid in m_rows to its position.
//  - Every change applied after loading bumps m_version and is listed in the
//    change log with that version; a reload bumps m_generation and clears the log.
//  - Large binary columns hold only their size (Value::Kind::Deferred).
// Internal to src/db.
#pragma once

#include "db/connection.h"
#include "db/filter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

class RowStore {
public:
    RowStore(Connection* conn, std::string table, Filter where, bool shared);
    ~RowStore();

    const std::string& Table() const { return m_table; }
    bool IsShared() const { return m_shared; }
    Connection* Conn() const { return m_conn; }

    // Loads when needed and applies pending changes; throws when detached.
    void Sync();
    // Reads the layout (no rows) when needed.
    LayoutPtr GetLayout();
    bool IsLoaded() const { return m_loaded; }

    // Re-reads one row now (after a write through a record set).
    void RefreshRow(std::int64_t rowid);
    void MarkPending(std::int64_t rowid);
    void MarkStale() { m_stale = true; }
    void Detach();

    const std::vector<RowPtr>& Rows() const { return m_rows; }
    RowPtr Find(std::int64_t rowid) const;
    std::uint64_t Generation() const { return m_generation; }
    std::uint64_t Version() const { return m_version; }
    // The rowids changed after version; false when the log no longer reaches back that far.
    bool ChangesSince(std::uint64_t version, std::vector<std::int64_t>& rowids) const;

    Bytes ReadBlob(std::int64_t rowid, const std::string& column);

private:
    void Load();
    void EnsureLayout();
    std::string SelectList() const;
    RowPtr ReadRow(Statement& st) const;
    void Apply(std::int64_t rowid, RowPtr row);

    Connection* m_conn;
    std::string m_table;
    Filter m_where;
    bool m_shared;
    LayoutPtr m_layout;
    std::uint64_t m_schemaGeneration = 0;
    bool m_loaded = false;
    bool m_stale = false;
    std::vector<RowPtr> m_rows;
    std::unordered_map<std::int64_t, size_t> m_index;
    std::unordered_set<std::int64_t> m_pending;
    std::uint64_t m_generation = 0;
    std::uint64_t m_version = 0;
    std::vector<std::pair<std::uint64_t, std::int64_t>> m_log;
    std::unique_ptr<Statement> m_rowQuery;
};

std::string LowerAscii(std::string s);

}  // namespace db
