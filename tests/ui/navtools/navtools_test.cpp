// The course computer and the rise-and-set dialog, driven through their fields
// with a real application object (recording Ui, fixed clock, staged model file).
#include "apptestfixture.h"
#include "astro/astroline.h"
#include "ui/controls/extedit.h"
#include "ui/navtools/dlgcoursecomputer.h"
#include "ui/navtools/dlgriseandset.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

using uinavtools::CDlgCourseComputer;
using uinavtools::CDlgRiseAndSet;

namespace {

// Fixture for both navigation dialogs. It builds on AppTest, from which clock, programDir and ui
// come. The test bodies call CAstroLine::SetTimeZoneOffset, which is global state, so the fixture
// saves that value before each test and puts it back afterwards.
class NavToolsTest : public AppTest {
protected:
    // The base SetUp runs first. Then the ship's clock is pinned to 12:00 on 1 June 2026 at UTC+2
    // (120 minutes), so the default day and the arrival times are fixed. The English translation
    // must load, because the expected texts such as "none" and "above the horizon all day" are the
    // English ones.
    void SetUp() override {
        AppTest::SetUp();
        saved = celvadra::CAstroLine::GetTimeZoneOffset();
        clock.now = outside::CSystemTime(2026, 6, 1, 12, 0, 0);
        clock.utcOffsetMinutes = 120;
        ASSERT_TRUE(translator.load(QStringLiteral("brisval_English.qm"), QString::fromStdString(programDir)));
        QApplication::installTranslator(&translator);
    }
    // Steps run in the reverse order of SetUp. The translator is removed before the fixture that
    // owns it is destroyed, and the global offset is restored before the base tears down.
    void TearDown() override {
        QApplication::removeTranslator(&translator);
        celvadra::CAstroLine::SetTimeZoneOffset(saved);
        AppTest::TearDown();
    }
    // Holds the CAstroLine offset, which is in seconds (7200 shows as "(UTC+2)"). The clock's
    // utcOffsetMinutes counts minutes instead (120 for the same zone).
    int saved = 0;
    QTranslator translator;
};

// Converts through UTF-8 so that literals holding non-ASCII text compare equal to the widgets'
// QString texts.
QString S(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// With no position, Compute fails, focuses the Position field and writes nothing. A date that does
// not exist fails next and focuses the Day field. Only a fully valid input fills the locked result
// fields. The Day field starts at the fixture clock's date.
TEST_F(NavToolsTest, RiseAndSetWithoutPositionComputesNothingUntilOk) {
    celvadra::CAstroLine::SetTimeZoneOffset(7200);
    CDlgRiseAndSet dlg;
    dlg.show();
    EXPECT_EQ(dlg.Day()->text(), S("01.06.2026")) << "today of the ship's clock";
    EXPECT_TRUE(dlg.Position()->IsEmpty());
    EXPECT_TRUE(dlg.Sunrise()->IsEmpty());
    EXPECT_TRUE(dlg.Sunrise()->IsLocked());
    // A failed Compute returns false and moves focus to the first field it rejects; here that is
    // the still-empty position.
    EXPECT_FALSE(dlg.Compute());
    EXPECT_EQ(dlg.focusWidget(), dlg.Position());
    dlg.Position()->setText(S("53 33 N 9 59 E"));
    // The position now parses, but June has only 30 days, so the date is the field that fails.
    dlg.Day()->setText(S("31.06.2026"));
    EXPECT_FALSE(dlg.Compute());
    EXPECT_EQ(dlg.focusWidget(), dlg.Day());
    EXPECT_TRUE(dlg.Sunrise()->IsEmpty());

    dlg.Day()->setText(S("21.06.2026"));
    // Index 0 is the default almanac convention (checked in a later test); index 1 gives geometric
    // times, and civil twilight becomes a duration.
    dlg.Convention()->setCurrentIndex(1);  // the geometric times
    ASSERT_TRUE(dlg.Compute());
    // Hamburg at midsummer: sunrise near 04:50 and sunset near 21:55 CEST, with the zone.
    EXPECT_TRUE(dlg.Sunrise()->text().startsWith(S("04:"))) << dlg.Sunrise()->text().toStdString();
    EXPECT_TRUE(dlg.Sunrise()->text().endsWith(S("(UTC+2)"))) << dlg.Sunrise()->text().toStdString();
    EXPECT_TRUE(dlg.Sunset()->text().startsWith(S("21:"))) << dlg.Sunset()->text().toStdString();
    // The duration is written as h:mm, so a midsummer twilight of under two hours starts with "0:"
    // or "1:".
    EXPECT_TRUE(dlg.CivilTwilight()->text().startsWith(S("0:")) || dlg.CivilTwilight()->text().startsWith(S("1:")));
    EXPECT_EQ(dlg.NauticalTwilight()->text(), S("none")) << "the Sun stays above -12° at night";
}

// At 78°12' N the June Sun never sets, so both rise and set show the same all-day text and there
// is no civil twilight. The day-stepping controls then cross the end of February: from 1 March
// they land on the 28th in 2026 and on the 29th in the leap year 2024.
TEST_F(NavToolsTest, ArcticJuneAndASpinBackAcrossFebruary) {
    celvadra::CAstroLine::SetTimeZoneOffset(7200);
    CDlgRiseAndSet dlg;
    dlg.show();
    dlg.Position()->setText(S("78 12 N 15 36 E"));
    dlg.Day()->setText(S("21.06.2026"));
    dlg.Convention()->setCurrentIndex(1);
    ASSERT_TRUE(dlg.Compute());
    EXPECT_EQ(dlg.Sunrise()->text(), S("above the horizon all day"));
    EXPECT_EQ(dlg.Sunset()->text(), S("above the horizon all day"));
    EXPECT_EQ(dlg.CivilTwilight()->text(), S("none"));

    // The offset is changed before stepping the day. Stepping recomputes, so the new results carry
    // "(UTC+1)" without a call to Compute.
    celvadra::CAstroLine::SetTimeZoneOffset(3600);
    dlg.Day()->setText(S("01.03.2026"));
    QTest::mouseClick(dlg.PreviousDay(), Qt::LeftButton);
    EXPECT_EQ(dlg.Day()->text(), S("28.02.2026"));
    // Svalbard at the end of February: the Sun is back, rising and setting.
    EXPECT_TRUE(dlg.Sunrise()->text().endsWith(S("(UTC+1)"))) << dlg.Sunrise()->text().toStdString();
    dlg.Day()->setText(S("01.03.2024"));
    // The Down key in the Day field steps back one day, just as the PreviousDay button does.
    QTest::keyClick(dlg.Day(), Qt::Key_Down);
    EXPECT_EQ(dlg.Day()->text(), S("29.02.2024"));
    // Up returns to 01.03.2024, so NextDay then yields 02.03.2024.
    QTest::keyClick(dlg.Day(), Qt::Key_Up);
    QTest::mouseClick(dlg.NextDay(), Qt::LeftButton);
    EXPECT_EQ(dlg.Day()->text(), S("02.03.2024"));
}

TEST_F(NavToolsTest, NoMoonsetShowsNoneNotThePreviousDays) {
    // Hamburg, CEST: the Moon sets at 23:50 on 16 June 2026 and next at 00:16 on the 18th,
    // so the 17th has no moonset.
    celvadra::CAstroLine::SetTimeZoneOffset(7200);
    CDlgRiseAndSet dlg;
    dlg.show();
    dlg.Position()->setText(S("53 33 N 9 59 E"));
    dlg.Day()->setText(S("16.06.2026"));
    dlg.Convention()->setCurrentIndex(1);
    ASSERT_TRUE(dlg.Compute());
    EXPECT_TRUE(dlg.Moonset()->text().startsWith(S("23:"))) << dlg.Moonset()->text().toStdString();
    // Stepping to the 17th recomputes. The Moonset field must be replaced by "none", not keep the
    // 23:xx from the 16th, while Moonrise still gets a time.
    QTest::mouseClick(dlg.NextDay(), Qt::LeftButton);
    EXPECT_EQ(dlg.Day()->text(), S("17.06.2026"));
    EXPECT_EQ(dlg.Moonset()->text(), S("none"));
    EXPECT_TRUE(dlg.Moonrise()->text().endsWith(S("(UTC+2)")));
}

// By default the window gives the times almanacs print, at 150° W and 150° E alike;
// the geometric times are one choice away. Reference: reference/almanac_times.csv
// (PyEphem): Tahiti 1 July 2026 sunrise 06:29:20, civil twilight 06:05:45 to
// 17:58:48 (UTC-10); 35° N 150° E 10 October 2026 sunrise 06:01:24 (UTC+10).
TEST_F(NavToolsTest, RiseAndSetGiveAlmanacTimesByDefault) {
    // Reads "hh:mm" starting at index from as minutes after midnight. "06:29 (UTC-10)" gives
    // 6*60+29 = 389. In a range "06:06 - 17:59" the second time starts at index 8, giving 1079.
    const auto minutes = [](const QString& text, int from = 0) {
        return text.mid(from, 2).toInt() * 60 + text.mid(from + 3, 2).toInt();
    };
    // -36000 s is UTC-10, Tahiti's zone, against which the reference times are given.
    celvadra::CAstroLine::SetTimeZoneOffset(-36000);
    CDlgRiseAndSet dlg;
    dlg.show();
    EXPECT_EQ(dlg.Convention()->currentIndex(), 0);
    dlg.Position()->setText(S("17 32 S 149 34 W"));
    dlg.Day()->setText(S("01.07.2026"));
    ASSERT_TRUE(dlg.Compute());
    EXPECT_NEAR(minutes(dlg.Sunrise()->text()), 6 * 60 + 29, 1) << dlg.Sunrise()->text().toStdString();
    const QString civil = dlg.CivilTwilight()->text();
    // The reference start of civil twilight, 06:05:45, is 366 minutes; the test allows a 1-minute
    // margin.
    EXPECT_NEAR(minutes(civil), 6 * 60 + 6, 1) << civil.toStdString();
    EXPECT_NEAR(minutes(civil, 8), 17 * 60 + 59, 1) << civil.toStdString();
    EXPECT_TRUE(civil.contains(S("UTC"))) << civil.toStdString();
    const int almanacRise = minutes(dlg.Sunrise()->text());
    // Switching the convention recomputes by itself. The geometric sunrise is expected 2 to 6
    // minutes after the almanac one, for example 393 against 389.
    dlg.Convention()->setCurrentIndex(1);  // computes again at once
    EXPECT_NEAR(minutes(dlg.Sunrise()->text()) - almanacRise, 4, 2) << dlg.Sunrise()->text().toStdString();
    EXPECT_TRUE(dlg.CivilTwilight()->text().startsWith(S("0:"))) << "a duration again";

    // 36000 s is UTC+10. The convention goes back to index 0 before the new position is entered,
    // so the next result is an almanac time.
    celvadra::CAstroLine::SetTimeZoneOffset(36000);
    dlg.Convention()->setCurrentIndex(0);
    dlg.Position()->setText(S("35 00 N 150 00 E"));
    dlg.Day()->setText(S("10.10.2026"));
    ASSERT_TRUE(dlg.Compute());
    // 06:01:24 is 361 minutes, within the 1-minute margin.
    EXPECT_NEAR(minutes(dlg.Sunrise()->text()), 6 * 60 + 1, 1) << dlg.Sunrise()->text().toStdString();
}

// Each row makes exactly one field invalid and leaves the fields before it valid. Compute must
// fail and focus that field, which shows the order in which fields are checked. Row 0 also has a
// malformed destination "55,10", yet the origin is reported because it is checked first.
// SpeedOverGround and Arrival are locked output fields.
TEST_F(NavToolsTest, CourseComputerValidatesInItsOrder) {
    CDlgCourseComputer dlg;
    dlg.show();
    EXPECT_TRUE(dlg.GreatCircle()->isChecked());
    EXPECT_TRUE(dlg.SpeedOverGround()->IsLocked());
    EXPECT_TRUE(dlg.Arrival()->IsLocked());
    // focus is an index into fields; its order matches the column order of the row.
    const struct {
        const char* origin; const char* deviation; const char* leeway; const char* dest; const char* drift;
        const char* set; const char* speed; int focus;
    } rows[] = {
        {"", "0", "0", "55,10", "0", "0", "6", 0},
        {"54 00 N 10 00 E", "200", "0", "55 00 N 10 00 E", "0", "0", "6", 1},
        {"54 00 N 10 00 E", "0", "95", "55 00 N 10 00 E", "0", "0", "6", 2},
        {"54 00 N 10 00 E", "0", "0", "", "0", "0", "6", 3},
        {"54 00 N 10 00 E", "0", "0", "55 00 N 10 00 E", "31", "0", "6", 4},
        {"54 00 N 10 00 E", "0", "0", "55 00 N 10 00 E", "1", "361", "6", 5},
        {"54 00 N 10 00 E", "0", "0", "55 00 N 10 00 E", "1", "90", "-1", 6},
    };
    // Ordered as the dialog checks them: origin, deviation, leeway, destination, drift, set,
    // speed.
    QWidget* fields[] = {dlg.Origin(), dlg.Deviation(), dlg.Leeway(), dlg.Destination(),
                         dlg.Drift(),  dlg.Set(),       dlg.Speed()};
    for (const auto& r : rows) {
        // Tags any failure with the row's focus index, so the failing row can be told apart.
        SCOPED_TRACE(r.focus);
        dlg.Origin()->setText(S(r.origin));
        dlg.Deviation()->setText(S(r.deviation));
        dlg.Leeway()->setText(S(r.leeway));
        dlg.Destination()->setText(S(r.dest));
        dlg.Drift()->setText(S(r.drift));
        dlg.Set()->setText(S(r.set));
        dlg.Speed()->setText(S(r.speed));
        EXPECT_FALSE(dlg.Compute());
        EXPECT_EQ(dlg.focusWidget(), fields[r.focus]);
        // A failed Compute leaves Distance empty, so no earlier result stays on screen.
        EXPECT_TRUE(dlg.Distance()->IsEmpty());
    }
    // A current but no speed through the water: the message, then the speed field.
    dlg.Speed()->setText(S("0"));
    // Drift 1 from the last row remains, so a current is set while the speed through the water is
    // 0. The recording Ui must hold message 30040 and focus must go to Speed.
    dlg.Set()->setText(S("90"));
    EXPECT_FALSE(dlg.Compute());
    EXPECT_TRUE(ui.HasMessage(30040));
    EXPECT_EQ(dlg.focusWidget(), dlg.Speed());
    EXPECT_TRUE(dlg.Distance()->IsEmpty());
}

TEST_F(NavToolsTest, CourseComputerResults) {
    CDlgCourseComputer dlg;
    dlg.show();
    // Kiel Bight to Skagen; GeodSolve: 15.8347° / 17.2463°, 371643.19 m; RhumbSolve 16.5263°.
    dlg.Origin()->setText(S("54 30 N 10 12 E"));
    // Emitting editingFinished directly does what leaving the field does, without moving the
    // focus.
    emit dlg.Origin()->editingFinished();
    EXPECT_FALSE(dlg.VarOrigin()->IsEmpty()) << "the variation shows on leaving the field";
    dlg.Destination()->setText(S("57 42 N 11 54 E"));
    dlg.Speed()->setText(S("6"));
    QTest::keyClick(dlg.Speed(), Qt::Key_Return);  // Return in a field computes, as OK does
    // 371643.19 m / 1852 m per nautical mile = 200.671, shown as 200.67 nm.
    EXPECT_EQ(dlg.Distance()->text(), S("200.67 nm"));
    EXPECT_EQ(dlg.CourseOrigin()->text(), S("15.8°"));
    EXPECT_EQ(dlg.CourseDest()->text(), S("17.2°"));
    // The change of course is 17.2463° - 15.8347° = 1.4116°, which rounds to 1.4°.
    EXPECT_EQ(dlg.CourseChange()->text(), S("1.4°"));
    EXPECT_EQ(dlg.SpeedOverGround()->text(), S("6.0 kn"));
    // Without a current, the course to steer equals the initial course and the speed over ground
    // equals the 6 kn through the water.
    EXPECT_EQ(dlg.CourseToSteer()->text(), S("15.8°"));
    EXPECT_FALSE(dlg.MagneticCourse()->IsEmpty());
    // 371643.19 m at 6 kn: 33 h 26.7 min after 12:00 on 1 June, ship's time UTC+2.
    EXPECT_EQ(dlg.Arrival()->text(), S("02.06.2026 - 21:26 (UTC+2)"));
    EXPECT_TRUE(dlg.Reason().isEmpty()) << dlg.Reason().toStdString();
    // Variation as a chart gives it, east or west, never a bare sign.
    EXPECT_TRUE(dlg.VarOrigin()->text().endsWith(S("\u00B0 E"))) << dlg.VarOrigin()->text().toStdString();

    // Rhumb-line sailing keeps a constant course, so both ends show 16.5° and the change is 0.0°.
    dlg.GreatCircle()->setChecked(false);
    ASSERT_TRUE(dlg.Compute());
    EXPECT_EQ(dlg.CourseOrigin()->text(), S("16.5°"));
    EXPECT_EQ(dlg.CourseDest()->text(), S("16.5°"));
    EXPECT_EQ(dlg.CourseChange()->text(), S("0.0°"));

    // Against a current stronger than the boat: route, but no speed and no arrival.
    dlg.Set()->setText(S("196"));
    dlg.Drift()->setText(S("7"));
    ASSERT_TRUE(dlg.Compute());
    // The rhumb line is slightly longer than the great circle: 200.68 against 200.67 nm.
    EXPECT_EQ(dlg.Distance()->text(), S("200.68 nm"));
    EXPECT_TRUE(dlg.SpeedOverGround()->IsEmpty());
    EXPECT_TRUE(dlg.Arrival()->IsEmpty());
    EXPECT_TRUE(dlg.CourseToSteer()->IsEmpty());
    EXPECT_TRUE(dlg.Reason().contains(S("cannot make way"))) << "blank results say why";

    // Origin equal to destination: distance 0 and no course.
    dlg.Destination()->setText(S("54 30 N 10 12 E"));
    ASSERT_TRUE(dlg.Compute());
    EXPECT_EQ(dlg.Distance()->text(), S("0.00 nm"));
    EXPECT_TRUE(dlg.CourseOrigin()->IsEmpty());
    EXPECT_FALSE(dlg.VarDest()->IsEmpty());
    EXPECT_FALSE(dlg.Reason().contains(S("cannot make way")));

    // Off Newfoundland the variation is west. It must read "... ° W" with no minus sign.
    dlg.Origin()->setText(S("47 00 N 50 00 W"));
    emit dlg.Origin()->editingFinished();
    EXPECT_TRUE(dlg.VarOrigin()->text().endsWith(S("\u00B0 W"))) << dlg.VarOrigin()->text().toStdString();
    EXPECT_FALSE(dlg.VarOrigin()->text().contains(QLatin1Char('-')));
}
