// CAstroLine: one sextant sight and the line of position reduced from it by the
// intercept method, with its own ephemeris and sextant correction.
//
// The line owns its CEphemeriden and CSextantMeasurement by value, so a copy is
// an independent line. Results (intercept DeltaH, computed altitude HC,
// azimuth) are valid only when GetLastError() is 0; a line that was loaded or
// changed must be computed again. The time-zone offset is class-wide: the
// program sets it, and reading a line record sets it too.
//
// Line record (text, one field group per line):
//   <time as CSystemTime::Save>
//   <dead-reckoning position as CPosition::Save>
//   Type=<kind>/TimezoneOffset=<seconds>
//   StarName=<name, may contain blanks, may be empty>
//   Eyeheight=<m>/Ib=<arcmin>/Altitude=<rad>/Limb=<n>,Course=<deg>,Distance=<nm>
// Reals of the last line are single precision, written with six decimals.
#pragma once

#include "astro/astrotypes.h"
#include "astro/celvadraexport.h"
#include "astro/ephemeriden.h"
#include "astro/sextantmeasurement.h"
#include "outside/position.h"
#include "outside/systemtime.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace celvadra {

// The latitude at which a body of declination decl (radians) at local hour angle
// lha stands at the observed altitude ho: the cosine formula of the astronomical
// triangle, sin Ho = sin lat sin dec + cos lat cos dec cos LHA (W. M. Smart,
// Textbook on Spherical Astronomy, ch. I, formula (A)), solved exactly for the
// latitude; of its two roots, the one nearer assumedLat. Nothing when no latitude
// gives that altitude.
CELVADRA_API std::optional<double> LatitudeFromAltitude(double ho, double decl, double lha, double assumedLat);

class CELVADRA_API CAstroLine {
public:
    // Sun, lower limb, everything 0, time = now in UT.
    CAstroLine();
    CAstroLine(StarType kind, const char* name, const outside::CSystemTime& time, double sextantAltitude,
               double eyeHeight, double indexError, LimbType limb, const outside::CPosition& deadReckoning,
               double distance, double course);
    CAstroLine(const CAstroLine&) = default;
    CAstroLine& operator=(const CAstroLine&) = default;
    virtual ~CAstroLine();

    AstroErrorCode Compute();

    // The line's ephemeris engine. With the precise engine the sextant correction
    // takes the ephemeris' semi-diameter, and the run since the sight moves the
    // dead reckoning by arcminutes of great circle, the measure of the intercept.
    void SetEngine(EphemerisEngine engine) { m_Ephemeriden.SetEngine(engine); }
    EphemerisEngine GetEngine() const { return m_Ephemeriden.GetEngine(); }

    double GetDeltaH() const { return m_DeltaH; }   // radians, observed minus computed
    double GetHC() const { return m_HC; }           // radians
    double GetAzimuth() const { return m_Azimuth; } // radians from true north, 0 to 2pi
    // Latitude by Polaris (radians): for a computed sight of Polaris, the latitude
    // from its observed altitude at the dead reckoning's longitude, carried along the run.
    std::optional<double> GetPoleStarLatitude() const { return m_PoleStarLatitude; }
    void SetAzimuth(double azimuth) { m_Azimuth = azimuth; }
    AstroErrorCode GetLastError() const { return m_LastError; }

    // 1 when a catalogue star fits the measured altitude and azimuth (SetAzimuth).
    int FindStar();

    // 1 on success, 0 on failure.
    int Save(std::ostream& out) const;
    int Load(std::istream& in);

    static void SetTimeZoneOffset(int seconds);
    static int GetTimeZoneOffset();

    // What the navigator entered.
    int GetLineNumber() const { return m_LineNumber; }
    void SetLineNumber(int number) { m_LineNumber = number; }
    StarType GetStarType() const { return m_Kind; }
    void SetStarType(StarType kind) { m_Kind = kind; }
    const std::string& GetStarName() const { return m_Name; }
    void SetStarName(const std::string& name) { m_Name = name; }
    const outside::CSystemTime& GetTime() const { return m_Time; }
    void SetTime(const outside::CSystemTime& time) { m_Time = time; }
    double GetSextantAltitude() const { return m_SextantAltitude; }  // radians
    void SetSextantAltitude(double altitude) { m_SextantAltitude = altitude; }
    double GetEyeHeight() const { return m_EyeHeight; }  // metres
    void SetEyeHeight(double metres) { m_EyeHeight = metres; }
    double GetIndexError() const { return m_IndexError; }  // arcminutes
    void SetIndexError(double arcmin) { m_IndexError = arcmin; }
    LimbType GetLimb() const { return m_Limb; }
    void SetLimb(LimbType limb) { m_Limb = limb; }
    const outside::CPosition& GetDeadReckoning() const { return m_DeadReckoning; }
    void SetDeadReckoning(const outside::CPosition& position) { m_DeadReckoning = position; }
    double GetDistance() const { return m_Distance; }  // nautical miles run since the sight
    void SetDistance(double nm) { m_Distance = nm; }
    double GetCourse() const { return m_Course; }  // degrees true of that run
    void SetCourse(double degrees) { m_Course = degrees; }

    // The parts of the last computation (observed altitude, total correction, ephemeris).
    const CEphemeriden& GetEphemeriden() const { return m_Ephemeriden; }
    const CSextantMeasurement& GetSextantMeasurement() const { return m_Sextant; }

private:
    int m_LineNumber = 0;
    StarType m_Kind = Sun;
    std::string m_Name;
    outside::CSystemTime m_Time;
    double m_SextantAltitude = 0.0;
    double m_EyeHeight = 0.0;
    double m_IndexError = 0.0;
    LimbType m_Limb = LowerLimb;
    outside::CPosition m_DeadReckoning;
    double m_Distance = 0.0;
    double m_Course = 0.0;
    AstroErrorCode m_LastError = AstroNotComputed;
    CEphemeriden m_Ephemeriden;
    CSextantMeasurement m_Sextant;
    double m_DeltaH = 0.0;
    double m_HC = 0.0;
    double m_Azimuth = 0.0;
    std::optional<double> m_PoleStarLatitude;

    static int m_TimeZoneOffset;
};

}  // namespace celvadra
