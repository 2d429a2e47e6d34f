// The precise engine's positions as Chebyshev series over fixed intervals of TT,
// made when the library is built (tables/makeprecisetables.cpp) from the same
// theories the engine evaluated before (VSOP87 and ELP 2000-82B as libnova
// carries them, the Earth by ERFA's eraEpv00), and built into the library: a
// sight reads a few dozen numbers instead of summing thousands of terms, and
// nothing is prepared on first use. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace celvadra::precise::tables {

// Days of TT from J2000.0 that the tables cover: the engine's UT years with
// room for ΔT and the outer planets' light time.
inline constexpr double kFirstTt = -36526.0;
inline constexpr double kLastTt = 36894.0;

enum Series : int {
    EarthHelio,   // the Earth from the Sun, au
    SunBary,      // the Sun from the solar system's barycentre, au
    MoonGeo,      // the Moon from the Earth, km
    VenusHelio,   // the planets from the Sun, au
    MarsHelio,
    JupiterHelio,
    SaturnHelio,
    kSeriesCount
};

struct Layout {
    double days;       // length of one interval
    int coefficients;  // per coordinate
};

// Chosen so that the series reproduce their theory to well under 0.01" as
// seen from the Earth (the generator's --check tells the figures).
inline constexpr Layout kLayout[kSeriesCount] = {
    {16.0, 11},  // Earth
    {128.0, 10}, // Sun
    {8.0, 12},   // Moon
    {32.0, 11},  // Venus
    {64.0, 11},  // Mars
    {256.0, 12}, // Jupiter
    {256.0, 12}, // Saturn
};

inline constexpr std::size_t IntervalCount(int series) {
    return static_cast<std::size_t>((kLastTt - kFirstTt) / kLayout[series].days) + 1;
}

// Doubles before a series' first interval; each interval holds x, y and z's
// coefficients, ICRS axes.
inline constexpr std::size_t Offset(int series) {
    std::size_t n = 0;
    for (int s = 0; s < series; ++s) n += IntervalCount(s) * 3 * static_cast<std::size_t>(kLayout[s].coefficients);
    return n;
}
inline constexpr std::size_t kTotalDoubles = Offset(kSeriesCount);

// Position (and, when velocity is not null, its rate per day) of a series at
// tt (days of TT from J2000.0, within the range), from the tables in data.
inline void EvaluateIn(const double* data, int series, double tt, double position[3], double* velocity) {
    const Layout& l = kLayout[series];
    const double u = (tt - kFirstTt) / l.days;
    std::size_t i = u <= 0.0 ? 0 : static_cast<std::size_t>(u);
    if (i >= IntervalCount(series)) i = IntervalCount(series) - 1;
    const double x = 2.0 * (u - static_cast<double>(i)) - 1.0;  // [-1, 1] within the interval
    const int n = l.coefficients;
    const double* c = data + Offset(series) + i * 3 * static_cast<std::size_t>(n);
    for (int k = 0; k < 3; ++k, c += n) {
        // Clenshaw's recurrence for the value, and for the derivative the
        // Chebyshev polynomials of the second kind: T_j' = j U_{j-1}.
        double b1 = 0.0, b2 = 0.0, d1 = 0.0, d2 = 0.0;
        for (int j = n - 1; j >= 1; --j) {
            const double b = 2.0 * x * b1 - b2 + c[j];
            b2 = b1;
            b1 = b;
            if (velocity) {
                const double d = 2.0 * x * d1 - d2 + j * c[j];
                d2 = d1;
                d1 = d;
            }
        }
        position[k] = x * b1 - b2 + c[0];
        if (velocity) velocity[k] = d1 * 2.0 / l.days;
    }
}

// The same from the tables built into the library.
void Evaluate(int series, double tt, double position[3], double* velocity = nullptr);
// Their size, kTotalDoubles doubles when the build took the right file.
std::size_t BuiltInBytes();

}  // namespace celvadra::precise::tables
