// CDatabaseDoc: the base of the documents that keep their data in a database
// file (logbook, equipment, waypoints). It owns the connection, runs single
// statements for its subclasses and asks a grid view with unsaved edits before
// its frame closes. Data are written to the database at once, so the modified
// flag is never set.
#pragma once

#include "base/document.h"
#include "base/opresult.h"
#include "db/connection.h"
#include "db/recordset.h"

#include <memory>
#include <string>
#include <vector>

namespace db {

// What a grid view tells its document about edits it has not stored.
class IGridEditor {
public:
    virtual ~IGridEditor() = default;
    virtual bool HasUnsavedChanges() = 0;
    virtual bool SaveChanges() = 0;
    virtual void DiscardChanges() = 0;
};

class CDatabaseDoc : public base::CDocument {
public:
    CDatabaseDoc();
    ~CDatabaseDoc() override;

    std::shared_ptr<Connection> GetConnection() const { return m_connection; }

    // Runs one statement without a result; then requeries the record set, when
    // one is given. A failure is returned, not shown: message 30798 with the
    // statement and the error text, for the window to show.
    base::OpResult ExecuteStatement(const std::string& sql, const std::vector<Value>& params = {},
                                    Recordset* requery = nullptr);

    // activeView: the grid view of the frame, or null. With unsaved edits asks
    // message 30885: yes saves (a failed save keeps the frame open), no discards.
    bool CanCloseFrame(IGridEditor* activeView);

protected:
    std::shared_ptr<Connection> m_connection;
};

}  // namespace db
