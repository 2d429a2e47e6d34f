// CDBFrame: the MDI child window of a database document. Its title follows
// the document's. Before it closes, the active view is asked about unsaved
// changes (a failed save keeps the window open); then it receives the close
// request. A subclass that outlives the document's title hook clears it
// (titleChanged) before the document goes.
#pragma once

#include "db/databasedoc.h"

#include <QMdiSubWindow>

class QMdiArea;

namespace uidb {

class CDBView;

class CDBFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // Adds the window to area and shows it, maximized when the documents are.
    void ShowIn(QMdiArea& area);

protected:
    CDBFrame(db::CDatabaseDoc& doc, QWidget* parent);

    // The view asked before the window closes.
    virtual CDBView* ActiveView() const = 0;
    // Once the view has agreed to close, before it gets the close request.
    virtual void Closing() {}

    void closeEvent(QCloseEvent* e) override;

private:
    db::CDatabaseDoc& m_dbDoc;
    bool m_closed = false;
};

}  // namespace uidb
