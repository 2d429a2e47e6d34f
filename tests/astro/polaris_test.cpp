// Polaris beside the catalogue stars: its place in both engines against PyEphem,
// and latitude by Polaris, worked by hand and from PyEphem's altitudes.
#include "astro/astroline.h"
#include "astro/ephemeriden.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace celvadra;
using outside::CPosition;
using outside::CSystemTime;

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kArcmin = kRad / 60.0;
constexpr double kArcsec = kArcmin / 60.0;

struct Row {
    CSystemTime utc;
    double lat, lon, alt, ra, dec;  // degrees
};

// polaris.csv is written by reference/make_polaris_reference.py (PyEphem).
std::vector<Row> ReadRows() {
    std::ifstream in(std::string(CELVADRA_REFERENCE_DIR) + "/polaris.csv");
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        int y, mo, d, h, mi, s;
        Row r;
        if (std::sscanf(line.c_str(), "%d-%d-%dT%d:%d:%d,%lf,%lf,%lf,%lf,%lf", &y, &mo, &d, &h, &mi, &s, &r.lat,
                        &r.lon, &r.alt, &r.ra, &r.dec) != 11) {
            continue;
        }
        r.utc = CSystemTime(y, mo, d, h, mi, s);
        rows.push_back(r);
    }
    return rows;
}

double Wrapped(double a) { return std::remainder(a, 2.0 * std::numbers::pi); }

TEST(PoleStar, ApparentPlaceAgreesWithPyEphem) {
    const auto rows = ReadRows();
    ASSERT_GE(rows.size(), 20u);
    // Precise engine within 1", the almanac formulae within 0.1'.
    for (const auto& [engine, bound] : {std::pair{PreciseEngine, 1.0 * kArcsec}, std::pair{DesignedEngine, 0.1 * kArcmin}}) {
        CEphemeriden eph;
        eph.SetEngine(engine);
        for (const Row& r : rows) {
            ASSERT_EQ(eph.SetDatum(r.utc, Star, "POLARIS"), AstroOk);
            const double ra = 2.0 * std::numbers::pi - eph.GetBeta();
            EXPECT_LT(std::fabs(Wrapped(ra - r.ra * kRad)) * std::cos(r.dec * kRad), bound)
                << engine << " " << r.utc.GetYear() << " RA " << Wrapped(ra - r.ra * kRad) / kArcsec;
            EXPECT_LT(std::fabs(eph.GetDecl() - r.dec * kRad), bound)
                << engine << " " << r.utc.GetYear() << " Dec " << (eph.GetDecl() - r.dec * kRad) / kArcsec;
        }
    }
}

TEST(PoleStar, LatitudeFromAltitudeSolvesTheTriangle) {
    // Worked by hand with the classical series for the pole star,
    // Lat = Ho - p cos LHA + 1/2 sin 1' (p sin LHA)^2 tan Ho (p in minutes):
    // Ho 50 deg, dec 89 20' (p = 40'), LHA 60 deg: 50 - 20' + 0.21' = 49 40.21'.
    const auto lat = LatitudeFromAltitude(50.0 * kRad, (89.0 + 20.0 / 60.0) * kRad, 60.0 * kRad, 49.0 * kRad);
    ASSERT_TRUE(lat);
    EXPECT_NEAR(*lat / kArcmin, 49.0 * 60.0 + 40.21, 0.01);

    // Forward with the cosine formula, then back, from an assumed latitude a degree off.
    struct Case { double lat, dec, lha; };
    for (const Case c : {Case{50.0, 89.3, 0.0}, Case{12.5, 89.3, 90.0}, Case{-0.4, 89.3, 200.0}, Case{72.0, 89.3, 270.0},
                         Case{35.0, 20.0, 30.0}, Case{-40.0, -60.0, 330.0}}) {
        const double phi = c.lat * kRad, dec = c.dec * kRad, lha = c.lha * kRad;
        const double ho = std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(lha));
        for (const double off : {-1.0, 1.0}) {
            const auto back = LatitudeFromAltitude(ho, dec, lha, phi + off * kRad);
            ASSERT_TRUE(back) << c.lat;
            EXPECT_NEAR(*back / kArcmin, c.lat * 60.0, 1e-6) << c.lat << " " << c.lha;
        }
    }
    // Higher than any latitude allows: no answer rather than a wrong one.
    EXPECT_FALSE(LatitudeFromAltitude(80.0 * kRad, 20.0 * kRad, 90.0 * kRad, 50.0 * kRad));
}

TEST(PoleStar, LatitudeByPolarisFromPyEphemAltitudes) {
    // PyEphem's altitude at a known place, taken as the observed altitude, gives back
    // that place's latitude from the dead reckoning's longitude and a latitude 30' off.
    for (EphemerisEngine engine : {PreciseEngine, DesignedEngine}) {
        CEphemeriden eph;
        eph.SetEngine(engine);
        for (const Row& r : ReadRows()) {
            ASSERT_EQ(eph.SetDatum(r.utc, Star, "POLARIS"), AstroOk);
            const double lha = eph.GetGrt() + r.lon * kRad;
            const auto lat = LatitudeFromAltitude(r.alt * kRad, eph.GetDecl(), lha, (r.lat + 0.5) * kRad);
            ASSERT_TRUE(lat);
            EXPECT_NEAR(*lat / kArcmin, r.lat * 60.0, engine == PreciseEngine ? 0.02 : 0.1)
                << engine << " " << r.utc.GetYear() << " " << r.lat;
        }
    }
}

TEST(PoleStar, ALineOfPolarisGivesTheLatitudeCarriedAlongTheRun) {
    const CPosition ship = CPosition::FromDegrees(47.5, -6.25);
    const CSystemTime t(2026, 12, 14, 19, 40, 0);
    // The sextant altitude that the ship's own place gives: a sight with no intercept.
    CAstroLine line(Star, "POLARIS", t, 47.0 * kRad, 2.5, 0.0, LowerLimb, ship, 0.0, 0.0);
    line.SetEngine(PreciseEngine);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(line.Compute(), AstroOk);
        line.SetSextantAltitude(line.GetSextantAltitude() - line.GetDeltaH());
    }
    ASSERT_EQ(line.Compute(), AstroOk);
    ASSERT_LT(std::fabs(line.GetDeltaH()), 0.001 * kArcmin);

    // The dead reckoning 25' north of the ship: the latitude is the ship's.
    line.SetDeadReckoning(CPosition::FromDegrees(47.5 + 25.0 / 60.0, -6.25));
    ASSERT_EQ(line.Compute(), AstroOk);
    ASSERT_TRUE(line.GetPoleStarLatitude());
    EXPECT_NEAR(*line.GetPoleStarLatitude() / kArcmin, 47.5 * 60.0, 0.1);

    // 12 nm run due north since the sight: the latitude line moves 12' with the ship.
    line.SetDeadReckoning(CPosition::FromDegrees(47.5 + 12.0 / 60.0, -6.25));
    line.SetDistance(12.0);
    line.SetCourse(0.0);
    ASSERT_EQ(line.Compute(), AstroOk);
    ASSERT_TRUE(line.GetPoleStarLatitude());
    EXPECT_NEAR(*line.GetPoleStarLatitude() / kArcmin, 47.5 * 60.0 + 12.0, 0.1);

    // Any other star gives only its line of position.
    line.SetStarName("KOCHAB");
    ASSERT_EQ(line.Compute(), AstroOk);
    EXPECT_FALSE(line.GetPoleStarLatitude());
}

}  // namespace
