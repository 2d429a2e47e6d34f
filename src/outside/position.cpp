#include "position.h"

#include <GeographicLib/Geodesic.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <numbers>
#include <optional>
#include <ostream>
#include <vector>

namespace outside {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

double NormaliseLongitude(double lon) {
    lon = std::remainder(lon, 2.0 * std::numbers::pi);
    if (lon <= -std::numbers::pi) lon += 2.0 * std::numbers::pi;
    return lon;
}

// Position text grammar, token by token:
//   number   digits with an optional '.' fraction; the first of a half may carry a sign
//   letter   N S E W O (O = Ost), before or after the numbers of its half
//   spacing  blanks, ',' (between digits it is a decimal comma), ';', '°', 'º', '\'', '"', '′', '″', '’'
// A half has 1 to 3 numbers: degrees, minutes, seconds; only the last may have a fraction.
struct Token {
    bool isLetter = false;
    char letter = 0;
    std::string number;
};

bool Lex(const std::string& text, std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\'' || c == '"') {
            ++i;
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) == 0xB0 || static_cast<unsigned char>(text[i + 1]) == 0xBA)) {
            i += 2;  // ° or º
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xB2 || static_cast<unsigned char>(text[i + 2]) == 0xB3 ||
                    static_cast<unsigned char>(text[i + 2]) == 0x99)) {
            i += 3;  // ′ ″ ’
        } else if (std::isdigit(c) || c == '.' || c == '-' || c == '+') {
            Token t;
            t.number.push_back(static_cast<char>(c));
            ++i;
            while (i < text.size()) {
                const char d = text[i];
                const bool digitFollows = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
                if (std::isdigit(static_cast<unsigned char>(d)) || d == '.') {
                    t.number.push_back(d);
                } else if (d == ',' && digitFollows && !t.number.empty() &&
                           std::isdigit(static_cast<unsigned char>(t.number.back()))) {
                    t.number.push_back('.');  // a decimal comma: "12,5" is 12.5
                } else {
                    break;
                }
                ++i;
            }
            tokens.push_back(t);
        } else {
            const char up = static_cast<char>(std::toupper(c));
            if (up != 'N' && up != 'S' && up != 'E' && up != 'W' && up != 'O') return false;
            // A letter must stand alone, not inside a word.
            if (i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1]))) return false;
            Token t;
            t.isLetter = true;
            t.letter = up == 'O' ? 'E' : up;
            tokens.push_back(t);
            ++i;
        }
    }
    return true;
}

std::optional<double> ParseNumber(const std::string& s, bool allowSign, bool allowFraction) {
    if (s.empty()) return std::nullopt;
    std::size_t start = 0;
    if (s[0] == '-' || s[0] == '+') {
        if (!allowSign) return std::nullopt;
        start = 1;
    }
    const std::string body = s.substr(start);
    if (body.empty() || body == ".") return std::nullopt;
    const auto dot = body.find('.');
    if (dot != std::string::npos && (!allowFraction || body.find('.', dot + 1) != std::string::npos)) {
        return std::nullopt;
    }
    if (body.size() > 20) return std::nullopt;
    // from_chars reads a decimal point whatever the process locale says.
    double v = 0.0;
    const auto res = std::from_chars(body.data(), body.data() + body.size(), v);
    if (res.ec != std::errc() || res.ptr != body.data() + body.size()) return std::nullopt;
    return s[0] == '-' ? -v : v;
}

struct Half {
    std::vector<std::string> numbers;
    char letter = 0;
};

// Degrees from 1-3 numbers; nullopt when a field is out of range.
std::optional<double> HalfDegrees(const Half& h, bool signAllowed) {
    const std::size_t n = h.numbers.size();
    if (n < 1 || n > 3) return std::nullopt;
    double parts[3] = {0, 0, 0};
    for (std::size_t k = 0; k < n; ++k) {
        const auto v = ParseNumber(h.numbers[k], k == 0 && signAllowed, k + 1 == n);
        if (!v) return std::nullopt;
        parts[k] = *v;
    }
    if (parts[1] < 0 || parts[1] >= 60 || parts[2] < 0 || parts[2] >= 60) return std::nullopt;
    const double sign = std::signbit(parts[0]) ? -1.0 : 1.0;
    return sign * (std::fabs(parts[0]) + parts[1] / 60.0 + parts[2] / 3600.0);
}

}  // namespace

CPosition::CPosition(double latitudeRad, double longitudeRad) { SetLatLong(latitudeRad, longitudeRad); }

CPosition CPosition::FromDegrees(double latitudeDeg, double longitudeDeg) {
    return CPosition(latitudeDeg * kDeg, longitudeDeg * kDeg);
}

void CPosition::GetLatLong(double& latitudeRad, double& longitudeRad) const {
    latitudeRad = m_lat;
    longitudeRad = m_lon;
}

void CPosition::SetLatLong(double latitudeRad, double longitudeRad) {
    m_lat = latitudeRad;
    m_lon = NormaliseLongitude(longitudeRad);
    m_valid = true;
}

double CPosition::GetLatitudeDeg() const { return m_lat / kDeg; }
double CPosition::GetLongitudeDeg() const { return m_lon / kDeg; }

CPosition CPosition::GetPosition(double bearingRad, double rangeMetres) const {
    if (rangeMetres == 0.0) return *this;
    double lat2 = 0.0, lon2 = 0.0;
    GeographicLib::Geodesic::WGS84().Direct(GetLatitudeDeg(), GetLongitudeDeg(), bearingRad / kDeg, rangeMetres,
                                            lat2, lon2);
    CPosition p(lat2 * kDeg, lon2 * kDeg);
    p.m_valid = m_valid;
    return p;
}

void CPosition::SetBearingRange(const CPosition& origin, double bearingRad, double rangeMetres) {
    *this = origin.GetPosition(bearingRad, rangeMetres);
}

void CPosition::GetBearingRange(const CPosition& to, double& bearingRad, double& rangeMetres) const {
    double s12 = 0.0, azi1 = 0.0, azi2 = 0.0;
    GeographicLib::Geodesic::WGS84().Inverse(GetLatitudeDeg(), GetLongitudeDeg(), to.GetLatitudeDeg(),
                                             to.GetLongitudeDeg(), s12, azi1, azi2);
    double b = azi1 * kDeg;
    if (b < 0.0) b += 2.0 * std::numbers::pi;
    if (b >= 2.0 * std::numbers::pi) b = 0.0;
    bearingRad = s12 == 0.0 ? 0.0 : b;
    rangeMetres = s12;
}

std::string CPosition::GetText(int minuteDecimals) const {
    const auto format = [minuteDecimals](double deg, int degWidth, char prefix) {
        const double scale = std::pow(10.0, minuteDecimals);
        // Round in units of the last shown minute digit so 59.9996' carries into the degree.
        const double units = std::round(std::fabs(deg) * 60.0 * scale);
        const auto whole = static_cast<long long>(units / (60.0 * scale));
        const double minutes = (units - static_cast<double>(whole) * 60.0 * scale) / scale;
        char buf[48];
        std::snprintf(buf, sizeof buf, "%0*lld\xC2\xB0%0*.*f'%c", degWidth, whole,
                      minuteDecimals > 0 ? minuteDecimals + 3 : 2, minuteDecimals, minutes, prefix);
        return std::string(buf);
    };
    return format(GetLatitudeDeg(), 2, GetLatPrefix()) + " " + format(GetLongitudeDeg(), 3, GetLonPrefix());
}

bool CPosition::SetByText(const std::string& text) {
    std::vector<Token> tokens;
    if (!Lex(text, tokens) || tokens.empty()) return false;

    std::vector<Half> halves;
    Half cur;
    bool curHasPrefix = false;
    bool anyLetter = false;
    for (const Token& t : tokens) {
        if (!t.isLetter) {
            cur.numbers.push_back(t.number);
            continue;
        }
        anyLetter = true;
        if (!cur.numbers.empty() && cur.letter == 0) {
            cur.letter = t.letter;  // suffix closes the half
            halves.push_back(cur);
            cur = Half{};
            curHasPrefix = false;
        } else if (cur.numbers.empty() && cur.letter == 0) {
            cur.letter = t.letter;  // prefix opens a half
            curHasPrefix = true;
        } else {
            halves.push_back(cur);
            cur = Half{};
            cur.letter = t.letter;
            curHasPrefix = true;
        }
    }
    if (!cur.numbers.empty() || curHasPrefix) halves.push_back(cur);

    if (!anyLetter) {
        // Signed numbers only: 2, 4 or 6 numbers split evenly.
        if (halves.size() != 1) return false;
        const auto& nums = halves[0].numbers;
        if (nums.size() != 2 && nums.size() != 4 && nums.size() != 6) return false;
        const std::size_t k = nums.size() / 2;
        halves = {Half{{nums.begin(), nums.begin() + static_cast<long>(k)}, 0},
                  Half{{nums.begin() + static_cast<long>(k), nums.end()}, 0}};
    }
    if (halves.size() != 2) return false;

    const Half* latHalf = &halves[0];
    const Half* lonHalf = &halves[1];
    if (anyLetter) {
        const auto isLat = [](char c) { return c == 'N' || c == 'S'; };
        const auto isLon = [](char c) { return c == 'E' || c == 'W'; };
        if (isLon(latHalf->letter) && isLat(lonHalf->letter)) std::swap(latHalf, lonHalf);
        if (!isLat(latHalf->letter) || !isLon(lonHalf->letter)) return false;
    }
    auto lat = HalfDegrees(*latHalf, !anyLetter);
    auto lon = HalfDegrees(*lonHalf, !anyLetter);
    if (!lat || !lon) return false;
    if (latHalf->letter == 'S') *lat = -*lat;
    if (lonHalf->letter == 'W') *lon = -*lon;
    if (std::fabs(*lat) > 90.0 || std::fabs(*lon) > 180.0) return false;
    SetLatLong(*lat * kDeg, *lon * kDeg);
    return true;
}

int CPosition::Save(std::ostream& out) const {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.17g %.17g %d", m_lat, m_lon, m_valid ? 1 : 0);
    out << buf;
    return out.good() ? 1 : 0;
}

int CPosition::Load(std::istream& in) {
    double lat = 0.0, lon = 0.0;
    int valid = 0;
    if (!(in >> lat >> lon >> valid)) return 0;
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > std::numbers::pi / 2 + 1e-12) {
        in.setstate(std::ios::failbit);
        return 0;
    }
    m_lat = lat;
    m_lon = lon;
    m_valid = valid != 0;
    return 1;
}

}  // namespace outside
