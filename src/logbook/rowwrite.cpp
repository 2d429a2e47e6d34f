// One bound INSERT or UPDATE of a logbook row (see rowwrite.h).
#include "rowwrite.h"

#include <strings.h>

namespace logbook::detail {

RowWrite::RowWrite(db::Connection& conn, const std::string& table)
    : m_conn(conn), m_table(table), m_layout(conn.GetColumns(table)) {}

void RowWrite::Set(const std::string& column, db::Value value) {
    for (const db::ColumnInfo& c : m_layout) {
        if (strcasecmp(c.name.c_str(), column.c_str()) != 0) continue;
        if (c.type == db::ColumnType::Single && value.IsNumber())
            value = db::Value(static_cast<double>(static_cast<float>(value.AsDouble())));
        break;
    }
    m_names.push_back(column);
    m_values.push_back(std::move(value));
}

std::int64_t RowWrite::Insert() {
    std::string names, marks;
    for (size_t i = 0; i < m_names.size(); ++i) {
        names += (i ? ", " : "") + db::QuoteIdent(m_names[i]);
        marks += i ? ", ?" : "?";
    }
    const std::string table = db::QuoteIdent(m_table);
    m_conn.Execute(m_names.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                   : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")",
                   m_values);
    return m_conn.LastInsertRowId();
}

bool RowWrite::Update(std::int64_t id) {
    if (m_names.empty()) return m_conn.QueryValue("SELECT count(*) FROM " + db::QuoteIdent(m_table) + " WHERE ID = ?", {id}).AsInt() > 0;
    std::string sets;
    for (size_t i = 0; i < m_names.size(); ++i) sets += (i ? ", " : "") + db::QuoteIdent(m_names[i]) + " = ?";
    std::vector<db::Value> params = m_values;
    params.emplace_back(id);
    return m_conn.Execute("UPDATE " + db::QuoteIdent(m_table) + " SET " + sets + " WHERE ID = ?", params) > 0;
}

}  // namespace logbook::detail
