// CPosition: a geographic position on the WGS84 ellipsoid.
//
// Latitude and longitude are kept in radians, north and east positive,
// longitude normalised to (-pi, pi]. A position carries a validity flag:
// a default position is invalid until it is set. Bearings are radians
// clockwise from true north in [0, 2pi); ranges are metres along the geodesic.
#pragma once

#include "outside/exported.h"

#include <iosfwd>
#include <string>

namespace outside {

class OUTSIDE_EXPORTED CPosition {
public:
    CPosition() = default;
    CPosition(double latitudeRad, double longitudeRad);

    static CPosition FromDegrees(double latitudeDeg, double longitudeDeg);

    void GetLatLong(double& latitudeRad, double& longitudeRad) const;
    void SetLatLong(double latitudeRad, double longitudeRad);
    double GetLatitude() const { return m_lat; }
    double GetLongitude() const { return m_lon; }

    // Signed decimal degrees, south and west negative.
    double GetLatitudeDeg() const;
    double GetLongitudeDeg() const;
    char GetLatPrefix() const { return m_lat < 0.0 ? 'S' : 'N'; }
    char GetLonPrefix() const { return m_lon < 0.0 ? 'W' : 'E'; }

    bool GetValid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }

    // The position reached from here along the geodesic with the given initial bearing and range.
    CPosition GetPosition(double bearingRad, double rangeMetres) const;
    // Sets this position to the one reached from origin.
    void SetBearingRange(const CPosition& origin, double bearingRad, double rangeMetres);
    // Initial bearing and range from here to the other position.
    void GetBearingRange(const CPosition& to, double& bearingRad, double& rangeMetres) const;

    // Display text "54°12.345'N 010°45.678'E" with the given decimals of minutes.
    std::string GetText(int minuteDecimals = 3) const;
    // Reads what a skipper types: degrees and decimal minutes or minutes and seconds
    // with N/S/E/W (also German 'O') before or after each half, or signed decimal
    // degrees. On any error returns false and leaves the position unchanged.
    bool SetByText(const std::string& text);

    // One line "lat lon valid" in radians with full precision; non-zero on success.
    int Save(std::ostream& out) const;
    int Load(std::istream& in);

    bool operator==(const CPosition& o) const {
        return m_lat == o.m_lat && m_lon == o.m_lon && m_valid == o.m_valid;
    }

private:
    double m_lat = 0.0;
    double m_lon = 0.0;
    bool m_valid = false;
};

}  // namespace outside
