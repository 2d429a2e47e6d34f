/*
 * Tests that the monitor document manager gives each new monitor the smallest free number, capped
 * at 100, that monitors register when created and release their number when closed or destroyed,
 * that observers are told once per registration, and that the GPS position is read only from the
 * first monitor. The first test drives the manager directly with fake addresses standing in for
 * monitors; the rest use the MonitorTest fixture's monitors and fed sentences.
 */
#include "monitortest.h"

#include "nmea/gpsposition.h"
#include "nmea/nmeamondocmanager.h"

#include <gtest/gtest.h>

namespace {
// Stands for a monitor: the manager only keeps addresses.
nmea::CNmeaMonDoc* Fake(std::intptr_t i) { return reinterpret_cast<nmea::CNmeaMonDoc*>(i * 16); }
}  // namespace

TEST(NmeaMonDocManager, NumbersAreTheSmallestFreeAndStopAtOneHundred) {
    nmea::CNmeaMonDocManager m;
    EXPECT_EQ(m.Register(Fake(1)), 1);
    EXPECT_EQ(m.Register(Fake(2)), 2);
    EXPECT_EQ(m.Register(Fake(3)), 3);
    // Unregistering frees number 2, so the next Register reuses it instead of taking 4.
    m.Unregister(Fake(2), 2);
    EXPECT_EQ(m.Register(Fake(4)), 2);
    EXPECT_EQ(m.Find(2), Fake(4));

    for (int i = 5; i <= 100; ++i) m.Register(Fake(i));  // takes 4 .. 99
    EXPECT_EQ(m.Find(99), Fake(100));
    // With 1..99 taken, every further monitor gets 100, so two monitors share one number:
    // NumberCount stays 100 while GetMonitors counts 101.
    EXPECT_EQ(m.Register(Fake(101)), 100);
    EXPECT_EQ(m.Register(Fake(102)), 100);
    EXPECT_EQ(m.Find(100), Fake(101));  // the first of them keeps the entry
    EXPECT_EQ(m.NumberCount(), 100u);
    EXPECT_EQ(m.GetMonitors().size(), 101u);
    m.Unregister(Fake(102), 100);  // any monitor numbered 100 erases the entry
    EXPECT_EQ(m.Find(100), nullptr);
    EXPECT_EQ(m.GetMonitors().size(), 100u);
    EXPECT_EQ(m.GetFirstMonitor(), Fake(1));
}

TEST_F(MonitorTest, MonitorsTakeAndReleaseNumbers) {
    auto* second = NewMonitor("/dev/ttyS1");
    auto* third = NewMonitor("/dev/ttyS2");
    EXPECT_EQ(monitor->GetMonitorNumber(), 1);
    EXPECT_EQ(second->GetMonitorNumber(), 2);
    EXPECT_EQ(third->GetMonitorNumber(), 3);
    // Closing releases number 2, which the next new monitor takes ahead of 4.
    second->OnCloseDocument();
    EXPECT_EQ(NewMonitor("/dev/ttyS3")->GetMonitorNumber(), 2);
    // A monitor that goes away without being closed does not stay behind.
    monitors.erase(monitors.begin() + 2);
    // Erasing the fixture's entry destroys that monitor, and its number 3 is freed without a
    // close.
    EXPECT_EQ(app->GetNmeaMonDocManager().Find(3), nullptr);
    EXPECT_EQ(app->GetNmeaMonDocManager().GetMonitors().size(), 2u);
}

TEST_F(MonitorTest, AnObserverAddedTwiceIsToldTwiceAndRemovedAtOnce) {
    std::vector<std::string> journal;
    JournalObserver a(journal, "a"), b(journal, "b");
    monitor->AddObserver(&a);
    monitor->AddObserver(&b);
    monitor->AddObserver(&a);
    Feed({"$HEHDT,244.67,T"});
    // Each registration is told separately, so "a" appears twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"a data", "b data", "a data"}));
    // One removal drops both registrations of "a".
    monitor->RemoveObserver(&a);
    journal.clear();
    Feed({"$HEHDT,244.67,T"});
    EXPECT_EQ(journal, std::vector<std::string>{"b data"});
    monitor->OnCloseDocument();  // before the observers go
}

TEST_F(MonitorTest, GpsPositionComesFromTheFirstMonitorOnly) {
    outside::CPosition pos = outside::CPosition::FromDegrees(1.0, 2.0);
    const outside::CPosition before = pos;
    // On failure the position is left as it was.
    EXPECT_FALSE(nmea::GetGpsPosition(pos));  // one monitor, no data

    auto* second = NewMonitor("/dev/ttyS1");
    ports.back()->Feed("$GPGLL,5355.17281,N,02730.03900,E,085037.00,A,A\r\n");
    std::string text;
    EXPECT_TRUE(second->GetOsPosition(text));
    // Only the first monitor counts, so the second's fix is ignored and pos is untouched.
    EXPECT_FALSE(nmea::GetGpsPosition(pos));
    EXPECT_EQ(pos, before);

    Feed({"$GPGLL,4807.03800,S,01131.00000,W,085037.00,A,A"});
    ASSERT_TRUE(nmea::GetGpsPosition(pos));
    // 4807.038 S becomes -(48 + 7.038/60), about -48.1173 degrees.
    EXPECT_NEAR(pos.GetLatitudeDeg(), -(48 + 7.038 / 60), 1e-6);
    EXPECT_NEAR(pos.GetLongitudeDeg(), -(11 + 31.0 / 60), 1e-6);

    monitor->OnCloseDocument();  // now the other one is first
    ASSERT_TRUE(nmea::GetGpsPosition(pos));
    EXPECT_NEAR(pos.GetLatitudeDeg(), 53 + 55.17281 / 60, 1e-5);
}
