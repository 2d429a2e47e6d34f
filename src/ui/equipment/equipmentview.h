// CEquipmentView: the equipment window's view. It shows one of three lists of
// the equipment register in an editable grid (charts 1155, equipment 1156,
// crew 1157), switched with three radio buttons and kept in the database as
// the list shown last. Edits go cell by cell to the document's typed
// operations; the equipment grid shows category, owner and result by name,
// chosen from drop-down lists, and paints rows whose check is due (or whose
// last result was not "in order") in two reds that alternate by record.
//
// A cell edit that cannot be written (a date that is no date) is refused with
// message 32785 and the cell keeps its stored value; the list is not switched
// away from such an edit. Column layouts are stored under the view word
// "Equipment" when the window closes.
#pragma once

#include "equipment/equipmentdoc.h"
#include "ui/db/dbview.h"

#include <QColor>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QRadioButton;
class QPushButton;

namespace uidb {
class CDataGrid;
}

namespace uiequipment {

class CEquipmentGridModel;

class CEquipmentView : public uidb::CDBView, public base::IViewListener<equipment::EquipmentHint> {
    Q_OBJECT
public:
    enum List { kCharts = 0, kEquipment = 1, kCrew = 2 };
    static constexpr int kGridIds[3] = {1155, 1156, 1157};
    // The command that opens the configuration of check categories.
    static constexpr int kConfigureCommand = 32830;

    CEquipmentView(equipment::CEquipmentDoc& doc, QWidget* parent = nullptr);
    ~CEquipmentView() override;

    void InitialUpdate();
    equipment::CEquipmentDoc& Document() const { return m_doc; }
    int ListIndex() const { return m_list; }
    uidb::CDataGrid* Grid(int list) const { return m_grids[size_t(list)]; }
    uidb::CDataGrid* CurrentGrid() const { return Grid(m_list); }
    QRadioButton* Radio(int list) const { return m_radios[size_t(list)]; }

    // The radio command: writes a pending edit first; false (and the list stays) when it cannot be written.
    bool SwitchList(int list);
    // A new row in the shown list, its first editable cell ready for typing.
    void AddRow();
    // Deletes the selected rows of the shown list after question EQ_DELETE_ROWS.
    void DeleteSelectedRows();
    void Print();
    void Configure();
    // Menu commands meant for this window; false when it does not take them.
    bool HandleCommand(int id);

    // The background of an equipment row: a red while due, none otherwise.
    std::optional<QColor> RowBackground(int row) const;

    bool HasUnsavedChanges() override;
    bool SaveChanges() override;
    void DiscardChanges() override;
    void OnCloseRequest() override;
    void ReloadGridLayouts() override;

    // Called when the number of due checks may have changed.
    std::function<void()> dueMayHaveChanged;

    void OnUpdate(const equipment::EquipmentHint& hint) override;

private:
    void ShowList(int list);
    void SetupGrid(int list);
    void SetupEquipmentGrid();
    void FillChoiceLists();
    bool WriteCell(int list, int row, const std::string& field, const QVariant& value);
    bool WriteEquipment(std::int64_t id, const std::string& field, const QVariant& value);
    bool WriteCrew(std::int64_t id, const std::string& field, const QVariant& value);
    bool WriteChart(std::int64_t id, const std::string& field, const QVariant& value);
    // Puts the cursor (and an open editor) back on the record after its row moved.
    void FollowRecord(int list, std::int64_t id);
    // Shows why an operation wrote nothing.
    void Refused(const equipment::OpResult& result);
    CEquipmentGridModel* Model(int list) const;

    equipment::CEquipmentDoc& m_doc;
    int m_list = kEquipment;
    std::array<uidb::CDataGrid*, 3> m_grids{};
    std::array<QRadioButton*, 3> m_radios{};
    QPushButton* m_new;
    QPushButton* m_delete;
    QPushButton* m_configure;
    QPushButton* m_print;
    // Set while a refused cell edit has not been followed by a written one.
    bool m_refusedEdit = false;
    bool m_layoutsSaved = false;
};

}  // namespace uiequipment
