/*
 * Detects whether another process holds a SQLite file, copies a database through SQLite's backup
 * API, and salvages rows of named tables from a damaged file into a target database. Salvage reads
 * a temporary working copy with the write-ahead log folded in. It takes table names and root pages
 * from SQLite when SQLite can still read the schema, and otherwise from the schema table's raw
 * pages. PageReader then walks each table's pages, and the rows are inserted with bound parameters
 * into the target's columns of the same names. Handle and Stmt close or finalize their SQLite
 * objects on every return and throw.
 */
#include "filesafety.h"

#include "base/errors.h"
#include "base/tempfiles.h"
#include "db/connection.h"
#include "db/pagereader.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

namespace db {
namespace fs = std::filesystem;

namespace {

// A raw handle, closed on every path.
struct Handle {
    // sqlite3_open_v2 can leave a handle here even when it fails, so the destructor closes that
    // too; closing a null handle does nothing.
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

// Uses the connection's own message when there is a connection, else the generic text of rc. Only
// the primary code is passed on: an extended code such as 522 becomes 522 & 0xff = 10.
[[noreturn]] void Throw(sqlite3* db, int rc, const std::string& where) {
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw base::SourcedError("SQLite", msg + ": " + where, rc & 0xff);
}

// Runs one or more statements, stopping at the first that fails, and returns that statement's
// result code.
int Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

struct Stmt {
    sqlite3_stmt* st = nullptr;
    // A failed prepare leaves st null, so callers test st before using it.
    Stmt(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            st = nullptr;
        }
    }
    ~Stmt() { sqlite3_finalize(st); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
};

struct Column {
    std::string name;
    std::string type;
};

// The target's own columns of table; empty when the table does not exist or the query cannot be
// prepared, which SalvageTables treats as a missing table.
std::vector<Column> ColumnsOf(sqlite3* db, const std::string& table) {
    std::vector<Column> cols;
    Stmt st(db, "SELECT name, type FROM pragma_table_info(?)");
    if (!st.st) return cols;
    sqlite3_bind_text(st.st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st.st) == SQLITE_ROW) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0));
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.st, 1));
        cols.push_back({n ? n : "", t ? t : ""});
    }
    return cols;
}

bool SameName(const std::string& a, const std::string& b) { return sqlite3_stricmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

// False when the file is missing or cannot be opened for writing, so only a lock that is actually
// met counts as being open elsewhere.
bool IsOpenElsewhere(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    Handle h;
    if (sqlite3_open_v2(path.c_str(), &h.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    // A zero busy timeout makes a lock held by another connection fail at once with SQLITE_BUSY
    // instead of waiting.
    sqlite3_busy_timeout(h.db, 0);
    // Exclusive locking asks for the database file's exclusive lock before the
    // first read, which the shared lock of any other open connection refuses.
    Exec(h.db, "PRAGMA locking_mode=EXCLUSIVE");
    // If a step fails, the statements after it do not run; closing the handle at the end of scope
    // ends any transaction still open.
    const int rc = Exec(h.db, "BEGIN IMMEDIATE; SELECT count(*) FROM sqlite_master; ROLLBACK");
    // Masking keeps extended busy and locked codes in the test. Any other failure reads as not
    // held.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The source is opened read-only; failures from Connection reach the caller as exceptions.
void CopyConsistently(const std::string& from, const std::string& to) {
    Connection source;
    source.Open(from, Connection::Mode::ReadOnly);
    source.BackupTo(to);
}

namespace {

// root stays 0 when the table was not found, because page 1 always holds the schema table and no
// user table can have page 0 as its root.
struct SourceTable {
    std::uint32_t root = 0;
    std::vector<std::string> columns;  // in the order the rows store them
    int rowidColumn = -1;              // the column that is the rowid (stored as NULL)
};

// The damaged file's tables as SQLite reads its schema, untrusted: only names
// and root pages are taken from it.
bool ReadSchemaWithSqlite(const std::string& path, const std::vector<std::string>& tables,
                          std::vector<SourceTable>& out) {
    // Returns false only when the file cannot be opened or a query cannot be prepared, and the
    // caller then falls back to reading the schema from pages.
    Handle in;
    if (sqlite3_open_v2(path.c_str(), &in.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    // Defensive mode and an untrusted schema restrict what the damaged file's schema can make
    // SQLite do while it is read.
    sqlite3_db_config(in.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(in.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // One entry per requested table, so sources[t] always lines up with tables[t].
    out.assign(tables.size(), SourceTable{});
    for (std::size_t t = 0; t < tables.size(); ++t) {
        {
            Stmt root(in.db, "SELECT rootpage FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE");
            if (!root.st) return false;
            sqlite3_bind_text(root.st, 1, tables[t].c_str(), -1, SQLITE_TRANSIENT);
            // A table missing from the schema keeps root 0 and no columns.
            if (sqlite3_step(root.st) != SQLITE_ROW) continue;
            out[t].root = static_cast<std::uint32_t>(sqlite3_column_int64(root.st, 0));
        }
        // The subquery counts the key's columns, so a column in a composite key is never taken for
        // the rowid.
        Stmt info(in.db, "SELECT name, type, pk, (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) "
                         "FROM pragma_table_info(?1) ORDER BY cid");
        if (!info.st) return false;
        sqlite3_bind_text(info.st, 1, tables[t].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(info.st) == SQLITE_ROW) {
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(info.st, 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.st, 1));
            // A sole INTEGER PRIMARY KEY column is the rowid itself.
            if (sqlite3_column_int(info.st, 2) == 1 && sqlite3_column_int(info.st, 3) == 1 && type &&
                sqlite3_stricmp(type, "INTEGER") == 0)
                out[t].rowidColumn = static_cast<int>(out[t].columns.size());
            out[t].columns.push_back(n ? n : "");
        }
    }
    return true;
}

// When SQLite cannot read the schema: the table's root page from the schema
// table's own pages, its columns as the program's schema orders them.
void ReadSchemaFromPages(const PageReader& pages, sqlite3* target, const std::vector<std::string>& tables,
                         std::vector<SourceTable>& out) {
    // Page 1 is the schema table; its records are (type, name, tbl_name, rootpage, sql), so v[1]
    // is the name and v[3] must be an integer page number.
    out.assign(tables.size(), SourceTable{});
    pages.ScanTable(1, [&](std::int64_t, const std::vector<PageValue>& v) {
        if (v.size() < 4 || v[0].bytes != "table" || v[3].kind != PageValue::Kind::Int) return;
        for (std::size_t t = 0; t < tables.size(); ++t)
            if (sqlite3_stricmp(v[1].bytes.c_str(), tables[t].c_str()) == 0)
                out[t].root = static_cast<std::uint32_t>(v[3].i);
    });
    for (std::size_t t = 0; t < tables.size(); ++t) {
        // Tables without a root keep an empty column list and are reported as not found.
        if (out[t].root == 0) continue;
        Stmt info(target, "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
        if (!info.st) continue;
        sqlite3_bind_text(info.st, 1, tables[t].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(info.st) == SQLITE_ROW) {
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(info.st, 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info.st, 1));
            // Here any column with pk 1 and type INTEGER is taken for the rowid, since the count
            // of key columns is not queried.
            if (sqlite3_column_int(info.st, 2) == 1 && type && sqlite3_stricmp(type, "INTEGER") == 0)
                out[t].rowidColumn = static_cast<int>(out[t].columns.size());
            out[t].columns.push_back(n ? n : "");
        }
    }
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, because the decoded value does not outlive the
// scan callback.
void BindPageValue(sqlite3_stmt* st, int index, const PageValue& v) {
    switch (v.kind) {
    case PageValue::Kind::Null: sqlite3_bind_null(st, index); break;
    case PageValue::Kind::Int: sqlite3_bind_int64(st, index, v.i); break;
    case PageValue::Kind::Real: sqlite3_bind_double(st, index, v.r); break;
    case PageValue::Kind::Text:
        sqlite3_bind_text64(st, index, v.bytes.data(), v.bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    case PageValue::Kind::Blob: sqlite3_bind_blob64(st, index, v.bytes.data(), v.bytes.size(), SQLITE_TRANSIENT); break;
    }
}

// A copy of the damaged file with its write-ahead log folded in, so committed
// rows that never reached the file are read too. The original stays untouched.
std::string WorkingCopy(const std::string& damaged, const std::string& target) {
    // The copy is made in the target's directory. Failure to copy throws with code 5.
    const std::string work = base::NewTempPath(fs::path(target).parent_path().string(), "salvage", ".mdb");
    std::error_code ec;
    fs::copy_file(damaged, work, ec);
    if (ec) throw base::FrameworkError("The damaged logbook cannot be copied for reading: " + work, 5);
    // The log is copied under the copy's own name so that opening the copy finds it. The TRUNCATE
    // checkpoint writes the committed frames into the copy's pages for PageReader. If the log
    // cannot be copied or the copy cannot be opened, the copy is read without the log's rows.
    if (fs::exists(damaged + "-wal", ec)) {
        fs::copy_file(damaged + "-wal", work + "-wal", ec);
        if (!ec) {
            Handle h;
            if (sqlite3_open_v2(work.c_str(), &h.db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
                sqlite3_db_config(h.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
                Exec(h.db, "PRAGMA wal_checkpoint(TRUNCATE)");
            }
        }
    }
    return work;
}

}  // namespace

// A target that cannot be opened throws before anything is copied.
std::vector<TableSalvage> SalvageTables(const std::string& damaged, const std::string& target,
                                        const std::vector<std::string>& tables,
                                        const std::vector<std::string>& replaceRowsOf) {
    std::vector<TableSalvage> result;
    Handle out;
    int rc = sqlite3_open_v2(target.c_str(), &out.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) Throw(out.db, rc, target);

    const std::string work = WorkingCopy(damaged, target);
    // Declared after work, so it is destroyed first; it removes the copy and its -wal, -shm and
    // -journal files on every return and throw.
    struct DropWork {
        const std::string& path;
        ~DropWork() {
            std::error_code e;
            for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(path + s, e);
        }
    } dropWork{work};
    const PageReader pages(work);
    std::vector<SourceTable> sources;
    // The fallback uses the target's column order, so rows are decoded as if they were stored in
    // the program's own layout.
    if (!ReadSchemaWithSqlite(work, tables, sources)) ReadSchemaFromPages(pages, out.db, tables, sources);

    for (std::size_t t = 0; t < tables.size(); ++t) {
        const std::string& table = tables[t];
        const SourceTable& source = sources[t];
        TableSalvage ts;
        ts.table = table;
        ts.found = source.root != 0 && !source.columns.empty();
        // Unreadable pages turn a found table into a not-found one: found becomes false and
        // complete false.
        if (!ts.found || !pages.Ok()) {
            ts.found = ts.found && pages.Ok();
            ts.complete = false;
            result.push_back(ts);
            continue;
        }
        // Each table gets its own transaction, so a failure rolls back only this table, and tables
        // already committed keep their rows.
        if (Exec(out.db, "BEGIN") != SQLITE_OK) Throw(out.db, SQLITE_ERROR, target);
        try {
            const std::vector<Column> own = ColumnsOf(out.db, table);
            if (own.empty()) Throw(out.db, SQLITE_ERROR, "no table " + table + " in " + target);
            // The program's columns, each with where the damaged file keeps it (-1: not at all).
            std::vector<std::pair<std::string, int>> copied;
            // For example, source (Id, name, Note) and target (id, Name) give copied {(id, 0),
            // (Name, 1)} and extraColumns {Note}. Target-only columns are left out of the insert
            // and take their defaults.
            for (std::size_t i = 0; i < source.columns.size(); ++i) {
                bool ours = false;
                for (const Column& c : own) {
                    if (!SameName(c.name, source.columns[i])) continue;
                    copied.emplace_back(c.name, static_cast<int>(i));
                    ours = true;
                }
                if (!ours) ts.extraColumns.push_back(source.columns[i]);
            }
            bool replace = false;
            // The DELETE runs inside the transaction, so it can still be undone if no row is read.
            for (const auto& r : replaceRowsOf) replace = replace || SameName(r, table);
            if (replace && Exec(out.db, "DELETE FROM " + QuoteIdent(table)) != SQLITE_OK) Throw(out.db, SQLITE_ERROR, target);

            // If no column matched, the lists stay empty, the insert cannot be prepared, and the
            // table throws.
            std::string names, marks;
            for (const auto& [name, index] : copied) {
                names += (names.empty() ? "" : ", ") + QuoteIdent(name);
                marks += marks.empty() ? "?" : ", ?";
            }
            // OR IGNORE skips a salvaged row that conflicts with a key already in the target
            // instead of overwriting it.
            Stmt insert(out.db, "INSERT OR IGNORE INTO " + QuoteIdent(table) + " (" + names + ") VALUES (" + marks + ")");
            if (!insert.st) Throw(out.db, SQLITE_ERROR, target);
            const PageScanStats stats = pages.ScanTable(source.root, [&](std::int64_t rowid, const std::vector<PageValue>& values) {
                for (std::size_t i = 0; i < copied.size(); ++i) {
                    const int at = copied[i].second;
                    const int slot = static_cast<int>(i + 1);
                    // A rowid column is stored as NULL in the record, so the cell's rowid is bound
                    // instead: a row with rowid 42 gets 42 in its INTEGER PRIMARY KEY column.
                    if (at == source.rowidColumn) {
                        sqlite3_bind_int64(insert.st, slot, rowid);
                    } else if (at < static_cast<int>(values.size())) {
                        BindPageValue(insert.st, slot, values[static_cast<std::size_t>(at)]);
                    } else {
                        sqlite3_bind_null(insert.st, slot);  // a column added after the row was written
                    }
                }
                const int irc = sqlite3_step(insert.st);
                // A constraint failure costs only that row; any other error ends the table.
                if (irc != SQLITE_DONE && irc != SQLITE_CONSTRAINT) Throw(out.db, irc, target);
                // An inserted row adds 1 and an ignored row adds 0, so rows counts only rows
                // actually written.
                ts.rows += sqlite3_changes(out.db);
                // Resetting makes the single prepared insert reusable for the next row.
                sqlite3_reset(insert.st);
                sqlite3_clear_bindings(insert.st);
            });
            ts.partialRows = stats.partialRows;
            ts.lostCells = stats.badCells;
            ts.lostPages = stats.badPages;
            // complete is true only when no row, cell or page of the table was lost.
            ts.complete = stats.partialRows == 0 && stats.badCells == 0 && stats.badPages == 0;
            if (replace && ts.rows == 0) {
                Exec(out.db, "ROLLBACK");  // the target keeps its own rows
            } else if (Exec(out.db, "COMMIT") != SQLITE_OK) {
                Throw(out.db, SQLITE_ERROR, target);
            }
        } catch (...) {
            Exec(out.db, "ROLLBACK");
            throw;
        }
        result.push_back(ts);
    }
    return result;
}

}  // namespace db
