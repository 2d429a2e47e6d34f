// CGeoMag: the World Magnetic Model read from a NOAA coefficient file ("wmm.cof").
//
// File format, one record a line:
//   header   epoch (decimal year), model name, release date
//   n m g h dg dh   degree, order, Gauss coefficients in nT and their yearly change in nT/yr
//   a line of 9s ends the data.
// The field is synthesised after NOAA/BGS, "The US/UK World Magnetic Model for
// 2025-2030: Technical Report", sections 1.2 (equations 7-17).
#pragma once

#include <string>
#include <vector>

namespace outside {

class CGeoMag {
public:
    CGeoMag() = default;
    // Reads the model; IsLoaded() tells whether it could be read.
    explicit CGeoMag(const std::string& modelFile);

    bool Load(const std::string& modelFile);
    bool IsLoaded() const { return m_maxDegree > 0; }
    const std::string& GetLastError() const { return m_error; }
    double GetEpoch() const { return m_epoch; }
    const std::string& GetModelName() const { return m_name; }
    // The model is valid for five years from its epoch.
    bool IsInValidRange(double decimalYear) const { return decimalYear >= m_epoch && decimalYear <= m_epoch + 5.0; }

    // Geodetic latitude and longitude in degrees, height in km above the WGS84 ellipsoid.
    // False when no model is loaded.
    bool ComputeField(double decimalYear, double latitudeDeg, double longitudeDeg, double heightKm = 0.0);

    double GetDeclination() const { return m_declination; }   // degrees, east positive
    double GetInclination() const { return m_inclination; }   // degrees, down positive
    double GetTotalIntensity() const { return m_total; }      // nT

    static double DecimalYear(int year, int month, int day);

private:
    std::string m_error;
    std::string m_name;
    double m_epoch = 0.0;
    int m_maxDegree = 0;
    std::vector<double> m_g, m_h, m_dg, m_dh;  // index n*(n+1)/2 + m
    double m_declination = 0.0;
    double m_inclination = 0.0;
    double m_total = 0.0;
};

}  // namespace outside
