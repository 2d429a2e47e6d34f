// AIS targets: CPA and TCPA against cases worked by hand, the window's order, expiry.
#include "nmea/aistargets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using nmea::AisMessage;
using nmea::CAisTargets;
using nmea::ComputeApproach;
using nmea::Motion;

// A point x nm east and y nm north of (lat0, 0), on the plane the approach is worked on.
Motion At(double lat0, double eastNm, double northNm, std::optional<double> sog, std::optional<double> cog) {
    const double lat = lat0 + northNm / 60.0;
    const double meanLat = (lat0 + lat) / 2.0 * M_PI / 180.0;
    return Motion{lat, eastNm / 60.0 / std::cos(meanLat), sog, cog};
}

TEST(AisApproach, HandWorkedCases) {
    struct Row {
        const char* what;
        double lat0;
        Motion own, target;
        double distance, bearing;
        std::optional<double> cpa, tcpa;
    };
    const Row rows[] = {
        // Head-on: 6 nm apart closing at 20 kn: they meet after 18 min.
        {"head-on", 0, At(0, 0, 0, 10, 0), At(0, 0, 6, 10, 180), 6, 0, 0.0, 18.0},
        // Crossing: own north at 10 kn, target 5 nm east and 5 north going west at 10 kn: both at (0, 5) after 30 min.
        {"crossing on collision", 0, At(0, 0, 0, 10, 0), At(0, 5, 5, 10, 270), std::sqrt(50.0), 45, 0.0, 30.0},
        // Crossing astern: target 5 nm east going west at 10 kn: relative (5,0) + (-10,-10)t, closest at 15 min, 2.5*sqrt(2).
        {"crossing astern", 0, At(0, 0, 0, 10, 0), At(0, 5, 0, 10, 270), 5, 90, 2.5 * std::sqrt(2.0), 15.0},
        // Overtaking: target 2 nm astern, 0.3 nm to port of the track, 2 kn faster: alongside after 60 min at 0.3 nm.
        {"overtaking", 0, At(0, 0, 0, 5, 90), At(0, -2, 0.3, 7, 90), std::hypot(2.0, 0.3), 360 - 81.469, 0.3, 60.0},
        // Stationary target 3 nm ahead, 0.4 nm to starboard; own 6 kn north: passes abeam after 30 min.
        {"stationary", 0, At(0, 0, 0, 6, 0), At(0, 0.4, 3, 0, std::nullopt), std::hypot(0.4, 3.0), 7.595, 0.4, 30.0},
        // The same at 60° N, where a mile east is twice the longitude.
        {"stationary at 60N", 60, At(60, 0, 0, 6, 0), At(60, 0.4, 3, 0, std::nullopt), std::hypot(0.4, 3.0), 7.595, 0.4, 30.0},
        // Opening: the closest point lay 6 min ago.
        {"opening", 0, At(0, 0, 0, 10, 0), At(0, 0, -1, 0, std::nullopt), 1, 180, 0.0, -6.0},
        // Same course and speed: the distance never changes.
        {"in company", 0, At(0, 0, 0, 6, 45), At(0, 1, 0, 6, 45), 1, 90, std::nullopt, std::nullopt},
        // Both lying still.
        {"both still", 0, At(0, 0, 0, 0, std::nullopt), At(0, 0, 2, std::nullopt, std::nullopt), 2, 0, std::nullopt, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const nmea::Approach a = ComputeApproach(r.own, r.target);
        EXPECT_NEAR(a.distanceNm, r.distance, 1e-3);
        EXPECT_NEAR(a.bearingDeg, r.bearing, 0.01);
        ASSERT_EQ(a.cpaNm.has_value(), r.cpa.has_value());
        ASSERT_EQ(a.tcpaMin.has_value(), r.tcpa.has_value());
        if (r.cpa) {
            EXPECT_NEAR(*a.cpaNm, *r.cpa, 1e-3);
        }
        if (r.tcpa) {
            EXPECT_NEAR(*a.tcpaMin, *r.tcpa, 0.01);
        }
    }
    // Across the date line the short way round is taken.
    const nmea::Approach across = ComputeApproach(Motion{0, 179.99, 10, 90}, Motion{0, -179.99, 0, std::nullopt});
    EXPECT_NEAR(across.distanceNm, 1.2, 1e-3);
    EXPECT_NEAR(*across.tcpaMin, 7.2, 1e-3);
}

AisMessage Position(std::uint32_t mmsi, double lat, double lon, double sog, double cog) {
    AisMessage m;
    m.type = 1;
    m.mmsi = mmsi;
    m.latDeg = lat;
    m.lonDeg = lon;
    m.speedKnots = sog;
    m.courseDeg = cog;
    return m;
}

TEST(AisTargets, SortedByTcpaThenDistanceAndLostAfterTheTimeout) {
    CAisTargets targets;
    const Motion own{0, 0, 10, 0};
    targets.Update(Position(1, 0.1, 0, 10, 180), 0);         // head-on, TCPA 18 min
    targets.Update(Position(2, 0.06, 0, 0, 0), 0);           // stationary 3.6 nm ahead: TCPA 21.6 min
    targets.Update(Position(3, 0.02, 0, 0, 0), 1000);        // stationary 1.2 nm ahead: TCPA 7.2 min
    targets.Update(Position(4, -0.01, 0, 0, 0), 1000);       // astern: opening
    targets.Update(Position(5, -0.5, 0, 0, 0), 1000);        // far astern: opening
    AisMessage name;
    name.type = 5;
    name.mmsi = 6;
    name.shipname = "NO POSITION";
    targets.Update(name, 2000);
    AisMessage own5 = Position(7, 0, 0, 10, 0);
    own5.own = true;
    targets.Update(own5, 2000);  // our own transponder is no target
    const auto rows = targets.Rows(own, 3000);
    std::vector<std::uint32_t> order;
    for (const auto& r : rows) order.push_back(r.target->mmsi);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{3, 1, 2, 4, 5, 6}));
    EXPECT_NEAR(*rows[2].approach->tcpaMin, 21.6, 1e-6);
    EXPECT_EQ(rows[0].ageMs, 2000);
    EXPECT_EQ(targets.Find(6)->name.value_or(""), "NO POSITION");

    EXPECT_FALSE(targets.Expire(CAisTargets::kDefaultTimeoutMs));
    EXPECT_TRUE(targets.Expire(CAisTargets::kDefaultTimeoutMs + 1));
    EXPECT_EQ(targets.Size(), 4u);
    EXPECT_FALSE(targets.Find(1));
    // Without an own position every row has no approach.
    for (const auto& r : targets.Rows(std::nullopt, 3000)) EXPECT_FALSE(r.approach);
}

TEST(AisTargets, AFloodOfNumbersKeepsTheNewest) {
    CAisTargets targets;
    for (std::uint32_t i = 1; i <= CAisTargets::kMaxTargets + 50; ++i) targets.Update(Position(i, 0, 0, 0, 0), i);
    EXPECT_EQ(targets.Size(), CAisTargets::kMaxTargets);
    EXPECT_FALSE(targets.Find(50));
    EXPECT_TRUE(targets.Find(51));
}

}  // namespace
