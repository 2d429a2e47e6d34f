// CDlgGb: a sextant reading turned into the observed altitude and the total
// correction (index error, dip, semi-diameter, refraction, parallax).
// Controls carry their numbers as object names ("1015" altitude, "1014" eye
// height, "1018" index error, "1017" parallax, "1057" limb, "1021" observed
// altitude, "1013" total correction, "1000" compute).
#pragma once

#include "astro/astrotypes.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;

namespace uicontrols {
class CAngleEdit;
class CNumEdit;
}  // namespace uicontrols

namespace uinavtools {

class CDayMonthEdit;

class CDlgGb : public QDialog {
    Q_OBJECT
public:
    explicit CDlgGb(QWidget* parent = nullptr);

    void OnCompute();
    void OnBodyKind(celvadra::StarType kind);

    QRadioButton* KindButton(celvadra::StarType kind) const { return m_kinds[static_cast<int>(kind)]; }
    CDayMonthEdit* DateEdit() const { return m_date; }
    uicontrols::CAngleEdit* AltitudeEdit() const { return m_altitude; }
    uicontrols::CNumEdit* EyeHeightEdit() const { return m_eye; }
    uicontrols::CNumEdit* IndexErrorEdit() const { return m_index; }
    uicontrols::CNumEdit* ParallaxEdit() const { return m_parallax; }
    QComboBox* LimbList() const { return m_limb; }
    QString ObservedAltitudeText() const;
    QString TotalCorrectionText() const;
    // The last total correction in arcminutes.
    double LastCorrection() const { return m_lastGb; }

private:
    QButtonGroup* m_kindGroup;
    std::array<QRadioButton*, 4> m_kinds{};
    CDayMonthEdit* m_date;
    uicontrols::CAngleEdit* m_altitude;
    uicontrols::CNumEdit* m_eye;
    uicontrols::CNumEdit* m_index;
    uicontrols::CNumEdit* m_parallax;
    QComboBox* m_limb;
    QLabel* m_observed;
    QLabel* m_correction;
    double m_lastGb = 0.0;
};

}  // namespace uinavtools
