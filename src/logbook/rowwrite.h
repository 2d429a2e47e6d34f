// RowWrite: one INSERT, or one UPDATE by ID, of a row of the logbook, with
// every value bound. Values of single-precision columns are rounded to float
// as the record sets round them, so a row reads the same however it was written.
// Internal to src/logbook; the caller holds the transaction.
#pragma once

#include "db/connection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace logbook::detail {

class RowWrite {
public:
    RowWrite(db::Connection& conn, const std::string& table);
    void Set(const std::string& column, db::Value value);
    // The new row's ID.
    std::int64_t Insert();
    // False when no row has this ID.
    bool Update(std::int64_t id);
    // The columns set so far, for update hints.
    const std::vector<std::string>& Columns() const { return m_names; }

private:
    db::Connection& m_conn;
    std::string m_table;
    std::vector<db::ColumnInfo> m_layout;
    std::vector<std::string> m_names;
    std::vector<db::Value> m_values;
};

}  // namespace logbook::detail
