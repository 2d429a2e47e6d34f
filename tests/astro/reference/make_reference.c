/* Prints the reference table of ephem_reference_test.cpp.
 *
 * Independent apparent places from the IAU SOFA algorithms as packaged in ERFA
 * (Debian liberfa-dev): Earth from eraEpv00 (VSOP2000-based), planets from
 * eraPlan94 (Simon et al. 1994), the Moon from eraMoon98 (Meeus, Astronomical
 * Algorithms 2nd ed., ch. 47, ELP-2000/82 truncated), precession-nutation
 * IAU 2006/2000A (eraPnm06a), Greenwich apparent sidereal time (eraGst06a),
 * light time and annual aberration (eraAb). TT = UT + Delta T (IERS values).
 * Stars: the catalogue's J2000.0 places taken as mean places (no proper motion).
 *
 * With the argument "riseset" it prints the sunrise and sunset table of
 * timesforaltitude_test.cpp instead: UT times at which the apparent centre of
 * the Sun (same model) is 50' below the horizon, the convention of published
 * sunrise and sunset tables (34' refraction plus 16' semi-diameter).
 *
 *   cc make_reference.c -lerfa -lm -o make_reference && ./make_reference
 */
#include <erfa.h>
#include <erfam.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#define kDeg (180.0 / ERFA_DPI)

struct Instant { int y, m, d, h, mi; double dt; };
static const struct Instant kInstants[] = {
    {2005, 11, 5, 3, 0, 64.7},  {2016, 3, 15, 12, 0, 68.1}, {2020, 9, 22, 18, 30, 69.4},
    {2024, 6, 21, 0, 0, 69.2},  {2025, 1, 1, 6, 30, 69.2},  {2030, 8, 10, 21, 15, 70.0},
};
static const struct { const char* key; double sha, dec; } kStars[] = {
    {"SIRIUS", 258.7133, -16.7167}, {"KOCHAB", 137.325, 74.155}, {"ACHERNAR", 335.5717, -57.2367},
    {"SIRRAH", 357.903333, 29.09},  {"FOMALHAUT", 15.5883, -29.6217}, {"DUBHE", 194.0683, 61.75},
};

static void Emit(const struct Instant* in, const char* kind, const char* name, double rbpn[3][3], double gast,
                 double p[3], double hp) {
    double q[3], ra, dec;
    eraRxp(rbpn, p, q);
    eraC2s(q, &ra, &dec);
    const double gha = eraAnp(gast - ra);
    const double sha = eraAnp(-ra);
    printf("    {%d, %d, %d, %d, %d, %s, \"%s\", %.5f, %.5f, %.3f, %.5f, %.5f},\n", in->y, in->m, in->d, in->h,
           in->mi, kind, name, gha * kDeg, dec * kDeg, hp, eraAnp(gast) * kDeg, sha * kDeg);
}

static void SunGhaDec(double ut1, double ut2, double dt, double* gha, double* dec) {
    const double tt1 = ut1, tt2 = ut2 + dt / 86400.0;
    double rbpn[3][3], pvh[2][3], pvb[2][3], v[3], vn = 0.0, s[3], u[3], pa[3], q[3], ra, r;
    eraPnm06a(tt1, tt2, rbpn);
    const double gast = eraGst06a(ut1, ut2, tt1, tt2);
    eraEpv00(tt1, tt2, pvh, pvb);
    for (int k = 0; k < 3; ++k) { v[k] = pvb[1][k] * ERFA_AULT / ERFA_DAYSEC; vn += v[k] * v[k]; }
    for (int k = 0; k < 3; ++k) s[k] = -pvh[0][k];
    eraPn(s, &r, u);
    eraAb(u, v, r, sqrt(1.0 - vn), pa);
    eraRxp(rbpn, pa, q);
    eraC2s(q, &ra, dec);
    *gha = gast - ra;
}

static double SunAltitude(double ut1, double ut2, double dt, double lat, double lon) {
    double gha, dec;
    SunGhaDec(ut1, ut2, dt, &gha, &dec);
    return asin(sin(lat) * sin(dec) + cos(lat) * cos(dec) * cos(gha + lon));
}

static void RiseSet(void) {
    static const struct { const char* place; double lat, lon; int y, m, d; } kPlaces[] = {
        {"Hamburg", 53.55, 9.99, 2024, 6, 21},     {"Hamburg", 53.55, 9.99, 2024, 12, 21},
        {"Reykjavik", 64.15, -21.94, 2024, 6, 21}, {"Sydney", -33.87, 151.21, 2024, 3, 20},
        {"Cape Town", -33.92, 18.42, 2024, 12, 21}, {"Equator", 0.0, -78.5, 2024, 9, 22},
    };
    const double h0 = -50.0 / 60.0 / kDeg;
    for (size_t i = 0; i < sizeof kPlaces / sizeof kPlaces[0]; ++i) {
        double ut1, ut2, rise = -1, set = -1;
        eraCal2jd(kPlaces[i].y, kPlaces[i].m, kPlaces[i].d, &ut1, &ut2);
        const double lat = kPlaces[i].lat / kDeg, lon = kPlaces[i].lon / kDeg;
        for (int h = 0; h < 24; ++h) {
            double a = h / 24.0, b = (h + 1) / 24.0;
            double fa = SunAltitude(ut1, ut2 + a, 69.2, lat, lon) - h0, fb = SunAltitude(ut1, ut2 + b, 69.2, lat, lon) - h0;
            if (fa * fb >= 0) continue;
            const int rising = fa < 0;
            for (int it = 0; it < 60; ++it) {
                const double m = 0.5 * (a + b), fm = SunAltitude(ut1, ut2 + m, 69.2, lat, lon) - h0;
                if ((fm < 0) == (fa < 0)) { a = m; fa = fm; } else { b = m; }
            }
            if (rising) rise = a * 86400.0; else set = a * 86400.0;
        }
        printf("    {\"%s\", %.2f, %.2f, %d, %d, %d, %.0f, %.0f},\n", kPlaces[i].place, kPlaces[i].lat, kPlaces[i].lon,
               kPlaces[i].y, kPlaces[i].m, kPlaces[i].d, rise, set);
    }
}

int main(int argc, char** argv) {
    if (argc > 1 && strcmp(argv[1], "riseset") == 0) {
        RiseSet();
        return 0;
    }
    for (size_t i = 0; i < sizeof kInstants / sizeof kInstants[0]; ++i) {
        const struct Instant* in = &kInstants[i];
        double ut1, ut2, tt1, tt2;
        eraCal2jd(in->y, in->m, in->d, &ut1, &ut2);
        ut2 += (in->h + in->mi / 60.0) / 24.0;
        tt1 = ut1;
        tt2 = ut2 + in->dt / 86400.0;
        double rbpn[3][3];
        eraPnm06a(tt1, tt2, rbpn);
        const double gast = eraGst06a(ut1, ut2, tt1, tt2);
        double pvh[2][3], pvb[2][3];
        eraEpv00(tt1, tt2, pvh, pvb);
        double v[3], vn = 0.0;
        for (int k = 0; k < 3; ++k) { v[k] = pvb[1][k] * ERFA_AULT / ERFA_DAYSEC; vn += v[k] * v[k]; }
        const double bm1 = sqrt(1.0 - vn);
        const double sunDist = sqrt(pvh[0][0] * pvh[0][0] + pvh[0][1] * pvh[0][1] + pvh[0][2] * pvh[0][2]);

        /* Sun: geometric direction, then aberration. */
        double s[3], u[3], pa[3];
        for (int k = 0; k < 3; ++k) s[k] = -pvh[0][k];
        eraPn(s, &(double){0}, u);
        eraAb(u, v, sunDist, bm1, pa);
        Emit(in, "Sun", "", rbpn, gast, pa, 0.0);

        /* Moon: geocentric, GCRS; its aberration is only the light time (1.3 s). */
        double pvm[2][3], r;
        eraMoon98(tt1, tt2, pvm);
        eraPn(pvm[0], &r, u);
        const double hpMoon = asin(6378.137 / (r * ERFA_DAU / 1000.0)) * kDeg * 60.0;
        Emit(in, "Moon", "", rbpn, gast, u, hpMoon);

        static const struct { const char* name; int np; } planets[] = {
            {"Venus", 2}, {"Mars", 4}, {"Jupiter", 5}, {"Saturn", 6}};
        for (int j = 0; j < 4; ++j) {
            double pvp[2][3], g[3], dist = 0.0, tau = 0.0;
            for (int it = 0; it < 3; ++it) {
                eraPlan94(tt1, tt2 - tau, planets[j].np, pvp);
                for (int k = 0; k < 3; ++k) g[k] = pvp[0][k] - pvh[0][k];
                eraPn(g, &dist, u);
                tau = dist * ERFA_AULT / ERFA_DAYSEC;
            }
            eraAb(u, v, sunDist, bm1, pa);
            Emit(in, "Planet", planets[j].name, rbpn, gast, pa, 8.794 / 60.0 / dist);
        }
        for (size_t j = 0; j < sizeof kStars / sizeof kStars[0]; ++j) {
            double p[3];
            eraS2c(-kStars[j].sha / kDeg, kStars[j].dec / kDeg, p);
            eraAb(p, v, sunDist, bm1, pa);
            Emit(in, "Star", kStars[j].key, rbpn, gast, pa, 0.0);
        }
    }
    return 0;
}
