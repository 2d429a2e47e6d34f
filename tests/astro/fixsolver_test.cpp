// The least-squares step of the fix on chosen intercepts and azimuths.
#include "astro/fixsolver.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace celvadra;

namespace {
// Degrees to radians, used for the azimuths.
constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr double kArcmin = 1.0 / 60.0;  // an intercept of 1' in degrees
}  // namespace

TEST(FixSolver, TwoPerpendicularLinesOfOneMileToward) {
    FixSolution s;
    // Intercepts of 1' toward at azimuths 0 and 90 degrees move the fix 1 nm north and 1 nm east,
    // which puts it on bearing 045.
    ASSERT_EQ(SolveFix({{kArcmin, 0.0}, {kArcmin, 90 * kDeg}}, s), AstroOk);
    EXPECT_NEAR(s.distanceNm, std::sqrt(2.0), 1e-9);  // 1.414 nm
    EXPECT_NEAR(s.bearingRad, 45 * kDeg, 1e-12);
    EXPECT_NEAR(s.eastNm, 1.0, 1e-9);
    EXPECT_NEAR(s.northNm, 1.0, 1e-9);
}

TEST(FixSolver, BearingCoversEveryQuadrant) {
    struct Row { double p1, p2, bearingDeg; };
    // p1 is the intercept on the azimuth-0 line and p2 the one on the azimuth-90 line. Their signs
    // choose the quadrant, and -1 with 0 gives due south.
    for (const Row& r : {Row{1, 1, 45}, Row{-1, 1, 135}, Row{-1, -1, 225}, Row{1, -1, 315}, Row{-1, 0, 180}}) {
        FixSolution s;
        ASSERT_EQ(SolveFix({{r.p1 * kArcmin, 0.0}, {r.p2 * kArcmin, 90 * kDeg}}, s), AstroOk);
        EXPECT_NEAR(s.bearingRad / kDeg, r.bearingDeg, 1e-9) << r.p1 << " " << r.p2;
    }
}

TEST(FixSolver, DueEastOrWestHasItsBearingAndDistance) {
    // No northward displacement at all: bearing 090 or 270, distance 60 |E|.
    for (const auto& [p, bearing] : {std::pair{2.0, 90.0}, std::pair{-2.0, 270.0}}) {
        FixSolution s;
        ASSERT_EQ(SolveFix({{0.0, 0.0}, {p * kArcmin, 90 * kDeg}, {0.0, 180 * kDeg}}, s), AstroOk);
        EXPECT_NEAR(s.northNm, 0.0, 1e-12);  // no northward part at all
        EXPECT_NEAR(s.bearingRad / kDeg, bearing, 1e-9);
        EXPECT_NEAR(s.distanceNm, 2.0, 1e-9);
    }
    FixSolution none;
    // Zero intercepts leave the fix at the assumed position.
    ASSERT_EQ(SolveFix({{0.0, 0.0}, {0.0, 90 * kDeg}}, none), AstroOk);
    EXPECT_EQ(none.distanceNm, 0.0);
}

TEST(FixSolver, TooFewOrParallelLines) {
    FixSolution s;
    // Fewer than two lines cannot fix a position.
    EXPECT_EQ(SolveFix({}, s), AstroTooFewLines);
    EXPECT_EQ(SolveFix({{kArcmin, 1.0}}, s), AstroTooFewLines);
    // Azimuths 180 degrees apart give parallel lines with no single crossing.
    EXPECT_EQ(SolveFix({{kArcmin, 0.0}, {kArcmin, 180 * kDeg}}, s), AstroUnsolvable);
    // Three lines that share one azimuth or its reverse are still all parallel.
    EXPECT_EQ(SolveFix({{kArcmin, 0.3}, {2 * kArcmin, 0.3 + 180 * kDeg}, {0.0, 0.3}}, s), AstroUnsolvable);
    // Nearly but not quite parallel still solves.
    EXPECT_EQ(SolveFix({{kArcmin, 0.0}, {kArcmin, 179 * kDeg}}, s), AstroOk);
}
