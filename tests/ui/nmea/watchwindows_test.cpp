// The windows of the watches and the alarm strip: what they show for the
// keeper's state, their night look, and that they write nothing but through
// the keeper and the alarm service.
#include "apptestfixture.h"

#include "base/alarmservice.h"
#include "nmea/ais.h"
#include "nmea/nmeamondoc.h"
#include "nmea/sentence.h"
#include "nmea/watchkeeper.h"
#include "ui/app/dlgsettingswatches.h"
#include "ui/controls/alarmbar.h"
#include "ui/nmea/aistargetmodel.h"
#include "ui/nmea/aiswindow.h"
#include "ui/nmea/anchorwindow.h"
#include "ui/nmea/barographwindow.h"

#include <QChart>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace {

class WatchWindowsTest : public AppTest {
protected:
    // Each step prepares the next. The standard files are seeded and docRoot is created before the
    // keeper is built on it. The monitor opens over a fake port. The alarm service and the keeper
    // share the test clock, so clock.Advance drives their timeouts. Attach lets the keeper hear
    // the monitor's sentences.
    void SetUp() override {
        AppTest::SetUp();
        app->SeedStandardFiles();
        std::filesystem::create_directories(docRoot);
        monitor = std::make_unique<nmea::CNmeaMonDoc>(std::make_unique<platform::FakeNmeaPort>());
        monitor->SetPortName("test");
        monitor->OnOpenDocument("NmeaMon");
        alarms = std::make_unique<base::CAlarmService>(clock);
        keeper = std::make_unique<nmea::CWatchKeeper>(*alarms, clock, docRoot);
        keeper->Attach(monitor.get());
    }
    // Teardown runs in reverse order. The keeper holds a reference to the alarm service, and it is
    // attached to the monitor, so it goes first. The monitor is closed before it is released.
    void TearDown() override {
        keeper.reset();
        alarms.reset();
        monitor->OnCloseDocument();
        monitor.reset();
        AppTest::TearDown();
    }
    void Feed(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) monitor->OnNmeaSentence(l);
    }
    // A type 1 position report goes through the monitor as encoded sentences. When a name is
    // given, a type 24 part 0 report follows with the ship name; without one, the target stays
    // unnamed.
    void Target(std::uint32_t mmsi, double lat, double lon, double sog, double cog, const char* name = nullptr) {
        nmea::AisMessage m;
        m.type = 1;
        m.mmsi = mmsi;
        m.latDeg = lat;
        m.lonDeg = lon;
        m.speedKnots = sog;
        m.courseDeg = cog;
        Feed(nmea::EncodeAis(m));
        if (name) {
            nmea::AisMessage s;
            s.type = 24;
            s.part = 0;
            s.mmsi = mmsi;
            s.shipname = name;
            Feed(nmea::EncodeAis(s));
        }
    }

    std::unique_ptr<nmea::CNmeaMonDoc> monitor;
    std::unique_ptr<base::CAlarmService> alarms;
    std::unique_ptr<nmea::CWatchKeeper> keeper;
};

TEST_F(WatchWindowsTest, AisWindowListsByTcpaAndMarksTheAlarm) {
    uinmea::CAisWindow window(*keeper, *alarms);
    const QString withoutFix = window.OwnShipText();
    // Own ship at 54°N 10°E going north at 6 kn.
    Feed({nmea::MakeSentence("GPRMC,120000,A,5400.000,N,01000.000,E,6.0,0.0,010626,,,A")});
    Target(211000001, 54.05, 10.0, 6.0, 180.0, "HEAD ON");   // 3 nm ahead, closing at 12 kn: 15 min
    Target(211000002, 54.01, 10.0, 0.0, 0.0);               // 0.6 nm ahead, still: 6 min
    Target(211000003, 53.95, 10.0, 0.0, 0.0, "ASTERN");      // behind, opening
    // The keeper judges targets only on Tick, so the model and the alarms are checked after it.
    keeper->Tick();
    const auto* model = window.Model();
    // Rows are ordered by time to closest approach: 6 min, then 15 min. The opening target comes
    // last.
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->RowAt(0).mmsi, 211000002u);
    // An unnamed target shows its MMSI in the Name column.
    EXPECT_EQ(model->index(0, uinmea::CAisTargetModel::Name).data().toString(), QStringLiteral("211000002"));
    EXPECT_EQ(model->RowAt(1).name, QStringLiteral("HEAD ON"));
    EXPECT_EQ(model->RowAt(2).name, QStringLiteral("ASTERN"));
    EXPECT_NEAR(*model->RowAt(1).tcpaMin, 15.0, 0.1);
    // The still target dead ahead is on a collision course within 12 min: red, with the alarm raised.
    EXPECT_TRUE(model->RowAt(0).alarm);
    // A valid foreground role means the CPA cell carries a colour of its own.
    EXPECT_TRUE(model->index(0, uinmea::CAisTargetModel::Cpa).data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(alarms->IsRaised(base::AlarmKind::Collision, "211000002"));
    // The head-on target closes in 15 min, past the 12 min limit, so it gets no alarm.
    EXPECT_FALSE(alarms->IsRaised(base::AlarmKind::Collision, "211000001"));
    // The own-ship text changes once a fix has arrived.
    EXPECT_NE(window.OwnShipText(), withoutFix);

    // Lost after the timeout.
    clock.Advance(keeper->Limits().aisTimeoutMin * 60.0 + 1.0);
    // The timeout is in minutes, so it is turned into seconds, plus one. The next Tick drops all
    // three targets.
    keeper->Tick();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(WatchWindowsTest, AlarmStripFollowsTheSchemeAndStaysUntilAcknowledged) {
    uicontrols::CAlarmBar bar(*alarms);
    EXPECT_TRUE(bar.isHidden());
    // The alarm is raised with no key, a message key and two parameters. The strip may show either
    // the key or a parameter.
    alarms->Raise(base::AlarmKind::ShallowWater, "", "ALARM_SHALLOW_WATER", {"1.8", "2.5"});
    EXPECT_FALSE(bar.isHidden());
    EXPECT_TRUE(bar.Text().contains(QStringLiteral("ALARM_SHALLOW_WATER")) || bar.Text().contains(QStringLiteral("1.8")));
    const QColor dayBack = bar.palette().color(QPalette::Window);
    // The day background is reddish: red above 150.
    EXPECT_GT(dayBack.red(), 150);
    bar.SetNight(true);
    // At night the background is black and the text stays red, with green and blue below 60.
    EXPECT_EQ(bar.palette().color(QPalette::Window), QColor(Qt::black));
    const QColor nightText = bar.palette().color(QPalette::WindowText);
    EXPECT_GT(nightText.red(), 150);
    EXPECT_LT(nightText.green(), 60);
    EXPECT_LT(nightText.blue(), 60);

    // The condition passes: still shown until the skipper acknowledged it.
    alarms->Clear(base::AlarmKind::ShallowWater);
    // Clearing the condition does not hide the strip.
    EXPECT_FALSE(bar.isHidden());
    // Silencing only quiets the alarm. Acknowledging is what hides the strip.
    bar.SilenceButton()->click();
    EXPECT_TRUE(alarms->IsSilenced());
    bar.AcknowledgeButton()->click();
    EXPECT_TRUE(bar.isHidden());
}

TEST_F(WatchWindowsTest, AnchorWindowDropsAtATypedPositionAndRefusesNonsense) {
    // 35 is the radius the spin box starts with. Weigh stays disabled while no anchor is down.
    uinmea::CAnchorWindow window(*keeper, 35);
    EXPECT_EQ(window.Radius()->value(), 35);
    EXPECT_FALSE(window.WeighButton()->isEnabled());
    // No GPS: dropping here is refused with a word.
    window.DropHereButton()->click();
    EXPECT_FALSE(keeper->Anchor().IsOn());
    EXPECT_FALSE(window.NoteText().isEmpty());

    window.TypedPosition()->setText(QStringLiteral("nonsense"));
    window.DropAtButton()->click();
    EXPECT_FALSE(keeper->Anchor().IsOn());

    // 54° 30.000' is 54 + 30/60 = 54.5°.
    window.TypedPosition()->setText(QStringLiteral("54 30.000 N 010 15.000 E"));
    window.Radius()->setValue(50);
    window.DropAtButton()->click();
    ASSERT_TRUE(keeper->Anchor().IsOn());
    EXPECT_NEAR(keeper->Anchor().Anchor()->latDeg, 54.5, 1e-9);
    EXPECT_DOUBLE_EQ(keeper->Anchor().RadiusM(), 50.0);
    EXPECT_TRUE(window.NoteText().isEmpty());
    EXPECT_TRUE(window.WeighButton()->isEnabled());
    // The boat 0.06' of latitude, some 111 m, south: the status bar's text and the alarm.
    Feed({nmea::MakeSentence("GPRMC,120000,A,5429.940,N,01015.000,E,0.5,180.0,010626,,,A")});
    keeper->Tick();
    EXPECT_FALSE(uinmea::AnchorStatusText(*keeper).isEmpty());
    // 0.06' × 1852 m comes to about 111.1 m, within the tolerance. This is beyond the 50 m radius,
    // so the drag alarm is raised.
    EXPECT_NEAR(*keeper->AnchorDistanceM(), 111.3, 0.5);
    EXPECT_TRUE(alarms->IsRaised(base::AlarmKind::AnchorDrag));
    window.SetNight(true);
    // Grabbing checks that the window still renders in its night look.
    EXPECT_FALSE(window.grab().isNull());
    // Weighing clears both the anchor and the status text.
    window.WeighButton()->click();
    EXPECT_FALSE(keeper->Anchor().IsOn());
    EXPECT_TRUE(uinmea::AnchorStatusText(*keeper).isEmpty());
}

TEST_F(WatchWindowsTest, BarographDrawsTheRecordAndItsTendency) {
    uinmea::CBarographWindow window(*keeper);
    // 201 readings are fed, one a minute, falling 0.01 hPa a minute from 1010 hPa. Each is written
    // in bar (hPa / 1000) with unit B.
    for (int min = 0; min <= 200; ++min) {
        clock.Advance(60.0);
        char xdr[64];
        std::snprintf(xdr, sizeof xdr, "IIXDR,P,%.5f,B,BARO", (1010.0 - min * 0.01) / 1000.0);
        Feed({nmea::MakeSentence(xdr)});
    }
    keeper->Tick();
    // The chart holds one point per reading.
    EXPECT_EQ(window.Series()->count(), 201);
    EXPECT_FALSE(window.TendencyText().isEmpty());
    // 180 minutes × 0.01 hPa gives the expected fall of 1.8.
    EXPECT_NEAR(*keeper->Barograph().Tendency(), -1.8, 0.01);
    window.SetNight(true);
    // The night look blackens the chart background.
    EXPECT_EQ(window.Chart()->backgroundBrush().color(), QColor(Qt::black));
}

TEST_F(WatchWindowsTest, OptionsPageStoresTheLimits) {
    bool told = false;
    uiapp::SettingsContext context;
    context.watchLimitsChanged = [&] { told = true; };
    uiapp::CDlgSettingsWatches page(context);
    // The page opens on the defaults: CPA 0.5 nm, TCPA 12 min and a shallow limit of 0 m.
    EXPECT_DOUBLE_EQ(page.CpaLimit()->value(), 0.5);
    EXPECT_DOUBLE_EQ(page.TcpaLimit()->value(), 12.0);
    EXPECT_DOUBLE_EQ(page.ShallowLimit()->value(), 0.0);
    page.CpaLimit()->setValue(1.0);
    page.ShallowLimit()->setValue(2.4);
    page.AnchorRadius()->setValue(60);
    // Applying succeeds and calls watchLimitsChanged. The app's settings then hold the new values.
    EXPECT_TRUE(page.OnApply());
    EXPECT_TRUE(told);
    const base::CSettings& s = app->Settings();
    EXPECT_DOUBLE_EQ(s.GetCpaLimitNm(), 1.0);
    EXPECT_DOUBLE_EQ(s.GetShallowLimitM(), 2.4);
    EXPECT_EQ(s.GetAnchorRadiusM(), 60);
}

}  // namespace
