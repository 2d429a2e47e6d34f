// Sextant corrections. Refraction is a closed form (standard
// atmosphere, about 0.97' at 45 deg and 34' at the horizon); dip is 1.779'
// per square root of a metre; the Sun's semi-diameter is 16.0' +/- 0.3' over
// the year with the smallest value at aphelion in early July.
#include "sextantmeasurement.h"

#include "ephemeriden.h"

#include <cmath>

namespace celvadra {

CSextantMeasurement::~CSextantMeasurement() = default;

AstroErrorCode CSextantMeasurement::SetMeasurement(StarType kind, double sextantAltitude, double eyeHeight,
                                                   double indexError, const outside::CSystemTime& time,
                                                   double horizontalParallax, LimbType limb) {
    m_Kind = kind;
    m_EyeHeight = eyeHeight;
    m_IndexError = indexError;
    m_HP = horizontalParallax;
    m_Limb = limb;
    const double hs = sextantAltitude * kRadToDeg;
    m_SextantAltitude = hs;
    const outside::SystemTimeFields f = time.GetSystemTime();
    m_Month = f.month;
    m_Day = f.day;

    double sd = 0.0;
    if (kind == Sun) {
        sd = 16.0 + 0.3 * std::cos((30.0 * m_Month + m_Day - 30.0) * kDegToRad);
    } else if (kind == Moon) {
        sd = 0.272493 * horizontalParallax;
    }
    if (limb == UpperLimb) {
        sd = -sd;
    } else if (limb != LowerLimb) {
        sd = 0.0;
    }

    const double dip = 1.779 * std::sqrt(eyeHeight);
    const double h1 = hs + indexError / 60.0 - dip / 60.0 + sd / 120.0;

    const double z = 90.0 - h1;
    const double w = std::asin(0.9986047 * std::sin(0.9967614 * z * kDegToRad)) * kRadToDeg;
    const double refraction = 3.5795053 * (3.430289 * (z - w) - 0.01115929 * z);
    const double h2 = h1 - refraction / 60.0;

    const double parallax = horizontalParallax * std::cos(h2 * kDegToRad);
    const double ho = h2 + parallax / 60.0 + sd / 120.0;

    m_HB = ho * kDegToRad;
    m_Gb = 60.0 * (ho - hs) - indexError;
    return AstroOk;
}

}  // namespace celvadra
