// Connection: one SQLite database file, statements with bound parameters,
// transactions, schema changes for upgrades, compaction and snapshots.
//
// Every failure of SQLite is thrown as base::SourcedError with the source
// "SQLite", SQLite's message and its result code. Values always travel as bound
// parameters; identifiers (table and column names of the program) are quoted.
//
// The connection also keeps the row stores of its record sets current: an
// update hook reports every changed row, and statements whose changes the hook
// cannot see (schema changes, bulk deletes) mark the stores for a full reload.
#pragma once

#include "db/value.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class RowStore;
class Filter;

// The kinds of column the program declares (see the template SQL files).
enum class ColumnType { Integer, Single, Double, Text, DateTime, Bool, Blob, Other };
ColumnType ColumnTypeFromDecl(const std::string& declType);

struct ColumnInfo {
    std::string name;
    std::string declType;
    ColumnType type = ColumnType::Other;
    bool soleKey = false;  // the table's primary key on its own: no two rows share a value
};

// Copies a closed database file over another one: written beside the target,
// synced, then renamed over it, so the target is never half-written; a
// write-ahead log left beside the target is removed with it, or it would be
// replayed into the copy. False, and nothing changed, on any failure and while
// another process has the target open.
[[nodiscard]] bool ReplaceDatabaseFile(const std::string& from, const std::string& to);

// A trigger the program makes itself: its name and its whole definition as
// SQLite keeps it. Database files are read as untrusted input (see
// Connection::Open): a trigger that matches none of these is foreign.
void DeclareOwnTrigger(const std::string& name, const std::string& sql);

// The settings that make a raw handle read a file from elsewhere safely:
// defensive mode, no extensions, no views, and a schema that is not trusted.
void HardenHandle(sqlite3* db);

// "name" quoted as an SQL identifier.
std::string QuoteIdent(const std::string& name);

class Connection;

// A prepared statement; finalized with the object.
class Statement {
public:
    Statement(Connection& conn, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& o) noexcept;

    void Bind(int index, const Value& v);  // 1-based
    void BindAll(const std::vector<Value>& params);
    // True while a row is available.
    bool Step();
    // Ready to run again; the bindings stay.
    void Reset();
    int ColumnCount() const;
    std::string ColumnName(int i) const;
    // The stored value, converted for a column of the given type.
    Value Column(int i, ColumnType type = ColumnType::Other) const;

private:
    Connection* m_conn;
    sqlite3_stmt* m_stmt = nullptr;
};

class Connection {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file (Create also makes a new one) and checks that it is
    // a database. Every file is read as untrusted input: defensive mode, no
    // extensions, views never run. When the file carries a trigger that is not
    // the program's own or a view, no trigger of it runs on this connection and
    // ForeignSchema names them; the documents refuse such a file. Otherwise a
    // connection that may write trusts the schema it has checked, because the
    // program's full-text triggers write a virtual table, which SQLite refuses
    // to any trigger of an untrusted schema; a read-only one never trusts it.
    void Open(const std::string& path, Mode mode = Mode::ReadWrite);
    // Closes; record sets on this connection can no longer read or write.
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const std::string& GetPath() const { return m_path; }
    bool IsReadOnly() const;
    // The triggers and views of the file that the program did not make, as
    // "trigger name" and "view name"; empty for the program's own files.
    const std::vector<std::string>& ForeignSchema() const { return m_foreignSchema; }

    // Runs one statement; returns the number of rows it changed.
    int Execute(const std::string& sql, const std::vector<Value>& params = {});
    // Runs several statements without parameters (schema scripts).
    void ExecuteScript(const std::string& sql);
    // First column of the first row; NULL when there is no row.
    Value QueryValue(const std::string& sql, const std::vector<Value>& params = {});
    std::int64_t LastInsertRowId() const;

    void Begin();
    void Commit();
    void Rollback();

    // Writes what was committed into the database file itself.
    void Flush();

    // Schema.
    bool TableExists(const std::string& table);
    std::vector<ColumnInfo> GetColumns(const std::string& table);
    bool ColumnExists(const std::string& table, const std::string& column);
    bool IndexExists(const std::string& name);
    void AddColumn(const std::string& table, const std::string& column, const std::string& declType);
    void RenameColumn(const std::string& table, const std::string& from, const std::string& to);
    void DropIndex(const std::string& name);

    // A compacted copy of the database in a new file (which must not exist).
    void VacuumInto(const std::string& path);
    // A consistent copy of the database as it is now, written beside path and renamed over it when whole.
    void BackupTo(const std::string& path);

    // Throws the current error of the connection as SourcedError.
    [[noreturn]] void ThrowError(int rc) const;
    sqlite3* Handle() const { return m_db; }

    // The row store of a whole table, shared by the record sets that read it.
    std::shared_ptr<RowStore> GetTableStore(const std::string& table);
    // A store of its own for the rows of a table that match where.
    std::shared_ptr<RowStore> MakePrivateStore(const std::string& table, const Filter& where);
    std::uint64_t SchemaGeneration() const { return m_schemaGeneration; }

    // Statements stop with SQLITE_INTERRUPT (thrown as the others) once the
    // steps run on this connection have taken limit in all; zero: no limit.
    void SetWorkLimit(std::chrono::milliseconds limit);
    // True once the limit stopped a statement.
    bool WorkLimitReached() const { return m_workLimitReached; }

    // Called now and then from long work outside the statements (reading the
    // keys of a large table), so that a waiting window can keep answering.
    void SetPulse(std::function<void()> pulse) { m_pulse = std::move(pulse); }
    void Pulse() const {
        if (m_pulse) m_pulse();
    }

private:
    friend class Statement;
    friend class ReadBurst;
    // Runs a statement without parameters or rows, prepared once.
    bool RunCached(sqlite3_stmt*& st, const char* sql) noexcept;
    static void UpdateHook(void* self, int op, const char* dbName, const char* table, long long rowid);
    static void PreUpdateHook(void* self, sqlite3* db, int op, const char* dbName, const char* table, long long oldRowid,
                              long long newRowid);
    static int Authorizer(void* self, int action, const char*, const char*, const char*, const char*);
    static int Progress(void* self);
    void AfterStatement(long long changesBefore);
    void MarkAllStale();
    void ForEachStore(const std::string& table, void (*fn)(RowStore&, long long), long long rowid);

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::uint64_t m_schemaGeneration = 0;
    bool m_schemaChanging = false;
    long long m_hookCalls = 0;
    std::vector<std::weak_ptr<RowStore>> m_stores;
    std::function<void()> m_pulse;
    std::vector<std::string> m_foreignSchema;
    // The work limit: time spent in steps so far, and when the running step began.
    std::chrono::steady_clock::duration m_workLimit{};
    std::chrono::steady_clock::duration m_workSpent{};
    std::chrono::steady_clock::time_point m_stepStart{};
    bool m_inStep = false;
    bool m_workLimitReached = false;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
};

// One write transaction: begun with the object, rolled back when it ends
// without Commit (a failure part-way leaves nothing of it in the file).
class Transaction {
public:
    explicit Transaction(Connection& conn) : m_conn(conn) { m_conn.Begin(); }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Connection& m_conn;
    bool m_committed = false;
};

// Reads that follow each other in one read transaction, so that the file is
// locked once for all of them. Does nothing inside a transaction already open.
// End it before writing: a write after reads of an old state can be refused.
class ReadBurst {
public:
    explicit ReadBurst(Connection* c) noexcept;  // c may be null
    ~ReadBurst() { End(); }
    ReadBurst(const ReadBurst&) = delete;
    ReadBurst& operator=(const ReadBurst&) = delete;
    void End() noexcept;

private:
    Connection* m_conn = nullptr;  // set while the burst's transaction is open
};

}  // namespace db
