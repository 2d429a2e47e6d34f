// CLogbookListView: the upper pane of the logbook window. Its grid lists the
// entries (the document's entries record set); a row that the user selects
// becomes the document's current entry; a double click starts editing; an
// entry opened with the "+" of its row shows its earlier versions in a child
// grid directly below it.
//
// Row changes are ignored while the input view asks so (SetIgnoreRowChanges), while the document is
// busy, and when there are no entries. Only entries that have earlier versions
// carry the "+". Up, Down, Page Up and Page Down anywhere in the view move the
// entry grid while it is enabled.
#pragma once

#include "logbook/logbookdoc.h"
#include "ui/db/dbview.h"

#include <cstdint>
#include <unordered_set>

namespace uidb {
class CDataGrid;
}

namespace uilogbook {

class CLogbookListView : public uidb::CDBView, public logbook::ILogbookView {
    Q_OBJECT
public:
    static constexpr int kEntriesGrid = 1032;
    static constexpr int kHistoryGrid = 1039;

    CLogbookListView(logbook::CLogbookDoc& doc, QWidget* parent = nullptr);
    ~CLogbookListView() override;

    // Loads the layouts, binds the grids and sets up their columns.
    void InitialUpdate();
    // New snapshot of the entries, current entry selected.
    void RefreshGrid();
    void SetGridEnabled(bool enabled);
    // While the input view stores or repositions, the grid's own row moves are not the skipper's choice.
    void SetIgnoreRowChanges(bool ignore) { m_ignoreRowChange = ignore; }
    void OnCloseRequest() override;
    void ReloadGridLayouts() override;

    uidb::CDataGrid* EntriesGrid() const { return m_entries; }
    uidb::CDataGrid* HistoryGrid() const { return m_history; }
    bool IgnoresRowChanges() const { return m_ignoreRowChange; }

    void OnUpdate(const logbook::LogbookHint& hint) override;

signals:
    // The skipper picked this entry in the grid; the document has made it current.
    void entryChosen(int id);
    // A double click on a row: edit that entry.
    void editWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void SetupColumns(uidb::CDataGrid& grid);
    void OnRowChange(int row);
    void OnOpenHistory(int row);
    // Reads which entries have earlier versions.
    void LoadHistoryMarks();
    // Sends a grid key to the entry grid; false when the key is not one of them.
    bool ForwardToGrid(QKeyEvent* event);

    logbook::CLogbookDoc& m_doc;
    uidb::CDataGrid* m_entries;
    uidb::CDataGrid* m_history;
    std::shared_ptr<db::Recordset> m_historyRows;
    bool m_ignoreRowChange = false;
    bool m_forwarding = false;
    std::unordered_set<std::int64_t> m_entriesWithHistory;
};

}  // namespace uilogbook
