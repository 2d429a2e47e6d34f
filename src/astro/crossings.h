// The instants at which a smooth function of time (a body's altitude above a
// threshold) changes sign within a window. The window is sampled every `step`
// seconds; a sign change between two samples is refined by bracketed root
// finding, and every sampled extremum is refined by golden-section search, so a
// dip below the threshold (or a rise above it) that begins and ends between two
// samples, such as a short night at the edge of the polar day, is found as well.
// The step must be short against the time between the function's extrema
// (half a day for the altitude of the Sun or the Moon).
#pragma once

#include <functional>
#include <vector>

namespace celvadra {

// Half-hourly samples see every extremum of a Sun or Moon altitude; times to the second.
constexpr double kAltitudeSearchStep = 1800.0;
constexpr double kAltitudeSearchTolerance = 1.0;

struct Crossing {
    double t;     // seconds, the scale of CSystemTime::GetTime
    bool rising;  // the function goes from negative to positive
};

// Crossings in [begin, end] in time order, each to within tolerance seconds.
// g is positive above the threshold.
std::vector<Crossing> FindCrossings(const std::function<double(double)>& g, double begin, double end, double step,
                                    double tolerance);

// The rise and set of a day from its crossings in time order, as a scan from the
// day's start takes them: a later crossing of one kind replaces an earlier one
// until both kinds are found. Returns the enumTimesForAltitudeRC bits.
int TakeRiseAndSet(const std::vector<Crossing>& crossings, double& rise, double& set);

}  // namespace celvadra
