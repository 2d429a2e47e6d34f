#include "apptestfixture.h"

#include "base/alarmservice.h"

using base::AlarmKind;
using base::CAlarmService;

namespace fs = std::filesystem;

TEST_F(AppTest, AlarmsStayUntilAcknowledgedAndSoundUntilSilenced) {
    fs::create_directories(docRoot);
    base::SetLogLevel(1);
    CAlarmService alarms(clock);
    int sounded = 0, told = 0;
    alarms.SetSoundPlayer([&] { ++sounded; });
    alarms.AddListener([&] { ++told; });

    alarms.Raise(AlarmKind::Collision, "244000001", "ALARM_COLLISION", {"PLUTO", "0.3", "5"});
    EXPECT_EQ(sounded, 1);
    EXPECT_EQ(told, 1);
    alarms.Tick();
    EXPECT_EQ(sounded, 1);  // not again before the repeat time
    clock.monotonicMs += CAlarmService::kRepeatMs;
    alarms.Tick();
    EXPECT_EQ(sounded, 2);

    // The target passed while nobody looked: still shown, no longer sounding.
    alarms.Clear(AlarmKind::Collision, "244000001");
    ASSERT_EQ(alarms.Alarms().size(), 1u);
    EXPECT_TRUE(alarms.Alarms()[0].cleared);
    EXPECT_FALSE(alarms.IsRaised(AlarmKind::Collision, "244000001"));
    clock.monotonicMs += CAlarmService::kRepeatMs;
    alarms.Tick();
    EXPECT_EQ(sounded, 2);
    alarms.Acknowledge(AlarmKind::Collision, "244000001");
    EXPECT_TRUE(alarms.Alarms().empty());

    // Acknowledged while the condition holds: shown, silent, raised again only after it passed.
    alarms.Raise(AlarmKind::ShallowWater, "", "ALARM_SHALLOW_WATER", {"1.9"});
    EXPECT_EQ(sounded, 3);
    alarms.Acknowledge(AlarmKind::ShallowWater);
    EXPECT_FALSE(alarms.HasUnacknowledged());
    clock.monotonicMs += CAlarmService::kRepeatMs;
    alarms.Raise(AlarmKind::ShallowWater, "", "ALARM_SHALLOW_WATER", {"1.7"});
    EXPECT_EQ(sounded, 3);
    EXPECT_EQ(alarms.Alarms()[0].args[0], "1.7");
    alarms.Clear(AlarmKind::ShallowWater);
    EXPECT_TRUE(alarms.Alarms().empty());
    alarms.Raise(AlarmKind::ShallowWater, "", "ALARM_SHALLOW_WATER", {"1.8"});
    EXPECT_EQ(sounded, 4);
    EXPECT_TRUE(alarms.HasUnacknowledged());

    // Silenced: shown, not sounding, until the time is up.
    alarms.Silence(10);
    EXPECT_TRUE(alarms.IsSilenced());
    alarms.Raise(AlarmKind::AnchorDrag, "", "ALARM_ANCHOR_DRAG", {"62"});
    EXPECT_EQ(sounded, 4);
    EXPECT_EQ(alarms.Alarms().size(), 2u);
    clock.monotonicMs += 10 * 60000;
    alarms.Tick();
    EXPECT_FALSE(alarms.IsSilenced());
    EXPECT_EQ(sounded, 5);
    alarms.AcknowledgeAll();
    clock.monotonicMs += CAlarmService::kRepeatMs;
    alarms.Tick();
    EXPECT_EQ(sounded, 5);

    const std::string log = ReadFile(docRoot + "log.dat");
    for (const char* said : {"Alarm raised: ALARM_COLLISION 244000001 PLUTO 0.3 5", "Alarm condition passed: ALARM_COLLISION",
                             "Alarm acknowledged: ALARM_COLLISION 244000001", "Alarm sound silenced for 10 min",
                             "Alarm raised: ALARM_ANCHOR_DRAG 62"}) {
        EXPECT_NE(log.find(said), std::string::npos) << said;
    }
}
