// CDBView: the base of the views that show database rows. It answers the document's question about unsaved
// edits before its frame closes (the base holds none). A frame that closes
// sends its active view the close request first; views that keep grid
// layouts store them then. Each view listens for the hints of its own
// document's type.
#pragma once

#include "db/databasedoc.h"

#include <QWidget>

namespace uidb {

class CDBView : public QWidget, public db::IGridEditor {
    Q_OBJECT
public:
    CDBView(db::CDatabaseDoc& document, QWidget* parent = nullptr);
    ~CDBView() override;

    db::CDatabaseDoc& GetDocument() const { return m_document; }

    bool HasUnsavedChanges() override { return false; }
    // The base saves nothing and reports that something is still pending.
    bool SaveChanges() override { return false; }
    void DiscardChanges() override {}

    // The frame is about to close.
    virtual void OnCloseRequest() {}
    // The layout files were reset to the defaults: show them at once and keep
    // them at close unless the skipper changes the columns again.
    virtual void ReloadGridLayouts() {}

private:
    db::CDatabaseDoc& m_document;
};

}  // namespace uidb
