#include "outside/coursecomputer.h"
#include "outside/geomag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using outside::CCourseComputer;
using outside::CPosition;
using outside::CSystemTime;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kKnot = 1852.0 / 3600.0;
const std::string kModel = std::string(BRISVAL_STAGE_DIR) + "/Data/Std/wmm.cof";
const CSystemTime kTime(2026, 6, 1, 12, 0, 0);

CCourseComputer Route(double lat1, double lon1, double lat2, double lon2, bool greatCircle) {
    return CCourseComputer(kTime, CPosition::FromDegrees(lat1, lon1), CPosition::FromDegrees(lat2, lon2), 0.0, 0.0,
                           6.0 * kKnot, 0.0, 0.0, kModel, greatCircle);
}

}  // namespace

// Reference: GeographicLib 2.1's command-line tools from Debian's geographiclib-tools,
// `echo "lat1 lon1 lat2 lon2" | GeodSolve -i -p 6` (azi1 azi2 s12) and
// `... | RhumbSolve -i -p 6` (azi12 s12), WGS84. The library links the same
// GeographicLib, so distances agree to the millimetre and azimuths to 1e-8°;
// the tolerances below leave room for the printed digits only.
TEST(CourseComputer, RoutesAgreeWithGeodSolveAndRhumbSolve) {
    struct Row {
        const char* what;
        double lat1, lon1, lat2, lon2;
        double gcAzi1, gcAzi2, gcDistance;
        double rhAzi, rhDistance;
    };
    const Row rows[] = {
        {"Kiel to Skagen", 54.5, 10.2, 57.7, 11.9, 15.83468497091, 17.24628919750, 371643.190661, 16.52631369845,
         371652.584024},
        {"across the date line", 0, 179, 0, -179, 90, 90, 222638.981587, 90, 222638.981587},
        {"Sydney to Wellington", -33.9, 151.2, -41.3, 174.8, 118.49724960981, 103.93842510951, 2231134.402429,
         111.53917394763, 2237095.176146},
        {"along the equator", 0, 0, 0, 90, 90, 90, 10018754.171395, 90, 10018754.171395},
        {"at 89.9 degrees north", 89.9, 0, 89.9, 90, 45.00004363325, 134.99995636675, 15795.909901, 90,
         17544.840194},
        {"over the pole", 89.9, 0, 89.9, 180, 0, 180, 22338.795683, 90, 35089.680388},
        {"antipodes", 10, 20, -10, -160, 0, 180, 20003931.458625, 263.66952380617, 20058494.708564},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CCourseComputer gc = Route(r.lat1, r.lon1, r.lat2, r.lon2, true);
        ASSERT_EQ(gc.Compute(), CCourseComputer::Ok);
        EXPECT_NEAR(gc.GetDistance(), r.gcDistance, 1e-3);
        ASSERT_TRUE(gc.GetCourseTrueOrigin() && gc.GetCourseTrueDest() && gc.GetDeltaCourse());
        EXPECT_NEAR(*gc.GetCourseTrueOrigin() / kDeg, r.gcAzi1, 1e-6);
        EXPECT_NEAR(*gc.GetCourseTrueDest() / kDeg, r.gcAzi2, 1e-6);
        EXPECT_NEAR(*gc.GetDeltaCourse() / kDeg, std::remainder(r.gcAzi2 - r.gcAzi1, 360.0), 1e-6);

        CCourseComputer rh = Route(r.lat1, r.lon1, r.lat2, r.lon2, false);
        ASSERT_EQ(rh.Compute(), CCourseComputer::Ok);
        EXPECT_NEAR(rh.GetDistance(), r.rhDistance, 1e-3);
        ASSERT_TRUE(rh.GetCourseTrueOrigin() && rh.GetCourseTrueDest());
        EXPECT_NEAR(*rh.GetCourseTrueOrigin() / kDeg, r.rhAzi, 1e-6);
        EXPECT_EQ(*rh.GetCourseTrueDest(), *rh.GetCourseTrueOrigin());
        EXPECT_EQ(*rh.GetDeltaCourse(), 0.0);
    }
}

TEST(CourseComputer, SamePointGivesDistanceZeroAndNoCourse) {
    for (bool greatCircle : {true, false}) {
        for (double lat : {54.5, 0.0, 89.9, -89.9}) {
            CCourseComputer c = Route(lat, 10.2, lat, 10.2, greatCircle);
            ASSERT_EQ(c.Compute(), CCourseComputer::Ok);
            EXPECT_EQ(c.GetDistance(), 0.0) << lat;
            EXPECT_FALSE(c.GetCourseTrueOrigin());
            EXPECT_FALSE(c.GetCourseTrueDest());
            EXPECT_FALSE(c.GetCrsMagOrigin());
            EXPECT_FALSE(c.GetSoG());
            EXPECT_FALSE(c.GetETA());
            EXPECT_TRUE(c.GetVarOrigin()) << "the variation still exists at the place";
        }
    }
}

TEST(CourseComputer, InvalidPositionComputesNothing) {
    CCourseComputer c(kTime, CPosition(), CPosition::FromDegrees(54, 10), 0, 0, 3.0, 0, 0, kModel);
    EXPECT_EQ(c.Compute(), CCourseComputer::InvalidPosition);
    EXPECT_FALSE(c.GetCourseTrueOrigin());
    EXPECT_FALSE(c.GetVarDest());
    EXPECT_EQ(c.GetDistance(), 0.0);
}

// Hand-computed triangles: course over ground C, current set S and drift d,
// speed through the water v. The water track lies asin(-d sin(S-C)/v) off C,
// the speed over ground is v cos(offset) + d cos(S-C).
TEST(CourseComputer, CurrentTriangles) {
    struct Row {
        const char* what;
        double course, set, drift, speed, leeway;
        bool solvable;
        double heading, sog;
    };
    const double crab = std::asin(1.0 / 3.0) / kDeg;  // 19.4712°
    const Row rows[] = {
        {"no current", 90, 0, 0, 6, 0, true, 90, 6},
        {"beam current from the north", 90, 180, 2, 6, 0, true, 90 - crab, std::sqrt(32.0)},
        {"beam current from the south", 90, 0, 2, 6, 0, true, 90 + crab, std::sqrt(32.0)},
        {"head current", 0, 180, 2, 6, 0, true, 0, 4},
        {"following current stronger than the boat", 0, 0, 8, 6, 0, true, 0, 14},
        {"head current stronger than the boat", 0, 180, 8, 6, 0, false, 0, 0},
        {"head current as strong as the boat", 0, 180, 6, 6, 0, false, 0, 0},
        {"beam current stronger than the boat", 0, 90, 7, 6, 0, false, 0, 0},
        {"no speed through the water", 0, 0, 0, 0, 0, false, 0, 0},
        {"leeway to starboard: steer to port of the course", 90, 0, 0, 6, 5, true, 85, 6},
        {"leeway to port across north", 2, 0, 0, 6, -5, true, 7, 6},
        {"course 350, current from the east, leeway", 350, 270, 3, 6, 4, true,
         350 + std::asin(3.0 * std::sin(80 * kDeg) / 6.0) / kDeg - 4,
         6 * std::cos(std::asin(3.0 * std::sin(80 * kDeg) / 6.0)) + 3 * std::cos(80 * kDeg)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        double heading = -1, sog = -1;
        const bool ok = CCourseComputer::SolveCurrentTriangle(r.course * kDeg, r.set * kDeg, r.drift * kKnot,
                                                              r.speed * kKnot, r.leeway * kDeg, heading, sog);
        ASSERT_EQ(ok, r.solvable);
        if (!ok) continue;
        EXPECT_NEAR(heading / kDeg, std::fmod(r.heading + 360.0, 360.0), 1e-9);
        EXPECT_NEAR(sog / kKnot, r.sog, 1e-9);
    }
}

TEST(CourseComputer, SpeedArrivalAndCompassCourseOnARoute) {
    // Along the equator from 0°E to 1°E (111319.490793 m by GeodSolve), a current of
    // 2 kn setting south, 6 kn through the water, 3° leeway to starboard, 2° east deviation.
    CCourseComputer c(kTime, CPosition::FromDegrees(0, 0), CPosition::FromDegrees(0, 1), 180 * kDeg, 2 * kKnot,
                      6 * kKnot, 2 * kDeg, 3 * kDeg, kModel);
    ASSERT_EQ(c.Compute(), CCourseComputer::Ok);
    ASSERT_TRUE(c.GetSoG() && c.GetETA() && c.GetCourseToSteer() && c.GetVarOrigin() && c.GetCompassCourse());
    EXPECT_NEAR(*c.GetSoG() / kKnot, std::sqrt(32.0), 1e-9);
    EXPECT_NEAR(*c.GetETA() - kTime, 111319.490793 / (std::sqrt(32.0) * kKnot), 0.01);
    EXPECT_NEAR(*c.GetCourseToSteer() / kDeg, 90 - std::asin(1.0 / 3.0) / kDeg - 3, 1e-9);

    outside::CGeoMag geo(kModel);
    ASSERT_TRUE(geo.IsLoaded());
    geo.ComputeField(outside::CGeoMag::DecimalYear(2026, 6, 1), 0, 0);
    EXPECT_NEAR(*c.GetVarOrigin() / kDeg, geo.GetDeclination(), 0.01);
    EXPECT_NEAR(*c.GetCrsMagOrigin(), std::fmod(90 * kDeg - *c.GetVarOrigin() + 4 * std::numbers::pi, 2 * std::numbers::pi), 1e-12);
    EXPECT_NEAR(*c.GetCompassCourse(), *c.GetCourseToSteer() - *c.GetVarOrigin() - 2 * kDeg, 1e-12);

    // Against a current stronger than the boat: courses and distance, but no speed and no arrival.
    CCourseComputer stuck(kTime, CPosition::FromDegrees(0, 0), CPosition::FromDegrees(0, 1), 270 * kDeg, 8 * kKnot,
                          6 * kKnot, 0, 0, kModel);
    ASSERT_EQ(stuck.Compute(), CCourseComputer::Ok);
    EXPECT_NEAR(stuck.GetDistance(), 111319.490793, 1e-3);
    EXPECT_TRUE(stuck.GetCourseTrueOrigin());
    EXPECT_FALSE(stuck.GetSoG());
    EXPECT_FALSE(stuck.GetETA());
    EXPECT_FALSE(stuck.GetCourseToSteer());
}

TEST(CourseComputer, VariationWithoutAModel) {
    CCourseComputer c(kTime, CPosition::FromDegrees(54, 10), CPosition::FromDegrees(55, 11), 0, 0, 3.0, 0, 0,
                      "/nonexistent/wmm.cof");
    ASSERT_EQ(c.Compute(), CCourseComputer::Ok);
    EXPECT_TRUE(c.GetCourseTrueOrigin());
    EXPECT_TRUE(c.GetSoG());
    EXPECT_FALSE(c.GetVarOrigin());
    EXPECT_FALSE(c.GetCrsMagOrigin());
    EXPECT_FALSE(c.GetCompassCourse());
    double v = 0;
    EXPECT_EQ(c.GetVariation(CPosition::FromDegrees(54, 10), v), CCourseComputer::NoModel);

    CCourseComputer withModel(kTime, kModel);
    EXPECT_EQ(withModel.GetVariation(CPosition(), v), CCourseComputer::InvalidPosition);
    ASSERT_EQ(withModel.GetVariation(CPosition::FromDegrees(54, 10), v), CCourseComputer::Ok);
    EXPECT_GT(v / kDeg, 0.0) << "the Baltic has easterly variation in the 2020s";
    EXPECT_LT(v / kDeg, 10.0);
}
