// The trip dialog's export and statistics: the file type chooses the format,
// failures are told and leave nothing behind, the statistics window shows the
// figures and three charts that save as PNG, and a long track is drawn decimated.
#include "lbuitestfixture.h"
#include "ui/logbook/dlglbreise.h"
#include "ui/logbook/tripstatisticswindow.h"

#include <gtest/gtest.h>

#include <QChartView>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QLineSeries>
#include <QTabWidget>
#include <QValueAxis>
#include <QTranslator>
#include <QCoreApplication>

#include <cmath>
#include <sstream>

using uilogbook::CDlgLbReise;
using uilogbook::CTripStatisticsWindow;

namespace {

// Trip 1: two hours due north at 6 kn from 54°N 10°E, a point a minute, two entries
// (engine running at the first); trip 2: nothing at all.
std::string Trip() {
    // Builds the seed SQL for trip 1 in one stream: the rows first, then 121 Track rows appended
    // by the loop below.
    std::ostringstream sql;
    sql << "INSERT INTO Reisen (ID, Reise) VALUES (1, 'Sound'), (2, 'Leer');\n"
           "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 23:59:59'), (2, 2, '2024-07-01 23:59:59');\n"
           "INSERT INTO Eintraege (ID, Tag, Zeit, ZeitOffset, Position, Maschine, Motorstunden, Wind) VALUES\n"
           " (1, 1, '2024-06-01 08:00:00', 120, '54°00.000''N 010°00.000''E', 1500, 100, '90/10kn'),\n"
           " (2, 1, '2024-06-01 10:00:00', 120, '54°12.000''N 010°00.000''E', 0, 101.5, '90/14kn'),\n"
           " (3, 1, '2024-06-01 10:05:00', 120, NULL, 0, NULL, NULL);\n"
           "UPDATE Settings SET CurrentTrip = 1;\n";
    // Track latitude and longitude are stored in radians, so each degree value is multiplied by
    // kPi / 180.
    const double kPi = 3.14159265358979323846;
    // m runs from 0 to 120 inclusive, giving 121 points. Each minute adds 0.1/60 degree (0.1 nm)
    // of latitude, so at 6 kn m = 120 reaches 54.2°, which is 54°12', at 10:00 (hour 8 + 120/60).
    for (int m = 0; m <= 120; ++m) {
        char row[160];
        std::snprintf(row, sizeof row, "INSERT INTO Track VALUES ('2024-06-01 %02d:%02d:00', 1, %.12f, %.12f);\n",
                      8 + m / 60, m % 60, (54.0 + m * 0.1 / 60.0) * kPi / 180.0,
                      10.0 * kPi / 180.0);
        sql << row;
    }
    return sql.str();
}

// Returns the text of the field whose form label reads label, or an empty QString when none
// matches. Only the first QFormLayout found in the window is searched.
QString FigureText(CTripStatisticsWindow& w, const QString& label) {
    for (QLabel* l : w.findChildren<QLabel*>()) {
        auto* form = w.findChild<QFormLayout*>();
        if (form && form->labelForField(l) && static_cast<QLabel*>(form->labelForField(l))->text() == label) return l->text();
    }
    return {};
}

// Loads the English translation and a UK English locale, so texts and number formats match fixed
// strings.
class TripWindowsTest : public LbUiTest {
protected:
    // The real English texts, so placeholders are filled as on the screen.
    void SetUp() override {
        // The translator is installed before the base SetUp and removed only after the locale is
        // reset in TearDown. A missing .qm file fails the test at once.
        ASSERT_TRUE(english.load(QStringLiteral(BRISVAL_STAGE_DIR "/brisval_English.qm")));
        QCoreApplication::installTranslator(&english);
        LbUiTest::SetUp();
        // Fixes number formatting for every test here, for example QLocale().toString(30000) in
        // the decimation test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        QCoreApplication::removeTranslator(&english);
        LbUiTest::TearDown();
    }
    QTranslator english;
};

}  // namespace

TEST_F(TripWindowsTest, ExportChoosesTheFormatByTheFileAndTellsWhatItWrote) {
    OpenLogbook(Trip());
    CDlgLbReise dialog(*doc, false);
    const std::string csv = docRoot + "sound.csv";
    ui.fileAnswers.push_back(csv);
    dialog.OnExportTrip();
    // The ".csv" ending selected CSV, which is shown by the header's opening columns.
    EXPECT_EQ(ReadFile(csv).substr(0, 12), "ID,Tag,Zeit,");
    ASSERT_EQ(ui.infoTexts.size(), 1u);
    // Three Eintraege rows in trip 1 and 121 track points (m = 0..120).
    EXPECT_NE(ui.infoTexts.back().find("3 entries and 121 track points"), std::string::npos) << ui.infoTexts.back();

    // No known file type: GPX, with the type added; the entry without a position is counted.
    ui.fileAnswers.push_back(docRoot + "sound");
    dialog.OnExportTrip();
    // The file name without an ending got ".gpx" appended.
    EXPECT_NE(ReadFile(docRoot + "sound.gpx").find("<trkpt"), std::string::npos);
    // Entry 3 has a NULL Position, which is why one entry is reported as left out.
    EXPECT_NE(ui.infoTexts.back().find("1 entries without a position were left out"), std::string::npos)
        << ui.infoTexts.back();

    // A folder that does not exist: told, nothing written.
    ui.fileAnswers.push_back(docRoot + "no/such/folder/sound.gpx");
    dialog.OnExportTrip();
    // Failures go to shownTexts, apart from infoTexts, so exactly one error message is expected
    // here.
    ASSERT_EQ(ui.shownTexts.size(), 1u);
    EXPECT_NE(ui.shownTexts.back().find("No file was written"), std::string::npos);
    // The missing folders must not have been created on the way.
    EXPECT_FALSE(std::filesystem::exists(docRoot + "no"));
}

TEST_F(TripWindowsTest, StatisticsWindowShowsFiguresAndChartsThatSaveAsPng) {
    OpenLogbook(Trip());
    CDlgLbReise dialog(*doc, false);
    dialog.OnTripStatistics();
    auto* window = qobject_cast<CTripStatisticsWindow*>(dialog.LastStatistics());
    ASSERT_NE(window, nullptr);
    window->WaitUntilShown();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Trip statistics: Sound"));
    // The track runs from 08:00 to 10:00.
    EXPECT_EQ(FigureText(*window, QStringLiteral("Time at sea")), QStringLiteral("2.0 h"));
    // 120 minutes at 0.1 nm each gives 12.0 nm.
    EXPECT_EQ(FigureText(*window, QStringLiteral("Distance over ground (track)")), QStringLiteral("12.0 nm"));
    // Motorstunden goes from 100 to 101.5, which is 1.5 h.
    EXPECT_EQ(FigureText(*window, QStringLiteral("Engine hours")), QStringLiteral("1.5 h"));
    EXPECT_EQ(FigureText(*window, QStringLiteral("Under engine")), QStringLiteral("96 %"));  // 120 of 125 minutes
    // The seed data holds no log readings, so the figure shows a dash.
    EXPECT_EQ(FigureText(*window, QStringLiteral("Distance through the water (log)")), QStringLiteral("–"));
    ASSERT_EQ(window->Charts()->count(), 3);
    EXPECT_FALSE(window->Note()->isVisible());
    // Gives the charts a real size before they are saved, so each image is wider than 200 pixels.
    window->resize(1000, 600);
    for (int tab = 0; tab < 3; ++tab) {
        window->Charts()->setCurrentIndex(tab);
        // The path carries no ending; the check below reads the file back with ".png" added.
        const QString png = QString::fromStdString(docRoot) + QStringLiteral("chart%1").arg(tab);
        ASSERT_TRUE(window->SaveChart(tab, png)) << tab;
        QImage image(png + QStringLiteral(".png"));
        EXPECT_GT(image.width(), 200) << tab;
    }
    // The track's picture keeps one scale: 12 nm north fill the plot's height.
    auto* track = window->Charts()->widget(2)->findChild<QChartView*>();
    ASSERT_NE(track, nullptr);
    const auto series = track->chart()->series();
    ASSERT_EQ(series.size(), 2);
    // 121 points stay below the decimation limit, so the first series holds them all.
    EXPECT_EQ(static_cast<QLineSeries*>(series[0])->count(), 121);
    // Showing the window and processing events lays out the plot area before its geometry is read.
    window->show();
    window->Charts()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    auto* x = qobject_cast<QValueAxis*>(track->chart()->axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QValueAxis*>(track->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(x && y);
    const QRectF area = track->chart()->plotArea();
    ASSERT_GT(area.height(), 100);
    // The 12 nm track is centred on zero, so the vertical axis must cover at least -6 to +6.
    EXPECT_LE(y->min(), -6.0);
    EXPECT_GE(y->max(), 6.0);
    // Equal axis units per pixel on both axes, which keeps one scale for the track picture.
    EXPECT_NEAR((x->max() - x->min()) / area.width(), (y->max() - y->min()) / area.height(), 1e-9);
    EXPECT_LT(y->max() - y->min(), 12.0 * 1.3);  // the track fills the height
    window->close();
}

TEST_F(TripWindowsTest, AnEmptyTripSaysSoAndALongTrackIsDrawnDecimated) {
    std::string sql = Trip();
    // Trip 2 gets 30 000 points a second apart.
    sql += "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 29999)\n"
           "INSERT INTO Track SELECT strftime('%Y-%m-%d %H:%M:%S', '2024-07-01 06:00:00', '+' || i || ' seconds'), 3, "
           "0.94 + i * 1e-7, 0.17 FROM n;\n"
           "INSERT INTO Reisen (ID, Reise) VALUES (3, 'Lang');\n";
    OpenLogbook(sql);
    {
        // Trip 2 has a day but no track points.
        CTripStatisticsWindow window(logbook::CLogbookDoc::GetLogbookPath(), 2, QStringLiteral("Leer"));
        // The window lives on the stack, so delete-on-close must be off or closing it would delete
        // a stack object.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.WaitUntilShown();
        EXPECT_NE(window.Note()->text().indexOf(QStringLiteral("no track points")), -1) << window.Note()->text().toStdString();
        EXPECT_EQ(window.Charts()->count(), 3);
    }
    {
        CTripStatisticsWindow window(logbook::CLogbookDoc::GetLogbookPath(), 3, QStringLiteral("Lang"));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.WaitUntilShown();
        // The count is formatted with the UK default locale set in SetUp.
        EXPECT_EQ(FigureText(window, QStringLiteral("Track points")), QLocale().toString(30000));
        for (int tab : {0, 2}) {
            for (auto* s : window.Charts()->widget(tab)->findChild<QChartView*>()->chart()->series()) {
                if (auto* line = qobject_cast<QLineSeries*>(s)) {
                    // Each line series on tabs 0 and 2 may hold at most kMaxChartPoints + 1
                    // points, far fewer than 30000.
                    EXPECT_LE(static_cast<std::size_t>(line->count()), logbook::TripStatistics::kMaxChartPoints + 1);
                }
            }
        }
    }
    {
        // No Reisen row has ID 99.
        CTripStatisticsWindow window(logbook::CLogbookDoc::GetLogbookPath(), 99, QStringLiteral("?"));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.WaitUntilShown();
        EXPECT_EQ(window.Note()->text(), QStringLiteral("The trip no longer exists."));
    }
    {
        // A logbook that cannot be read: the window says why and draws nothing.
        WriteFile(docRoot + "broken.mdb", "not a database");
        CTripStatisticsWindow window(docRoot + "broken.mdb", 1, QStringLiteral("?"));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.WaitUntilShown();
        EXPECT_TRUE(window.Note()->text().startsWith(QStringLiteral("The statistics could not be computed: ")))
            << window.Note()->text().toStdString();
        EXPECT_GT(window.Note()->text().size(), 40);
        // A failed computation builds no chart tabs at all.
        EXPECT_EQ(window.Charts()->count(), 0);
    }
}

namespace {

// Trips whose picture once overflowed the stack or could: an entry far off the
// track, a single point, entries without a track, a track over the date line.
std::string AwkwardTrips() {
    std::ostringstream sql;
    const double kPi = 3.14159265358979323846;
    // The trip number doubles as the day of the month and the Track trip ID; minutes count from
    // 08:00, and degrees are converted to radians.
    const auto point = [&](int trip, int minute, double latDeg, double lonDeg) {
        char row[160];
        std::snprintf(row, sizeof row, "INSERT INTO Track VALUES ('2024-06-%02d %02d:%02d:00', %d, %.12f, %.12f);\n",
                      trip, 8 + minute / 60, minute % 60, trip, latDeg * kPi / 180.0, lonDeg * kPi / 180.0);
        sql << row;
    };
    sql << "INSERT INTO Reisen (ID, Reise) VALUES (4, 'Abseits'), (5, 'Ein Punkt'), (6, 'Ohne Track'), (7, 'Datumsgrenze');\n"
           "INSERT INTO Tage (ID, Reise, Datum) VALUES (4, 4, '2024-06-04 12:00:00'), (5, 5, '2024-06-05 12:00:00'),"
           " (6, 6, '2024-06-06 12:00:00'), (7, 7, '2024-06-07 12:00:00');\n"
           "INSERT INTO Eintraege (Tag, Zeit, ZeitOffset, Position, FueG) VALUES\n"
           " (4, '2024-06-04 08:30:00', 120, '54°03.000''N 010°13.600''E', 6),\n"  // 8 nm east of the track
           " (5, '2024-06-05 08:00:00', 120, '54°00.000''N 010°00.000''E', 0),\n"
           " (6, '2024-06-06 08:00:00', 120, '54°00.000''N 010°00.000''E', 5),\n"
           " (6, '2024-06-06 10:00:00', 120, '54°10.000''N 010°00.000''E', 5),\n"
           " (7, '2024-06-07 08:30:00', 720, '16°00.000''S 179°57.000''W', 6);\n";
    // Trip 4 repeats trip 1's northbound track, with its single entry lying off to the east.
    for (int m = 0; m <= 120; ++m) point(4, m, 54.0 + m * 0.1 / 60.0, 10.0);
    // Trip 5 has exactly one track point.
    point(5, 0, 54.0, 10.0);
    // Trip 7 starts at 179.9°E and moves 0.2/60 degree per minute. Values past 180 wrap by
    // subtracting 360, so m = 60 gives 180.1 − 360 = −179.9.
    for (int m = 0; m <= 60; ++m) point(7, m, -16.0, 179.9 + m * 0.2 / 60.0 - (179.9 + m * 0.2 / 60.0 > 180.0 ? 360.0 : 0.0));
    return sql.str();
}

}  // namespace

TEST_F(TripWindowsTest, TheTrackIsDrawnWhateverTheTripHolds) {
    OpenLogbook(Trip() + AwkwardTrips());
    for (int trip : {4, 5, 6, 7}) {
        CTripStatisticsWindow window(logbook::CLogbookDoc::GetLogbookPath(), trip, QString::number(trip));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.WaitUntilShown();
        ASSERT_EQ(window.Charts()->count(), 3) << trip;
        window.show();
        window.Charts()->setCurrentIndex(2);
        auto* view = window.Charts()->widget(2)->findChild<QChartView*>();
        ASSERT_NE(view, nullptr);
        // Wide, tall, very wide and small sizes, ending back at the first one. Each size is
        // painted through grab().
        for (const QSize size : {QSize(1100, 640), QSize(640, 900), QSize(1500, 500), QSize(420, 300), QSize(1100, 640)}) {
            window.resize(size);
            // Several event rounds let the resize and the layout settle before painting.
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
            EXPECT_FALSE(window.grab().isNull()) << trip;
        }
        auto* x = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
        auto* y = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
        ASSERT_TRUE(x && y);
        EXPECT_TRUE(std::isfinite(x->min()) && std::isfinite(x->max()) && x->max() > x->min()) << trip;
        EXPECT_TRUE(std::isfinite(y->min()) && std::isfinite(y->max()) && y->max() > y->min()) << trip;
        // Everything drawn lies inside the picture; the date line is crossed, not circled.
        for (auto* s : view->chart()->series()) {
            // Every point of every series must lie within both axis ranges.
            for (const QPointF& p : static_cast<QXYSeries*>(s)->points()) {
                EXPECT_TRUE(p.x() >= x->min() && p.x() <= x->max() && p.y() >= y->min() && p.y() <= y->max())
                    << trip << ": " << p.x() << "," << p.y();
            }
        }
        // Trip 7's track spans only 0.2 degree of longitude; a track drawn the long way round the
        // globe would give a far wider axis.
        EXPECT_LT(x->max() - x->min(), 60.0) << trip;
        window.close();
    }
}

// The night scheme is the program's palette: the charts take it, also when it changes while they show.
TEST_F(TripWindowsTest, ChartsFollowTheColourScheme) {
    OpenLogbook(Trip());
    CTripStatisticsWindow window(logbook::CLogbookDoc::GetLogbookPath(), 1, QStringLiteral("Sound"));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.WaitUntilShown();
    // Night palette: a near-black red Base and a red Text.
    QPalette night = window.palette();
    night.setColor(QPalette::Base, QColor(24, 0, 0));
    night.setColor(QPalette::Text, QColor(150, 20, 20));
    window.setPalette(night);
    QCoreApplication::processEvents();
    const auto views = window.findChildren<QChartView*>();
    ASSERT_EQ(views.size(), 3);
    for (QChartView* view : views) {
        // The chart background follows Base and the axis labels follow Text, after the palette
        // changed while the window was shown.
        EXPECT_EQ(view->chart()->backgroundBrush().color(), QColor(24, 0, 0));
        for (QAbstractAxis* axis : view->chart()->axes()) EXPECT_EQ(axis->labelsBrush().color(), QColor(150, 20, 20));
        const QImage shot = view->grab().toImage();
        // QColor(24, 0, 0) has a gray value of about 7, well under 60.
        EXPECT_LT(qGray(shot.pixel(5, 5)), 60) << "the chart's corner is dark at night";
    }
}
