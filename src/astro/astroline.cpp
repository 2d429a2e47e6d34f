// Sight reduction by the intercept method (Marcq St Hilaire): computed altitude
// and azimuth from the dead-reckoning position by the spherical-triangle
// formulae, intercept = observed minus computed altitude.
#include "astroline.h"

#include "spheremove.h"
#include "stardata.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>
#include <numbers>
#include <ostream>

namespace celvadra {

int CAstroLine::m_TimeZoneOffset = 0;

void CAstroLine::SetTimeZoneOffset(int seconds) { m_TimeZoneOffset = seconds; }
int CAstroLine::GetTimeZoneOffset() { return m_TimeZoneOffset; }

// Now in UT straight from the computer: the ship's zone of the program need not be the computer's.
CAstroLine::CAstroLine() : m_Time(outside::CSystemTime::CurrentUtc()) {}

CAstroLine::CAstroLine(StarType kind, const char* name, const outside::CSystemTime& time, double sextantAltitude,
                       double eyeHeight, double indexError, LimbType limb, const outside::CPosition& deadReckoning,
                       double distance, double course)
    : m_Kind(kind),
      m_Name(name ? name : ""),
      m_Time(time),
      m_SextantAltitude(sextantAltitude),
      m_EyeHeight(eyeHeight),
      m_IndexError(indexError),
      m_Limb(limb),
      m_DeadReckoning(deadReckoning),
      m_Distance(distance),
      m_Course(course) {}

CAstroLine::~CAstroLine() = default;

std::optional<double> LatitudeFromAltitude(double ho, double decl, double lha, double assumedLat) {
    // sin lat * A + cos lat * B = R sin(lat + g) with R cos g = A, R sin g = B.
    const double a = std::sin(decl), b = std::cos(decl) * std::cos(lha);
    const double r = std::hypot(a, b);
    if (r == 0.0 || std::fabs(std::sin(ho)) > r) return std::nullopt;
    const double g = std::atan2(b, a);
    const double s = std::asin(std::sin(ho) / r);
    std::optional<double> best;
    for (double root : {s - g, std::numbers::pi - s - g}) {
        root = std::remainder(root, 2.0 * std::numbers::pi);
        if (std::fabs(root) > std::numbers::pi / 2.0 + 1e-12) continue;
        root = std::clamp(root, -std::numbers::pi / 2.0, std::numbers::pi / 2.0);
        if (!best || std::fabs(root - assumedLat) < std::fabs(*best - assumedLat)) best = root;
    }
    return best;
}

AstroErrorCode CAstroLine::Compute() {
    m_LastError = AstroNotComputed;
    m_PoleStarLatitude.reset();
    const AstroErrorCode rc = m_Ephemeriden.SetDatum(m_Time, m_Kind, m_Name.c_str());
    if (rc != AstroOk) {
        m_LastError = rc;
        return rc;
    }
    const bool precise = m_Ephemeriden.GetEngine() == PreciseEngine;
    if (precise) {
        m_Sextant.SetMeasurement(m_Kind, m_SextantAltitude, m_EyeHeight, m_IndexError, m_Time,
                                 m_Ephemeriden.GetHPInMinutes(), m_Limb, m_Ephemeriden.GetSDInMinutes());
    } else {
        m_Sextant.SetMeasurement(m_Kind, m_SextantAltitude, m_EyeHeight, m_IndexError, m_Time,
                                 m_Ephemeriden.GetHPInMinutes(), m_Limb);
    }
    const double ho = m_Sextant.GetHB();

    const double decl = m_Ephemeriden.GetDecl();
    double gha = m_Ephemeriden.GetGrt();
    if (gha > kPi) gha -= kTwoPi;

    // Transfer by the run since the sight: the line is reduced from where the ship
    // was at the sight (the dead reckoning moved back along the run) and then moved
    // with the ship unchanged, so its intercept and azimuth stay as computed there.
    outside::CPosition dr = m_DeadReckoning;
    if (m_Distance != 0.0) {
        const double back = (m_Course + 180.0) * kDegToRad;
        dr = precise ? MoveByArcminutes(dr, back, m_Distance) : dr.GetPosition(back, m_Distance * 1852.0);
    }

    const double phi = dr.GetLatitude();
    double t = gha + dr.GetLongitude();
    while (t < 0.0) t += kTwoPi;
    while (t >= kTwoPi) t -= kTwoPi;

    m_HC = std::asin(std::sin(phi) * std::sin(decl) + std::cos(phi) * std::cos(decl) * std::cos(t));
    m_DeltaH = ho - m_HC;

    const double b = std::cos(phi) * std::tan(decl) - std::sin(phi) * std::cos(t);
    const double norm = std::sqrt(b * b + std::sin(t) * std::sin(t));
    // A body in the zenith has no azimuth; north is as good as any.
    const double a = norm > 0.0 ? std::acos(std::clamp(b / norm, -1.0, 1.0)) : 0.0;
    double az = std::sin(t) < 0.0 ? a : -a;
    if (az < 0.0) az += kTwoPi;
    m_Azimuth = az;

    if (m_Kind == Star && m_Name == kPoleStarKey) {
        if (const auto lat = LatitudeFromAltitude(ho, decl, t, phi)) {
            // Found where the ship was at the sight, then carried with it along the run.
            outside::CPosition at(*lat, dr.GetLongitude());
            if (m_Distance != 0.0) {
                const double run = m_Course * kDegToRad;
                at = precise ? MoveByArcminutes(at, run, m_Distance) : at.GetPosition(run, m_Distance * 1852.0);
            }
            m_PoleStarLatitude = at.GetLatitude();
        }
    }

    m_LastError = AstroOk;
    return AstroOk;
}

int CAstroLine::FindStar() {
    if (m_Kind != Star) return 0;
    const double measured = m_Azimuth;
    for (const auto& [key, star] : *SharedStarCatalogue()) {
        m_Name = key;
        if (Compute() == AstroOk && std::fabs(m_Azimuth - measured) < 5.0 * kDegToRad &&
            std::fabs(m_DeltaH) < 2.0 * kDegToRad) {
            return 1;
        }
    }
    m_Name.clear();
    m_Azimuth = measured;
    return 0;
}

int CAstroLine::Save(std::ostream& out) const {
    if (!out) return 0;
    if (!m_Time.Save(out)) return 0;
    out << "\n";
    if (!m_DeadReckoning.Save(out)) return 0;
    char buf[512];
    std::snprintf(buf, sizeof buf, "\nType=%d/TimezoneOffset=%d\n", static_cast<int>(m_Kind), m_TimeZoneOffset);
    out << buf << "StarName=" << m_Name << "\n";
    std::snprintf(buf, sizeof buf, "Eyeheight=%f/Ib=%f/Altitude=%f/Limb=%d,Course=%f,Distance=%f\n",
                  static_cast<double>(static_cast<float>(m_EyeHeight)),
                  static_cast<double>(static_cast<float>(m_IndexError)),
                  static_cast<double>(static_cast<float>(m_SextantAltitude)), static_cast<int>(m_Limb),
                  static_cast<double>(static_cast<float>(m_Course)),
                  static_cast<double>(static_cast<float>(m_Distance)));
    out << buf;
    return out.good() ? 1 : 0;
}

namespace {
// One text line of at most 254 characters, without its line end.
bool ReadRecordLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line.size() <= 254;
}
}  // namespace

int CAstroLine::Load(std::istream& in) {
    if (!in) return 0;
    outside::CSystemTime time(0.0);
    if (!time.Load(in)) return 0;
    m_Time = time;
    outside::CPosition dr;
    if (!dr.Load(in)) return 0;
    m_DeadReckoning = dr;
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    m_LastError = AstroNotComputed;

    std::string line;
    int kind = 0, offset = 0;
    if (!ReadRecordLine(in, line) || std::sscanf(line.c_str(), "Type=%d/TimezoneOffset=%d", &kind, &offset) != 2) {
        return 0;
    }
    m_Kind = static_cast<StarType>(kind);

    static const std::string kNameTag = "StarName=";
    if (!ReadRecordLine(in, line) || line.compare(0, kNameTag.size(), kNameTag) != 0) return 0;
    m_Name = line.substr(kNameTag.size());

    float eye = 0, ib = 0, altitude = 0, course = 0, distance = 0;
    int limb = 0;
    if (!ReadRecordLine(in, line) ||
        std::sscanf(line.c_str(), "Eyeheight=%f/Ib=%f/Altitude=%f/Limb=%d,Course=%f,Distance=%f", &eye, &ib,
                    &altitude, &limb, &course, &distance) != 6) {
        return 0;
    }
    m_EyeHeight = eye;
    m_IndexError = ib;
    m_SextantAltitude = altitude;
    m_Limb = static_cast<LimbType>(limb);
    m_Course = course;
    m_Distance = distance;
    // The class-wide offset follows a record only once the record is whole.
    m_TimeZoneOffset = offset;
    return 1;
}

}  // namespace celvadra
