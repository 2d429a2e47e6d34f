// CDlgLbReise: the trips of the logbook in a read-only grid, with new trip,
// edit trip, delete trip and export of a trip's track. OK makes the selected
// trip the document's current trip.
#pragma once

#include <QDialog>
#include <QPointer>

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
    // The selected trip as GPX or CSV (by the chosen file's type), and its statistics window.
    void OnExportTrip();
    void OnTripStatistics();
    void accept() override;

    int SelectedTrip() const { return m_selected; }
    uidb::CDataGrid* Grid() const { return m_grid; }
    QPushButton* EditButton() const { return m_editTrip; }
    QPushButton* StatisticsButton() const { return m_statistics; }
    // The statistics window opened last (it closes itself and may be gone).
    QWidget* LastStatistics() const { return m_lastStatistics; }

private:
    void OnRowChange(int row);
    // The name of the selected trip as the list shows it.
    std::string SelectedName() const;
    void Refresh();

    logbook::CLogbookDoc& m_doc;
    int m_selected;
    uidb::CDataGrid* m_grid;
    QPushButton* m_newTrip;
    QPushButton* m_editTrip;
    QPushButton* m_deleteTrip;
    QPushButton* m_export;
    QPushButton* m_exportTrip;
    QPushButton* m_statistics;
    QPointer<QWidget> m_lastStatistics;
};

}  // namespace uilogbook
