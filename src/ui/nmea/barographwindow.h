// CBarographWindow: the air pressure of the last 48 hours as a curve, with the
// tendency of the last three hours in words; the record itself is kept by the
// watch keeper, also while this window is closed.
#pragma once

#include <QWidget>

class QLabel;
class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace nmea {
class CWatchKeeper;
}

namespace uinmea {

class CBarographWindow : public QWidget {
    Q_OBJECT
public:
    explicit CBarographWindow(nmea::CWatchKeeper& keeper, QWidget* parent = nullptr);
    ~CBarographWindow() override;

    void Refresh();
    void SetNight(bool night);
    QString TendencyText() const;
    QLineSeries* Series() const { return m_series; }
    QChart* Chart() const { return m_chart; }

private:
    nmea::CWatchKeeper& m_keeper;
    int m_listener = 0;
    std::size_t m_shownCount = 0;
    double m_shownLast = 0.0;
    QLabel* m_tendency;
    QChart* m_chart;
    QChartView* m_view;
    QLineSeries* m_series;
    QDateTimeAxis* m_time;
    QValueAxis* m_pressure;
    bool m_night = false;
};

}  // namespace uinmea
