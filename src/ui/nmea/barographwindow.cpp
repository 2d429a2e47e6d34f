/*
 * Shows the keeper's barograph as a pressure curve under a bold line about the tendency. The
 * constructor builds the chart, the series and the two axes, registers a keeper listener that
 * calls Refresh(), and sets the day colours before the first Refresh(). Refresh() rewrites the
 * tendency text on every call. It rebuilds the curve and the axis ranges only when the number of
 * readings or the latest value has changed since the last redraw, which m_shownCount and
 * m_shownLast remember. SetNight() recolours the chart, the axes and the curve and leaves the data
 * alone.
 */
#include "barographwindow.h"

#include "nmea/watchkeeper.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace uinmea {

CBarographWindow::CBarographWindow(nmea::CWatchKeeper& keeper, QWidget* parent)
    : QWidget(parent),
      m_keeper(keeper),
      m_tendency(new QLabel(this)),
      m_chart(new QChart),
      m_view(new QChartView(m_chart, this)),
      m_series(new QLineSeries),
      m_time(new QDateTimeAxis),
      m_pressure(new QValueAxis) {
    setObjectName(QStringLiteral("BarographWindow"));
    setWindowTitle(qtTrId("BARO_TITLE"));
    m_chart->addSeries(m_series);
    m_chart->legend()->hide();
    // The time axis in the computer's zone, which says its offset in the format.
    m_time->setFormat(QStringLiteral("dd.MM. HH:mm t"));
    m_time->setTickCount(7);
    m_pressure->setLabelFormat(QStringLiteral("%.0f"));
    m_pressure->setTitleText(qtTrId("BARO_AXIS_HPA"));
    m_chart->addAxis(m_time, Qt::AlignBottom);
    m_chart->addAxis(m_pressure, Qt::AlignLeft);
    m_series->attachAxis(m_time);
    m_series->attachAxis(m_pressure);
    m_view->setRenderHint(QPainter::Antialiasing);
    QFont big = m_tendency->font();
    big.setBold(true);
    m_tendency->setFont(big);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tendency);
    layout->addWidget(m_view, 1);
    m_listener = m_keeper.AddListener([this] { Refresh(); });
    // Sets the day colours once, before any data is drawn.
    SetNight(false);
    Refresh();
    resize(640, 380);
}

CBarographWindow::~CBarographWindow() { m_keeper.RemoveListener(m_listener); }

QString CBarographWindow::TendencyText() const { return m_tendency->text(); }

void CBarographWindow::Refresh() {
    const auto& readings = m_keeper.Barograph().Readings();
    const QLocale l;
    // There are three texts: no readings at all, a latest value with a tendency, or a latest value
    // whose tendency is not known.
    if (readings.empty()) {
        m_tendency->setText(qtTrId("BARO_NO_DATA"));
    } else if (const auto t = m_keeper.Barograph().Tendency()) {
        m_tendency->setText(qtTrId("BARO_TENDENCY")
                                .arg(l.toString(readings.back().hpa, 'f', 1))
                                .arg((*t > 0 ? QStringLiteral("+") : QString()) + l.toString(*t, 'f', 1)));
    } else {
        m_tendency->setText(qtTrId("BARO_TENDENCY_UNKNOWN").arg(l.toString(readings.back().hpa, 'f', 1)));
    }
    // The curve changes at most once a minute; it is redrawn only then.
    const double last = readings.empty() ? 0.0 : readings.back().hpa;
    // With the same count and the same latest value the curve stays as it is: 120 readings ending
    // at 1012.4 twice in a row draw nothing new.
    if (readings.size() == m_shownCount && last == m_shownLast) return;
    m_shownCount = readings.size();
    m_shownLast = last;
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(readings.size()));
    // Starting at 1013 keeps that value inside the range: readings from 995 to 1000 give lo 995
    // and hi 1013.
    double lo = 1013.0, hi = 1013.0;
    for (const nmea::PressureReading& r : readings) {
        // The time axis takes milliseconds since the epoch, so the seconds are multiplied by 1000.
        points.append(QPointF(r.timeUtc * 1000.0, r.hpa));
        lo = std::min(lo, r.hpa);
        hi = std::max(hi, r.hpa);
    }
    m_series->replace(points);
    // At least 48 hours and 10 hPa shown, so small wiggles do not look like a storm.
    const double end = readings.empty() ? QDateTime::currentSecsSinceEpoch() : readings.back().timeUtc;
    // The axis spans exactly the 48 hours that end at the latest reading, or at the current time
    // when there are none.
    m_time->setRange(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(end - 48 * 3600)),
                     QDateTime::fromSecsSinceEpoch(static_cast<qint64>(end)));
    // With lo 1008 and hi 1013 this gives mid 1010.5 and half max(5, 3.5) = 5, so the axis runs
    // from 1005 to 1016 after floor and ceil.
    const double mid = (lo + hi) / 2.0, half = std::max(5.0, (hi - lo) / 2.0 + 1.0);
    m_pressure->setRange(std::floor(mid - half), std::ceil(mid + half));
}

void CBarographWindow::SetNight(bool night) {
    m_night = night;
    // By night the chart goes dark with a dim red curve, like the rest of the program.
    const QColor back = night ? Qt::black : palette().color(QPalette::Base);
    const QColor ink = night ? QColor(0xb0, 0x20, 0x20) : palette().color(QPalette::Text);
    const QColor grid = night ? QColor(0x40, 0x08, 0x08) : QColor(0xd0, 0xd0, 0xd0);
    m_chart->setBackgroundBrush(back);
    m_chart->setPlotAreaBackgroundVisible(false);
    m_view->setBackgroundBrush(back);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(m_time), static_cast<QAbstractAxis*>(m_pressure)}) {
        axis->setLabelsColor(ink);
        axis->setTitleBrush(ink);
        axis->setLinePenColor(ink);
        axis->setGridLineColor(grid);
    }
    // The curve is a 2 px line, red at night and blue by day.
    m_series->setPen(QPen(night ? QColor(0xe0, 0x30, 0x30) : QColor(0x10, 0x50, 0xb0), 2));
}

}  // namespace uinmea
