// The least-squares fix from lines of position (internal to the library).
//
// Each line contributes its intercept p (degrees of arc, toward positive) and
// azimuth Az; the model is p = N cos Az + E sin Az with N and E the northward
// and eastward displacement of the fix from the dead-reckoning position in
// degrees of arc (one degree = 60 nautical miles).
#pragma once

#include "astro/astrotypes.h"

#include <vector>

namespace celvadra {

struct FixObservation {
    double interceptDeg;
    double azimuthRad;
};

struct FixSolution {
    double eastNm = 0.0;
    double northNm = 0.0;
    double bearingRad = 0.0;  // of the displacement, clockwise from true north, [0, 2pi)
    double distanceNm = 0.0;
};

// AstroTooFewLines for fewer than two observations, AstroUnsolvable when the
// normal equations are singular (all lines parallel), else AstroOk.
AstroErrorCode SolveFix(const std::vector<FixObservation>& lines, FixSolution& solution);

}  // namespace celvadra
