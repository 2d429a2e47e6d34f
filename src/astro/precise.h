// The precise engine (internal): apparent places of Sun, Moon, planets and the
// catalogue stars to almanac accuracy (0.1') for instants from 1900 to 2100 UT.
//
// Reductions by ERFA (IAU 2006/2000A precession-nutation, CIO-based, Earth
// position and velocity by eraEpv00, light deflection, aberration, stars'
// space motion). Geometric positions of the Moon from ELP 2000-82B and of the
// planets from VSOP87, both as libnova carries them, and of the Earth from
// eraEpv00, all read from Chebyshev tables made from those theories when the
// library is built (precisetables.h): every instant costs the same few
// microseconds, the first one included, and nothing depends on what was asked
// before.
#pragma once

#include "astro/astrotypes.h"

#include <string>

namespace celvadra::precise {

// The instants (UT as a Julian date) the engine answers for: 1900-01-01 00:00
// up to and including 2100-12-31 24:00.
inline constexpr double kFirstJd = 2415020.5;
inline constexpr double kLastJd = 2488434.5;
bool InRange(double jdUt);

// TT - UT in seconds for an instant in UT (Julian date).
double DeltaT(double jdUt);

struct Place {
    double gha = 0.0;       // radians, [0, 2pi)
    double dec = 0.0;       // radians
    double ghaAries = 0.0;  // radians, [0, 2pi)
    double sha = 0.0;       // radians, stars only
    double hp = 0.0;        // horizontal parallax, arcminutes
    double sd = 0.0;        // semi-diameter, arcminutes (Sun and Moon)
    double distanceKm = 0.0;  // geocentric, 0 for stars
};

// The Sun's semi-diameter at 1 AU (15'59.63"), the Moon's radius in Earth
// radii, the Earth's equatorial radius: the Nautical Almanac's constants.
inline constexpr double kSunSemiDiameterAt1Au = 959.63 / 60.0;
inline constexpr double kMoonRadiusInEarthRadii = 0.272493;
inline constexpr double kEarthRadiusKm = 6378.137;

class Calculator {
public:
    // With the ΔT of DeltaT(). AstroOutOfRange outside InRange.
    AstroErrorCode Compute(double jdUt, StarType kind, const std::string& name, Place& out);
    // With a given ΔT (seconds), for comparisons with other ephemerides.
    AstroErrorCode ComputeWithDeltaT(double jdUt, double deltaT, StarType kind, const std::string& name,
                                     Place& out);

};

}  // namespace celvadra::precise
