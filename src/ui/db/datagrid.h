// CDataGrid: the data grid of the database views, a QTableView over a
// RecordsetModel. It knows its dialog control id (which names its layout),
// applies and reports column layouts, wraps text only in the columns that ask
// for it, keeps one row height for all rows, and can open a child grid in a
// pane directly below one of its rows.
//
// The grid never edits data: selection moves the bound record set only when
// the view that owns the grid asks for it.
#pragma once

#include "ui/db/gridlayout.h"
#include "ui/db/recordsetmodel.h"

#include <QPointer>
#include <QTableView>

#include <functional>

#include <memory>
#include <optional>

namespace uidb {

class CDataGrid : public QTableView {
    Q_OBJECT
public:
    // model: a model of the owner's (it becomes the grid's child); null: a plain RecordsetModel.
    CDataGrid(int controlId, QWidget* parent = nullptr, RecordsetModel* model = nullptr);
    ~CDataGrid() override;

    int ControlId() const { return m_controlId; }
    RecordsetModel* Model() const { return m_model; }

    // Data source: bind (the stored layout is applied to the new columns), unbind, new snapshot.
    void Bind(std::shared_ptr<db::Recordset> recordset);
    void Unbind() { Bind(nullptr); }
    void Rebind();
    // Keeps the column set fixed against later data-source changes.
    void HoldFields(bool hold) { m_holdFields = hold; }
    bool HoldsFields() const { return m_holdFields; }

    int Column(const std::string& field) const { return m_model->ColumnOf(field); }
    void SetCaption(const std::string& field, const QString& caption);
    void SetColumnVisible(const std::string& field, bool visible);
    bool IsColumnVisible(const std::string& field) const;
    void SetColumnWrap(int column, bool wrap);
    // Widens every shown column whose heading does not fit (another language
    // has longer words than the layout was made for); never narrows one.
    void WidenToHeadings();
    void SetColumnWrap(const std::string& field, bool wrap) { SetColumnWrap(Column(field), wrap); }
    bool ColumnWraps(int column) const;
    // Rows may span several lines in every column (instead of per-column wrapping).
    void SetMultipleLines(bool on);

    // Layouts: the one in force (applied whenever columns are bound) and the current one.
    void SetLayout(const GridLayout& layout);
    const std::optional<GridLayout>& LoadedLayout() const { return m_layout; }
    GridLayout CurrentLayout(const QString& name) const;
    // Remembers the columns as shown now as the ones their layout file holds;
    // saving then writes only when the skipper has changed them since.
    void MarkLayoutStored(const QString& name) { m_storedLayout = CurrentLayout(name); }
    bool LayoutIsStored(const QString& name) const { return m_storedLayout && *m_storedLayout == CurrentLayout(name); }

    // Whether a cell editor is open.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // The row of the current cell, -1 when none.
    int CurrentRow() const;
    // Selects a row without telling the owner (no rowChanged).
    void SelectRowQuietly(int row);

    // Child grid opened in a pane below a row. Only rows for which hasChild
    // holds (every row without it) show the "+" and open from their header.
    void SetChildGrid(CDataGrid* child);
    void SetRowHasChild(std::function<bool(int row)> hasChild);
    bool RowHasChild(int row) const { return !m_hasChild || m_hasChild(row); }
    CDataGrid* ChildGrid() const { return m_child; }
    void ExpandRow(int row);
    void CollapseRow();
    int ExpandedRow() const { return m_expandedRow; }

    // Header click sorts the bound record set by that column.
    void SetSortOnHeaderClick(bool on) { m_sortOnHeaderClick = on; }

signals:
    void rowChanged(int row);
    void rowDoubleClicked(int row);
    void columnResized(int column, int width);
    void rowHeightChanged(int height);
    // Before the child grid opens under a row: the owner restricts its data.
    void beforeOpenChild(int row);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ApplyLayout();
    void PlaceChild();
    int ChildPaneHeight() const;

    int m_controlId;
    RecordsetModel* m_model;
    bool m_holdFields = false;
    bool m_quiet = false;
    bool m_sortOnHeaderClick = false;
    std::optional<GridLayout> m_layout;
    std::optional<GridLayout> m_storedLayout;
    std::vector<bool> m_wrap;
    QPointer<CDataGrid> m_child;
    int m_expandedRow = -1;
    std::function<bool(int)> m_hasChild;
    int m_rowHeight = 0;
};

}  // namespace uidb
