// CDlgNewTrip: the data of one trip. In start mode it appends a new trip and
// makes it the active one (the ship's name proposed from DefaultShipsName);
// in edit mode it edits the current trip (also at the end of a trip). The
// first ship's name ever saved becomes DefaultShipsName.
#pragma once

#include <QDialog>

class QPushButton;

namespace logbook {
class CLogbookDoc;
}
namespace uicontrols {
class CExtEdit;
class CNumEdit;
}  // namespace uicontrols

namespace uilogbook {

class CDlgNewTrip : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Edit = 0, Start = 1 };
    // Edit mode edits tripId (0: the document's current trip).
    CDlgNewTrip(logbook::CLogbookDoc& doc, Mode mode, QWidget* parent = nullptr, int tripId = 0);

    void accept() override;
    void ChooseReport();

    uicontrols::CExtEdit* TripName() const { return m_trip; }
    uicontrols::CExtEdit* Remarks() const { return m_remarks; }
    uicontrols::CExtEdit* Report() const { return m_report; }
    uicontrols::CExtEdit* ShipsName() const { return m_ship; }
    uicontrols::CNumEdit* Total() const { return m_total; }
    uicontrols::CNumEdit* AverageRun() const { return m_average; }

private:
    logbook::CLogbookDoc& m_doc;
    Mode m_mode;
    int m_tripId;
    uicontrols::CExtEdit* m_trip;
    uicontrols::CExtEdit* m_remarks;
    uicontrols::CExtEdit* m_report;
    uicontrols::CExtEdit* m_ship;
    uicontrols::CNumEdit* m_total;
    uicontrols::CNumEdit* m_average;
};

}  // namespace uilogbook
