// Ephemerides of Sun, Moon, planets and stars. See ephemeriden.h for the methods
// and their sources; the constants below keep the
// precision the results have always been computed with.
#include "ephemeriden.h"

#include "precise.h"
#include "precisestars.h"
#include "seriessum.h"
#include "stardata.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace celvadra {
namespace {

CEphemeriden::MessageHook& Hook() {
    static CEphemeriden::MessageHook hook;
    return hook;
}

void ShowMessage(const std::string& text) {
    if (const auto& hook = Hook()) hook(text);
}

std::shared_ptr<const PreparedSeries> SharedSeries() {
    static const std::shared_ptr<const PreparedSeries> series = std::make_shared<const PreparedSeries>();
    return series;
}

double Sgn(double x) { return x < 0.0 ? -1.0 : 1.0; }

// An hour angle reduced to [0, 2pi). GHA Aries minus a right ascension from
// 2*atan spans (-pi, 3pi): adding a full circle to negative values alone left
// the Moon and the planets at up to 540 degrees.
double ReduceHourAngle(double rad) {
    double r = std::fmod(rad, kTwoPi);
    if (r < 0.0) r += kTwoPi;
    return r < kTwoPi ? r : 0.0;
}

}  // namespace

double ScaleTo0_360(double x) {
    // The remainder as fmod gives it, without fmod's cost: 360 * q is a whole
    // number below 2^53, and a - 360 * q is exact because a lies between
    // 180 * q and 720 * q (Sterbenz). a / 360 may round up to the next whole
    // number, never down; the negative r is then a multiple of a's last place,
    // at least 2^-44, so r + 360 is exact too.
    const double a = std::fabs(x);
    double r;
    if (a < 360.0) {
        r = a;
    } else if (a < 0x1p52) {
        const double q = std::floor(a / 360.0);
        r = a - 360.0 * q;
        if (r < 0.0) r += 360.0;
    } else {
        r = std::fmod(a, 360.0);  // also NaN for infinities and NaN
    }
    if (x < 0.0) r = -r;
    while (r < 0.0) r += 360.0;
    return r;
}

double RadiansToDegrees(double rad, double* minutes) {
    const double deg = rad * kRadToDeg;
    const double whole = std::trunc(deg);
    if (minutes) *minutes = std::fabs(deg - whole) * 60.0;
    return whole;
}

// The standard engine's series are loaded when it is first used; the precise engine's tables are built in.
CEphemeriden::CEphemeriden() = default;
CEphemeriden::CEphemeriden(const CEphemeriden& other) = default;
CEphemeriden& CEphemeriden::operator=(const CEphemeriden& other) = default;

CEphemeriden::PreciseCalculator::PreciseCalculator() = default;
CEphemeriden::PreciseCalculator::PreciseCalculator(const PreciseCalculator& other)
    : m_Calculator(other.m_Calculator ? std::make_unique<precise::Calculator>(*other.m_Calculator) : nullptr) {}
CEphemeriden::PreciseCalculator& CEphemeriden::PreciseCalculator::operator=(const PreciseCalculator& other) {
    if (this != &other) {
        m_Calculator = other.m_Calculator ? std::make_unique<precise::Calculator>(*other.m_Calculator) : nullptr;
    }
    return *this;
}
CEphemeriden::PreciseCalculator::~PreciseCalculator() = default;

precise::Calculator& CEphemeriden::PreciseCalculator::Get() {
    if (!m_Calculator) m_Calculator = std::make_unique<precise::Calculator>();
    return *m_Calculator;
}

CEphemeriden::~CEphemeriden() = default;

void CEphemeriden::SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

std::vector<CatalogueStar> CEphemeriden::GetStarCatalogue() {
    std::vector<CatalogueStar> stars;
    stars.reserve(kStarCount);
    for (const StarEntry& e : kStarTable) {
        stars.push_back({e.number, e.key, e.siderealHourAngleDeg, e.declinationDeg});
    }
    return stars;
}

CatalogueStar CEphemeriden::GetPoleStar() {
    return {0, kPoleStarKey, kPoleStarSha, kPoleStarDeclination};
}

int CEphemeriden::Save(std::ostream&) { return 0; }
int CEphemeriden::Load(std::istream&) { return 0; }

std::string CEphemeriden::GetErrorText(AstroErrorCode code) {
    switch (code) {
    case AstroOk: return {};
    case AstroUnknownPlanet: return "Nicht implementiert";
    case AstroUnknownStar: return "Der gesuchte Stern konnte nicht gefunden werden, evtl. ist es ein Planet";
    case AstroFileNotWritten: return "Die Datei konnte nicht geschrieben werden";
    case AstroOutOfRange:
        return "Zeitpunkt ausserhalb der Jahre 1900 bis 2100, fuer die die genauen Ephemeriden gelten";
    default: return "Nicht berechnet";
    }
}

AstroErrorCode CEphemeriden::SetDatum(const outside::CSystemTime& utc, StarType kind, const char* name) {
    m_Decl = m_Grt = m_Beta = m_HP = m_SD = 0.0;

    const outside::SystemTimeFields f = utc.GetSystemTime();
    // Each part of the hour in single precision, as the results have always been computed.
    const float second = static_cast<float>(f.second) + static_cast<float>(f.milliseconds) / 1000.0f;
    m_Hours = static_cast<double>(static_cast<float>(f.hour)) +
              static_cast<double>(static_cast<float>(f.minute) / 60.0f) +
              static_cast<double>(second / 3600.0f);
    m_Day = f.day;
    m_Month = f.month;
    m_Year = f.year;
    m_Kind = kind;
    m_Name = name ? name : "";
    if (m_Engine == PreciseEngine) return SetDatumPrecise(utc);
    if (!m_Series) m_Series = SharedSeries();
    if (!m_Catalogue) m_Catalogue = SharedStarCatalogue();

    // Modified Julian Date without the Gregorian century rule: right from 1901 to 2099.
    const int y = m_Year, m = m_Month;
    const double mjd = static_cast<double>(367 * y - 7 * (y + (m + 9) / 12) / 4 + 275 * m / 9 + m_Day - 678987) +
                       m_Hours / 24.0;
    const double d = mjd - 51544.5;
    const double t = d / 36525.0;
    m_T1900 = t + 1.0;

    // The Sun (Astronomical Almanac, low precision, about 0.01 deg from 1950 to 2050).
    const double meanL = ScaleTo0_360(280.46 + 0.9856474 * d);
    const double g = ScaleTo0_360(357.528 + 0.9856003 * d) * kDegToRad;
    const double sunLongitude = (meanL + 1.915 * std::sin(g) + 0.02 * std::sin(2.0 * g)) * kDegToRad;
    const double eps = (23.439 - 0.0000004 * d) * kDegToRad;

    m_GrtWidder = ComputeGrtWidder(mjd, m_Hours);

    switch (kind) {
    case Sun: {
        m_Decl = std::asin(std::sin(eps) * std::sin(sunLongitude));
        const double alpha =
            2.0 * std::atan(std::cos(eps) * std::sin(sunLongitude) / (std::cos(sunLongitude) + std::cos(m_Decl)));
        m_Grt = ReduceHourAngle(m_GrtWidder - alpha);
        break;
    }
    case Star: {
        const auto it = m_Catalogue->find(m_Name);
        if (it == m_Catalogue->end()) return AstroUnknownStar;
        const double mp = 1.2812323 * t + 0.0003879 * t * t;
        const double np = 0.556753 * t - 0.0001185 * t * t;
        if (m_Name == kPoleStarKey) {
            ComputePoleStar(t, eps, sunLongitude);
        } else if (m_Name == kProperMotionKey) {
            // Its proper motion is large enough to matter within decades.
            const CStarData moved(it->second->GetSiderealHourAngle() + 0.2056 * t, it->second->GetDeclination());
            ComputeStar(&moved, mp, np, eps, sunLongitude);
        } else {
            ComputeStar(it->second.get(), mp, np, eps, sunLongitude);
        }
        break;
    }
    case Moon:
        ComputeTimeCoefficients(d);
        ComputeMoon(eps);
        break;
    case Planet: {
        ComputeTimeCoefficients(d);
        const double sunDistance = 1.00014 - 0.01671 * std::cos(g) - 0.00014 * std::cos(2.0 * g);
        if (m_Name == "Venus") {
            ComputeVenus(eps, sunLongitude, sunDistance);
        } else if (m_Name == "Jupiter") {
            ComputeJupiter(eps, sunLongitude, sunDistance);
        } else if (m_Name == "Mars") {
            ComputeMars(eps, sunLongitude, sunDistance);
        } else if (m_Name == "Saturn") {
            ComputeSaturn(eps, sunLongitude, sunDistance);
        } else {
            ShowMessage("Nicht implementiert");
            return AstroUnknownPlanet;
        }
        break;
    }
    default:
        break;
    }
    // The semi-diameters the sextant correction takes for these bodies.
    if (kind == Sun) {
        m_SD = 16.0 + 0.3 * std::cos((30.0 * m_Month + m_Day - 30.0) * kDegToRad);
    } else if (kind == Moon) {
        m_SD = 0.272493 * m_HP;
    }
    return AstroOk;
}

AstroErrorCode CEphemeriden::SetDatumPrecise(const outside::CSystemTime& utc) {
    m_GrtWidder = 0.0;
    const double jd = utc.GetUnixTime() / 86400.0 + 2440587.5;
    precise::Place place;
    const AstroErrorCode rc = m_Precise.Get().Compute(jd, m_Kind, m_Name, place);
    if (rc == AstroUnknownPlanet) ShowMessage("Nicht implementiert");
    if (rc != AstroOk) return rc;
    m_Grt = place.gha;
    m_Decl = place.dec;
    m_GrtWidder = place.ghaAries;
    m_Beta = place.sha;
    m_HP = place.hp;
    m_SD = place.sd;
    return AstroOk;
}

double CEphemeriden::ComputeGrtWidder(double mjd, double hours) {
    return ScaleTo0_360(100.07554 + 0.985647348 * (mjd - hours / 24.0 - 33282.0) + 15.04107 * hours) * kDegToRad;
}

void CEphemeriden::ComputeTimeCoefficients(double d) {
    m_Lmoon = ScaleTo0_360(218.31624 + 13.17639646 * d);
    m_Mmoon = ScaleTo0_360(134.96292 + 13.06499295 * d);
    m_Fmoon = ScaleTo0_360(93.27276 + 13.22935027 * d);
    m_Dmoon = ScaleTo0_360(297.85032 + 12.19074911 * d);
    m_Omega = ScaleTo0_360(125.04348 - 0.0529538076 * d);
    m_Lsun = ScaleTo0_360(280.46592 + 0.9856473516 * d);
    m_Gsun = ScaleTo0_360(357.52536 + 0.98560026 * d);
    m_Lv = ScaleTo0_360(181.97928 + 1.602168721 * d);
    m_Gv = ScaleTo0_360(50.40828 + 1.602130223 * d);
    m_Fv = ScaleTo0_360(105.29928 + 1.602144061 * d);
    m_Lm = ScaleTo0_360(355.44708 + 0.5240711808 * d);
    m_Gm = ScaleTo0_360(19.38816 + 0.5240207772 * d);
    m_Fm = ScaleTo0_360(305.88984 + 0.524050074 * d);
    m_Lj = ScaleTo0_360(32.25888 + 0.0830912148 * d);
    m_Gj = ScaleTo0_360(20.35116 + 0.0830912148 * d);
    m_Ls = ScaleTo0_360(47.9862 + 0.0334597356 * d);
    m_Gs = ScaleTo0_360(317.87532 + 0.0334597356 * d);
    m_Gu = ScaleTo0_360(144.21204 + 0.0117699768 * d);
}

void CEphemeriden::ComputeGrtDecl(double eps, double beta, double lambda) {
    const double sinE = std::sin(eps), cosE = std::cos(eps);
    const double sinB = std::sin(beta), cosB = std::cos(beta);
    const double sinL = std::sin(lambda), cosL = std::cos(lambda);
    m_Decl = std::asin(sinB * cosE + cosB * sinE * sinL);
    const double alpha = 2.0 * std::atan((cosE * cosB * sinL - sinB * sinE) / (std::cos(m_Decl) + cosB * cosL));
    m_Grt = ReduceHourAngle(m_GrtWidder - alpha);
}

void CEphemeriden::ComputeGrtDeclHP(double eps, double sunLongitude, double r, double sunDistance, double b,
                                    double l) {
    // Heliocentric planet plus geocentric Sun gives the geocentric planet.
    const double cosB = std::cos(b);
    const double x = r * cosB * std::cos(l) + sunDistance * std::cos(sunLongitude);
    const double y = r * cosB * std::sin(l) + sunDistance * std::sin(sunLongitude);
    const double z = r * std::sin(b);
    const double delta = std::sqrt(x * x + y * y + z * z);
    const double beta = std::asin(z / delta);
    const double dcb = delta * std::cos(beta);
    double lambda = 2.0 * std::atan((y / dcb) / (1.0 + x / dcb));
    if (lambda < 0.0) lambda += kTwoPi;
    m_HP = 0.14657 / delta;  // 8.794" solar parallax at 1 AU
    ComputeGrtDecl(eps, beta, lambda);
}

void CEphemeriden::ComputeMoon(double eps) {
    const double args[] = {m_Mmoon, m_Fmoon, m_Dmoon, m_Omega, m_Lsun, m_Gsun, m_Lv};
    const SeriesSum::Sums sums = m_Series->moon.Evaluate(args, m_T1900);
    const double lambda = ScaleTo0_360(sums.longitude / 3600.0 + m_Lmoon) * kDegToRad;
    const double beta = ScaleTo0_360(sums.latitude / 3600.0) * kDegToRad;
    const double rho = sums.distance;
    // Rounded to 0.1' as the almanac prints it.
    const double hp = std::asin(1.0 / rho) * kRadToDeg * 60.0;
    m_HP = Sgn(hp) * std::trunc((std::fabs(hp) + 0.05) * 10.0) / 10.0;
    ComputeGrtDecl(eps, beta, lambda);
}

void CEphemeriden::ComputePlanet(const SeriesSum& series, const double* args, double meanLongitude, double eps,
                                 double sunLongitude, double sunDistance) {
    const SeriesSum::Sums sums = series.Evaluate(args, m_T1900);
    const double l = ScaleTo0_360(sums.longitude / 3600.0 + meanLongitude) * kDegToRad;
    const double lat = ScaleTo0_360(sums.latitude / 3600.0) * kDegToRad;
    const double dist = sums.distance;
    ComputeGrtDeclHP(eps, sunLongitude, dist, sunDistance, lat, l);
}

void CEphemeriden::ComputeVenus(double eps, double sunLongitude, double sunDistance) {
    const double args[] = {m_Lmoon, m_Omega, m_Lsun, m_Gsun, m_Lv, m_Gv, m_Fv};
    ComputePlanet(m_Series->venus, args, m_Lv, eps, sunLongitude, sunDistance);
}

void CEphemeriden::ComputeMars(double eps, double sunLongitude, double sunDistance) {
    const double args[] = {m_Omega, m_Lsun, m_Gsun, m_Gv, m_Lm, m_Gm, m_Fm, m_Gj};
    ComputePlanet(m_Series->mars, args, m_Lm, eps, sunLongitude, sunDistance);
}

void CEphemeriden::ComputeJupiter(double eps, double sunLongitude, double sunDistance) {
    const double args[] = {m_Omega, m_Lsun, m_Gsun, m_Lj, m_Gj, m_Gs, m_Gu};
    ComputePlanet(m_Series->jupiter, args, m_Lj, eps, sunLongitude, sunDistance);
}

void CEphemeriden::ComputeSaturn(double eps, double sunLongitude, double sunDistance) {
    const double args[] = {m_Omega, m_Lsun, m_Gsun, m_Gj, m_Ls, m_Gs, m_Gu};
    ComputePlanet(m_Series->saturn, args, m_Ls, eps, sunLongitude, sunDistance);
}

void CEphemeriden::ComputeStar(const CStarData* star, double m, double n, double eps, double sunLongitude) {
    // Precession to date, first order in T (angles in degrees).
    const double s = star->GetSiderealHourAngle();
    const double d0 = star->GetDeclination();
    const double s1 = s - m + n * std::sin(s * kDegToRad) * std::tan(d0 * kDegToRad);
    const double d1 = d0 + n * std::cos(s * kDegToRad);

    // Annual aberration, constant of aberration 20.496" = 0.005694 deg.
    constexpr double kappa = 0.005694;
    const double sinS = std::sin(s1 * kDegToRad), cosS = std::cos(s1 * kDegToRad);
    const double sinD = std::sin(d1 * kDegToRad), cosD = std::cos(d1 * kDegToRad);
    const double sinL = std::sin(sunLongitude), cosL = std::cos(sunLongitude);
    const double d2 =
        d1 - kappa * (sinD * cosS * sinL + std::sin(eps) * cosD * cosL + sinS * sinD * std::cos(eps) * cosL);
    const double s2 = s1 + kappa * (std::cos(eps) * cosS * cosL - sinS * sinL) / cosD;

    m_Beta = s2 * kDegToRad;
    m_Decl = d2 * kDegToRad;
    m_Grt = ReduceHourAngle(m_GrtWidder + m_Beta);
}

void CEphemeriden::ComputePoleStar(double t, double eps, double sunLongitude) {
    // The Hipparcos place and proper motion, precessed by rotation with the IAU 1976
    // angles (Meeus, Astronomical Algorithms, 2nd ed., eq. 21.2 and 21.4).
    const precise::StarPlace* star = nullptr;
    for (const precise::StarPlace& p : precise::kStarPlaces) {
        if (std::strcmp(p.key, kPoleStarKey) == 0) star = &p;
    }
    constexpr double rad = 3.14159265358979323846 / 180.0;
    const double years = 100.0 * t;
    const double dec0 = (star->decDeg + star->pmDec * years / 3.6e6) * rad;
    const double ra0 =
        (star->raDeg + star->pmRaCosDec * years / 3.6e6 / std::cos(star->decDeg * rad)) * rad;
    const double arcsec = rad / 3600.0;
    const double zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t * t * t) * arcsec;
    const double z = (2306.2181 * t + 1.09468 * t * t + 0.018203 * t * t * t) * arcsec;
    const double theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t * t * t) * arcsec;
    const double a = std::cos(dec0) * std::sin(ra0 + zeta);
    const double b = std::cos(theta) * std::cos(dec0) * std::cos(ra0 + zeta) - std::sin(theta) * std::sin(dec0);
    const double c = std::sin(theta) * std::cos(dec0) * std::cos(ra0 + zeta) + std::cos(theta) * std::sin(dec0);
    double ra = std::atan2(a, b) + z;
    double dec = std::atan2(c, std::hypot(a, b));
    // Near the pole nutation moves the declination by up to 9" and with it the latitude
    // found from the star: the main term of the lunar node (Meeus, eq. 22.A and 23.1).
    const double node = (125.04452 - 1934.136261 * t) * rad;
    const double dPsi = -17.20 * std::sin(node) * arcsec, dEps = 9.20 * std::cos(node) * arcsec;
    const double e0 = (23.439291 - 0.0130042 * t) * rad;
    const double dRa =
        (std::cos(e0) + std::sin(e0) * std::sin(ra) * std::tan(dec)) * dPsi - std::cos(ra) * std::tan(dec) * dEps;
    dec += std::sin(e0) * std::cos(ra) * dPsi + std::sin(ra) * dEps;
    ra += dRa;
    // Only aberration is left to add: no precession terms.
    const CStarData ofDate(ScaleTo0_360(360.0 - ra / rad), dec / rad);
    ComputeStar(&ofDate, 0.0, 0.0, eps, sunLongitude);
}

AstroErrorCode CEphemeriden::SaveMonthEphemerides(const outside::CSystemTime& month, StarType kind,
                                                  const char* name, const std::string& path) {
    std::ofstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out) return AstroFileNotWritten;
    const outside::SystemTimeFields f = month.GetSystemTime();
    for (int day = 1; day <= 31; ++day) {
        outside::CSystemTime t = month;
        if (!t.SetDate(f.year, f.month, day)) continue;
        out << day << "." << f.month << "." << f.year << "\r\n";
        for (int hour = 0; hour < 24; ++hour) {
            t.SetTime(hour, 0, 0.0);
            const AstroErrorCode rc = SetDatum(t, kind, name);
            if (rc != AstroOk) return rc;
            double grtMin = 0.0, declMin = 0.0;
            const double grtDeg = RadiansToDegrees(m_Grt, &grtMin);
            const double declDeg = RadiansToDegrees(m_Decl, &declMin);
            out << "\t" << hour << "\t" << grtDeg << "\u00B0 " << grtMin << "'\t" << std::fabs(declDeg) << "\u00B0 "
                << declMin << "' " << (m_Decl < 0.0 ? "S" : "N") << "\r\n";
        }
    }
    return out ? AstroOk : AstroFileNotWritten;
}

}  // namespace celvadra
