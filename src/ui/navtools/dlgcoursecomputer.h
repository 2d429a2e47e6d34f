// CDlgCourseComputer: from an origin to a destination by great circle (the check
// box, checked at opening) or rhumb line: true courses at both ends, course
// change, distance, variation at both ends, magnetic course, and through the
// current triangle the course to steer (true and by compass) with the speed
// over ground and time of arrival. The five inputs are the current's set and
// drift, the speed through the water, the compass deviation and the leeway;
// their meaning is documented with outside::CCourseComputer.
//
// Leaving the origin or destination field shows the variation there. OK
// validates in the order origin, deviation, leeway, destination, drift, set,
// speed (the first failing field takes the focus and nothing is computed); a
// drift without a speed through the water asks for the speed (30040). The
// dialog stays open. The arrival time carries its zone.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace uicontrols {
class CAngleEdit;
class CExtEdit;
class CNumEdit;
class CPositionEdit;
}  // namespace uicontrols

namespace uinavtools {

class CDlgCourseComputer : public QDialog {
    Q_OBJECT
public:
    explicit CDlgCourseComputer(QWidget* parent = nullptr);

    // Validates and computes; false (nothing computed) when a field fails.
    bool Compute();

    uicontrols::CPositionEdit* Origin() const { return m_origin; }
    uicontrols::CPositionEdit* Destination() const { return m_dest; }
    uicontrols::CAngleEdit* Set() const { return m_set; }
    uicontrols::CNumEdit* Drift() const { return m_drift; }
    uicontrols::CNumEdit* Speed() const { return m_speed; }
    uicontrols::CAngleEdit* Deviation() const { return m_deviation; }
    uicontrols::CAngleEdit* Leeway() const { return m_leeway; }
    QCheckBox* GreatCircle() const { return m_greatCircle; }
    uicontrols::CExtEdit* VarOrigin() const { return m_varOrigin; }
    uicontrols::CExtEdit* VarDest() const { return m_varDest; }
    uicontrols::CExtEdit* CourseOrigin() const { return m_courseOrigin; }
    uicontrols::CExtEdit* CourseDest() const { return m_courseDest; }
    uicontrols::CExtEdit* CourseChange() const { return m_courseChange; }
    uicontrols::CExtEdit* MagneticCourse() const { return m_magnetic; }
    uicontrols::CExtEdit* CourseToSteer() const { return m_toSteer; }
    uicontrols::CExtEdit* CompassCourse() const { return m_compass; }
    uicontrols::CExtEdit* Distance() const { return m_distance; }
    uicontrols::CExtEdit* SpeedOverGround() const { return m_sog; }
    uicontrols::CExtEdit* Arrival() const { return m_eta; }
    // Why results are missing, empty when none are.
    QString Reason() const;

private:
    void ShowVariation(uicontrols::CPositionEdit* field, uicontrols::CExtEdit* result);
    void ClearResults();

    uicontrols::CPositionEdit* m_origin;
    uicontrols::CPositionEdit* m_dest;
    uicontrols::CAngleEdit* m_set;
    uicontrols::CNumEdit* m_drift;
    uicontrols::CNumEdit* m_speed;
    uicontrols::CAngleEdit* m_deviation;
    uicontrols::CAngleEdit* m_leeway;
    QCheckBox* m_greatCircle;
    uicontrols::CExtEdit* m_varOrigin;
    uicontrols::CExtEdit* m_varDest;
    uicontrols::CExtEdit* m_courseOrigin;
    uicontrols::CExtEdit* m_courseDest;
    uicontrols::CExtEdit* m_courseChange;
    uicontrols::CExtEdit* m_magnetic;
    uicontrols::CExtEdit* m_toSteer;
    uicontrols::CExtEdit* m_compass;
    uicontrols::CExtEdit* m_distance;
    uicontrols::CExtEdit* m_sog;
    uicontrols::CExtEdit* m_eta;
    QLabel* m_reason;
};

}  // namespace uinavtools
