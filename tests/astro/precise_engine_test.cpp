// The precise engine against DE431 apparent places.
//
// Reference: reference/make_precise_reference.py, the Swiss Ephemeris program of
// Debian's swetest with swe-basic-data (a compression of JPL's DE431): apparent
// right ascension and declination (true equator and equinox of date) and the
// geocentric distance, with the program's own Delta T. GHA is formed here with
// Greenwich apparent sidereal time from ERFA (IAU 2006/2000A). The almanac's
// bound is 0.1' in GHA (measured along the parallel, times cos dec) and in dec,
// 0.05' in the Moon's parallax and in the semi-diameters.
//
// The stars' reference uses the same Hipparcos data as the library; those rows
// check space motion, precession-nutation, aberration and light deflection.
#include "astro/astroline.h"
#include "astro/astrofix.h"
#include "astro/ephemeriden.h"
#include "astro/precise.h"
#include "astro/precisetables.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace celvadra;

namespace {

constexpr double kBoundArcsec = 6.0;  // 0.1'
constexpr double kRadToArcsec = 180.0 / 3.14159265358979323846 * 3600.0;

struct RefRow {
    std::string utc;
    std::string body;
    double ra = 0.0, dec = 0.0, extra = 0.0, deltaT = 0.0;  // degrees; km for bodies
};

std::vector<RefRow> ReadRows(const std::string& file, bool withDistance) {
    std::ifstream in(std::string(CELVADRA_REFERENCE_DIR) + "/" + file);
    std::vector<RefRow> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        RefRow r;
        std::string cell;
        std::getline(ss, r.utc, ',');
        std::getline(ss, r.body, ',');
        std::getline(ss, cell, ',');
        r.ra = std::stod(cell);
        std::getline(ss, cell, ',');
        r.dec = std::stod(cell);
        if (withDistance) {
            std::getline(ss, cell, ',');
            r.extra = std::stod(cell);
        }
        std::getline(ss, cell, ',');
        r.deltaT = std::stod(cell);
        rows.push_back(r);
    }
    return rows;
}

struct Instant {
    int y, mo, d, h, mi, s;
};

Instant Parse(const std::string& utc) {
    Instant t{};
    std::sscanf(utc.c_str(), "%d-%d-%dT%d:%d:%d", &t.y, &t.mo, &t.d, &t.h, &t.mi, &t.s);
    return t;
}

double JulianDate(const Instant& t) {
    double a = 0.0, b = 0.0;
    eraCal2jd(t.y, t.mo, t.d, &a, &b);
    return a + b + (t.h + t.mi / 60.0 + t.s / 3600.0) / 24.0;
}

// Reference GHA (radians) from the apparent right ascension.
double ReferenceGha(double jdUt, double deltaT, double raDeg) {
    const double d = jdUt - 2451545.0;
    const double gast = eraGst06a(2451545.0, d, 2451545.0, d + deltaT / 86400.0);
    return eraAnp(gast - raDeg * ERFA_DD2R);
}

StarType KindOf(const std::string& body, std::string& name) {
    name.clear();
    if (body == "Sun") return Sun;
    if (body == "Moon") return Moon;
    name = body;
    return Planet;
}

struct Worst {
    double gha = 0.0, dec = 0.0, hp = 0.0, sd = 0.0;
    void Take(double g, double d, double h, double s) {
        gha = std::max(gha, std::fabs(g));
        dec = std::max(dec, std::fabs(d));
        hp = std::max(hp, std::fabs(h));
        sd = std::max(sd, std::fabs(s));
    }
};

TEST(PreciseEngine, SunMoonAndPlanetsStayWithinTheAlmanacsBoundFrom1900To2100) {
    const std::vector<RefRow> rows = ReadRows("precise_bodies.csv", true);
    ASSERT_EQ(rows.size(), 1500u);
    std::map<std::string, Worst> worst;
    std::map<std::string, int> counted;
    precise::Calculator calc;
    for (const RefRow& r : rows) {
        std::string name;
        const StarType kind = KindOf(r.body, name);
        const double jd = JulianDate(Parse(r.utc));
        precise::Place p;
        ASSERT_EQ(calc.ComputeWithDeltaT(jd, r.deltaT, kind, name, p), AstroOk) << r.utc << " " << r.body;
        const double refGha = ReferenceGha(jd, r.deltaT, r.ra);
        const double dGha = eraAnpm(p.gha - refGha) * std::cos(p.dec) * kRadToArcsec;
        const double dDec = (p.dec - r.dec * ERFA_DD2R) * kRadToArcsec;
        const double sinHp = precise::kEarthRadiusKm / r.extra;
        const double refHp = std::asin(sinHp) * ERFA_DR2D * 60.0;
        double refSd = 0.0;
        if (kind == Sun) refSd = precise::kSunSemiDiameterAt1Au * ERFA_DAU / 1000.0 / r.extra;
        if (kind == Moon) refSd = std::asin(precise::kMoonRadiusInEarthRadii * sinHp) * ERFA_DR2D * 60.0;
        EXPECT_LT(std::fabs(dGha), kBoundArcsec) << r.utc << " " << r.body;
        EXPECT_LT(std::fabs(dDec), kBoundArcsec) << r.utc << " " << r.body;
        EXPECT_LT(std::fabs(p.hp - refHp), 0.05) << r.utc << " " << r.body;
        EXPECT_LT(std::fabs(p.sd - refSd), 0.05) << r.utc << " " << r.body;
        worst[r.body].Take(dGha, dDec, p.hp - refHp, p.sd - refSd);
        ++counted[r.body];
    }
    EXPECT_EQ(counted.size(), 6u);
    for (const auto& [body, w] : worst) {
        std::printf("%-8s worst GHA*cos(dec) %.2f\"  dec %.2f\"  HP %.4f'  SD %.4f'\n", body.c_str(), w.gha, w.dec,
                    w.hp, w.sd);
    }
}

TEST(PreciseEngine, AllFiftyFiveStarsStayWithinTheBoundAtTwentyInstants) {
    const std::vector<RefRow> rows = ReadRows("precise_stars.csv", false);
    ASSERT_EQ(rows.size(), 55u * 20u);
    double worstSha = 0.0, worstDec = 0.0;
    precise::Calculator calc;
    for (const RefRow& r : rows) {
        const double jd = JulianDate(Parse(r.utc));
        precise::Place p;
        ASSERT_EQ(calc.ComputeWithDeltaT(jd, r.deltaT, Star, r.body, p), AstroOk) << r.body;
        // SHA is 360 deg minus the apparent right ascension; GHA = GHA Aries + SHA.
        const double dSha = eraAnpm(p.sha + r.ra * ERFA_DD2R) * std::cos(p.dec) * kRadToArcsec;
        const double dGha = eraAnpm(p.gha - ReferenceGha(jd, r.deltaT, r.ra)) * std::cos(p.dec) * kRadToArcsec;
        const double dDec = (p.dec - r.dec * ERFA_DD2R) * kRadToArcsec;
        EXPECT_LT(std::fabs(dSha), kBoundArcsec) << r.utc << " " << r.body;
        EXPECT_LT(std::fabs(dGha), kBoundArcsec) << r.utc << " " << r.body;
        EXPECT_LT(std::fabs(dDec), kBoundArcsec) << r.utc << " " << r.body;
        EXPECT_NEAR(eraAnpm(p.gha - p.ghaAries - p.sha), 0.0, 1e-12) << r.body;
        worstSha = std::max(worstSha, std::fabs(dSha));
        worstDec = std::max(worstDec, std::fabs(dDec));
    }
    std::printf("stars    worst SHA*cos(dec) %.3f\"  dec %.3f\"\n", worstSha, worstDec);
}

// The Hipparcos table and the program's catalogue name the same 55 stars.
TEST(PreciseEngine, EveryCatalogueKeyIsTheSameStarInBothTables) {
    CEphemeriden eph;
    eph.SetEngine(PreciseEngine);
    const auto stars = CEphemeriden::GetStarCatalogue();
    ASSERT_EQ(stars.size(), 55u);
    for (const CatalogueStar& s : stars) {
        ASSERT_EQ(eph.SetDatum(outside::CSystemTime(2000, 1, 1, 12, 0, 0.0), Star, s.key.c_str()), AstroOk) << s.key;
        // Apparent against mean places: aberration and nutation stay under 1'.
        EXPECT_LT(std::fabs(std::remainder(eph.GetBeta() * ERFA_DR2D - s.siderealHourAngleDeg, 360.0)) *
                      std::cos(eph.GetDecl()), 1.0 / 60.0) << s.key;
        EXPECT_LT(std::fabs(eph.GetDecl() * ERFA_DR2D - s.declinationDeg), 1.0 / 60.0) << s.key;
    }
}

// Through the public class, with the library's own Delta T, where Delta T is
// published (up to 2024): the navigator's path from UT to GHA.
TEST(PreciseEngine, TheClassGivesTheSamePlacesWithItsOwnDeltaTWhereDeltaTIsKnown) {
    const std::vector<RefRow> rows = ReadRows("precise_bodies.csv", true);
    CEphemeriden eph;
    eph.SetEngine(PreciseEngine);
    int checked = 0;
    for (const RefRow& r : rows) {
        const Instant t = Parse(r.utc);
        if (t.y > 2024) continue;
        std::string name;
        const StarType kind = KindOf(r.body, name);
        ASSERT_EQ(eph.SetDatum(outside::CSystemTime(t.y, t.mo, t.d, t.h, t.mi, t.s), kind, name.c_str()), AstroOk);
        const double jd = JulianDate(t);
        const double dGha = eraAnpm(eph.GetGrt() - ReferenceGha(jd, r.deltaT, r.ra)) * std::cos(eph.GetDecl());
        EXPECT_LT(std::fabs(dGha) * kRadToArcsec, kBoundArcsec) << r.utc << " " << r.body;
        EXPECT_LT(std::fabs(eph.GetDecl() - r.dec * ERFA_DD2R) * kRadToArcsec, kBoundArcsec) << r.utc << " " << r.body;
        ++checked;
    }
    EXPECT_GT(checked, 700);
}

TEST(PreciseEngine, DeltaTFollowsThePublishedValuesAndStaysNearTheReferenceAfterwards) {
    const std::vector<RefRow> rows = ReadRows("precise_bodies.csv", true);
    for (std::size_t i = 0; i < rows.size(); i += 6) {
        const Instant t = Parse(rows[i].utc);
        const double dt = precise::DeltaT(JulianDate(t));
        // Published values to 2024; afterwards both are extrapolations, and the
        // Moon moves 0.55" per second of Delta T.
        const double bound = t.y <= 2024 ? 0.3 : 8.0;
        EXPECT_NEAR(dt, rows[i].deltaT, bound) << rows[i].utc;
    }
}

// The library carries the whole of the tables the build made, and every
// interval joins the next: a table cut short or laid out differently from what
// the engine reads would show as a jump at an interval's end.
TEST(PreciseEngine, TheBuiltInTablesAreWholeAndContinuous) {
    namespace t = precise::tables;
    EXPECT_EQ(t::BuiltInBytes(), t::kTotalDoubles * sizeof(double));
    for (int s = 0; s < t::kSeriesCount; ++s) {
        const double days = t::kLayout[s].days;
        const std::size_t count = t::IntervalCount(s);
        for (const std::size_t i : {std::size_t(1), count / 3, count / 2, count - 1}) {
            const double edge = t::kFirstTt + static_cast<double>(i) * days;
            double before[3], after[3], v[3];
            t::Evaluate(s, edge - 1e-9, before, v);
            t::Evaluate(s, edge, after);
            // Seen from the Earth, from 1 au (the Moon: from its distance), within 0.01".
            const double seenFrom = s == t::MoonGeo ? 356000.0 : 1.0;
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(before[c], after[c], 5e-8 * seenFrom) << s << " " << i;
            EXPECT_GT(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 0.0) << s;
        }
    }
}

TEST(PreciseEngine, GhaAriesIsTheApparentSiderealTimeOfErfa) {
    precise::Calculator calc;
    for (const double jd : {2415020.5, 2433282.75, 2451545.0, 2460311.3, 2488434.5}) {
        precise::Place p;
        ASSERT_EQ(calc.Compute(jd, Sun, "", p), AstroOk);
        const double d = jd - 2451545.0;
        const double gast = eraGst06a(2451545.0, d, 2451545.0, d + precise::DeltaT(jd) / 86400.0);
        EXPECT_LT(std::fabs(eraAnpm(p.ghaAries - gast)) * kRadToArcsec, 0.01) << jd;
    }
}

TEST(PreciseEngine, InstantsOutsideItsYearsGiveAnErrorWhileTheDesignedEngineStillAnswers) {
    const outside::CSystemTime before(1899, 12, 31, 23, 59, 0.0);
    const outside::CSystemTime after(2101, 1, 1, 0, 0, 1.0);
    const outside::CSystemTime firstInstant(1900, 1, 1, 0, 0, 0.0);
    const outside::CSystemTime lastInstant(2101, 1, 1, 0, 0, 0.0);
    CEphemeriden precise;
    precise.SetEngine(PreciseEngine);
    for (const StarType kind : {Sun, Moon, Planet, Star}) {
        const char* name = kind == Planet ? "Mars" : kind == Star ? "SIRIUS" : "";
        EXPECT_EQ(precise.SetDatum(before, kind, name), AstroOutOfRange);
        EXPECT_EQ(precise.GetGrt(), 0.0);
        EXPECT_EQ(precise.SetDatum(after, kind, name), AstroOutOfRange);
        EXPECT_EQ(precise.SetDatum(firstInstant, kind, name), AstroOk);
        EXPECT_EQ(precise.SetDatum(lastInstant, kind, name), AstroOk);
    }
    EXPECT_NE(CEphemeriden::GetErrorText(AstroOutOfRange).find("1900 bis 2100"), std::string::npos);

    CEphemeriden designed;
    EXPECT_EQ(designed.SetDatum(outside::CSystemTime(1899, 12, 31, 12, 0, 0.0), Sun, ""), AstroOk);

    // A sight out of range fails with the code and the fix says why.
    CAstroFix fix;
    fix.SetEngine(PreciseEngine);
    fix.m_DeadReckoning = outside::CPosition::FromDegrees(40.0, -20.0);
    fix.AddAstroLine(new CAstroLine(Sun, "", after, 0.5, 2.0, 0.0, LowerLimb, {}, 0.0, 0.0));
    fix.AddAstroLine(new CAstroLine(Sun, "", after + 7200.0, 0.6, 2.0, 0.0, LowerLimb, {}, 0.0, 0.0));
    EXPECT_EQ(fix.Compute(), AstroOutOfRange);
    EXPECT_EQ(fix.GetWarnings(), CEphemeriden::GetErrorText(AstroOutOfRange));
}

TEST(PreciseEngine, UnknownBodiesGiveTheDesignedCodes) {
    CEphemeriden eph;
    eph.SetEngine(PreciseEngine);
    const outside::CSystemTime t(2024, 3, 1, 12, 0, 0.0);
    EXPECT_EQ(eph.SetDatum(t, Planet, "Pluto"), AstroUnknownPlanet);
    EXPECT_EQ(eph.SetDatum(t, Star, "NOT A STAR"), AstroUnknownStar);
}

TEST(PreciseEngine, TheEngineBelongsToEachObjectAndTravelsWithCopies) {
    const outside::CSystemTime t(2024, 3, 1, 12, 0, 0.0);
    CEphemeriden designed, precise;
    precise.SetEngine(PreciseEngine);
    EXPECT_EQ(designed.GetEngine(), DesignedEngine);
    ASSERT_EQ(designed.SetDatum(t, Moon, ""), AstroOk);
    ASSERT_EQ(precise.SetDatum(t, Moon, ""), AstroOk);
    // The almanac-formula Moon is about 1' off; the engines must not give the same value.
    EXPECT_NE(designed.GetGrt(), precise.GetGrt());
    // The almanac-formula parallax is rounded to 0.1', the precise one is not.
    EXPECT_DOUBLE_EQ(std::round(designed.GetHPInMinutes() * 10.0), designed.GetHPInMinutes() * 10.0);

    CEphemeriden copy(precise);
    EXPECT_EQ(copy.GetEngine(), PreciseEngine);
    ASSERT_EQ(copy.SetDatum(t + 3600.0, Moon, ""), AstroOk);
    EXPECT_NE(copy.GetGrt(), precise.GetGrt());  // the original keeps its own results
    CEphemeriden assigned;
    assigned = precise;
    ASSERT_EQ(assigned.SetDatum(t, Moon, ""), AstroOk);
    EXPECT_DOUBLE_EQ(assigned.GetGrt(), precise.GetGrt());

    // Neighbouring instants share nodes; the result must not depend on history.
    CEphemeriden fresh;
    fresh.SetEngine(PreciseEngine);
    ASSERT_EQ(fresh.SetDatum(t + 3600.0, Moon, ""), AstroOk);
    EXPECT_DOUBLE_EQ(fresh.GetGrt(), copy.GetGrt());
    EXPECT_DOUBLE_EQ(fresh.GetDecl(), copy.GetDecl());
}

TEST(PreciseEngine, ALineTakesTheEphemerisSemiDiameter) {
    const outside::CSystemTime t(2024, 7, 4, 12, 0, 0.0);  // near aphelion: SD 15.73'
    const outside::CPosition dr = outside::CPosition::FromDegrees(30.0, -40.0);
    CAstroLine designed(Sun, "", t, 1.0, 0.0, 0.0, LowerLimb, dr, 0.0, 0.0);
    CAstroLine precise(designed);
    precise.SetEngine(PreciseEngine);
    ASSERT_EQ(designed.Compute(), AstroOk);
    ASSERT_EQ(precise.Compute(), AstroOk);
    const double sd = precise.GetEphemeriden().GetSDInMinutes();
    EXPECT_NEAR(sd, 15.73, 0.02);
    // The observed altitude carries that SD and the Sun's parallax (0.15' times cos h).
    CSextantMeasurement m;
    m.SetMeasurement(Sun, 1.0, 0.0, 0.0, t, precise.GetEphemeriden().GetHPInMinutes(), LowerLimb, sd);
    EXPECT_DOUBLE_EQ(precise.GetSextantMeasurement().GetHB(), m.GetHB());
    CSextantMeasurement noSd;
    noSd.SetMeasurement(Sun, 1.0, 0.0, 0.0, t, precise.GetEphemeriden().GetHPInMinutes(), LowerLimb, 0.0);
    EXPECT_NEAR((m.GetHB() - noSd.GetHB()) * 180.0 / 3.14159265358979 * 60.0, sd, 0.01);
}

// One measure for intercepts and moves: a fix 30' north of the dead reckoning
// near the equator, where 30 nmi on the ellipsoid are 30.15' of latitude.
TEST(PreciseEngine, TheFixMovesByTheInterceptsArcminutes) {
    for (const double lat : {5.0, 60.0}) {
        for (const EphemerisEngine engine : {DesignedEngine, PreciseEngine}) {
            CAstroFix fix;
            fix.SetEngine(engine);
            const outside::CPosition dr = outside::CPosition::FromDegrees(lat, -30.0);
            fix.m_DeadReckoning = dr;
            // Two stars' lines whose intercepts put the fix 30' north: build the
            // sights from the computed altitudes at the dead reckoning.
            const outside::CSystemTime t(2024, 1, 15, 20, 0, 0.0);
            std::vector<double> azimuths;
            for (const CatalogueStar& star : CEphemeriden::GetStarCatalogue()) {
                if (fix.GetLineCount() == 3) break;
                auto* probe = new CAstroLine(Star, star.key.c_str(), t, 0.5, 0.0, 0.0, Centre, dr, 0.0, 0.0);
                probe->SetEngine(engine);
                ASSERT_EQ(probe->Compute(), AstroOk);
                // Well above the horizon, and spread round it.
                const double hcDeg = probe->GetHC() * 180.0 / 3.14159265358979323846;
                const double azDeg = probe->GetAzimuth() * 180.0 / 3.14159265358979323846;
                bool spread = hcDeg > 20.0 && hcDeg < 70.0;
                for (const double a : azimuths) spread = spread && std::fabs(std::remainder(azDeg - a, 360.0)) > 60.0;
                if (!spread) {
                    delete probe;
                    continue;
                }
                azimuths.push_back(azDeg);
                // Move the observer 30' north: the altitude changes by 30' cos Az.
                const double shift = 30.0 / 60.0 * 3.14159265358979323846 / 180.0 * std::cos(probe->GetAzimuth());
                const double hc = probe->GetHC() + shift;
                // The sextant reading whose observed altitude is hc.
                double hs = hc;
                for (int i = 0; i < 5; ++i) {
                    probe->SetSextantAltitude(hs);
                    probe->Compute();
                    hs += hc - probe->GetSextantMeasurement().GetHB();
                }
                probe->SetSextantAltitude(hs);
                fix.AddAstroLine(probe);
            }
            ASSERT_EQ(fix.GetLineCount(), 3);
            ASSERT_EQ(fix.Compute(), AstroOk);
            const double movedArcmin = (fix.GetPosition().GetLatitude() - dr.GetLatitude()) * 180.0 /
                                       3.14159265358979323846 * 60.0;
            if (engine == PreciseEngine) {
                EXPECT_NEAR(movedArcmin, 30.0, 0.001) << lat;
            } else if (lat == 5.0) {
                EXPECT_NEAR(movedArcmin, 30.0 * 1852.0 / 1842.9, 0.01);  // metres on the ellipsoid
            }
        }
    }
}

TEST(PreciseEngine, TheRunMovesTheDeadReckoningByArcminutes) {
    const outside::CSystemTime t(2024, 1, 15, 20, 0, 0.0);
    const outside::CPosition dr = outside::CPosition::FromDegrees(2.0, -30.0);
    CAstroLine run(Star, "SIRIUS", t, 0.5, 0.0, 0.0, Centre, dr, 25.0, 0.0);
    run.SetEngine(PreciseEngine);
    CAstroLine back(Star, "SIRIUS", t, 0.5, 0.0, 0.0, Centre,
                    outside::CPosition::FromDegrees(2.0 - 25.0 / 60.0, -30.0), 0.0, 0.0);
    back.SetEngine(PreciseEngine);
    ASSERT_EQ(run.Compute(), AstroOk);
    ASSERT_EQ(back.Compute(), AstroOk);
    EXPECT_NEAR(run.GetHC(), back.GetHC(), 1e-9);  // 0.0002"
    EXPECT_NEAR(run.GetAzimuth(), back.GetAzimuth(), 1e-9);
}

TEST(PreciseEngine, RiseAndSetFollowTheFixsEngine) {
    CAstroFix fix;
    fix.SetEngine(PreciseEngine);
    fix.m_DeadReckoning = outside::CPosition::FromDegrees(53.55, 9.99);
    outside::CSystemTime rise(0.0), set(0.0);
    ASSERT_EQ(fix.GetTimesForAltitude(outside::CSystemTime(2024, 6, 21), Sun, "", 0.0, rise, set), TimesBothFound);
    CAstroFix designed(fix);
    designed.SetEngine(DesignedEngine);
    outside::CSystemTime rise2(0.0), set2(0.0);
    ASSERT_EQ(designed.GetTimesForAltitude(outside::CSystemTime(2024, 6, 21), Sun, "", 0.0, rise2, set2),
              TimesBothFound);
    // The same event by two models: within a minute, yet computed differently.
    EXPECT_NEAR(rise - rise2, 0.0, 60.0);
    EXPECT_NE(rise.GetTime(), rise2.GetTime());
}

}  // namespace
