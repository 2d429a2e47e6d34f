// The astro dialogs on the offscreen platform against a real application over
// temporary folders: the ephemeris table, the total correction, the fix window
// with its plotting sheet and fix files, and the star finder.
#include "apptestfixture.h"
#include "runprogram.h"

#include "astro/astrofix.h"
#include "astro/ephemeriden.h"
#include "ui/controls/extedit.h"
#include "ui/navtools/dlgastrofix.h"
#include "ui/navtools/dlgephemeriden.h"
#include "ui/navtools/dlggb.h"
#include "ui/navtools/navcommon.h"
#include "ui/navtools/plottingsheet.h"
#include "ui/navtools/starfinderdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

using namespace uinavtools;
using celvadra::CAstroLine;
using outside::CPosition;
using outside::CSystemTime;
namespace fs = std::filesystem;

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;

class AstroToolsTest : public AppTest {
protected:
    void SetUp() override {
        // The real English texts, so placeholders are filled as on the screen.
        static QTranslator* english = [] {
            auto* t = new QTranslator(qApp);
            if (t->load(QStringLiteral(BRISVAL_STAGE_DIR "/brisval_English.qm"))) QApplication::installTranslator(t);
            return t;
        }();
        ASSERT_FALSE(english->isEmpty());
        AppTest::SetUp();
        fs::create_directories(app->Paths().GetDataDir());
        fs::create_directories(app->Paths().GetSettingsDir());
        clock.now = CSystemTime(2024, 3, 15, 20, 0, 0);
        clock.utcOffsetMinutes = 0;
    }
    void TearDown() override {
        SetDialogHook({});
        AppTest::TearDown();
    }
    std::string DataDir() const { return app->Paths().GetDataDir(); }
};

// The sextant altitude that a navigator at the true position would read: the
// corrections inverted until the observed altitude equals the computed one there.
double TrueSextantAltitude(celvadra::StarType kind, const char* name, const CSystemTime& t, const CPosition& truth,
                           double eye, double indexError, celvadra::LimbType limb) {
    CAstroLine line(kind, name, t, 0.0, eye, indexError, limb, truth, 0.0, 0.0);
    line.Compute();
    const double hc = line.GetHC();
    double hs = hc;
    for (int i = 0; i < 6; ++i) {
        line.SetSextantAltitude(hs);
        line.Compute();
        hs += hc - line.GetSextantMeasurement().GetHB();
    }
    return hs;
}

// Types one sight into the fix window's fields; ie is the library's index
// correction, typed as the navigator's index error.
void EnterSight(CDlgAstroFix& d, celvadra::StarType kind, const QString& name, const CSystemTime& t, double hsRad,
                double eye, double ie) {
    d.KindButton(kind)->click();
    if (!name.isEmpty()) d.BodyList()->setCurrentIndex(d.BodyList()->findData(name));
    d.DateEdit()->SetValue(t);
    d.TimeEdit()->SetTextValue(uicontrols::CTimeEdit::Format(t, uicontrols::CTimeEdit::Kind::TimeWithSeconds));
    d.AltitudeEdit()->SetTextValue(QString::number(hsRad / kDeg, 'f', 6));
    d.EyeHeightEdit()->SetValue(eye);
    d.IndexErrorEdit()->SetValue(IndexErrorFromCorrection(ie));
}

// The body names of a series in order, walked on a copy.
std::vector<std::string> Names(const celvadra::CAstroFix& fix) {
    celvadra::CAstroFix walk(fix);
    std::vector<std::string> names;
    for (CAstroLine* l = walk.GetFirstAstroLine(); l; l = walk.GetCurrentAstroLine()) {
        names.push_back(l->GetStarName());
        if (!walk.GetNextAstroLine()) break;
    }
    return names;
}

// Distance in nm from a point to the line of position, both in plot coordinates.
double DistanceToLine(const QPointF& p, const PlotLine& l) {
    const QPointF dir(std::sin(l.azimuthRad), std::cos(l.azimuthRad));
    return std::fabs(p.x() * dir.x() + p.y() * dir.y() - l.interceptNm);
}
}  // namespace

TEST_F(AstroToolsTest, TotalCorrectionOfTheSunAndTheKindRules) {
    CDlgGb d;
    ASSERT_TRUE(d.KindButton(celvadra::Sun)->isChecked());
    EXPECT_EQ(d.LimbList()->currentIndex(), celvadra::LowerLimb);
    EXPECT_EQ(*d.EyeHeightEdit()->GetValue(), 3.0);
    d.AltitudeEdit()->SetTextValue(QStringLiteral("30"));
    d.OnCompute();
    // Dip -3.0', refraction -1.7', semi-diameter +16.1' (Nautical Almanac, March): about +11'.
    EXPECT_NEAR(d.LastCorrection(), 11.2, 0.6);
    EXPECT_TRUE(d.TotalCorrectionText().startsWith(QStringLiteral("11."))) << d.TotalCorrectionText().toStdString();
    EXPECT_TRUE(d.ObservedAltitudeText().startsWith(QStringLiteral("30\u00B0 1"))) << d.ObservedAltitudeText().toStdString();

    d.KindButton(celvadra::Moon)->click();
    EXPECT_EQ(*d.ParallaxEdit()->GetValue(), 55.0);
    EXPECT_FALSE(d.ParallaxEdit()->IsLocked());
    d.KindButton(celvadra::Star)->click();
    EXPECT_EQ(*d.ParallaxEdit()->GetValue(), 0.0);
    EXPECT_TRUE(d.ParallaxEdit()->IsLocked());
    EXPECT_EQ(d.LimbList()->currentIndex(), celvadra::Centre);

    // Out of range or empty: nothing is computed and the field is marked.
    for (const char* bad : {"95", "", "abc"}) {
        d.AltitudeEdit()->SetTextValue(QString::fromLatin1(bad));
        const QString before = d.TotalCorrectionText();
        d.KindButton(celvadra::Sun)->click();
        d.OnCompute();
        EXPECT_EQ(d.TotalCorrectionText(), before) << bad;
    }
    d.AltitudeEdit()->SetTextValue(QStringLiteral("95"));
    d.OnCompute();
    EXPECT_TRUE(d.AltitudeEdit()->HasErrorMark());
}

// The convention of the index error field: an index error "on the arc" (the
// sextant reads too high, entered positive) reduces the altitude by as much,
// and the label says so. Before, the value was added: twice the error.
TEST_F(AstroToolsTest, IndexErrorOnTheArcReducesTheAltitude) {
    CDlgGb d;
    d.KindButton(celvadra::Star)->click();
    d.EyeHeightEdit()->SetValue(0.0);
    d.AltitudeEdit()->SetTextValue(QStringLiteral("45"));
    // The observed altitude "DD° MM.MM'" in arcminutes.
    const auto observed = [&d] {
        const QStringList parts = d.ObservedAltitudeText().split(QRegularExpression(QStringLiteral("[^0-9.]+")),
                                                                 Qt::SkipEmptyParts);
        return parts.size() >= 2 ? parts[0].toDouble() * 60.0 + parts[1].toDouble() : -1.0;
    };
    d.IndexErrorEdit()->SetValue(0.0);
    d.OnCompute();
    const double none = observed();
    d.IndexErrorEdit()->SetValue(2.0);
    d.OnCompute();
    EXPECT_NEAR(observed() - none, -2.0, 0.011) << d.ObservedAltitudeText().toStdString();
    EXPECT_TRUE(qtTrId("NAVA_INDEX_ERROR").contains(QStringLiteral("on the arc"))) << qtTrId("NAVA_INDEX_ERROR").toStdString();
}

TEST_F(AstroToolsTest, StarEphemerisWritesTheMonthTable) {
    CDlgEphemeriden d;
    EXPECT_TRUE(d.KindButton(celvadra::Moon)->isChecked());
    EXPECT_FALSE(d.BodyList()->isEnabled());
    d.KindButton(celvadra::Star)->click();
    EXPECT_TRUE(d.BodyList()->isEnabled());
    EXPECT_EQ(d.BodyList()->count(), 56);  // the 55 and Polaris
    EXPECT_EQ(d.BodyList()->itemData(0).toString(), QStringLiteral("SIRRAH"));
    EXPECT_EQ(d.BodyList()->itemText(0), QStringLiteral("Alpheratz (1)"));
    d.BodyList()->setCurrentIndex(d.BodyList()->findData(QStringLiteral("SIRIUS")));
    d.DateEdit()->SetTextValue(QStringLiteral("15.03.2016"));
    d.TimeEdit()->SetTextValue(QStringLiteral("21:30:00"));
    d.OnCompute();

    const fs::path table = fs::path(DataDir()) / "Ephemeris_Type-3_Month-3.txt";
    ASSERT_TRUE(fs::exists(table));
    std::ifstream in(table, std::ios::binary);
    int days = 0, hourLines = 0;
    std::vector<int> perDay;
    for (std::string row; std::getline(in, row);) {
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row.back(), '\r');
        if (row[0] == '\t') {
            ++perDay.back();
            ++hourLines;
        } else {
            ++days;
            perDay.push_back(0);
        }
    }
    EXPECT_EQ(days, 31);
    EXPECT_EQ(hourLines, 31 * 24);
    for (int n : perDay) EXPECT_EQ(n, 24);

    // The values of the entered instant, as the library gives them.
    celvadra::CEphemeriden e;
    e.SetEngine(celvadra::PreciseEngine);  // the engine of new settings
    ASSERT_EQ(e.SetDatum(CSystemTime(2016, 3, 15, 21, 30), celvadra::Star, "SIRIUS"), celvadra::AstroOk);
    EXPECT_EQ(d.ResultText(1012), DeclinationText(e.GetDecl()));
    EXPECT_TRUE(d.ResultText(1012).startsWith(QStringLiteral("S 16\u00B0"))) << d.ResultText(1012).toStdString();
    EXPECT_EQ(d.ResultText(1013), DegMinText(e.GetGrt(), "%03.0f"));
    EXPECT_EQ(d.ResultText(1017), DegMinText(e.GetBeta(), "%03.0f"));
    // The table is named in the window; no box after every computation.
    EXPECT_TRUE(ui.shownTexts.empty());
    EXPECT_TRUE(d.TableNote().contains(QString::fromStdString(table.string()))) << d.TableNote().toStdString();

    // An empty time computes nothing and writes nothing.
    fs::remove(table);
    d.TimeEdit()->SetTextValue(QString());
    d.OnCompute();
    EXPECT_FALSE(fs::exists(table));
    EXPECT_TRUE(ui.shownTexts.empty());
}

TEST_F(AstroToolsTest, EphemerisTableIntoAnUnwritableFolderIsReported) {
    // A file where the folder should be: no one can write into it.
    fs::remove_all(DataDir());
    std::ofstream(DataDir()) << "not a folder";
    CDlgEphemeriden d;
    d.KindButton(celvadra::Sun)->click();
    d.DateEdit()->SetTextValue(QStringLiteral("01.02.2024"));
    d.TimeEdit()->SetTextValue(QStringLiteral("12:00:00"));
    d.OnCompute();
    EXPECT_TRUE(ui.HasMessage(30025));
    EXPECT_TRUE(ui.shownTexts.empty());
}

TEST_F(AstroToolsTest, DateSpinsAcrossTheMonthEnd) {
    const struct { const char* start; int key; const char* expected; } rows[] = {
        {"01.03.2024", Qt::Key_Down, "29.02.2024"},
        {"01.03.2023", Qt::Key_Down, "28.02.2023"},
        {"28.02.2023", Qt::Key_Up, "01.03.2023"},
        {"31.12.2023", Qt::Key_Up, "01.01.2024"},
    };
    CDlgEphemeriden d;
    for (const auto& r : rows) {
        d.DateEdit()->SetTextValue(QString::fromLatin1(r.start));
        QTest::keyClick(d.DateEdit(), static_cast<Qt::Key>(r.key));
        EXPECT_EQ(d.DateEdit()->text(), QString::fromLatin1(r.expected)) << r.start;
    }
}

TEST_F(AstroToolsTest, FixWindowLinesAndButtons) {
    CDlgAstroFix d;
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.Fix().GetLineCount(), 1);
    EXPECT_FALSE(d.BodyList()->isEnabled());
    EXPECT_FALSE(d.Button(1088)->isEnabled());
    EXPECT_FALSE(d.Button(1049)->isEnabled());  // remove with a single line
    EXPECT_FALSE(d.Button(1048)->isEnabled());
    EXPECT_EQ(d.Button(1047)->text(), qtTrId("30859"));

    // Without a DR nothing moves: message 30857, the DR field takes the focus.
    d.show();
    const CSystemTime t(2024, 3, 15, 19, 0, 0);
    EnterSight(d, celvadra::Star, QStringLiteral("SIRIUS"), t, 40 * kDeg, 2.0, 0.5);
    d.OnNext();
    EXPECT_TRUE(ui.HasMessage(30857));
    EXPECT_EQ(d.Fix().GetLineCount(), 1);
    EXPECT_EQ(d.focusWidget(), d.DrEdit());

    d.DrEdit()->SetTextValue(QStringLiteral("36 30 N 15 00 W"));
    d.OnNext();
    ASSERT_EQ(d.Fix().GetLineCount(), 2);
    EXPECT_TRUE(d.Button(1049)->isEnabled());
    EXPECT_TRUE(d.Button(1048)->isEnabled());
    EnterSight(d, celvadra::Star, QStringLiteral("VEGA"), t + 120.0, 30 * kDeg, 2.0, 0.5);
    d.OnNext();
    EnterSight(d, celvadra::Planet, QStringLiteral("Jupiter"), t + 240.0, 50 * kDeg, 2.5, -1.2);
    EXPECT_FALSE(d.LimbList()->isEnabled());
    EXPECT_EQ(d.LimbList()->currentIndex(), celvadra::Centre);
    ASSERT_EQ(d.Fix().GetLineCount(), 3);
    EXPECT_EQ(d.Button(1047)->text(), qtTrId("30859"));
    d.OnNext();  // at the last of three lines: line 4 keeps eye height and index error
    ASSERT_EQ(d.Fix().GetLineCount(), 4);
    CAstroLine* fourth = d.Fix().GetCurrentAstroLine();
    EXPECT_EQ(fourth->GetLineNumber(), 4);
    EXPECT_EQ(fourth->GetEyeHeight(), 2.5);
    EXPECT_EQ(fourth->GetIndexError(), -1.2);
    EXPECT_EQ(*d.EyeHeightEdit()->GetValue(), 2.5);
    EXPECT_EQ(*d.IndexErrorEdit()->GetValue(), 1.2);
    EXPECT_EQ(d.FieldText(1051), QStringLiteral("4"));

    // Back to line 3: its body is shown again, and the next button names the next line.
    d.OnPrevious();
    EXPECT_EQ(d.Fix().GetCurrentAstroLine()->GetStarName(), "Jupiter");
    EXPECT_EQ(d.BodyList()->currentData().toString(), QStringLiteral("Jupiter"));
    EXPECT_TRUE(d.KindButton(celvadra::Planet)->isChecked());
    EXPECT_EQ(d.Button(1047)->text(), qtTrId("30860"));

    // Removing down to one line disables remove; the only line stays.
    for (int i = 0; i < 5; ++i) d.OnRemove();
    EXPECT_EQ(d.Fix().GetLineCount(), 1);
    EXPECT_FALSE(d.Button(1049)->isEnabled());
    d.OnNewSeries();
    EXPECT_EQ(d.Fix().GetLineCount(), 1);
}

TEST_F(AstroToolsTest, OneLineGivesResult201AndTheIndexErrorComesBack) {
    {
        CDlgAstroFix d;
        EXPECT_EQ(*d.IndexErrorEdit()->GetValue(), 0.0);
        d.DrEdit()->SetTextValue(QStringLiteral("36 30 N 15 00 W"));
        EnterSight(d, celvadra::Sun, QString(), CSystemTime(2024, 3, 15, 12, 0, 0), 52 * kDeg, 3.0, 1.7);
        d.OnCompute();
        EXPECT_EQ(d.MessagesText(), qtTrId("NAVA_FIX_201"));
        EXPECT_TRUE(d.FixPositionEdit()->IsEmpty());
        EXPECT_FALSE(d.FieldText(1054).isEmpty());  // the line itself was computed
        EXPECT_FALSE(d.FieldText(1058).isEmpty());
    }
    CDlgAstroFix again;
    EXPECT_EQ(*again.IndexErrorEdit()->GetValue(), -1.7);
}

TEST_F(AstroToolsTest, ThreeStarsFixThePositionOnTheSheetAndSurviveAFile) {
    const CPosition truth = CPosition::FromDegrees(36.62, -14.71);
    const CSystemTime t(2024, 3, 15, 19, 10, 0);
    struct Sight { const char* name; double offset; };
    const Sight sights[] = {{"SIRIUS", 0}, {"CAPELIA", 90}, {"REGULUS", 180}};

    CDlgAstroFix d;
    d.DrEdit()->SetTextValue(QStringLiteral("36 30 N 15 00 W"));
    for (std::size_t i = 0; i < 3; ++i) {
        const CSystemTime at = t + sights[i].offset;
        const double hs = TrueSextantAltitude(celvadra::Star, sights[i].name, at, truth, 2.5, 0.4, celvadra::Centre);
        EnterSight(d, celvadra::Star, QString::fromLatin1(sights[i].name), at, hs, 2.5, 0.4);
        if (i < 2) d.OnNext();
    }
    d.OnCompute();
    ASSERT_TRUE(d.MessagesText().isEmpty()) << d.MessagesText().toStdString() << " " << d.Fix().GetWarnings();
    const auto fix = d.FixPositionEdit()->GetValue();
    ASSERT_TRUE(fix);
    double bearing = 0, range = 0;
    truth.GetBearingRange(*fix, bearing, range);
    EXPECT_LT(range / 1852.0, 0.5);  // about 12 nm from the DR, found again within half a mile
    EXPECT_EQ(d.FieldText(1012), QStringLiteral("15.03.2024 / 19:13:00 ") + qtTrId("NAVA_UT"));

    // The sheet shows the three lines, crossing at the fix that it marks.
    const PlotData& plot = d.Sheet()->Data();
    ASSERT_TRUE(plot.hasDr);
    ASSERT_EQ(plot.lines.size(), 3u);
    ASSERT_TRUE(plot.fix.has_value());
    const QPointF f = CPlottingSheet::ProjectNm(plot.drLatRad, plot.drLonRad, plot.fix->latRad, plot.fix->lonRad);
    EXPECT_GT(std::hypot(f.x(), f.y()), 5.0);
    for (const PlotLine& l : plot.lines) EXPECT_LT(DistanceToLine(f, l), 0.3) << l.body.toStdString();
    EXPECT_EQ(std::count_if(plot.lines.begin(), plot.lines.end(), [](const PlotLine& l) { return l.current; }), 1);
    EXPECT_GT(d.Sheet()->HalfSpanNm(), std::hypot(f.x(), f.y()));

    // The sheet as a picture.
    const std::string png = DataDir() + "/sheet.png";
    ui.fileAnswers.push_back(png);
    d.OnSaveSheet();
    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    int inked = 0;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) inked += QColor(image.pixel(x, y)).lightness() < 128;
    }
    EXPECT_GT(inked, 500) << "lines, labels and the table drawn";

    // On paper: the fix with its coordinates, the labelled grid and the table of the sights.
    const std::string pdf = DataDir() + "/sheet.pdf";
    ui.fileAnswers.push_back(pdf);
    d.OnSaveSheet();
    ASSERT_TRUE(fs::exists(pdf));
    const support::ProgramRun text = support::RunProgram("pdftotext", {"-layout", pdf, "-"});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string& printed = text.out;
    const QString fixLat = QString::asprintf("%02d\u00B0", int(std::fabs(fix->GetLatitude()) / kDeg));
    EXPECT_NE(printed.find(qtTrId("NAVA_TABLE_INTERCEPT").toStdString()), std::string::npos) << printed;
    EXPECT_NE(printed.find("Sirius (19)"), std::string::npos) << printed;
    EXPECT_NE(printed.find(qtTrId("NAVA_PLOT_FIX").toStdString() + " " + fixLat.toStdString()), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("015\u00B0"), std::string::npos) << "a grid line's longitude: " << printed;

    // Next clears the fix from fields and sheet; the lines stay.
    d.OnPrevious();
    d.OnNext();
    d.OnNext();
    EXPECT_FALSE(d.Sheet()->Data().fix.has_value());
    EXPECT_TRUE(d.FixPositionEdit()->IsEmpty());
    EXPECT_EQ(d.Sheet()->Data().lines.size(), 3u);  // the fourth line is not computable yet
    d.OnRemove();

    // Save, a new series, load: the three lines again in order.
    const std::string path = DataDir() + "/" + CDlgAstroFix::DefaultFileName(clock.now).toStdString();
    EXPECT_EQ(CDlgAstroFix::DefaultFileName(clock.now), QStringLiteral("15_03_2024.fix"));
    ui.fileAnswers.push_back(path);
    d.OnSave();
    ASSERT_TRUE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + ".part"));
    ui.answers = {true};
    d.OnNewSeries();
    ASSERT_EQ(d.Fix().GetLineCount(), 1);
    ui.fileAnswers.push_back(path);
    d.OnLoad();
    ASSERT_EQ(d.Fix().GetLineCount(), 3);
    EXPECT_EQ(d.BodyList()->currentData().toString(), QStringLiteral("SIRIUS"));
    EXPECT_EQ(d.Sheet()->Data().lines.size(), 3u);
    d.OnCompute();
    ASSERT_TRUE(d.FixPositionEdit()->GetValue());
    truth.GetBearingRange(*d.FixPositionEdit()->GetValue(), bearing, range);
    EXPECT_LT(range / 1852.0, 0.5);
}

TEST_F(AstroToolsTest, BadFixFilesLeaveTheSeriesAsItWas) {
    CDlgAstroFix d;
    d.DrEdit()->SetTextValue(QStringLiteral("36 30 N 15 00 W"));
    const CSystemTime t(2024, 3, 15, 19, 0, 0);
    EnterSight(d, celvadra::Star, QStringLiteral("SIRIUS"), t, 40 * kDeg, 2.0, 0.5);
    d.OnNext();
    EnterSight(d, celvadra::Star, QStringLiteral("VEGA"), t + 60, 30 * kDeg, 2.0, 0.5);
    d.OnNext();
    ASSERT_EQ(d.Fix().GetLineCount(), 3);
    const std::string good = DataDir() + "/good.fix";
    ASSERT_TRUE(d.SaveFile(good));
    std::ifstream in(good, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});

    // A file cut in the middle of its second record, an empty one, a foreign one.
    const std::string cut = content.substr(0, content.find("Type=", content.find("Type=") + 1) + 3);
    for (const std::string& bad : {cut, std::string(), std::string("PNG\x89 not a fix\n"), std::string("<CAstroFix Backup V1.0>\n")}) {
        const std::string path = DataDir() + "/bad.fix";
        std::ofstream(path, std::ios::binary) << bad;
        ui.messages.clear();
        EXPECT_FALSE(d.LoadFile(path));
        EXPECT_TRUE(ui.HasMessage(30026));
        EXPECT_EQ(d.Fix().GetLineCount(), 3);
    }
    // The same file with CR LF line ends loads.
    std::string crlf;
    for (char c : content) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string crlfPath = DataDir() + "/crlf.fix";
    std::ofstream(crlfPath, std::ios::binary) << crlf;
    d.OnNewSeries();
    ASSERT_TRUE(d.LoadFile(crlfPath));
    EXPECT_EQ(d.Fix().GetLineCount(), 3);

    // Saving into a folder that cannot be written: 30025 and nothing there.
    const fs::path locked = fs::path(DataDir()) / "locked";
    std::ofstream(locked) << "not a folder";
    ui.messages.clear();
    EXPECT_FALSE(d.SaveFile((locked / "x.fix").string()));
    EXPECT_TRUE(ui.HasMessage(30025));
    // A folder standing where the file should go cannot be replaced: nothing half-written beside it.
    const fs::path occupied = fs::path(DataDir()) / "occupied.fix";
    fs::create_directories(occupied / "inside");
    ui.messages.clear();
    EXPECT_FALSE(d.SaveFile(occupied.string()));
    EXPECT_TRUE(ui.HasMessage(30025));
    EXPECT_TRUE(fs::is_directory(occupied / "inside"));
    EXPECT_FALSE(fs::exists(occupied.string() + ".part"));
}

TEST_F(AstroToolsTest, StarFinderNamesTheStarInTheFixWindow) {
    const CPosition dr = CPosition::FromDegrees(36.5, -15.0);
    const CSystemTime t(2024, 3, 15, 19, 0, 0);
    CAstroLine vega(celvadra::Star, "PROCYON", t, 0.0, 2.0, 0.0, celvadra::Centre, dr, 0.0, 0.0);
    ASSERT_EQ(vega.Compute(), celvadra::AstroOk);
    const double hs = TrueSextantAltitude(celvadra::Star, "PROCYON", t, dr, 2.0, 0.0, celvadra::Centre);
    const double bearingDeg = vega.GetAzimuth() / kDeg + 2.0;  // a compass bearing a little off

    CDlgAstroFix d;
    d.DrEdit()->SetTextValue(QString::fromStdString(dr.GetText()));
    EnterSight(d, celvadra::Star, QString(), t, hs, 2.0, 0.0);
    ASSERT_TRUE(d.Button(1088)->isEnabled());
    d.KindButton(celvadra::Sun)->click();
    EXPECT_FALSE(d.Button(1088)->isEnabled());
    d.KindButton(celvadra::Star)->click();

    // First a bearing that fits no star: the dialog stays, the name stays empty.
    bool failedOnce = false;
    SetDialogHook([&](QDialog& dialog) {
        auto& finder = dynamic_cast<CStarFinderDlg&>(dialog);
        EXPECT_NEAR(finder.AltitudeEdit()->GetValueRadians().value_or(0) / kDeg, hs / kDeg, 1e-4);
        if (!failedOnce) {
            finder.BearingEdit()->SetValue(std::fmod(bearingDeg + 180.0, 360.0));
            finder.OnFind();
            EXPECT_EQ(dialog.result(), 0);
            EXPECT_EQ(ui.shownTexts.size(), 1u);
            EXPECT_EQ(*finder.BearingEdit()->GetValue(), std::round(std::fmod(bearingDeg + 180.0, 360.0) * 10) / 10);
            failedOnce = true;
            return int(QDialog::Rejected);
        }
        finder.BearingEdit()->SetValue(bearingDeg);
        finder.OnFind();
        return dialog.result();
    });
    d.OnStarFinder();
    EXPECT_NE(d.Fix().GetCurrentAstroLine()->GetStarName(), "PROCYON");
    EXPECT_EQ(d.Fix().GetLineCount(), 1) << "a cancelled search adds no line";
    d.OnStarFinder();
    EXPECT_EQ(d.Fix().GetCurrentAstroLine()->GetStarName(), "PROCYON");
    EXPECT_EQ(d.BodyList()->currentText(), QStringLiteral("Procyon (22)"));
}

TEST_F(AstroToolsTest, SheetScaleAndProjection) {
    // One nautical mile north and east of the DR at 60 N lies 1 nm up and right on the sheet.
    const double lat = 60 * kDeg, lon = 10 * kDeg;
    const QPointF north = CPlottingSheet::ProjectNm(lat, lon, lat + kDeg / 60.0, lon);
    EXPECT_NEAR(north.y(), 1.0, 0.01);
    EXPECT_NEAR(north.x(), 0.0, 1e-12);
    const QPointF east = CPlottingSheet::ProjectNm(lat, lon, lat, lon + 2 * kDeg / 60.0);
    EXPECT_NEAR(east.x(), 1.0, 1e-9);
    // Across the date line the short way.
    const QPointF across = CPlottingSheet::ProjectNm(0.0, 179.9 * kDeg, 0.0, -179.9 * kDeg);
    EXPECT_NEAR(across.x(), 12.0, 1e-6);
    for (const auto& [half, bar] : {std::pair{3.4, 1.0}, {13.5, 5.0}, {40.0, 20.0}, {135.0, 50.0}}) {
        EXPECT_EQ(CPlottingSheet::ScaleBarNm(half), bar) << half;
    }
}

// No sight is lost by one key. Escape closed the window and discarded the series;
// now the series is kept and the next window shows it again. A new series with
// sights asks first.
TEST_F(AstroToolsTest, EscapeKeepsTheSeriesForTheNextOpening) {
    const CSystemTime t(2024, 3, 15, 19, 10, 0);
    {
        CDlgAstroFix d;
        d.DrEdit()->SetTextValue(QStringLiteral("36 30 N 15 00 W"));
        EnterSight(d, celvadra::Star, QStringLiteral("SIRIUS"), t, 40 * kDeg, 2.5, 0.0);
        d.OnNext();
        EnterSight(d, celvadra::Star, QStringLiteral("REGULUS"), t + 120.0, 30 * kDeg, 2.5, 0.0);
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    }
    ASSERT_TRUE(fs::exists(CDlgAstroFix::KeptSeriesPath()));
    CDlgAstroFix again;
    ASSERT_EQ(again.Fix().GetLineCount(), 2);
    EXPECT_EQ(Names(again.Fix()), (std::vector<std::string>{"SIRIUS", "REGULUS"}));
    EXPECT_FALSE(again.DrEdit()->IsEmpty());

    // A new series asks while sights are in it; "no" keeps them.
    ui.answers = {false};
    again.OnNewSeries();
    EXPECT_EQ(again.Fix().GetLineCount(), 2);
    ui.answers = {true};
    again.OnNewSeries();
    EXPECT_EQ(again.Fix().GetLineCount(), 1);
    again.reject();
    EXPECT_FALSE(fs::exists(CDlgAstroFix::KeptSeriesPath())) << "an empty series leaves nothing behind";
}

// The star finder run on a line that holds another, computed sight adds its star
// as a new line instead of replacing that sight; a fix shown is cleared as soon
// as a line is edited, since it no longer matches its lines; a new line keeps
// the date and the body of the line before.
TEST_F(AstroToolsTest, StarFinderAddsALineAndAnEditedLineClearsTheFix) {
    const CPosition truth = CPosition::FromDegrees(36.62, -14.71);
    const CSystemTime t(2024, 3, 15, 19, 10, 0);
    CDlgAstroFix d;
    d.DrEdit()->SetTextValue(QStringLiteral("36 30 N 15 00 W"));
    const char* names[] = {"SIRIUS", "CAPELIA", "REGULUS"};
    for (int i = 0; i < 3; ++i) {
        const CSystemTime at = t + 90.0 * i;
        const double hs = TrueSextantAltitude(celvadra::Star, names[i], at, truth, 2.5, 0.0, celvadra::Centre);
        EnterSight(d, celvadra::Star, QString::fromLatin1(names[i]), at, hs, 2.5, 0.0);
        if (i < 2) d.OnNext();
    }
    d.OnNext();  // line 4 keeps the date, the time and the body of line 3
    EXPECT_EQ(d.BodyList()->currentData().toString(), QStringLiteral("REGULUS"));
    EXPECT_EQ(d.Fix().GetCurrentAstroLine()->GetTime(), t + 180.0);
    d.OnRemove();
    ASSERT_EQ(d.Fix().GetLineCount(), 3);
    d.OnCompute();
    ASSERT_FALSE(d.FixPositionEdit()->IsEmpty());

    // Another sight typed into the star finder while line 3 (REGULUS) is current.
    const CSystemTime later = t + 600.0;
    CAstroLine procyon(celvadra::Star, "PROCYON", later, 0.0, 2.5, 0.0, celvadra::Centre, truth, 0.0, 0.0);
    ASSERT_EQ(procyon.Compute(), celvadra::AstroOk);
    const double hs = TrueSextantAltitude(celvadra::Star, "PROCYON", later, truth, 2.5, 0.0, celvadra::Centre);
    SetDialogHook([&](QDialog& dialog) {
        auto& finder = dynamic_cast<CStarFinderDlg&>(dialog);
        finder.TimeEdit()->SetTextValue(uicontrols::CTimeEdit::Format(later, uicontrols::CTimeEdit::Kind::TimeWithSeconds));
        finder.AltitudeEdit()->SetTextValue(QString::number(hs / kDeg, 'f', 6));
        finder.BearingEdit()->SetValue(procyon.GetAzimuth() / kDeg);
        finder.OnFind();
        return dialog.result();
    });
    d.OnStarFinder();
    ASSERT_EQ(d.Fix().GetLineCount(), 4);
    EXPECT_EQ(Names(d.Fix()), (std::vector<std::string>{"SIRIUS", "CAPELIA", "REGULUS", "PROCYON"}));
    EXPECT_TRUE(d.FixPositionEdit()->IsEmpty()) << "the fix of three lines is not the fix of four";

    d.OnCompute();
    ASSERT_FALSE(d.FixPositionEdit()->IsEmpty());
    d.AltitudeEdit()->setFocus();
    QTest::keyClick(d.AltitudeEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(d.FixPositionEdit()->IsEmpty());
    EXPECT_TRUE(d.FieldText(1054).isEmpty());
}

// A fix file changes nothing until it is read whole: the ship's zone stays, and a
// refused file leaves series and zone alone. Before, a refused load moved the
// program's zone and rise and set at Kiel read 16:53 and 09:49.
TEST_F(AstroToolsTest, LoadingAFixFileLeavesTheShipsZone) {
    celvadra::CAstroFix other;
    other.m_DeadReckoning = CPosition::FromDegrees(54.3, 10.1);
    other.AddAstroLine(new CAstroLine(celvadra::Sun, "", CSystemTime(2024, 1, 15, 12), 0.3, 2.0, 0.0,
                                      celvadra::LowerLimb, CPosition(), 0, 0));
    other.AddAstroLine(new CAstroLine(celvadra::Sun, "", CSystemTime(2024, 1, 15, 14), 0.2, 2.0, 0.0,
                                      celvadra::LowerLimb, CPosition(), 0, 0));
    CAstroLine::SetTimeZoneOffset(-36000);
    const std::string whole = DataDir() + "/other.fix";
    ASSERT_EQ(other.Save(whole.c_str(), 1), 1);
    std::ifstream in(whole);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string cut = DataDir() + "/cut.fix";
    std::ofstream(cut) << text.substr(0, text.rfind("StarName="));

    CAstroLine::SetTimeZoneOffset(3600);
    CDlgAstroFix d;
    EXPECT_FALSE(d.LoadFile(cut));
    EXPECT_TRUE(ui.HasMessage(30026));
    EXPECT_EQ(CAstroLine::GetTimeZoneOffset(), 3600);
    EXPECT_EQ(d.Fix().GetLineCount(), 1);
    EXPECT_TRUE(d.LoadFile(whole));
    EXPECT_EQ(d.Fix().GetLineCount(), 2);
    EXPECT_EQ(CAstroLine::GetTimeZoneOffset(), 3600) << "the zone noted in the file is not the ship's";
    CAstroLine::SetTimeZoneOffset(0);
}

// At night the sheet is dark like the rest of the window; on paper it stays white.
TEST_F(AstroToolsTest, TheSheetFollowsTheColourScheme) {
    CPlottingSheet sheet;
    PlotData data;
    data.hasDr = true;
    data.drLatRad = 36.5 * kDeg;
    data.drLonRad = -15 * kDeg;
    sheet.SetData(data);
    QPalette night = sheet.palette();
    night.setColor(QPalette::Base, QColor(20, 10, 10));
    night.setColor(QPalette::Text, QColor(170, 60, 50));
    sheet.setPalette(night);
    QImage screen(300, 300, QImage::Format_RGB32), paper(300, 300, QImage::Format_RGB32);
    {
        QPainter p(&screen);
        sheet.Render(p, screen.rect());
        QPainter q(&paper);
        sheet.Render(q, paper.rect(), CPlottingSheet::Media::Paper);
    }
    EXPECT_LT(QColor(screen.pixel(3, 3)).lightness(), 40);
    EXPECT_EQ(QColor(paper.pixel(3, 3)), QColor(Qt::white));
}

// Altitudes are typed as a sextant reads them, and minutes never show as 60.
TEST_F(AstroToolsTest, AltitudesInDegreesAndMinutes) {
    uicontrols::CAngleEdit edit(nullptr, 4, 0.0, 90.0);
    const struct { const char* text; std::optional<double> degrees; } rows[] = {
        {"57 48.0", 57.8}, {"57°48.0'", 57.8}, {"57° 48,0′", 57.8}, {"57.8", 57.8}, {"57°", 57.0},
        {"5 06", 5.1},     {"57 60", std::nullopt}, {"57 4x", std::nullopt}, {"", std::nullopt}};
    for (const auto& r : rows) {
        edit.SetTextValue(QString::fromUtf8(r.text));
        const auto v = edit.GetValue();
        ASSERT_EQ(v.has_value(), r.degrees.has_value()) << r.text;
        if (v) {
            EXPECT_NEAR(*v, *r.degrees, 1e-12) << r.text;
        }
    }
    edit.SetTextValue(QStringLiteral("95 00"));
    EXPECT_FALSE(edit.Validate());

    EXPECT_EQ(DegMinText((29.0 + 59.9999 / 60.0) * kDeg), QStringLiteral("30\u00B0 0.00'"));
    EXPECT_EQ(DegMinText(-0.5 / 60.0 * kDeg), QStringLiteral("-00\u00B0 0.50'"));
    EXPECT_EQ(DeclinationText(-(16.0 + 44.5 / 60.0) * kDeg), QStringLiteral("S 16\u00B0 44.50'"));
    EXPECT_EQ(DeclinationText((23.0 + 26.0 / 60.0) * kDeg), QStringLiteral("N 23\u00B0 26.00'"));
}

// The English program names every star, with its number; the library keeps its keys.
TEST_F(AstroToolsTest, EveryStarHasAnEnglishNameAndItsNumber) {
    CDlgEphemeriden d;
    d.KindButton(celvadra::Star)->click();
    ASSERT_EQ(d.BodyList()->count(), 56);  // the 55 and Polaris
    for (int i = 0; i < 55; ++i) {
        const QString text = d.BodyList()->itemText(i);
        EXPECT_TRUE(text.endsWith(QStringLiteral(" (%1)").arg(i + 1))) << text.toStdString();
        EXPECT_TRUE(text.at(0).isLetter()) << text.toStdString() << ": a number is no name";
    }
    EXPECT_EQ(d.BodyList()->itemText(1), QStringLiteral("Ankaa (2)"));
    EXPECT_EQ(d.BodyList()->itemData(1).toString(), QStringLiteral("3"));
    EXPECT_EQ(d.BodyList()->itemText(47), QStringLiteral("Vega (48)"));
    EXPECT_EQ(d.BodyList()->itemText(55), QStringLiteral("Polaris"));
    EXPECT_EQ(d.BodyList()->itemData(55).toString(), QStringLiteral("POLARIS"));
}

// A sight of Polaris gives the latitude beside its line; another star gives none.
TEST_F(AstroToolsTest, PolarisGivesTheLatitudeInTheFixWindow) {
    const CPosition truth = CPosition::FromDegrees(47.5, -6.25);
    const CSystemTime t(2026, 12, 14, 19, 40, 0);
    CDlgAstroFix d;
    d.DrEdit()->SetTextValue(QStringLiteral("47 50 N 6 15 W"));  // 20' north of the ship
    const double hs = TrueSextantAltitude(celvadra::Star, "POLARIS", t, truth, 2.5, 0.0, celvadra::Centre);
    EnterSight(d, celvadra::Star, QStringLiteral("POLARIS"), t, hs, 2.5, 0.0);
    EXPECT_EQ(d.BodyList()->currentText(), QStringLiteral("Polaris"));
    d.OnCompute();
    const auto lat = d.Fix().GetCurrentAstroLine()->GetPoleStarLatitude();
    ASSERT_TRUE(lat);
    EXPECT_NEAR(*lat / kDeg * 60.0, 47.5 * 60.0, 0.1);
    EXPECT_EQ(d.FieldText(1059), DeclinationText(*lat));

    EnterSight(d, celvadra::Star, QStringLiteral("KOCHAB"), t, hs, 2.5, 0.0);
    d.OnCompute();
    EXPECT_TRUE(d.FieldText(1059).isEmpty());
}
