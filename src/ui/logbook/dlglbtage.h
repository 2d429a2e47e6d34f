// CDlgLbTage: the days of the logbook in a grid and the data of one day
// (day's run, distance to go, fuel, water, six checks, end-of-day position,
// remark). Browse mode lists the days and edits one on request; day-end mode
// opens on the current day, proposes its day's run up to the end of the day
// and closes once the day is saved.
//
// While a day is edited the document is locked (no automatic entries); every
// way out of the dialog releases the lock.
#pragma once

#include "logbook/logbookfields.h"

#include <QDialog>
#include <QHash>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace logbook {
class CLogbookDoc;
}
namespace outside {
class CSystemTime;
}
namespace uicontrols {
class CNumEdit;
class CPositionEdit;
class CTimeEdit;
}  // namespace uicontrols
namespace uidb {
class CDataGrid;
}

namespace db {
class Recordset;
}

namespace uilogbook {

class CDlgLbTage : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browse = 0, DayEnd = 1 };
    CDlgLbTage(logbook::CLogbookDoc& doc, Mode mode, int dayId, QWidget* parent = nullptr);
    ~CDlgLbTage() override;

    void OnEdit();
    void OnOk();
    void OnCancel();
    void OnDelete();
    // Computes the day's run up to the time of the time edit.
    void OnCalcEtmal();
    // The close box: no layout is saved.
    void reject() override;

protected:
    // Esc while a day is edited from the list goes back to the list, as Cancel does.
    void keyPressEvent(QKeyEvent* event) override;
    // Up, Down, Page Up and Page Down move the grid while it is enabled.
    bool eventFilter(QObject* watched, QEvent* event) override;

public:

    bool IsEditing() const { return m_editing; }
    // The day of the selected row; 0 when the list is empty.
    int SelectedDay() const { return m_selectedDay; }
    uidb::CDataGrid* Grid() const { return m_grid; }
    uicontrols::CTimeEdit* DateEdit() const { return m_date; }
    uicontrols::CTimeEdit* TimeEdit() const { return m_time; }
    uicontrols::CNumEdit* Etmal() const { return m_etmal; }
    uicontrols::CNumEdit* ToGo() const { return m_toGo; }
    uicontrols::CPositionEdit* EndPosition() const { return m_position; }
    QComboBox* Combo(int id) const { return m_combos.value(id); }
    QPlainTextEdit* Remark() const { return m_remark; }
    QCheckBox* ProjectStart() const { return m_projectStart; }
    QCheckBox* ProjectEnd() const { return m_projectEnd; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* EditButton() const { return m_edit; }
    // Why the last computation gave no day's run; empty after one that did.
    QString EtmalProblem() const;

private:
    void SetupGrid();
    void LoadDay();
    // Selects the row of the selected day (the first row when it is gone).
    void ShowSelectedRow();
    // A new snapshot of the days, on the selected day.
    void Reload();
    logbook::DayFields CollectDay() const;
    void SetBrowseState();
    void SetEditControlsEnabled(bool enabled);
    void SetButtonTexts();
    bool CalcEtmalUpTo(const outside::CSystemTime& end);
    void ShowEtmalProblem(const QString& problem);
    void OnRowChange(int row);
    void Finish(int result, bool saveLayout);
    bool ForwardToGrid(QKeyEvent* event);

    logbook::CLogbookDoc& m_doc;
    Mode m_mode;
    int m_selectedDay;
    int m_trip = 0;  // the trip whose days are listed; 0: all
    std::shared_ptr<db::Recordset> TripDays();
    bool m_editing = false;
    bool m_lockAtOpen = false;
    bool m_forwarding = false;
    uidb::CDataGrid* m_grid;
    uicontrols::CTimeEdit* m_date;
    uicontrols::CTimeEdit* m_time;
    uicontrols::CNumEdit* m_etmal;
    uicontrols::CNumEdit* m_toGo;
    uicontrols::CPositionEdit* m_position;
    QHash<int, QComboBox*> m_combos;
    QPlainTextEdit* m_remark;
    QCheckBox* m_projectStart;
    QCheckBox* m_projectEnd;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_calc;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QLabel* m_zone;
    QLabel* m_etmalProblem;
};

// The reason the document's last day's run failed, for the skipper.
QString EtmalProblemText(logbook::CLogbookDoc& doc);

}  // namespace uilogbook
