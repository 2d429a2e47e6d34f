// CAisWindow: the AIS targets heard by the monitors, with distance, bearing,
// speed, course, CPA and TCPA against the own ship, and age; approaching
// targets first by TCPA, a target with a collision alarm in red. It follows
// the watch keeper once a second and changes nothing itself.
#pragma once

#include <QWidget>

class QLabel;
class QTableView;

namespace base {
class CAlarmService;
}
namespace nmea {
class CWatchKeeper;
}

namespace uinmea {

class CAisTargetModel;

class CAisWindow : public QWidget {
    Q_OBJECT
public:
    CAisWindow(nmea::CWatchKeeper& keeper, base::CAlarmService& alarms, QWidget* parent = nullptr);
    ~CAisWindow() override;

    void Refresh();
    void SetNight(bool night);
    CAisTargetModel* Model() const { return m_model; }
    QTableView* Table() const { return m_table; }
    QString OwnShipText() const;

private:
    nmea::CWatchKeeper& m_keeper;
    base::CAlarmService& m_alarms;
    int m_listener = 0;
    QLabel* m_own;
    QTableView* m_table;
    CAisTargetModel* m_model;
};

}  // namespace uinmea
