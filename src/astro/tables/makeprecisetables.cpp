// Builds the precise engine's Chebyshev tables (see precisetables.h) from the
// theories: makeprecisetables OUTPUT writes them; makeprecisetables --check
// fits a sample of intervals and tells how far the series stray from the theory
// between their nodes, as seen from the Earth.
#include "astro/precisetables.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/saturn.h>
#include <libnova/venus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace celvadra::precise::tables;

constexpr double kJ2000 = 2451545.0;
// libnova drops terms of ELP 2000-82B below this; 1e-7 keeps the Moon within 3"
// of DE431.
constexpr double kLunarPrecision = 1e-7;

// Mean ecliptic and equinox of J2000 (libnova's frame for both series) to ICRS.
struct EclipticToIcrs {
    double r[3][3];
    EclipticToIcrs() {
        double ecm[3][3];
        eraEcm06(kJ2000, 0.0, ecm);
        eraTr(ecm, r);
    }
};

// A series' position at tt (days of TT from J2000.0) from its theory.
void Theory(int series, double tt, double out[3]) {
    static const EclipticToIcrs frame;
    double e[3];
    switch (series) {
    case EarthHelio:
    case SunBary: {
        double pvh[2][3], pvb[2][3];
        eraEpv00(kJ2000, tt, pvh, pvb);
        for (int c = 0; c < 3; ++c) out[c] = series == EarthHelio ? pvh[0][c] : pvb[0][c] - pvh[0][c];
        return;
    }
    case MoonGeo: {
        ln_rect_posn m{};
        ln_get_lunar_geo_posn(kJ2000 + tt, &m, kLunarPrecision);
        e[0] = m.X, e[1] = m.Y, e[2] = m.Z;
        break;
    }
    default: {
        static void (*const kHelio[])(double, ln_helio_posn*) = {
            ln_get_venus_helio_coords, ln_get_mars_helio_coords, ln_get_jupiter_helio_coords,
            ln_get_saturn_helio_coords};
        ln_helio_posn h{};
        kHelio[series - VenusHelio](kJ2000 + tt, &h);
        eraS2p(h.L * ERFA_DD2R, h.B * ERFA_DD2R, h.R, e);
        break;
    }
    }
    eraRxp(const_cast<double(*)[3]>(frame.r), e, out);
}

// The coefficients of one interval, x's then y's then z's.
void Fit(int series, std::size_t interval, double* out) {
    const Layout& l = kLayout[series];
    const int n = l.coefficients;
    std::vector<double> values(3 * static_cast<std::size_t>(n));
    const double start = kFirstTt + static_cast<double>(interval) * l.days;
    for (int k = 0; k < n; ++k) {
        const double x = std::cos(ERFA_DPI * (k + 0.5) / n);
        Theory(series, start + (x + 1.0) * 0.5 * l.days, &values[3 * static_cast<std::size_t>(k)]);
    }
    for (int c = 0; c < 3; ++c) {
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int k = 0; k < n; ++k) sum += values[3 * static_cast<std::size_t>(k) + c] * std::cos(ERFA_DPI * j * (k + 0.5) / n);
            out[c * n + j] = sum * (j == 0 ? 1.0 : 2.0) / n;
        }
    }
}

// The nearest each body comes to the Earth, in its series' unit: an error of
// the series turned into an angle as seen from there.
constexpr double kNearest[kSeriesCount] = {1.0, 1.0, 356000.0, 0.26, 0.37, 3.9, 8.0};

int Check() {
    std::vector<double> data(kTotalDoubles);
    int worstSeries = 0;
    for (int s = 0; s < kSeriesCount; ++s) {
        const std::size_t count = IntervalCount(s);
        const std::size_t step = std::max<std::size_t>(1, count / 60);
        double worst = 0.0, worstRate = 0.0;
        for (std::size_t i = 0; i < count; i += step) {
            const std::size_t per = 3 * static_cast<std::size_t>(kLayout[s].coefficients);
            Fit(s, i, &data[Offset(s) + i * per]);
            for (int k = 0; k <= 16; ++k) {
                const double tt = kFirstTt + (static_cast<double>(i) + (k + 0.37) / 17.0) * kLayout[s].days;
                if (tt > kLastTt) continue;
                double p[3], v[3], q[3], q1[3], q2[3];
                EvaluateIn(data.data(), s, tt, p, v);
                Theory(s, tt, q);
                Theory(s, tt - 0.01, q1);
                Theory(s, tt + 0.01, q2);
                double d = 0.0, dv = 0.0, speed = 0.0;
                for (int c = 0; c < 3; ++c) {
                    d += (p[c] - q[c]) * (p[c] - q[c]);
                    const double rate = (q2[c] - q1[c]) / 0.02;
                    dv += (v[c] - rate) * (v[c] - rate);
                    speed += rate * rate;
                }
                worst = std::max(worst, std::sqrt(d) / kNearest[s] * ERFA_DR2AS);
                worstRate = std::max(worstRate, std::sqrt(dv / speed));
            }
        }
        std::printf("series %d: %zu intervals, worst %.5f\" as seen from the Earth, rate %.2e of the speed\n", s,
                    count, worst, worstRate);
        if (worst > 0.01) worstSeries = 1;
    }
    return worstSeries;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0) return Check();
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeprecisetables OUTPUT | --check\n");
        return 2;
    }
    std::vector<double> data(kTotalDoubles);
    for (int s = 0; s < kSeriesCount; ++s) {
        const std::size_t per = 3 * static_cast<std::size_t>(kLayout[s].coefficients);
        for (std::size_t i = 0; i < IntervalCount(s); ++i) Fit(s, i, &data[Offset(s) + i * per]);
    }
    const std::string part = std::string(argv[1]) + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f || std::fwrite(data.data(), sizeof(double), data.size(), f) != data.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "makeprecisetables: cannot write %s\n", part.c_str());
        return 1;
    }
    if (std::rename(part.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "makeprecisetables: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
