// The precise engine. Error budget against DE431 (swetest with swe-basic-data),
// 1900-2100: the reductions of ERFA add well under 0.05" (the nutation by
// IAU 2000B, within a few milliarcseconds of 2000A); VSOP87 as libnova carries it
// stays within 0.4" for the planets; ELP 2000-82B, evaluated to 1e-7 of
// libnova's precision, within 3" for the Moon; the tables that carry both add
// under 0.01". What remains of the 6" (0.1') is ΔT's uncertainty after the
// last published value.
#include "precise.h"

#include "precisestars.h"
#include "precisetables.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstring>
#include <iterator>

namespace celvadra::precise {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kSpeedOfLightKmS = 299792.458;
constexpr double kAuKm = ERFA_DAU / 1000.0;
// The Moon's light time at its mean distance; the distance's change moves the
// result by less than 0.05".
constexpr double kMoonLightTimeS = 384400.0 / kSpeedOfLightKmS;

// TT - UT on 1 January 0h UT of each year 1900 to 2024, in seconds: the values
// published in the Astronomical Almanac (table "Delta T", from Stephenson,
// Morrison & Hohenkerk 2016 before 1955 and from the IERS Earth orientation
// series since), as tabulated by swe-basic-data's program for those dates.
constexpr int kFirstDeltaTYear = 1900;
constexpr double kDeltaT[] = {
    -1.99, -0.76, 0.61,  2.05,  3.50,  4.91,  6.23,  7.48,  8.68,  9.89,  11.13, 12.43, 13.74, 15.05, 16.31, 17.47,
    18.51, 19.43, 20.25, 20.97, 21.61, 22.18, 22.68, 23.12, 23.48, 23.78, 24.02, 24.19, 24.31, 24.39, 24.42, 24.41,
    24.37, 24.32, 24.24, 24.16, 24.08, 24.04, 24.06, 24.17, 24.42, 24.83, 25.35, 25.92, 26.51, 27.05, 27.50, 27.89,
    28.24, 28.58, 28.93, 29.32, 29.70, 30.18, 30.62, 31.07, 31.35, 31.68, 32.18, 32.68, 33.15, 33.59, 34.00, 34.47,
    35.03, 35.73, 36.54, 37.43, 38.29, 39.20, 40.18, 41.17, 42.23, 43.37, 44.49, 45.48, 46.46, 47.52, 48.54, 49.59,
    50.54, 51.38, 52.17, 52.96, 53.79, 54.34, 54.87, 55.32, 55.82, 56.30, 56.86, 57.57, 58.31, 59.12, 59.99, 60.79,
    61.63, 62.30, 62.97, 63.47, 63.83, 64.09, 64.30, 64.47, 64.57, 64.69, 64.85, 65.15, 65.46, 65.78, 66.07, 66.32,
    66.60, 66.91, 67.28, 67.64, 68.10, 68.59, 68.97, 69.22, 69.36, 69.36, 69.29, 69.18, 69.10,
};
constexpr int kDeltaTCount = static_cast<int>(std::size(kDeltaT));

// Julian date of 1 January 0h UT of a Gregorian year.
double YearStartJd(int year) {
    double a = 0.0, b = 0.0;
    eraCal2jd(year, 1, 1, &a, &b);
    return a + b;
}

// Right ascension (CIRS) and declination of a direction after aberration and
// rotation to the Celestial Intermediate System.
void ToCirs(const double p[3], const eraASTROM& astrom, double& ri, double& di) {
    double u[3], ab[3], ci[3], r = 0.0;
    eraPn(const_cast<double*>(p), &r, u);
    eraAb(u, const_cast<double*>(astrom.v), astrom.em, astrom.bm1, ab);
    eraRxp(const_cast<double(*)[3]>(astrom.bpn), ab, ci);
    eraC2s(ci, &ri, &di);
}

const StarPlace* FindStar(const std::string& key) {
    for (const StarPlace& s : kStarPlaces) {
        if (key == s.key) return &s;
    }
    return nullptr;
}

// The celestial intermediate pole (x, y), the CIO locator s and the equation of
// the origins at tt: IAU 2006 precession, the nutation by IAU 2000B with the
// adjustments IAU 2006 makes to 2000A's (as eraNut06a applies them). A twentieth
// of 2000A's cost for a few milliarcseconds.
void Pole(double tt, double& x, double& y, double& s, double& eo) {
    double gamb = 0.0, phib = 0.0, psib = 0.0, epsa = 0.0;
    eraPfw06(kJ2000, tt, &gamb, &phib, &psib, &epsa);
    double dpsi = 0.0, deps = 0.0;
    eraNut00b(kJ2000, tt, &dpsi, &deps);
    const double fj2 = -2.7774e-6 * tt / 36525.0;
    dpsi += dpsi * (0.4697e-6 + fj2);
    deps += deps * fj2;
    double rnpb[3][3];
    eraFw2m(gamb, phib, psib + dpsi, epsa + deps, rnpb);
    eraBpn2xy(rnpb, &x, &y);
    s = eraS06(kJ2000, tt, x, y);
    eo = eraEors(rnpb, s);
}

}  // namespace

bool InRange(double jdUt) { return jdUt >= kFirstJd && jdUt <= kLastJd; }

double DeltaT(double jdUt) {
    double fraction = 0.0;
    int year = 0, month = 0, day = 0;
    eraJd2cal(jdUt, 0.0, &year, &month, &day, &fraction);
    const double start = YearStartJd(year);
    const double t = (jdUt - start) / (YearStartJd(year + 1) - start);
    const int i = year - kFirstDeltaTYear;
    if (i < 0) return kDeltaT[0];
    if (i + 1 < kDeltaTCount) return kDeltaT[i] + t * (kDeltaT[i + 1] - kDeltaT[i]);
    // After the last published value: the long-term parabola of Stephenson,
    // Morrison & Hohenkerk (2016, Proc. R. Soc. A 472, 20160404), 32.5 s per
    // century squared, joined to the last value with the present rate (near 0).
    const double years = (year - (kFirstDeltaTYear + kDeltaTCount - 1)) + t;
    return kDeltaT[kDeltaTCount - 1] + 32.5 * (years / 100.0) * (years / 100.0);
}

AstroErrorCode Calculator::Compute(double jdUt, StarType kind, const std::string& name, Place& out) {
    if (!InRange(jdUt)) return AstroOutOfRange;
    return ComputeWithDeltaT(jdUt, DeltaT(jdUt), kind, name, out);
}

AstroErrorCode Calculator::ComputeWithDeltaT(double jdUt, double deltaT, StarType kind, const std::string& name,
                                             Place& out) {
    out = Place{};
    if (!InRange(jdUt)) return AstroOutOfRange;
    const double ut = jdUt - kJ2000;
    const double tt = ut + deltaT / 86400.0;

    // The Earth, barycentric and heliocentric, and the celestial intermediate pole.
    double ebpv[2][3], ehp[3], sun[2][3];
    tables::Evaluate(tables::EarthHelio, tt, ehp, ebpv[1]);
    tables::Evaluate(tables::SunBary, tt, sun[0], sun[1]);
    for (int c = 0; c < 3; ++c) {
        ebpv[0][c] = ehp[c] + sun[0][c];
        ebpv[1][c] += sun[1][c];
    }
    double x = 0.0, y = 0.0, s = 0.0, eo = 0.0;
    Pole(tt, x, y, s, eo);
    eraASTROM astrom;
    eraApci(kJ2000, tt, ebpv, ehp, x, y, s, &astrom);
    const double era = eraEra00(kJ2000, ut);
    out.ghaAries = eraAnp(era - eo);

    double ri = 0.0, di = 0.0;
    switch (kind) {
    case Sun: {
        double p[3];
        for (int c = 0; c < 3; ++c) p[c] = -ehp[c];
        ToCirs(p, astrom, ri, di);
        const double au = eraPm(ehp);
        out.distanceKm = au * kAuKm;
        out.sd = kSunSemiDiameterAt1Au / au;
        break;
    }
    case Moon: {
        // Seen at the light time; the Earth's own motion in that time and the
        // annual aberration nearly cancel, and both are applied.
        double g[3];
        tables::Evaluate(tables::MoonGeo, tt - kMoonLightTimeS / 86400.0, g);
        double p[3];
        for (int c = 0; c < 3; ++c) p[c] = g[c] - astrom.v[c] * kSpeedOfLightKmS * kMoonLightTimeS;
        ToCirs(p, astrom, ri, di);
        out.distanceKm = eraPm(g);
        break;
    }
    case Planet: {
        int body = 0;
        if (name == "Venus") body = tables::VenusHelio;
        else if (name == "Mars") body = tables::MarsHelio;
        else if (name == "Jupiter") body = tables::JupiterHelio;
        else if (name == "Saturn") body = tables::SaturnHelio;
        else return AstroUnknownPlanet;
        // Light time by iteration; the third pass changes nothing measurable.
        double p[3] = {};
        double tau = 0.0;
        for (int pass = 0; pass < 3; ++pass) {
            double q[3];
            tables::Evaluate(body, tt - tau, q);
            for (int c = 0; c < 3; ++c) p[c] = q[c] - ehp[c];
            tau = eraPm(p) * ERFA_AULT / ERFA_DAYSEC;
        }
        double r = 0.0, un[3], deflected[3];
        eraPn(p, &r, un);
        eraLdsun(un, astrom.eh, astrom.em, deflected);
        ToCirs(deflected, astrom, ri, di);
        out.distanceKm = r * kAuKm;
        break;
    }
    case Star: {
        const StarPlace* found = FindStar(name);
        if (!found) return AstroUnknownStar;
        const StarPlace& st = *found;
        const double rc = st.raDeg * ERFA_DD2R, dc = st.decDeg * ERFA_DD2R;
        const double masToRad = ERFA_DAS2R / 1000.0;
        const double pr = st.pmRaCosDec * masToRad / std::cos(dc);
        const double pd = st.pmDec * masToRad;
        eraAtciq(rc, dc, pr, pd, st.parallax / 1000.0, st.radialVelocity, &astrom, &ri, &di);
        out.sha = eraAnp(eo - ri);
        break;
    }
    default:
        return AstroOk;
    }
    out.gha = eraAnp(era - ri);
    out.dec = di;
    if (out.distanceKm > 0.0) {
        const double sinHp = kEarthRadiusKm / out.distanceKm;
        out.hp = std::asin(sinHp) * ERFA_DR2D * 60.0;
        if (kind == Moon) out.sd = std::asin(kMoonRadiusInEarthRadii * sinHp) * ERFA_DR2D * 60.0;
    }
    return AstroOk;
}

}  // namespace celvadra::precise
