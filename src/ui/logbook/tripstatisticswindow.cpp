/*
 * Shows one trip's statistics in a dialog. The constructor starts logbook::ComputeTripStatistics
 * on a worker thread through QtConcurrent, and a QFutureWatcher hands the Result back to Show on
 * the GUI thread. Show fills a form of figures and a note, then AddCharts builds three chart tabs:
 * speed and wind over time, distance per day from track and log, and the track drawn with one
 * scale on both axes by TrackView. Each tab has a button that writes its chart to PNG through
 * SaveChart. The charts take the dialog's palette colours when built and again on every palette
 * change, and the destructor waits for the worker before the window goes.
 */
#include "tripstatisticswindow.h"

#include "lbcommon.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDateTime>
#include <QDate>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <map>

namespace uilogbook {
namespace {

// An absent value gives the STAT_NONE text. Otherwise the number, formatted in the current locale
// with the given decimals, fills the %1 of the unit text. For example, 12.345 with 1 decimal and a
// unit text of the form "%1 nm" gives "12.3 nm" in an English locale.
QString Figure(const std::optional<double>& v, int decimals, const char* unitId) {
    if (!v) return Tr("STAT_NONE");
    return Tr(unitId).arg(QLocale().toString(*v, 'f', decimals));
}

// Ship seconds shown as they are: the time axis labels in the computer's zone,
// so the same calendar time in it is the ship's time the logbook holds.
QDateTime ShipTime(double shipSeconds) {
    // Reads the seconds as a UTC clock reading, then relabels the same date and time as local, so
    // no zone shift is applied: 3600 s becomes 01:00 on 1 January 1970 in local time.
    const QDateTime asUtc = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(shipSeconds * 1000.0), Qt::UTC);
    return QDateTime(asUtc.date(), asUtc.time(), Qt::LocalTime);
}

// A chart of the track keeps one scale on both axes whatever the window's shape.
//
// Setting the ranges changes the axis labels, their width the plot area, and
// that announces itself again, within the same call: a far-off entry made the
// labels flip between two widths until the stack overflowed. So a fit never
// runs inside another, and a view refits a bounded number of times per resize.
class TrackView : public QChartView {
public:
    // Sound makes the extent finite and at least kMinExtentNm on each side before any fit uses it.
    TrackView(QChart* chart, QValueAxis* x, QValueAxis* y, QRectF extent, QWidget* parent)
        : QChartView(chart, parent), m_x(x), m_y(y), m_extent(Sound(extent)) {
        // The plot area is laid out after the view's resize: fit the ranges when it is.
        QObject::connect(chart, &QChart::plotAreaChanged, chart, [this](const QRectF& area) { Fit(area); });
    }

protected:
    // The budget is refilled before the base class lays out the plot area, because that layout
    // emits plotAreaChanged and so calls Fit.
    void resizeEvent(QResizeEvent* event) override {
        m_fitsLeft = kFitsPerResize;
        QChartView::resizeEvent(event);
    }

private:
    // Once the budget is spent, later plotAreaChanged signals leave the ranges alone until the
    // next resize.
    static constexpr int kFitsPerResize = 4;
    // The smallest picture: a tenth of a mile, so a single point is drawn at a sensible scale.
    static constexpr double kMinExtentNm = 0.1;

    // Replaces a rectangle with any non-finite value by the 2 by 2 square around the origin, then
    // widens each side to at least 0.1 about the same centre. A single point at (3, 4) becomes the
    // square from 2.95 to 3.05 by 3.95 to 4.05.
    static QRectF Sound(QRectF r) {
        if (!std::isfinite(r.left()) || !std::isfinite(r.top()) || !std::isfinite(r.width()) || !std::isfinite(r.height()))
            r = QRectF(-1, -1, 2, 2);
        const QPointF c = r.center();
        const double w = std::max(r.width(), kMinExtentNm), h = std::max(r.height(), kMinExtentNm);
        return QRectF(c.x() - w / 2, c.y() - h / 2, w, h);
    }

    // m_fitting stops the re-entry that setRange causes through plotAreaChanged; the loop follows
    // any change of the plot area itself instead.
    void Fit(const QRectF& area) {
        if (m_fitting) return;
        m_fitting = true;
        QRectF a = area;
        // New labels may move the plot area once or twice more; follow it, but not forever.
        while (m_fitsLeft > 0 && a.width() >= 1 && a.height() >= 1) {
            --m_fitsLeft;
            // Miles per pixel: the larger of the two, with a margin.
            const double span = std::max(m_extent.width() / a.width(), m_extent.height() / a.height()) * 1.1;
            const QPointF c = m_extent.center();
            m_x->setRange(c.x() - span * a.width() / 2, c.x() + span * a.width() / 2);
            m_y->setRange(c.y() - span * a.height() / 2, c.y() + span * a.height() / 2);
            const QRectF now = chart()->plotArea();
            // Stops once the plot area changed by less than half a pixel in each direction, i.e.
            // the labels have settled.
            if (std::fabs(now.width() - a.width()) < 0.5 && std::fabs(now.height() - a.height()) < 0.5) break;
            a = now;
        }
        m_fitting = false;
    }

    QValueAxis* m_x;
    QValueAxis* m_y;
    // The track's bounds in the axes' units, made sound once at construction.
    QRectF m_extent;
    bool m_fitting = false;
    // Starts full, so the first layout can fit even before any resize.
    int m_fitsLeft = kFitsPerResize;
};

// Charts draw with a theme of their own, white whatever the program's palette:
// they take the palette's colours, so the night scheme darkens them too.
void ColourChart(QChart* chart, const QPalette& palette) {
    // Background and plot area take Base; title, legend, axis labels, titles and lines take Text;
    // grid lines take Mid. Only axes already added to the chart are coloured, so this must run
    // after the axes are attached.
    const QColor base = palette.color(QPalette::Base), text = palette.color(QPalette::Text);
    QColor grid = palette.color(QPalette::Mid);
    chart->setBackgroundBrush(base);
    chart->setPlotAreaBackgroundBrush(base);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(text);
        axis->setGridLineColor(grid);
    }
}

}  // namespace

void CTripStatisticsWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The base handling runs first; any palette change then recolours every chart in the dialog.
    if (event->type() == QEvent::PaletteChange) ColourCharts();
}

void CTripStatisticsWindow::ColourCharts() {
    // Looks up chart views among all descendants, so charts added later are coloured only when
    // this runs again, as it does at the end of AddCharts.
    for (QChartView* view : findChildren<QChartView*>()) {
        view->setBackgroundBrush(palette().color(QPalette::Base));
        ColourChart(view->chart(), palette());
    }
}

CTripStatisticsWindow::CTripStatisticsWindow(const std::string& logbookPath, int trip, const QString& tripName,
                                             QWidget* parent)
    : QDialog(parent), m_note(new QLabel(Tr("STAT_COMPUTING"), this)), m_figures(new QFormLayout),
      m_charts(new QTabWidget(this)) {
    setWindowTitle(Tr("STAT_TITLE").arg(tripName));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(m_figures);
    left->addWidget(m_note);
    left->addStretch(1);
    m_note->setWordWrap(true);
    top->addLayout(left);
    top->addWidget(m_charts, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top, 1);
    box->addWidget(buttons);
    resize(1100, 640);

    // Connected before setFuture, so a computation that finishes at once still reaches Show.
    connect(&m_watcher, &QFutureWatcher<Result>::finished, this, [this] { Show(m_watcher.result()); });
    // The task captures only the path and the trip number by value and no window member, so the
    // worker reads no state of the window.
    m_watcher.setFuture(QtConcurrent::run([logbookPath, trip]() -> Result {
        // Errors travel back as text: an exception would reach the window without its message.
        try {
            return {logbook::ComputeTripStatistics(logbookPath, trip), QString()};
        } catch (const std::exception& e) {
            return {std::nullopt, QString::fromStdString(e.what())};
        } catch (...) {
            // Any exception not derived from std::exception comes back with the text "?".
            return {std::nullopt, QStringLiteral("?")};
        }
    }));
}

// Blocks until the worker returns, so the computation does not keep running after the window is
// deleted on close.
CTripStatisticsWindow::~CTripStatisticsWindow() { m_watcher.waitForFinished(); }

// The worker may be done while the watcher's finished notice still waits in the event queue.
// Sending the watcher's posted events delivers it, and the loop then processes events in slices of
// up to 50 ms until Show has run.
void CTripStatisticsWindow::WaitUntilShown() {
    m_watcher.waitForFinished();
    if (!m_shown) QCoreApplication::sendPostedEvents(&m_watcher);
    while (!m_shown) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void CTripStatisticsWindow::Show(const Result& result) {
    // Set first, so WaitUntilShown also returns after a failure. Without statistics, an empty
    // error shows STAT_NO_TRIP, and any other error fills the STAT_FAILED text.
    m_shown = true;
    if (!result.statistics) {
        m_note->setText(result.error.isEmpty() ? Tr("STAT_NO_TRIP") : Tr("STAT_FAILED").arg(result.error));
        return;
    }
    const logbook::TripStatistics& st = *result.statistics;
    const auto row = [this](const char* label, const QString& value) {
        auto* v = new QLabel(value, this);
        // Figures are selectable labels, so their values can be copied.
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_figures->addRow(Tr(label), v);
    };
    // Scales a share to percent and keeps absence as absence: 0.423 becomes 42.3, shown with 0
    // decimals as 42.
    const auto percent = [](const std::optional<double>& v) { return v ? std::optional<double>(*v * 100.0) : v; };
    row("STAT_DAYS", QLocale().toString(st.days));
    row("STAT_TIME_AT_SEA", Figure(st.timeAtSeaHours, 1, "STAT_UNIT_HOURS"));
    row("STAT_NIGHTS", st.nightsAtSea ? QLocale().toString(*st.nightsAtSea) : Tr("STAT_NONE"));
    row("STAT_DOG", Figure(st.distanceOverGroundNm, 1, "STAT_UNIT_NM"));
    row("STAT_DTW", Figure(st.distanceThroughWaterNm, 1, "STAT_UNIT_NM"));
    row("STAT_AVG_SOG", Figure(st.averageSogKn, 1, "STAT_UNIT_KN"));
    row("STAT_MAX_SOG", Figure(st.greatestSogKn, 1, "STAT_UNIT_KN"));
    row("STAT_ENGINE_HOURS", Figure(st.engineHours, 1, "STAT_UNIT_HOURS"));
    row("STAT_SHARE_ENGINE", Figure(percent(st.shareUnderEngine), 0, "STAT_UNIT_PERCENT"));
    row("STAT_SHARE_SAIL", Figure(percent(st.shareUnderSail), 0, "STAT_UNIT_PERCENT"));
    row("STAT_ENTRIES", QLocale().toString(st.entries));
    row("STAT_EDITED", QLocale().toString(st.editedEntries));
    row("STAT_TRACK_POINTS", QLocale().toString(static_cast<qlonglong>(st.trackPoints)));
    QStringList notes;
    if (st.trackPoints == 0) notes << Tr("STAT_NO_TRACK");
    if (st.entries == 0) notes << Tr("STAT_NO_ENTRIES");
    // The note that said "computing" now lists what data is missing, and it is hidden when nothing
    // is missing.
    m_note->setText(notes.join(QLatin1Char('\n')));
    m_note->setVisible(!notes.isEmpty());
    AddCharts(st);
}

// Puts the view above a save button on a page of the tab widget. The click looks the tab index up
// from the page at that moment, so the index stays right whatever the tab order.
QWidget* CTripStatisticsWindow::ChartPage(QChartView* view) {
    auto* page = new QWidget(m_charts);
    auto* save = new QPushButton(Tr("STAT_SAVE_PNG"), page);
    // Not auto-default, so Enter in the dialog does not trigger a save.
    save->setAutoDefault(false);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(view, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(save);
    layout->addLayout(row);
    view->setRenderHint(QPainter::Antialiasing);
    connect(save, &QPushButton::clicked, this, [this, page] {
        const int tab = m_charts->indexOf(page);
        // The tab text without its mnemonic ampersands suggests the file name: "&Track" gives
        // "Track.png".
        const QString suggested = m_charts->tabText(tab).remove(QLatin1Char('&')) + QStringLiteral(".png");
        const QString path = QFileDialog::getSaveFileName(this, Tr("STAT_SAVE_PNG"), suggested, Tr("STAT_PNG_FILTER"));
        if (path.isEmpty()) return;
        if (!SaveChart(tab, path)) QMessageBox::warning(this, windowTitle(), Tr("STAT_SAVE_FAILED").arg(path));
    });
    return page;
}

// Appends ".png" unless the path already ends with it in any case. A view of empty size is given
// 900 by 560 pixels, so grab has something to render.
bool CTripStatisticsWindow::SaveChart(int tab, const QString& path) {
    QWidget* page = m_charts->widget(tab);
    auto* view = page ? page->findChild<QChartView*>() : nullptr;
    if (!view) return false;
    QString file = path;
    if (!file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) file += QStringLiteral(".png");
    if (view->size().isEmpty()) view->resize(900, 560);
    return view->grab().save(file, "PNG");
}

void CTripStatisticsWindow::AddCharts(const logbook::TripStatistics& st) {
    // The time axis names the zone the statistics carry, or the ship's zone when zoneMinutes is 0.
    const QString zone = ZoneText(st.zoneMinutes ? st.zoneMinutes : ShipZoneOffset());

    // Speed over ground and wind over time.
    {
        auto* chart = new QChart;
        auto* sog = new QLineSeries;
        sog->setName(Tr("STAT_SERIES_SOG"));
        // The x values are the ShipTime milliseconds that a QDateTimeAxis expects.
        for (const auto& p : st.sogSeries) sog->append(static_cast<qreal>(ShipTime(p.x).toMSecsSinceEpoch()), p.y);
        auto* wind = new QLineSeries;
        wind->setName(Tr("STAT_SERIES_WIND"));
        wind->setPointsVisible(true);
        for (const auto& p : st.windSeries) wind->append(static_cast<qreal>(ShipTime(p.x).toMSecsSinceEpoch()), p.y);
        chart->addSeries(sog);
        chart->addSeries(wind);
        auto* x = new QDateTimeAxis;
        x->setFormat(QStringLiteral("dd.MM. HH:mm"));
        x->setTitleText(Tr("STAT_AXIS_TIME").arg(zone));
        auto* y = new QValueAxis;
        y->setTitleText(Tr("STAT_AXIS_KNOTS"));
        y->setLabelFormat(QStringLiteral("%.0f"));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (auto* s : {sog, wind}) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
        // The knots axis runs to the largest speed or wind plus 10%, rounded up, with a top of at
        // least 1: a top of 7.2 kn gives ceil(7.92) = 8.
        double top = 1;
        for (const auto& p : st.sogSeries) top = std::max(top, p.y);
        for (const auto& p : st.windSeries) top = std::max(top, p.y);
        y->setRange(0, std::ceil(top * 1.1));
        // Without both a first and a last time, the axis keeps its own range.
        if (st.first && st.last) x->setRange(ShipTime(static_cast<double>(*st.first)), ShipTime(static_cast<double>(*st.last)));
        m_charts->addTab(ChartPage(new QChartView(chart)), Tr("STAT_CHART_SPEED"));
    }

    // Distance per day, from the track and from the log.
    {
        auto* chart = new QChart;
        auto* track = new QBarSet(Tr("STAT_SERIES_TRACK_NM"));
        auto* log = new QBarSet(Tr("STAT_SERIES_LOG_NM"));
        QStringList days;
        // The ordered map merges both per-day sources by day number, so each day gets one bar of
        // each kind, with 0 where a source has no value for that day.
        std::map<std::int64_t, std::pair<double, double>> perDay;
        for (const auto& [day, nm] : st.trackNmPerDay) perDay[day].first = nm;
        for (const auto& [day, nm] : st.logNmPerDay) perDay[day].second = nm;
        double top = 1;
        for (const auto& [day, nm] : perDay) {
            // Day numbers count days since 1 January 1970: day 1 is shown as 02.01.1970.
            days << QDate(1970, 1, 1).addDays(day).toString(QStringLiteral("dd.MM.yyyy"));
            *track << nm.first;
            *log << nm.second;
            top = std::max({top, nm.first, nm.second});
        }
        auto* bars = new QBarSeries;
        bars->append(track);
        bars->append(log);
        chart->addSeries(bars);
        auto* x = new QBarCategoryAxis;
        x->append(days);
        auto* y = new QValueAxis;
        y->setTitleText(Tr("STAT_AXIS_NM"));
        y->setRange(0, std::ceil(top * 1.1));
        y->setLabelFormat(QStringLiteral("%.0f"));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        bars->attachAxis(x);
        bars->attachAxis(y);
        m_charts->addTab(ChartPage(new QChartView(chart)), Tr("STAT_CHART_DAYS"));
    }

    // The track to scale, entries marked.
    {
        auto* chart = new QChart;
        auto* line = new QLineSeries;
        line->setName(Tr("STAT_SERIES_TRACK"));
        // Bounds by hand: QRectF::united() ignores rectangles without area, as one point is.
        double left = 0, right = 0, bottom = 0, top = 0;
        bool any = false;
        // The first point sets all four bounds; each later point only widens them.
        const auto include = [&](const logbook::ChartPoint& p) {
            left = any ? std::min(left, p.x) : p.x;
            right = any ? std::max(right, p.x) : p.x;
            bottom = any ? std::min(bottom, p.y) : p.y;
            top = any ? std::max(top, p.y) : p.y;
            any = true;
        };
        for (const auto& p : st.track) {
            line->append(p.x, p.y);
            include(p);
        }
        auto* marks = new QScatterSeries;
        marks->setName(Tr("STAT_SERIES_ENTRIES"));
        marks->setMarkerSize(8);
        for (const auto& p : st.entryMarks) {
            marks->append(p.x, p.y);
            include(p);
        }
        chart->addSeries(line);
        chart->addSeries(marks);
        auto* x = new QValueAxis;
        x->setTitleText(Tr("STAT_AXIS_EAST"));
        auto* y = new QValueAxis;
        y->setTitleText(Tr("STAT_AXIS_NORTH"));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (auto* s : std::initializer_list<QXYSeries*>{line, marks}) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
        // With no points at all, the view shows the 2 by 2 square around the origin.
        const QRectF extent = any ? QRectF(QPointF(left, bottom), QPointF(right, top)) : QRectF(-1, -1, 2, 2);
        // TrackView gets the two axes it must rescale together with the bounds of all drawn
        // points.
        m_charts->addTab(ChartPage(new TrackView(chart, x, y, extent, this)), Tr("STAT_CHART_TRACK"));
    }
    // Runs after all three charts have their axes, since ColourChart colours only attached axes.
    ColourCharts();
}

}  // namespace uilogbook
