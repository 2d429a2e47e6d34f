// CDlgLbReise: the trips of the logbook in a read-only grid, with new trip,
// edit trip, delete trip and export of a trip's track. OK makes the selected
// trip the document's current trip.
#pragma once

#include <QDialog>

class QPushButton;

namespace logbook {
class CLogbookDoc;
}
namespace uidb {
class CDataGrid;
}

namespace uilogbook {

class CDlgLbReise : public QDialog {
    Q_OBJECT
public:
    // noCancel disables Cancel.
    CDlgLbReise(logbook::CLogbookDoc& doc, bool noCancel, QWidget* parent = nullptr);

    void OnNewTrip();
    void OnEditTrip();
    void OnDeleteTrip();
    void OnExportTrack();
    void accept() override;

    int SelectedTrip() const { return m_selected; }
    uidb::CDataGrid* Grid() const { return m_grid; }
    QPushButton* EditButton() const { return m_editTrip; }

private:
    void OnRowChange(int row);
    void Refresh();

    logbook::CLogbookDoc& m_doc;
    int m_selected;
    uidb::CDataGrid* m_grid;
    QPushButton* m_newTrip;
    QPushButton* m_editTrip;
    QPushButton* m_deleteTrip;
    QPushButton* m_export;
};

}  // namespace uilogbook
