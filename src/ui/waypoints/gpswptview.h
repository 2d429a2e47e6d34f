// CGpsWptView: the window of one waypoint list. A grid (1032) shows the
// waypoints by name; below it the name edit and the position edit show the
// waypoint of the current row, locked while browsing.
//
// States: browsing (edits locked, grid active) -> editing an existing
// waypoint (Edit, or a double click) or a new one (New) -> browsing again by
// Save or Cancel. While editing the grid is disabled, so an edit is never
// dropped by clicking another row; Save with a position that does not read
// keeps the focus in the position edit and stores nothing.
//
// Import GPX adds the waypoints of a file as new rows (the file's problems
// are shown by line, and the skipper chooses between the valid ones and
// nothing); Export GPX writes every waypoint with a position. The grid's
// column widths live in the options block, by column index.
#pragma once

#include "ui/db/dbview.h"
#include "waypoints/gpswptdoc.h"

#include <functional>

class QPushButton;

namespace uicontrols {
class CExtEdit;
class CPositionEdit;
}  // namespace uicontrols
namespace uidb {
class CDataGrid;
}

namespace uiwaypoints {

class CGpsWptView : public uidb::CDBView, public base::IViewListener<waypoints::WaypointHint> {
    Q_OBJECT
public:
    static constexpr int kGridId = 1032;

    explicit CGpsWptView(waypoints::CGpsWptDoc& doc, QWidget* parent = nullptr);
    ~CGpsWptView() override;

    void InitialUpdate();
    waypoints::CGpsWptDoc& Document() const { return m_doc; }

    void OnNew();
    void OnEdit();
    // False when nothing was stored (an edit refused, or the document refused).
    bool OnSave();
    void OnCancel();
    void ImportGpx();
    void ExportGpx();
    bool IsEditing() const { return m_editing; }
    bool IsNewWaypoint() const { return m_newWaypoint; }

    uidb::CDataGrid* Grid() const { return m_grid; }
    uicontrols::CExtEdit* NameEdit() const { return m_name; }
    uicontrols::CPositionEdit* PositionEdit() const { return m_position; }
    QPushButton* NewButton() const { return m_new; }
    QPushButton* EditButton() const { return m_edit; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* CancelButton() const { return m_cancel; }

    // The file choosers (tests answer them); an empty answer cancels.
    std::function<QString(const QString& title, const QString& start)> chooseImportFile;
    std::function<QString(const QString& title, const QString& start)> chooseExportFile;

    bool HasUnsavedChanges() override;
    bool SaveChanges() override;
    void DiscardChanges() override;

    void OnUpdate(const waypoints::WaypointHint& hint) override;

private:
    void BindGrid();
    void ApplyColumnWidths();
    void OnRowChange(int row);
    // From the document's current row into the edits.
    void LoadEdits();
    void SetEditing(bool editing);
    void SelectRecord(std::int64_t id);
    QString DefaultFolder() const;

    waypoints::CGpsWptDoc& m_doc;
    uidb::CDataGrid* m_grid;
    uicontrols::CExtEdit* m_name;
    uicontrols::CPositionEdit* m_position;
    QPushButton* m_new;
    QPushButton* m_edit;
    QPushButton* m_save;
    QPushButton* m_cancel;
    QPushButton* m_import;
    QPushButton* m_export;
    bool m_newWaypoint = false;
    bool m_editing = false;
    bool m_saving = false;
    bool m_applyingWidths = false;
};

}  // namespace uiwaypoints
