// Recordset: a client-side cursor over the rows of one table.
//
// The record set holds the row ids and sort keys of its rows, ordered by one
// sort column (ties by rowid; no sort column: rowid order); whole rows are
// read through the table's key when they are needed and cached within a bound
// (shared with the other record sets of the same table on the connection;
// large binary columns are read only on demand). A typed Filter narrows the
// rows; filters and finds are answered by the database through its indexes.
// Edits are written through to the table at once, locating the row by its
// rowid (the key "ID" where the table has one).
//
// Cursor states: BOF (position -1), on a row (0 .. count-1), EOF (count).
// An empty record set is BOF and EOF at once. After Delete the cursor stands
// on the deleted row's place: fields cannot be read, and MoveNext reaches the
// row that followed it. Moving while an edit is pending stores it first.
// A read-only record set is a snapshot: it changes only with Requery (rows
// changed by others read as they were, from the store's change log; after a
// reload of the store, or beyond the log's reach, they read as they are now).
#pragma once

#include "db/connection.h"
#include "db/filter.h"
#include "db/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace db {

class RowStore;
struct Row;
struct RowChange;
struct Layout;

class Recordset {
public:
    struct Options {
        bool readOnly = false;
        // The rows are read at the first access that needs them (tables only appended to).
        bool lazy = false;
        std::string sort;  // column name; empty: rowid order
        // With sort on a time column: the column that holds each row's zone (minutes
        // east of UTC, NULL as 0). While that column is the sort, rows are in the order
        // of their instants, not of their clock times.
        std::string zone;
        Filter where;      // the rows of the table that belong to the record set
    };
    enum class EditMode { None, Edit, Add };
    using Bookmark = std::int64_t;

    Recordset() = default;
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void Open(std::shared_ptr<Connection> conn, const std::string& table, const Options& options);
    void Open(std::shared_ptr<Connection> conn, const std::string& table) { Open(std::move(conn), table, Options()); }
    void Close();
    bool IsOpen() const { return m_store != nullptr; }
    bool IsReadOnly() const { return m_readOnly; }
    const std::string& GetTable() const { return m_table; }
    std::shared_ptr<Connection> GetConnection() const { return m_conn; }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool IsBOF();
    bool IsEOF();
    // True when the cursor is on a readable row (or on a new row being added).
    bool HasCurrent();
    long RecordCount();
    // The cursor's place: -1 at BOF, 0 .. count-1 on a row, count at EOF.
    long GetAbsolutePosition();
    // Moves to the row at a place; a place out of range gives BOF or EOF.
    void SetAbsolutePosition(long position);

    void SetSort(const std::string& column);
    const std::string& GetSort() const { return m_sortName; }
    // Narrows the rows seen; the cursor goes to the first of them.
    void SetFilter(const Filter& filter);
    const Filter& GetFilter() const { return m_filter; }
    // From the current row on (inclusive), the first row that matches; false leaves the cursor at EOF.
    bool Find(const Filter& criterion);

    bool HasColumn(const std::string& name);
    std::vector<std::string> ColumnNames();
    ColumnType GetColumnType(const std::string& name);
    // The field of the current row (of the edit buffer while editing).
    Value GetField(const std::string& name);
    // The bytes of a large binary field of the current row.
    Bytes ReadBlob(const std::string& name);
    // Starts an edit of the current row when none is pending. Values of
    // single-precision columns are rounded to float.
    void SetField(const std::string& name, Value value);

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    EditMode GetEditMode() const { return m_editMode; }

    // Reads the rows again; the cursor goes to the first row.
    void Requery();

    std::int64_t GetRowId();
    Bookmark GetBookmark() { return GetRowId(); }
    void SetBookmark(Bookmark bookmark);

    // A second cursor on the same rows, positioned like this one.
    std::shared_ptr<Recordset> Clone(bool readOnly) const;

private:
    using RowPtr = std::shared_ptr<const Row>;
    // A row's place in the order: its sort value, compactly, and its rowid.
    struct Key {
        enum Kind : std::uint8_t { Null, Int, Real, Time, Other };
        std::int64_t rowid = 0;
        union {
            std::int64_t i;
            double d;
        } u{0};
        std::uint32_t other = 0;  // Other: index into m_others
        Kind kind = Null;
        std::int16_t zone = 0;  // Time: minutes east of UTC the time was written in (fits the padding)
    };
    using Keys = std::vector<Key>;
    const Keys& View() const { return m_filterActive ? m_view : m_rows; }
    void EnsureOpen() const;
    void EnsureBuilt();
    void Rebuild();
    void ApplyStoreChanges();
    void Refilter();
    Key KeyOf(const Row& row, bool probe);
    Key KeyOfValue(std::int64_t rowid, const Value& v, bool probe);
    int CompareKeys(const Key& a, const Key& b) const;
    bool KeyLess(const Key& a, const Key& b) const { return CompareKeys(a, b) < 0; }
    // The keys of the rows that match filter (all rows when null), in sort order.
    Keys QueryKeys(const Filter* filter);
    Keys CopyKeys(const Keys& from) const;
    // Rows changed since this record set was read, with their state then.
    bool SnapshotChanges(std::vector<RowChange>& changes);
    // The keys of the rows matching filter as this record set sees them.
    Keys MatchingKeys(const Filter& filter);
    // The keys of the rows a full-text table names for filter, taken from
    // m_rows without reading a row; false when the table cannot answer alone.
    bool TextIndexKeys(const Filter& filter, Keys& out);
    // Indexes m_rows by rowid, again after m_rows changed; false when the rowids lie too far apart.
    bool MakePlaces();
    // Where a row is in m_rows, or -1 (after MakePlaces).
    long PlaceOfRow(std::int64_t rowid) const;
    Value KeyValue(const Key& key) const;
    // The row as this record set sees it (a read-only one: as it was when read).
    RowPtr RowFor(std::int64_t rowid);
    long FindKey(const Keys& keys, const Key& key) const;
    long FindPosition(std::int64_t rowid);
    int ColumnIndex(const std::string& name);
    const Row& CurrentRow();
    const Row& CurrentRowForEdit();
    void FinishPendingEdit();
    void Reposition(std::int64_t rowid);
    [[noreturn]] void Fail(const std::string& what) const;

    std::shared_ptr<Connection> m_conn;
    std::shared_ptr<RowStore> m_store;
    std::shared_ptr<const Layout> m_layout;
    std::string m_table;
    bool m_readOnly = false;
    bool m_built = false;
    std::uint64_t m_generation = 0;
    std::uint64_t m_version = 0;
    std::string m_sortName;
    int m_sortCol = -1;
    std::string m_zoneFor, m_zoneName;  // the sort column whose times have zones, and their column
    int m_zoneCol = -1;                 // while m_zoneFor is the sort: the zone column
    void FindZoneColumn();
    Filter m_filter;
    bool m_filterActive = false;
    Keys m_rows;  // the record set's rows in sort order
    Keys m_view;  // the rows that pass the filter, when one is set
    // Places in m_rows by rowid - m_placeBase; empty when not made since m_rows changed.
    std::vector<std::uint32_t> m_places;
    std::int64_t m_placeBase = 0;
    std::shared_ptr<std::vector<Value>> m_others;  // sort values that are neither numbers nor times
    Value m_probe;                                 // the Other value of a key being looked up
    long m_pos = -1;
    bool m_onDeleted = false;
    EditMode m_editMode = EditMode::None;
    std::vector<Value> m_edit;
    std::vector<bool> m_changed;
    long m_posBeforeAdd = -1;
    RowPtr m_current;   // the row last read for the cursor
    RowPtr m_detached;  // the last written row of a record set whose rows are not read yet
};

}  // namespace db
