// CCourseComputer: course, distance, magnetic variation, course to steer, speed
// over ground and time of arrival from an origin to a destination.
//
// The five inputs, in the order of the long constructor:
//   set        direction the current flows TOWARDS, radians from true north
//   drift      speed of the current, m/s (0: no current)
//   speed      the boat's speed through the water, m/s (0: no speed, so no
//              speed over ground and no arrival time)
//   deviation  the compass deviation on the course to steer, radians, east
//              positive (compass course = magnetic - deviation)
//   leeway     radians, positive when the wind sets the boat to starboard
//              (wind on the port side): the track through the water lies
//              leeway to starboard of the heading
// and the route: great circle (default; the shortest route on the WGS84
// ellipsoid, GeographicLib's Geodesic) or rhumb line (constant true course,
// GeographicLib's Rhumb). In the dialog the check box chooses great circle
// when checked.
//
// Results after Compute():
//   - distance along the chosen route in metres; 0 when origin equals destination
//   - true course at origin and at destination, [0, 2pi); none when the two
//     positions coincide (no direction exists). On a rhumb line both are the same.
//   - course change: course at destination - course at origin in (-pi, pi]
//   - variation at both ends from the World Magnetic Model at the given time
//     (east positive); none when the model file cannot be read
//   - magnetic course at origin = true course - variation, [0, 2pi)
//   - the current triangle, solved for the course at the origin: the course to
//     steer (true heading) that keeps the boat on the course over ground, the
//     compass course for it (variation and deviation applied) and the speed
//     over ground. None when the boat cannot hold that course or cannot make
//     way along it against the current (the current's cross component exceeds
//     the boat's speed, or the speed over ground would be 0 or less). A current
//     stronger than the boat but running with it still gives a speed.
//   - time of arrival = time + distance / speed over ground, on the scale of
//     the given time; none whenever the speed over ground is none.
//
// Angles are radians, speeds m/s, distances metres, as the callers keep them.
#pragma once

#include "outside/geomag.h"
#include "outside/position.h"
#include "outside/systemtime.h"

#include <optional>
#include <string>

namespace outside {

class CCourseComputer {
public:
    // Return codes of Compute and GetVariation.
    enum Result { Ok = 0, InvalidPosition = 1, NoModel = 2 };

    // For GetVariation only.
    CCourseComputer(const CSystemTime& time, const std::string& modelFile);
    CCourseComputer(const CSystemTime& time, const CPosition& origin, const CPosition& destination, double set,
                    double drift, double speed, double deviation, double leeway, const std::string& modelFile,
                    bool greatCircle = true);

    void SetGreatCircle(bool greatCircle) { m_greatCircle = greatCircle; }
    bool GetGreatCircle() const { return m_greatCircle; }

    // Ok, or InvalidPosition when origin or destination is invalid (all results none).
    // A missing model leaves variation and the magnetic and compass courses none.
    int Compute();

    double GetDistance() const { return m_distance; }
    std::optional<double> GetCourseTrueOrigin() const { return m_courseOrigin; }
    std::optional<double> GetCourseTrueDest() const { return m_courseDest; }
    std::optional<double> GetDeltaCourse() const { return m_deltaCourse; }
    std::optional<double> GetVarOrigin() const { return m_varOrigin; }
    std::optional<double> GetVarDest() const { return m_varDest; }
    std::optional<double> GetCrsMagOrigin() const { return m_magOrigin; }
    std::optional<double> GetCourseToSteer() const { return m_courseToSteer; }
    std::optional<double> GetCompassCourse() const { return m_compassCourse; }
    std::optional<double> GetSoG() const { return m_sog; }
    std::optional<CSystemTime> GetETA() const { return m_eta; }

    // Variation (radians, east positive) at a position at this computer's time.
    // Ok, InvalidPosition, or NoModel when the model file cannot be read.
    int GetVariation(const CPosition& position, double& variation);

    // The current triangle alone: the heading through the water (radians) and
    // the speed over ground for a wanted course over ground; false when the
    // boat cannot make way along it.
    static bool SolveCurrentTriangle(double courseOverGround, double set, double drift, double speed, double leeway,
                                     double& heading, double& speedOverGround);

private:
    void Clear();

    CSystemTime m_time;
    CPosition m_origin, m_dest;
    double m_set = 0.0, m_drift = 0.0, m_speed = 0.0, m_deviation = 0.0, m_leeway = 0.0;
    bool m_greatCircle = true;
    CGeoMag m_geoMag;

    double m_distance = 0.0;
    std::optional<double> m_courseOrigin, m_courseDest, m_deltaCourse, m_varOrigin, m_varDest, m_magOrigin,
        m_courseToSteer, m_compassCourse, m_sog;
    std::optional<CSystemTime> m_eta;
};

}  // namespace outside
