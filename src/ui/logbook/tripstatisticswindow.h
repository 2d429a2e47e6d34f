// CTripStatisticsWindow: the figures of one trip and its charts (speed over
// ground and wind over time, distance per day, the track drawn to scale with
// the entries marked), each chart savable as PNG. The figures are computed on
// a worker thread from the logbook file, so a long track never freezes the
// window; the charts draw the decimated series the core hands over.
#pragma once

#include "logbook/tripstatistics.h"

#include <QDialog>
#include <QFutureWatcher>

#include <optional>

class QChartView;
class QFormLayout;
class QLabel;
class QTabWidget;

namespace uilogbook {

class CTripStatisticsWindow : public QDialog {
    Q_OBJECT
public:
    // The figures, or none with the reason (empty: there is no such trip).
    struct Result {
        std::optional<logbook::TripStatistics> statistics;
        QString error;
    };

    // Starts computing at once; the window shows a note until the figures are there.
    CTripStatisticsWindow(const std::string& logbookPath, int trip, const QString& tripName, QWidget* parent = nullptr);
    ~CTripStatisticsWindow() override;

    // Blocks until the figures are shown (for tests and scripted use).
    void WaitUntilShown();
    bool Shown() const { return m_shown; }
    QTabWidget* Charts() const { return m_charts; }
    QLabel* Note() const { return m_note; }
    // Writes the chart of the tab as PNG; false when it could not be written.
    bool SaveChart(int tab, const QString& path);

protected:
    // A new palette (the night scheme) recolours the charts.
    void changeEvent(QEvent* event) override;

private:
    void ColourCharts();
    void Show(const Result& result);
    void AddCharts(const logbook::TripStatistics& st);
    QWidget* ChartPage(QChartView* view);

    QFutureWatcher<Result> m_watcher;
    QLabel* m_note;
    QFormLayout* m_figures;
    QTabWidget* m_charts;
    bool m_shown = false;
};

}  // namespace uilogbook
