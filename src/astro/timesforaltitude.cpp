// Rise and set: the crossings of a given altitude by the body's computed
// altitude, found by root finding over the day (crossings.h), so that a short
// night or a body grazing the altitude is found too. Altitudes are geometric
// altitudes of the body's centre at the fix's dead-reckoning position: no
// refraction, semi-diameter or parallax.
#include "astrofix.h"
#include "crossings.h"

#include <cmath>

namespace celvadra {

double CAstroFix::GetDiffAltitude(CAstroLine& line, double altitude, const outside::CSystemTime& time) {
    line.SetTime(time);
    if (line.Compute() != AstroOk) return kPi;
    return altitude - line.GetHC();
}

outside::CSystemTime CAstroFix::RegulaFalsi(CAstroLine& line, double altitude, const outside::CSystemTime& t1,
                                            const outside::CSystemTime& t2, double tolerance) {
    const double f1 = GetDiffAltitude(line, altitude, t1);
    const double f2 = GetDiffAltitude(line, altitude, t2);
    if (f1 * f2 > 0.0) return outside::CSystemTime(0.0);
    // An end that is already a root would make the secant degenerate.
    if (f1 == 0.0) return t1;
    if (f2 == 0.0) return t2;

    double xn, fn, xp, fp;
    if (f1 < 0.0) {
        xn = t1.GetTime(), fn = f1, xp = t2.GetTime(), fp = f2;
    } else {
        xn = t2.GetTime(), fn = f2, xp = t1.GetTime(), fp = f1;
    }
    for (int i = 0; i < 30; ++i) {
        const double x = xn + fn * (xp - xn) / (fn - fp);
        const double h = GetDiffAltitude(line, altitude, outside::CSystemTime(x));
        double delta;
        if (h < 0.0) {
            delta = xn - x;
            xn = x;
            fn = h;
        } else {
            delta = xp - x;
            xp = x;
            fp = h;
        }
        if (std::fabs(delta) < tolerance || h == 0.0) return outside::CSystemTime(x);
    }
    return outside::CSystemTime(0.0);
}

enumTimesForAltitudeRC CAstroFix::GetTimesForAltitude(const outside::CSystemTime& day, StarType kind,
                                                      const char* name, double altitude, outside::CSystemTime& rise,
                                                      outside::CSystemTime& set) {
    const outside::SystemTimeFields f = day.GetSystemTime();
    return GetTimesForAltitudeFrom(outside::CSystemTime(f.year, f.month, f.day), kind, name, altitude, rise, set);
}

enumTimesForAltitudeRC CAstroFix::GetTimesForAltitudeFrom(const outside::CSystemTime& start, StarType kind,
                                                          const char* name, double altitude,
                                                          outside::CSystemTime& rise, outside::CSystemTime& set,
                                                          bool* aboveAtStart) {
    CAstroLine work;
    work.SetEngine(m_Engine);
    work.SetEyeHeight(5.0);
    work.SetLimb(Centre);
    work.SetStarType(kind);
    work.SetStarName(name ? name : "");
    work.SetDeadReckoning(m_DeadReckoning);

    const double offset = CAstroLine::GetTimeZoneOffset();
    // Positive above the altitude; a failed computation (difference pi) never crosses.
    const auto above = [&](double t) { return -GetDiffAltitude(work, altitude, outside::CSystemTime(t)); };
    if (aboveAtStart) *aboveAtStart = above(start.GetTime()) > 0.0;
    const double begin = start.GetTime();
    double r = 0.0, s = 0.0;
    const int found =
        TakeRiseAndSet(FindCrossings(above, begin, begin + 86400.0, kAltitudeSearchStep, kAltitudeSearchTolerance), r, s);
    if (found & TimesRiseFound) rise = outside::CSystemTime(r) + offset;
    if (found & TimesSetFound) set = outside::CSystemTime(s) + offset;
    return static_cast<enumTimesForAltitudeRC>(found);
}

}  // namespace celvadra
