// Ephemerides against independent apparent places.
//
// Reference values: reference/make_reference.c, built on ERFA (the IAU SOFA
// algorithms): Earth eraEpv00, planets eraPlan94 (Simon et al. 1994), Moon
// eraMoon98 (Meeus, Astronomical Algorithms 2nd ed. ch. 47), precession-nutation
// IAU 2006/2000A, apparent sidereal time, light time and annual aberration, with
// TT = UT + Delta T. Stars use the catalogue's own J2000.0 places as mean places,
// so these rows check the reduction to date, not the catalogue.
//
// Tolerances reflect the low-precision formulae: 1' for Sun and stars,
// 1.5' for the planets (the series claim about 1', and the reduction has no light
// time and no aberration: Mars near opposition in 2020 is 1.2' off), 2' for the
// Moon (its series is used in UT, without Delta T), 0.3' for
// the Moon's rounded parallax from a seven-term distance series, 0.5' for the
// hour angle of Aries (mean sidereal time, no nutation).
#include "astro/ephemeriden.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace celvadra;

namespace {

// One expected apparent place at a UT instant, passed to CSystemTime with zero seconds; name is
// empty for the Sun and the Moon and holds the catalogue key or planet name otherwise.
struct RefRow {
    int y, m, d, h, mi;
    StarType kind;
    const char* name;
    // Angles are in degrees and hpArcmin is in arcminutes. ghaAriesDeg is the same in every row of
    // one instant, and hpArcmin is 0 for the Sun and the stars. shaDeg is read only for stars,
    // because every other kind must report a sidereal hour angle of exactly 0.
    double ghaDeg, decDeg, hpArcmin, ghaAriesDeg, shaDeg;
};

// Six instants from 2005 to 2030 with 12 rows each: the Sun, the Moon, four planets and six stars,
// 72 rows in all. The stars range in declination from about -57 to +74 degrees.
const RefRow kReference[] = {
    {2005, 11, 5, 3, 0, Sun, "", 229.09959, -15.68031, 0.000, 89.44683, 139.65276},
    {2005, 11, 5, 3, 0, Moon, "", 189.43611, -27.95658, 58.367, 89.44683, 99.98928},
    {2005, 11, 5, 3, 0, Planet, "Venus", 179.68696, -27.07379, 0.223, 89.44683, 90.24012},
    {2005, 11, 5, 3, 0, Planet, "Mars", 45.94533, 16.00419, 0.314, 89.44683, 316.49850},
    {2005, 11, 5, 3, 0, Planet, "Jupiter", 239.08747, -11.25259, 0.023, 89.44683, 149.64063},
    {2005, 11, 5, 3, 0, Planet, "Saturn", 315.80639, 17.92300, 0.016, 89.44683, 226.35956},
    {2005, 11, 5, 3, 0, Star, "SIRIUS", 348.09284, -16.71768, 0.000, 89.44683, 258.64600},
    {2005, 11, 5, 3, 0, Star, "KOCHAB", 226.78827, 74.12997, 0.000, 89.44683, 137.34144},
    {2005, 11, 5, 3, 0, Star, "ACHERNAR", 64.95259, -57.20739, 0.000, 89.44683, 335.50576},
    {2005, 11, 5, 3, 0, Star, "SIRRAH", 87.27275, 29.12534, 0.000, 89.44683, 357.82592},
    {2005, 11, 5, 3, 0, Star, "FOMALHAUT", 104.95233, -29.59251, 0.000, 89.44683, 15.50549},
    {2005, 11, 5, 3, 0, Star, "DUBHE", 283.42850, 61.71616, 0.000, 89.44683, 193.98167},
    {2016, 3, 15, 12, 0, Sun, "", 357.80093, -1.85300, 0.000, 353.52117, 4.27975},
    {2016, 3, 15, 12, 0, Moon, "", 271.18672, 17.94226, 58.164, 353.52117, 277.66555},
    {2016, 3, 15, 12, 0, Planet, "Venus", 17.39607, -11.19625, 0.094, 353.52117, 23.87489},
    {2016, 3, 15, 12, 0, Planet, "Mars", 112.11277, -19.65259, 0.156, 353.52117, 118.59159},
    {2016, 3, 15, 12, 0, Planet, "Jupiter", 184.53454, 6.33911, 0.033, 353.52117, 191.01337},
    {2016, 3, 15, 12, 0, Planet, "Saturn", 98.17928, -21.00580, 0.015, 353.52117, 104.65811},
    {2016, 3, 15, 12, 0, Star, "SIRIUS", 252.05214, -16.74042, 0.000, 353.52117, 258.53097},
    {2016, 3, 15, 12, 0, Star, "KOCHAB", 130.84707, 74.08608, 0.000, 353.52117, 137.32590},
    {2016, 3, 15, 12, 0, Star, "ACHERNAR", 328.95546, -57.15933, 0.000, 353.52117, 335.43429},
    {2016, 3, 15, 12, 0, Star, "SIRRAH", 351.22015, 29.17818, 0.000, 353.52117, 357.69898},
    {2016, 3, 15, 12, 0, Star, "FOMALHAUT", 8.89609, -29.53592, 0.000, 353.52117, 15.37492},
    {2016, 3, 15, 12, 0, Star, "DUBHE", 187.33555, 61.66167, 0.000, 353.52117, 193.81438},
    {2020, 9, 22, 18, 30, Sun, "", 99.38705, -0.08096, 0.000, 279.57371, 179.81335},
    {2020, 9, 22, 18, 30, Moon, "", 27.29727, -21.52060, 58.976, 279.57371, 107.72356},
    {2020, 9, 22, 18, 30, Planet, "Venus", 138.87061, 15.05587, 0.144, 279.57371, 219.29691},
    {2020, 9, 22, 18, 30, Planet, "Mars", 253.11830, 6.63826, 0.342, 279.57371, 333.54459},
    {2020, 9, 22, 18, 30, Planet, "Jupiter", 350.48262, -22.70810, 0.031, 279.57371, 70.90892},
    {2020, 9, 22, 18, 30, Planet, "Saturn", 342.18370, -21.36369, 0.015, 279.57371, 62.60999},
    {2020, 9, 22, 18, 30, Star, "SIRIUS", 178.06029, -16.73508, 0.000, 279.57371, 258.48659},
    {2020, 9, 22, 18, 30, Star, "KOCHAB", 56.92093, 74.07522, 0.000, 279.57371, 137.34722},
    {2020, 9, 22, 18, 30, Star, "ACHERNAR", 254.94791, -57.13035, 0.000, 279.57371, 335.37420},
    {2020, 9, 22, 18, 30, Star, "SIRRAH", 277.20772, 29.20531, 0.000, 279.57371, 357.63402},
    {2020, 9, 22, 18, 30, Star, "FOMALHAUT", 294.87777, -29.51122, 0.000, 279.57371, 15.30406},
    {2020, 9, 22, 18, 30, Star, "DUBHE", 113.34005, 61.63985, 0.000, 279.57371, 193.76634},
    {2024, 6, 21, 0, 0, Sun, "", 179.54659, 23.43816, 0.000, 269.68305, 269.86353},
    {2024, 6, 21, 0, 0, Moon, "", 14.21228, -27.32858, 57.043, 269.68305, 104.52923},
    {2024, 6, 21, 0, 0, Planet, "Venus", 174.66116, 23.93386, 0.085, 269.68305, 264.97811},
    {2024, 6, 21, 0, 0, Planet, "Mars", 233.01834, 13.41803, 0.082, 269.68305, 323.33529},
    {2024, 6, 21, 0, 0, Planet, "Jupiter", 205.42501, 20.62026, 0.025, 269.68305, 295.74195},
    {2024, 6, 21, 0, 0, Planet, "Saturn", 278.70238, -6.00020, 0.016, 269.68305, 9.01933},
    {2024, 6, 21, 0, 0, Star, "SIRIUS", 168.12963, -16.74169, 0.000, 269.68305, 258.44657},
    {2024, 6, 21, 0, 0, Star, "KOCHAB", 46.99897, 74.05753, 0.000, 269.68305, 137.31592},
    {2024, 6, 21, 0, 0, Star, "ACHERNAR", 245.03069, -57.10792, 0.000, 269.68305, 335.34764},
    {2024, 6, 21, 0, 0, Star, "SIRRAH", 267.27236, 29.22308, 0.000, 269.68305, 357.58930},
    {2024, 6, 21, 0, 0, Star, "FOMALHAUT", 284.93533, -29.48871, 0.000, 269.68305, 15.25228},
    {2024, 6, 21, 0, 0, Star, "DUBHE", 103.37691, 61.62348, 0.000, 269.68305, 193.69386},
    {2025, 1, 1, 6, 30, Sun, "", 276.60749, -22.97554, 0.000, 198.66656, 77.94093},
    {2025, 1, 1, 6, 30, Moon, "", 258.06036, -25.03336, 57.578, 198.66656, 59.39380},
    {2025, 1, 1, 6, 30, Planet, "Venus", 227.99821, -13.46808, 0.196, 198.66656, 29.33165},
    {2025, 1, 1, 6, 30, Planet, "Mars", 73.63846, 23.57661, 0.223, 198.66656, 234.97190},
    {2025, 1, 1, 6, 30, Planet, "Jupiter", 126.81410, 21.78547, 0.035, 198.66656, 288.14754},
    {2025, 1, 1, 6, 30, Planet, "Saturn", 212.13681, -7.91247, 0.015, 198.66656, 13.47025},
    {2025, 1, 1, 6, 30, Star, "SIRIUS", 97.09459, -16.74235, 0.000, 198.66656, 258.42804},
    {2025, 1, 1, 6, 30, Star, "KOCHAB", 336.00763, 74.04624, 0.000, 198.66656, 137.34107},
    {2025, 1, 1, 6, 30, Star, "ACHERNAR", 174.00153, -57.11403, 0.000, 198.66656, 335.33497},
    {2025, 1, 1, 6, 30, Star, "SIRRAH", 196.24866, 29.23160, 0.000, 198.66656, 357.58210},
    {2025, 1, 1, 6, 30, Star, "FOMALHAUT", 213.91504, -29.49108, 0.000, 198.66656, 15.24849},
    {2025, 1, 1, 6, 30, Star, "DUBHE", 32.34333, 61.61057, 0.000, 198.66656, 193.67677},
    {2030, 8, 10, 21, 15, Sun, "", 137.41881, 15.34313, 0.000, 278.14700, 219.27181},
    {2030, 8, 10, 21, 15, Moon, "", 353.04675, -20.17042, 59.716, 278.14700, 74.89975},
    {2030, 8, 10, 21, 15, Planet, "Venus", 156.30632, 20.63928, 0.091, 278.14700, 238.15932},
    {2030, 8, 10, 21, 15, Planet, "Mars", 159.23640, 21.74745, 0.059, 278.14700, 241.08940},
    {2030, 8, 10, 21, 15, Planet, "Jupiter", 51.53033, -16.57842, 0.028, 278.14700, 133.38333},
    {2030, 8, 10, 21, 15, Planet, "Saturn", 212.11829, 19.66724, 0.016, 278.14700, 293.97129},
    {2030, 8, 10, 21, 15, Star, "SIRIUS", 176.51889, -16.74917, 0.000, 278.14700, 258.37189},
    {2030, 8, 10, 21, 15, Star, "KOCHAB", 55.48830, 74.03436, 0.000, 278.14700, 137.34130},
    {2030, 8, 10, 21, 15, Star, "ACHERNAR", 253.43038, -57.07516, 0.000, 278.14700, 335.28338},
    {2030, 8, 10, 21, 15, Star, "SIRRAH", 275.64506, 29.26178, 0.000, 278.14700, 357.49806},
    {2030, 8, 10, 21, 15, Star, "FOMALHAUT", 293.30765, -29.45260, 0.000, 278.14700, 15.16065},
    {2030, 8, 10, 21, 15, Star, "DUBHE", 111.75320, 61.58561, 0.000, 278.14700, 193.60620},
};

// Radians to degrees with pi written out, so the expected side does not rest on the library's own
// constants.
double Deg(double rad) { return rad * 180.0 / 3.14159265358979323846; }

// Difference of two angles in arcminutes, wrapped to (-180deg, 180deg].
double AngleDiffArcmin(double aDeg, double bDeg) {
    // fmod keeps the sign of the difference, giving a value in (-360, 360), and the two steps
    // below fold it into one turn. For example, 359.9 against 0.1 gives 359.8, which becomes -0.2
    // degrees, or -12'.
    double d = std::fmod(aDeg - bDeg, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    // Degrees to arcminutes, the unit of every tolerance below.
    return d * 60.0;
}

}  // namespace

// One object is reused for every row, so a result left over from the previous row would show up as
// a mismatch.
TEST(EphemeridenReference, AgreesWithIndependentApparentPlaces) {
    CEphemeriden eph;
    for (const RefRow& r : kReference) {
        // Labels each failure with the row's instant and body, since the loop itself gives no row
        // number.
        SCOPED_TRACE(testing::Message() << r.y << "-" << r.m << "-" << r.d << " " << r.h << ":" << r.mi << " kind "
                                        << r.kind << " " << r.name);
        // ASSERT ends the test at a failed call, before that call's getters are compared.
        ASSERT_EQ(eph.SetDatum(outside::CSystemTime(r.y, r.m, r.d, r.h, r.mi, 0.0), r.kind, r.name), AstroOk);
        // The Moon gets 2', planets 1.5', and the Sun, the stars and any other kind 1'.
        const double tol = r.kind == Moon ? 2.0 : r.kind == Planet ? 1.5 : 1.0;
        // The hour angle is wrapped before the comparison, so 359.99 against 0.01 counts as 1.2'
        // rather than a full turn.
        EXPECT_NEAR(AngleDiffArcmin(Deg(eph.GetGrt()), r.ghaDeg), 0.0, tol);
        // Declination lies within plus or minus 90 degrees, so the plain difference needs no
        // wrapping.
        EXPECT_NEAR((Deg(eph.GetDecl()) - r.decDeg) * 60.0, 0.0, tol);
        // The hour angle of Aries has its own 0.5' bound, the same for every kind.
        EXPECT_NEAR(AngleDiffArcmin(Deg(eph.GetGrtWidder()), r.ghaAriesDeg), 0.0, 0.5);
        if (r.kind == Moon) {
            // Only the Moon's parallax is large, about 57' to 60' in these rows, so it gets 0.3'.
            EXPECT_NEAR(eph.GetHPInMinutes(), r.hpArcmin, 0.3);
        } else {
            // Planet parallaxes are fractions of an arcminute (Venus 0.223' in 2005), so they get
            // 0.02'; the Sun and the stars must give 0 within that bound.
            EXPECT_NEAR(eph.GetHPInMinutes(), r.hpArcmin, 0.02);
        }
        if (r.kind == Star) {
            // The sidereal hour angle is compared only for stars, wrapped in the same way as the
            // hour angle.
            EXPECT_NEAR(AngleDiffArcmin(Deg(eph.GetBeta()), r.shaDeg), 0.0, 1.0);
        } else {
            // Every other kind must give exactly 0, which is why their shaDeg column is never
            // read.
            EXPECT_EQ(eph.GetBeta(), 0.0);
        }
    }
}
