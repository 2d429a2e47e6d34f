// CEphemeriden: Greenwich hour angle, declination and horizontal parallax of the
// Sun, the Moon, Venus, Mars, Jupiter, Saturn and the catalogue stars for one
// instant in UT, and the month table file of hourly values.
//
// Methods: the Sun by the low-precision formulae of the Astronomical Almanac
// (section C, "Low-precision formulas for the Sun's coordinates"); the Moon
// (geocentric) and the planets (heliocentric) by the series of Van Flandern &
// Pulkkinen, ApJS 41 (1979) 391; stars from the J2000.0 catalogue with
// first-order precession and annual aberration.
//
// SetEngine(PreciseEngine) switches one object to the precise engine (see
// precise.h): apparent places to 0.1' for 1900 to 2100 UT, the Moon's
// parallax unrounded, semi-diameters of Sun and Moon from their distances;
// other instants give AstroOutOfRange.
//
// Angles cross the interface in radians. The conversion constants are the
// single-precision values the results have always been computed with, widened to
// double, so that tables and stored lines stay comparable.
// One object is used by one thread at a time; copies are independent and share
// only the read-only tables.
#pragma once

#include "astro/astrotypes.h"
#include "astro/celvadraexport.h"
#include "outside/systemtime.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace celvadra {

class CStarData;
class SeriesSum;
struct PreparedSeries;
namespace precise {
class Calculator;
}

// A catalogue star as the program lists it.
struct CatalogueStar {
    int number;                   // 1 to 55, the catalogue's order; 0 for Polaris
    std::string key;              // the name used with StarType::Star
    double siderealHourAngleDeg;  // J2000.0
    double declinationDeg;        // J2000.0, north positive
};

// Degrees to radians, radians to degrees and the full circle, in single precision.
inline constexpr double kDegToRad = 0.01745329238474369;
inline constexpr double kRadToDeg = 57.2957763671875;
inline constexpr double kTwoPi = 6.2831854820251465;
inline constexpr double kPi = 3.1415927410125732;

// x reduced to [0, 360).
CELVADRA_API double ScaleTo0_360(double x);
// Whole degrees of rad (truncated toward zero, sign kept, so -0.5 deg gives -0.0);
// minutes, if not null, receives the absolute remainder in arcminutes.
CELVADRA_API double RadiansToDegrees(double rad, double* minutes);

class CELVADRA_API CEphemeriden {
public:
    // Receives the texts the program shows in a message box ("Nicht implementiert").
    using MessageHook = std::function<void(const std::string& text)>;

    CEphemeriden();
    CEphemeriden(const CEphemeriden& other);
    CEphemeriden& operator=(const CEphemeriden& other);
    virtual ~CEphemeriden();

    AstroErrorCode SetDatum(const outside::CSystemTime& utc, StarType kind, const char* name);

    void SetEngine(EphemerisEngine engine) { m_Engine = engine; }
    EphemerisEngine GetEngine() const { return m_Engine; }

    // Greenwich hour angle, always in [0, 2pi).
    double GetGrt() const { return m_Grt; }
    double GetDecl() const { return m_Decl; }
    double GetGrtWidder() const { return m_GrtWidder; }
    double GetBeta() const { return m_Beta; }
    double GetHPInMinutes() const { return m_HP; }
    // Semi-diameter of the Sun or the Moon in arcminutes, 0 for other bodies.
    double GetSDInMinutes() const { return m_SD; }
    // A text for a code SetDatum returned (German, as the library's messages).
    static std::string GetErrorText(AstroErrorCode code);

    // Writes one month of hourly values (CR LF lines, 0xB0 as the degree sign).
    AstroErrorCode SaveMonthEphemerides(const outside::CSystemTime& month, StarType kind, const char* name,
                                        const std::string& path);

    // Kept for the file interface: nothing is stored.
    int Save(std::ostream& out);
    int Load(std::istream& in);

    // The hook is class-wide; an empty hook discards the message.
    static void SetMessageHook(MessageHook hook);
    // The 55 catalogue stars in the catalogue's order.
    static std::vector<CatalogueStar> GetStarCatalogue();
    // Polaris, offered beside the 55 for latitude by the pole star (key "POLARIS").
    static CatalogueStar GetPoleStar();

protected:
    void ComputeTimeCoefficients(double d);
    double ComputeGrtWidder(double mjd, double hours);
    void ComputeGrtDecl(double eps, double beta, double lambda);
    void ComputeGrtDeclHP(double eps, double sunLongitude, double r, double sunDistance, double b, double l);
    void ComputeMoon(double eps);
    void ComputeVenus(double eps, double sunLongitude, double sunDistance);
    void ComputeMars(double eps, double sunLongitude, double sunDistance);
    void ComputeJupiter(double eps, double sunLongitude, double sunDistance);
    void ComputeSaturn(double eps, double sunLongitude, double sunDistance);
    void ComputeStar(const CStarData* star, double m, double n, double eps, double sunLongitude);
    void ComputePoleStar(double t, double eps, double sunLongitude);

private:
    AstroErrorCode SetDatumPrecise(const outside::CSystemTime& utc);
    void ComputePlanet(const SeriesSum& series, const double* args, double meanLongitude, double eps,
                       double sunLongitude, double sunDistance);

    // The request.
    StarType m_Kind = Sun;
    std::string m_Name;
    int m_Day = 0;
    int m_Month = 0;
    int m_Year = 0;
    double m_Hours = 0.0;

    // The results.
    double m_Decl = 0.0;
    double m_Grt = 0.0;
    double m_GrtWidder = 0.0;
    double m_Beta = 0.0;
    double m_HP = 0.0;
    double m_SD = 0.0;
    EphemerisEngine m_Engine = DesignedEngine;

    // Time in centuries since 1900.0, the factor of the series' T terms.
    double m_T1900 = 0.0;

    // Fundamental arguments in degrees.
    double m_Lmoon = 0.0, m_Mmoon = 0.0, m_Fmoon = 0.0, m_Dmoon = 0.0, m_Omega = 0.0;
    double m_Lsun = 0.0, m_Gsun = 0.0;
    double m_Lv = 0.0, m_Gv = 0.0, m_Fv = 0.0;
    double m_Lm = 0.0, m_Gm = 0.0, m_Fm = 0.0;
    double m_Lj = 0.0, m_Gj = 0.0;
    double m_Ls = 0.0, m_Gs = 0.0;
    double m_Gu = 0.0;

    std::shared_ptr<const PreparedSeries> m_Series;
    std::shared_ptr<const std::map<std::string, std::unique_ptr<CStarData>>> m_Catalogue;
    // The precise engine's nodes: made on first use, copied with the object.
    class PreciseCalculator {
    public:
        PreciseCalculator();
        PreciseCalculator(const PreciseCalculator& other);
        PreciseCalculator& operator=(const PreciseCalculator& other);
        ~PreciseCalculator();
        precise::Calculator& Get();

    private:
        std::unique_ptr<precise::Calculator> m_Calculator;
    };
    PreciseCalculator m_Precise;
};

}  // namespace celvadra
