/*
 * Loads World Magnetic Model spherical-harmonic coefficients from a text file into flat arrays and
 * computes the field at a point from them. Load fills the four coefficient arrays, packed by
 * Index, and sets m_maxDegree, which IsLoaded reads. ComputeField needs a successful Load first
 * and leaves its results in the declination, inclination and total-intensity members that the
 * getters return. DecimalYear turns a calendar date into the fractional year that ComputeField
 * takes.
 */
#include "geomag.h"

#include "systemtime.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace outside {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// Upper bound on a row's degree, which also bounds the array size Load allocates: 720 gives
// Index(720, 720) + 1 = 260281 entries.
constexpr int kMaxSupportedDegree = 720;
// Packs (n, m) with 0 <= m <= n into one triangular array, row by row: (1,0)=1, (1,1)=2, (2,0)=3,
// (2,1)=4. Successive m of one n sit next to each other, which ComputeField relies on when it
// reads S[i - 1].
int Index(int n, int m) { return n * (n + 1) / 2 + m; }

}  // namespace

CGeoMag::CGeoMag(const std::string& modelFile) { Load(modelFile); }

// Fraction of the year elapsed at the start of the given day: for 2 July 2024, 183 days after 1
// January over 366 days gives 2024.5.
double CGeoMag::DecimalYear(int year, int month, int day) {
    // 366 only for a Gregorian leap year whose 31 December CSystemTime::IsValidDate also accepts;
    // every other year counts 365 days.
    const double days = CSystemTime::IsValidDate(year, 12, 31) && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)
                            ? 366.0
                            : 365.0;
    const auto doy = CSystemTime::DaysFromCivil(year, month, day) - CSystemTime::DaysFromCivil(year, 1, 1);
    return year + static_cast<double>(doy) / days;
}

bool CGeoMag::Load(const std::string& modelFile) {
    // State is cleared first, so any failed load leaves IsLoaded() false rather than a mix of old
    // and new coefficients.
    m_maxDegree = 0;
    m_g.clear();
    m_h.clear();
    m_dg.clear();
    m_dh.clear();
    std::ifstream in(modelFile);
    if (!in) {
        m_error = "cannot open " + modelFile;
        return false;
    }
    std::string line;
    if (!std::getline(in, line)) {
        m_error = "empty model file " + modelFile;
        return false;
    }
    {
        std::istringstream header(line);
        // Only the first two header fields are read; the epoch must be a finite year from 1900 to
        // 2200.
        if (!(header >> m_epoch >> m_name) || !std::isfinite(m_epoch) || m_epoch < 1900 || m_epoch > 2200) {
            m_error = "bad header in " + modelFile;
            return false;
        }
    }
    struct Row {
        int n, m;
        double g, h, dg, dh;
    };
    std::vector<Row> rows;
    int maxN = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        // Any line containing 9999 ends the data, whatever else it holds, and lines after it are
        // never read.
        if (line.find("9999") != std::string::npos) {
            ended = true;
            break;
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream ls(line);
        Row r{};
        // A row must parse six numbers with 1 <= n <= 720 and 0 <= m <= n; one bad row fails the
        // whole load.
        if (!(ls >> r.n >> r.m >> r.g >> r.h >> r.dg >> r.dh) || r.n < 1 || r.n > kMaxSupportedDegree || r.m < 0 ||
            r.m > r.n) {
            m_error = "bad coefficient line in " + modelFile + ": " + line;
            return false;
        }
        rows.push_back(r);
        maxN = std::max(maxN, r.n);
    }
    // Without the end line the file counts as cut off, even if every row parsed.
    if (!ended || rows.empty()) {
        m_error = "truncated model file " + modelFile;
        return false;
    }
    // Arrays are sized for the highest degree seen, so maxN = 12 gives 91 entries. A (n, m) pair
    // with no row stays 0, and a repeated pair keeps the later row.
    const std::size_t size = static_cast<std::size_t>(Index(maxN, maxN) + 1);
    m_g.assign(size, 0.0);
    m_h.assign(size, 0.0);
    m_dg.assign(size, 0.0);
    m_dh.assign(size, 0.0);
    for (const Row& r : rows) {
        const auto i = static_cast<std::size_t>(Index(r.n, r.m));
        m_g[i] = r.g;
        m_h[i] = r.h;
        m_dg[i] = r.dg;
        m_dh[i] = r.dh;
    }
    m_maxDegree = maxN;
    m_error.clear();
    return true;
}

bool CGeoMag::ComputeField(double decimalYear, double latitudeDeg, double longitudeDeg, double heightKm) {
    if (!IsLoaded()) return false;
    const int N = m_maxDegree;
    // Years from the epoch; below, each coefficient moves linearly by dt times its yearly change,
    // with no check against IsInValidRange.
    const double dt = decimalYear - m_epoch;

    // Geodetic to geocentric spherical (equations 7-8).
    const double a = 6378.137;
    // WGS84 flattening; e2 is the squared eccentricity and rc the prime-vertical radius of
    // curvature at this latitude.
    const double f = 1.0 / 298.257223563;
    const double e2 = f * (2.0 - f);
    const double phi = latitudeDeg * kDeg;
    const double lambda = longitudeDeg * kDeg;
    const double sinPhi = std::sin(phi);
    const double rc = a / std::sqrt(1.0 - e2 * sinPhi * sinPhi);
    const double p = (rc + heightKm) * std::cos(phi);
    const double z = (rc * (1.0 - e2) + heightKm) * sinPhi;
    // Geocentric radius r and latitude phiC come from the distance p from the axis and the height
    // z above the equator plane.
    const double r = std::hypot(p, z);
    const double phiC = std::asin(z / r);

    // Gauss-normalised Legendre functions of the colatitude and their
    // derivatives, then Schmidt semi-normalisation.
    const double ct = std::sin(phiC);
    // ct and st are the cosine and sine of the colatitude, so st is zero at either pole; the later
    // division by st needs it clamped.
    double st = std::cos(phiC);
    if (st < 1e-12) st = 1e-12;  // the declination is undefined at the geographic pole itself
    const std::size_t size = static_cast<std::size_t>(Index(N, N) + 1);
    // P holds the Legendre values, dP their derivatives with respect to colatitude and S the
    // Schmidt factors, all packed by Index.
    std::vector<double> P(size, 0.0), dP(size, 0.0), S(size, 0.0);
    P[0] = 1.0;
    S[0] = 1.0;
    for (int n = 1; n <= N; ++n) {
        for (int m = 0; m <= n; ++m) {
            const auto i = static_cast<std::size_t>(Index(n, m));
            // A diagonal term is the previous diagonal times sin(colatitude); dP follows by the
            // product rule.
            if (n == m) {
                const auto j = static_cast<std::size_t>(Index(n - 1, m - 1));
                P[i] = st * P[j];
                dP[i] = st * dP[j] + ct * P[j];
            } else {
                const auto j = static_cast<std::size_t>(Index(n - 1, m));
                double k = 0.0, p2 = 0.0, dp2 = 0.0;
                // The two-step term exists only when (n-2, m) does: for n = 2, m = 0, k = (1 - 0)
                // / (3 * 1) = 1/3.
                if (n > 1 && m <= n - 2) {
                    const auto l = static_cast<std::size_t>(Index(n - 2, m));
                    k = (static_cast<double>((n - 1) * (n - 1) - m * m)) / ((2.0 * n - 1.0) * (2.0 * n - 3.0));
                    p2 = P[l];
                    dp2 = dP[l];
                }
                P[i] = ct * P[j] - k * p2;
                dP[i] = ct * dP[j] - st * P[j] - k * dp2;
            }
            if (m == 0) {
                // Schmidt factors: S(2,0) = 1 * 3/2 = 1.5, then S(2,1) = 1.5 * sqrt(2 * 2 / 3) =
                // sqrt(3); the extra factor 2 applies only at m = 1.
                S[i] = S[static_cast<std::size_t>(Index(n - 1, 0))] * (2.0 * n - 1.0) / n;
            } else {
                S[i] = S[i - 1] * std::sqrt((n - m + 1.0) * (m == 1 ? 2.0 : 1.0) / (n + m));
            }
        }
    }

    // Field components in the geocentric frame (equations 10-12).
    const double ratio = 6371.2 / r;
    double xP = 0.0, yP = 0.0, zP = 0.0;
    // Starts at ratio squared, so the first multiplication in the loop gives ratio cubed for n =
    // 1.
    double power = ratio * ratio;
    for (int n = 1; n <= N; ++n) {
        power *= ratio;  // (a/r)^(n+2)
        for (int m = 0; m <= n; ++m) {
            const auto i = static_cast<std::size_t>(Index(n, m));
            const double g = m_g[i] + dt * m_dg[i];
            const double h = m_h[i] + dt * m_dh[i];
            const double cm = std::cos(m * lambda);
            const double sm = std::sin(m * lambda);
            const double pn = S[i] * P[i];
            const double dpn = S[i] * dP[i];
            // xP is the northward, yP the eastward and zP the downward component; m = 0 terms add
            // nothing to yP.
            const double gh = g * cm + h * sm;
            xP += power * gh * dpn;
            yP += power * m * (g * sm - h * cm) * pn;
            zP -= (n + 1) * power * gh * pn;
        }
    }
    // The east component carries a 1/sin(colatitude) factor, applied once after the sum.
    yP /= st;

    // Rotate into the geodetic frame (equation 17).
    const double psi = phiC - phi;
    const double x = xP * std::cos(psi) - zP * std::sin(psi);
    const double y = yP;
    const double zz = xP * std::sin(psi) + zP * std::cos(psi);
    const double h = std::hypot(x, y);
    // atan2 keeps the declination in (-180, 180] and, since h >= 0, the inclination in [-90, 90];
    // h is the horizontal intensity.
    m_declination = std::atan2(y, x) / kDeg;
    m_inclination = std::atan2(zz, h) / kDeg;
    m_total = std::hypot(h, zz);
    return true;
}

}  // namespace outside
