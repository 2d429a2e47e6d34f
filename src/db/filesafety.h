// Keeping database files safe while they are copied, replaced or salvaged.
//
// - IsOpenElsewhere: whether another process holds the file open. A connection
//   in write-ahead-log mode keeps a shared lock on the database file for as long
//   as it is open; a connection that asks for exclusive locking cannot start
//   while such a lock exists. Files in rollback mode are locked only during a
//   transaction, so an idle reader of such a file goes unseen (it has no log
//   that a replacement could cut off).
// - CopyConsistently: a copy through SQLite's backup API, so committed
//   transactions still in the write-ahead log are part of it. Written beside the
//   target and renamed over it, never half-written.
// - SalvageTables: every row still on a readable page of some tables, copied
//   into another database. The pages are read directly (PageReader), so a
//   damaged page, a bogus rowid, a loop in the tree or a truncated file cost
//   only the rows that are really gone.
#pragma once

#include <string>
#include <vector>

namespace db {

[[nodiscard]] bool IsOpenElsewhere(const std::string& path);

// Throws app::SourcedError when the source cannot be read or the copy not written.
void CopyConsistently(const std::string& from, const std::string& to);

struct TableSalvage {
    std::string table;
    bool found = false;        // the table is named in the damaged file's schema
    long long rows = 0;        // rows written into the target
    long long partialRows = 0; // of those, rows that lost their later columns
    long long lostCells = 0;   // rows on readable pages that could not be decoded: lost
    long long lostPages = 0;   // pages of the table that could not be read: their rows are lost
    bool complete = true;      // no unreadable part was met
    // Columns of the damaged file that the program's table does not have: named, never copied.
    std::vector<std::string> extraColumns;
};

// Copies every row that is still on a readable page of the damaged file (and
// its write-ahead log) into the tables of the same names in the database at
// target, which holds the program's own schema and keeps it: columns are
// matched by name, values copied with bound parameters, and nothing read from
// the damaged file is ever run. With replaceRowsOf the target table's own rows
// go, but only when at least one row was read. The damaged file is never
// changed (it is read through a copy). Throws when the target cannot be written.
std::vector<TableSalvage> SalvageTables(const std::string& damaged, const std::string& target,
                                        const std::vector<std::string>& tables,
                                        const std::vector<std::string>& replaceRowsOf);

}  // namespace db
