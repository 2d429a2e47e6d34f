// The running watches: a generated anchor drag and lost fix, a generated
// pressure fall, shallow water, and a collision course, through a real
// monitor into the one alarm service; what must survive a restart does.
#include "monitortest.h"

#include "base/alarmservice.h"
#include "nmea/sentence.h"
#include "nmea/watchkeeper.h"

#include <cmath>

namespace {

using base::AlarmKind;

std::string Angle(double deg, int degDigits, char pos, char neg) {
    const double a = std::fabs(deg);
    const int d = static_cast<int>(a);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%0*d%07.4f,%c", degDigits, d, (a - d) * 60.0, deg < 0 ? neg : pos);
    return buf;
}

std::string Rmc(double lat, double lon, double sog, double cog) {
    char body[160];
    std::snprintf(body, sizeof body, "GPRMC,120000.00,A,%s,%s,%.1f,%.1f,010626,,,A", Angle(lat, 2, 'N', 'S').c_str(),
                  Angle(lon, 3, 'E', 'W').c_str(), sog, cog);
    return nmea::MakeSentence(body);
}

class WatchTest : public MonitorTest {
protected:
    void SetUp() override {
        MonitorTest::SetUp();
        alarms = std::make_unique<base::CAlarmService>(clock);
        alarms->SetSoundPlayer([this] { ++sounded; });
        keeper = std::make_unique<nmea::CWatchKeeper>(*alarms, clock, docRoot);
        keeper->Attach(monitor);
    }
    void TearDown() override {
        keeper.reset();
        alarms.reset();
        MonitorTest::TearDown();
    }
    // One second of the sea: the sentences, then the keeper's tick.
    void Second(std::initializer_list<std::string> lines) {
        clock.Advance(1.0);
        Feed(lines);
        keeper->Tick();
    }
    void Restart() {
        keeper.reset();
        keeper = std::make_unique<nmea::CWatchKeeper>(*alarms, clock, docRoot);
        keeper->Attach(monitor);
    }

    std::unique_ptr<base::CAlarmService> alarms;
    std::unique_ptr<nmea::CWatchKeeper> keeper;
    int sounded = 0;
};

TEST_F(WatchTest, AnchorDragThenLostFixAndTheWatchSurvivesARestart) {
    const double lat0 = 54.5, lon0 = 10.25;
    Second({Rmc(lat0, lon0, 0, 0)});
    ASSERT_TRUE(keeper->DropAnchorHere(40.0));
    // Swinging within the circle for ten minutes: no alarm.
    for (int s = 0; s < 600; ++s) {
        const double a = s / 60.0;
        Second({Rmc(lat0 + 25.0 / 111120.0 * std::cos(a), lon0 + 25.0 / 111120.0 / std::cos(lat0 * M_PI / 180) * std::sin(a), 0.2, 0)});
    }
    EXPECT_FALSE(alarms->IsRaised(AlarmKind::AnchorDrag));
    EXPECT_GT(keeper->Anchor().Track().size(), 10u);
    EXPECT_NEAR(*keeper->AnchorDistanceM(), 25.0, 0.5);

    // Restart: watch, position and track are back.
    const auto trackBefore = keeper->Anchor().Track().size();
    Restart();
    ASSERT_TRUE(keeper->Anchor().IsOn());
    EXPECT_NEAR(keeper->Anchor().Anchor()->latDeg, lat0, 1e-7);
    EXPECT_DOUBLE_EQ(keeper->Anchor().RadiusM(), 40.0);
    EXPECT_EQ(keeper->Anchor().Track().size(), trackBefore);

    // Dragging south at 0.5 m/s from 25 m: over 40 m after some 30 s.
    int raisedAt = -1;
    for (int s = 0; s < 120 && raisedAt < 0; ++s) {
        Second({Rmc(lat0 - (25.0 + 0.5 * s) / 111120.0, lon0, 1.0, 180)});
        if (alarms->IsRaised(AlarmKind::AnchorDrag)) raisedAt = s;
    }
    EXPECT_GE(raisedAt, 29);
    EXPECT_LE(raisedAt, 31);
    EXPECT_GT(sounded, 0);
    alarms->AcknowledgeAll();

    // The GPS falls silent: after the set time the second alarm.
    for (int s = 0; s < keeper->Limits().fixLostS; ++s) Second({});
    EXPECT_FALSE(alarms->IsRaised(AlarmKind::AnchorFixLost));
    Second({});
    EXPECT_TRUE(alarms->IsRaised(AlarmKind::AnchorFixLost));

    keeper->WeighAnchor();
    EXPECT_FALSE(alarms->IsRaised(AlarmKind::AnchorFixLost));
    Restart();
    EXPECT_FALSE(keeper->Anchor().IsOn());
}

TEST_F(WatchTest, AGeneratedPressureFallRaisesTheAlarmAndTheCurveSurvivesARestart) {
    // Four hours: steady for one, then falling 1.2 hPa an hour; one reading a minute.
    int raisedAtMin = -1;
    for (int min = 0; min < 240; ++min) {
        const double hpa = 1012.0 - (min > 60 ? (min - 60) * 1.2 / 60.0 : 0.0);
        char xdr[64];
        std::snprintf(xdr, sizeof xdr, "IIXDR,P,%.5f,B,BARO", hpa / 1000.0);
        clock.Advance(60.0);
        Feed({nmea::MakeSentence(xdr)});
        keeper->Tick();
        if (raisedAtMin < 0 && alarms->IsRaised(AlarmKind::PressureFall)) raisedAtMin = min;
    }
    // 3 hPa fallen within three hours first when 150 minutes of the fall lie in the window.
    EXPECT_EQ(raisedAtMin, 210);
    EXPECT_NEAR(*keeper->Barograph().Tendency(), -3.6, 0.05);
    EXPECT_EQ(keeper->Barograph().Readings().size(), 240u);

    Restart();
    EXPECT_EQ(keeper->Barograph().Readings().size(), 240u);
    EXPECT_NEAR(*keeper->Barograph().Tendency(), -3.6, 0.05);
}

TEST_F(WatchTest, ShallowWaterOnlyWithALimitAndWhileTheDepthIsFresh) {
    Second({"$SDDBT,5.9,f,1.8,M,1.0,F"});
    EXPECT_FALSE(alarms->IsRaised(AlarmKind::ShallowWater));  // no limit set
    nmea::WatchLimits limits;
    limits.shallowM = 2.5;
    keeper->SetLimits(limits);
    EXPECT_TRUE(alarms->IsRaised(AlarmKind::ShallowWater));
    EXPECT_EQ(alarms->Alarms()[0].args, (std::vector<std::string>{"1.8", "2.5"}));
    // DPT with the keel's offset: 3.1 below the transducer is 1.9 below the keel.
    Second({"$SDDPT,3.1,-1.2"});
    EXPECT_TRUE(alarms->IsRaised(AlarmKind::ShallowWater));
    Second({"$SDDPT,4.1,-1.2"});
    EXPECT_FALSE(alarms->IsRaised(AlarmKind::ShallowWater));
    Second({"$SDDPT,2.1,-1.2"});
    EXPECT_TRUE(alarms->IsRaised(AlarmKind::ShallowWater));
    // The sounder falls silent: no depth, no alarm (the alarm stays shown until acknowledged).
    for (int s = 0; s < 11; ++s) Second({});
    EXPECT_FALSE(keeper->Depth());
    EXPECT_FALSE(alarms->IsRaised(AlarmKind::ShallowWater));
}

}  // namespace
