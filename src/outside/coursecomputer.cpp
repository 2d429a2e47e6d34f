#include "coursecomputer.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <numbers>

namespace outside {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

double Normalise(double a) {
    a = std::fmod(a, 2.0 * kPi);
    if (a < 0.0) a += 2.0 * kPi;
    return a >= 2.0 * kPi ? 0.0 : a;
}

double Signed(double a) {
    a = Normalise(a);
    return a > kPi ? a - 2.0 * kPi : a;
}

const GeographicLib::Rhumb& Wgs84Rhumb() {
    // Exact form: the series form loses accuracy near the poles.
    static const GeographicLib::Rhumb rhumb(GeographicLib::Constants::WGS84_a(), GeographicLib::Constants::WGS84_f(),
                                            true);
    return rhumb;
}

}  // namespace

CCourseComputer::CCourseComputer(const CSystemTime& time, const std::string& modelFile)
    : m_time(time), m_geoMag(modelFile) {}

CCourseComputer::CCourseComputer(const CSystemTime& time, const CPosition& origin, const CPosition& destination,
                                 double set, double drift, double speed, double deviation, double leeway,
                                 const std::string& modelFile, bool greatCircle)
    : m_time(time), m_origin(origin), m_dest(destination), m_set(set), m_drift(drift), m_speed(speed),
      m_deviation(deviation), m_leeway(leeway), m_greatCircle(greatCircle), m_geoMag(modelFile) {}

void CCourseComputer::Clear() {
    m_distance = 0.0;
    m_courseOrigin.reset();
    m_courseDest.reset();
    m_deltaCourse.reset();
    m_varOrigin.reset();
    m_varDest.reset();
    m_magOrigin.reset();
    m_courseToSteer.reset();
    m_compassCourse.reset();
    m_sog.reset();
    m_eta.reset();
}

int CCourseComputer::GetVariation(const CPosition& position, double& variation) {
    if (!position.GetValid()) return InvalidPosition;
    if (!m_geoMag.IsLoaded()) return NoModel;
    const double year = CGeoMag::DecimalYear(m_time.GetYear(), m_time.GetMonth(), m_time.GetDay()) +
                        (m_time.GetHour() * 3600.0 + m_time.GetMinute() * 60.0 + m_time.GetSecond()) / 86400.0 / 365.25;
    if (!m_geoMag.ComputeField(year, position.GetLatitudeDeg(), position.GetLongitudeDeg(), 0.0)) return NoModel;
    variation = m_geoMag.GetDeclination() * kDeg;
    return Ok;
}

bool CCourseComputer::SolveCurrentTriangle(double courseOverGround, double set, double drift, double speed,
                                           double leeway, double& heading, double& speedOverGround) {
    if (!(speed > 0.0) || !std::isfinite(speed) || !std::isfinite(drift) || drift < 0.0) return false;
    // The water track must cancel the current's component across the course over ground.
    const double across = drift * std::sin(set - courseOverGround);
    const double sine = -across / speed;
    if (std::fabs(sine) > 1.0) return false;
    const double offset = std::asin(sine);
    const double sog = speed * std::cos(offset) + drift * std::cos(set - courseOverGround);
    if (!(sog > 0.0)) return false;
    heading = Normalise(courseOverGround + offset - leeway);
    speedOverGround = sog;
    return true;
}

int CCourseComputer::Compute() {
    Clear();
    if (!m_origin.GetValid() || !m_dest.GetValid()) return InvalidPosition;

    const double lat1 = m_origin.GetLatitudeDeg(), lon1 = m_origin.GetLongitudeDeg();
    const double lat2 = m_dest.GetLatitudeDeg(), lon2 = m_dest.GetLongitudeDeg();
    double distance = 0.0, azi1 = 0.0, azi2 = 0.0;
    if (m_greatCircle) {
        GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, distance, azi1, azi2);
    } else {
        Wgs84Rhumb().Inverse(lat1, lon1, lat2, lon2, distance, azi1);
        azi2 = azi1;
    }
    if (!std::isfinite(distance)) return InvalidPosition;
    m_distance = distance;

    double var = 0.0;
    if (GetVariation(m_origin, var) == Ok) m_varOrigin = var;
    if (GetVariation(m_dest, var) == Ok) m_varDest = var;

    // Below a millimetre the two positions are one: no direction exists.
    if (distance < 1e-3 || !std::isfinite(azi1) || !std::isfinite(azi2)) {
        m_distance = distance < 1e-3 ? 0.0 : distance;
        return Ok;
    }
    m_courseOrigin = Normalise(azi1 * kDeg);
    m_courseDest = Normalise(azi2 * kDeg);
    m_deltaCourse = Signed(*m_courseDest - *m_courseOrigin);
    if (m_varOrigin) m_magOrigin = Normalise(*m_courseOrigin - *m_varOrigin);

    double heading = 0.0, sog = 0.0;
    if (SolveCurrentTriangle(*m_courseOrigin, m_set, m_drift, m_speed, m_leeway, heading, sog)) {
        m_courseToSteer = heading;
        if (m_varOrigin) m_compassCourse = Normalise(heading - *m_varOrigin - m_deviation);
        m_sog = sog;
        m_eta = m_time + distance / sog;
    }
    return Ok;
}

}  // namespace outside
