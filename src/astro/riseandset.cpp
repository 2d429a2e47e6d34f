// Rise, set and twilight of one ship's day, in the geometric or the almanac convention.
#include "riseandset.h"

#include "astroline.h"
#include "crossings.h"

#include <cmath>
#include <functional>

namespace celvadra {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr double kCivil = -0.10471975513333334;    // -6°
constexpr double kNautical = -0.20943951026666668; // -12°
constexpr double kRefraction = 34.0 / 60.0 * kDeg;

struct Crossings {
    std::optional<outside::CSystemTime> rise, set;
    AllDay allDay = AllDay::No;
};

// Height of the body above the event's altitude (radians) from a computed line.
using Height = std::function<double(const CAstroLine&)>;

Height Geometric(double altitude) {
    return [altitude](const CAstroLine& line) { return line.GetHC() - altitude; };
}

// The upper limb, seen from the observer's place, 34' below the horizon.
double AlmanacHeight(const CAstroLine& line) {
    const double hc = line.GetHC();
    const CEphemeriden& eph = line.GetEphemeriden();
    const double hp = eph.GetHPInMinutes() / 60.0 * kDeg;
    const double sd = eph.GetSDInMinutes() / 60.0 * kDeg;
    const double parallax = std::atan2(std::sin(hp) * std::cos(hc), 1.0 - std::sin(hp) * std::sin(hc));
    return hc - parallax + sd + kRefraction;
}

Crossings Search(const outside::CPosition& position, EphemerisEngine engine, double startUt, StarType kind,
                 const Height& height) {
    CAstroLine work;
    work.SetEngine(engine);
    work.SetLimb(Centre);
    work.SetStarType(kind);
    work.SetDeadReckoning(position);
    const auto g = [&](double t) {
        work.SetTime(outside::CSystemTime(t));
        // A failed computation stays below and never crosses.
        return work.Compute() == AstroOk ? height(work) : -4.0;
    };
    double rise = 0.0, set = 0.0;
    const int found =
        TakeRiseAndSet(FindCrossings(g, startUt, startUt + 86400.0, kAltitudeSearchStep, kAltitudeSearchTolerance),
                       rise, set);
    const double offset = CAstroLine::GetTimeZoneOffset();
    Crossings c;
    if (found & TimesRiseFound) c.rise = outside::CSystemTime(rise + offset);
    if (found & TimesSetFound) c.set = outside::CSystemTime(set + offset);
    if (found == TimesNoneFound) c.allDay = g(startUt) > 0.0 ? AllDay::Above : AllDay::Below;
    return c;
}

std::optional<double> Twilight(const Crossings& sun, const Crossings& twilight) {
    if (!sun.rise || !sun.set || !twilight.rise || !twilight.set) return std::nullopt;
    if (!(*twilight.rise < *sun.rise) || !(*twilight.set > *sun.set)) return std::nullopt;
    return ((*sun.rise - *twilight.rise) + (*twilight.set - *sun.set)) / 2.0;
}

}  // namespace

RiseAndSetDay ComputeRiseAndSet(const outside::CPosition& position, int year, int month, int day) {
    return ComputeRiseAndSet(position, year, month, day, DesignedEngine);
}

RiseAndSetDay ComputeRiseAndSet(const outside::CPosition& position, int year, int month, int day,
                                EphemerisEngine engine) {
    return ComputeRiseAndSet(position, year, month, day, engine, RiseSetConvention::Geometric);
}

RiseAndSetDay ComputeRiseAndSet(const outside::CPosition& position, int year, int month, int day,
                                EphemerisEngine engine, RiseSetConvention convention) {
    RiseAndSetDay r;
    if (!position.GetValid() || !outside::CSystemTime::IsValidDate(year, month, day)) return r;
    const double startUt = (outside::CSystemTime(year, month, day) - CAstroLine::GetTimeZoneOffset()).GetTime();
    const bool almanac = convention == RiseSetConvention::Almanac;
    const Height rising = almanac ? Height(AlmanacHeight) : Geometric(0.0);

    const Crossings sun = Search(position, engine, startUt, Sun, rising);
    const Crossings civil = Search(position, engine, startUt, Sun, Geometric(kCivil));
    const Crossings nautical = Search(position, engine, startUt, Sun, Geometric(kNautical));
    const Crossings moon = Search(position, engine, startUt, Moon, rising);
    r.sunrise = sun.rise;
    r.sunset = sun.set;
    r.sun = sun.allDay;
    r.moonrise = moon.rise;
    r.moonset = moon.set;
    r.moon = moon.allDay;
    r.civilDawn = civil.rise;
    r.civilDusk = civil.set;
    r.nauticalDawn = nautical.rise;
    r.nauticalDusk = nautical.set;
    r.civilTwilight = Twilight(sun, civil);
    r.nauticalTwilight = Twilight(sun, nautical);
    return r;
}

}  // namespace celvadra
