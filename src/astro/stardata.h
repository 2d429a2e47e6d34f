// CStarData and the catalogue of 55 navigational stars and Polaris (internal to the library).
//
// The catalogue maps a key to its star, ordered by plain byte-wise comparison of
// the keys, so the numbered stars "25" ... "77" come before the named ones and
// "3" sorts between "28" and "30". Positions are mean places for J2000.0.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace celvadra {

class CStarData {
public:
    CStarData(double siderealHourAngleDeg, double declinationDeg)
        : m_Declination(declinationDeg), m_SiderealHourAngle(siderealHourAngleDeg) {}
    virtual ~CStarData() = default;

    double GetDeclination() const { return m_Declination; }              // degrees, north positive
    double GetSiderealHourAngle() const { return m_SiderealHourAngle; }  // degrees, 0 to 360

private:
    double m_Declination;
    double m_SiderealHourAngle;
};

using StarCatalogue = std::map<std::string, std::unique_ptr<CStarData>>;

// One entry of the catalogue in its printed order (number 1 to 55).
struct StarEntry {
    int number;
    const char* key;
    double siderealHourAngleDeg;
    double declinationDeg;
};
constexpr int kStarCount = 55;
extern const StarEntry kStarTable[kStarCount];

// The catalogue, built once; read-only and shared.
std::shared_ptr<const StarCatalogue> SharedStarCatalogue();

// Polaris: in the catalogue beside the 55 (its mean place for J2000.0 there), but
// carried to date by rotation, since it is too near the pole for first-order precession.
inline constexpr const char* kPoleStarKey = "POLARIS";
inline constexpr double kPoleStarSha = 360.0 - 37.954560667;
inline constexpr double kPoleStarDeclination = 89.264108972;

// The key whose sidereal hour angle carries a proper-motion term.
inline constexpr const char* kProperMotionKey = "54";

}  // namespace celvadra
