#include "sentence.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace nmea {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool CSentence::Split(std::string_view line) {
    m_count = 0;
    // Line ends and blanks after the sentence belong to the transport.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    if (line.size() < 7 || line.size() > kMaxLength || (line[0] != '$' && line[0] != '!')) return false;

    std::string_view body = line.substr(1);
    m_hasChecksum = false;
    if (const auto star = body.find('*'); star != std::string_view::npos) {
        if (star + 3 != body.size()) return false;
        const int hi = HexDigit(body[star + 1]);
        const int lo = HexDigit(body[star + 2]);
        if (hi < 0 || lo < 0) return false;
        body = body.substr(0, star);
        if (Checksum(body) != static_cast<unsigned>(hi * 16 + lo)) return false;
        m_hasChecksum = true;
    }
    for (char c : body) {
        if (c < 0x20 || c > 0x7e || c == '$' || c == '!' || c == '*') return false;
    }

    // Address: two talker characters and three formatter letters, then the first comma.
    if (body.size() < 6 || body[5] != ',') return false;
    if (!IsAlnum(body[0]) || !IsAlnum(body[1])) return false;
    for (int i = 2; i < 5; ++i) {
        if (body[i] < 'A' || body[i] > 'Z') return false;
    }
    m_talker = body.substr(0, 2);
    m_formatter = body.substr(2, 3);

    std::string_view rest = body.substr(6);
    for (;;) {
        if (m_count == kMaxFields) return false;
        const auto comma = rest.find(',');
        m_fields[m_count++] = rest.substr(0, comma);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return true;
}

namespace field {

bool Number(std::string_view f, std::optional<double>& out) {
    out.reset();
    if (f.empty()) return true;
    bool negative = false;
    if (f[0] == '+' || f[0] == '-') {
        negative = f[0] == '-';
        f.remove_prefix(1);
    }
    bool digit = false, dot = false;
    for (char c : f) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    if (!digit) return false;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || end != f.data() + f.size() || !std::isfinite(v)) return false;
    out = negative ? -v : v;
    return true;
}

bool Integer(std::string_view f, std::optional<int>& out) {
    out.reset();
    if (f.empty()) return true;
    std::string_view digits = f;
    if (digits[0] == '+' || digits[0] == '-') digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 9) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    int v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    out = f[0] == '-' ? -v : v;
    return true;
}

namespace {
bool Angle(std::string_view value, std::string_view hemisphere, char positive, char negative, double limit,
           std::optional<double>& out) {
    out.reset();
    if (value.empty() && hemisphere.empty()) return true;
    if (value.empty() || hemisphere.size() != 1) return false;
    if (hemisphere[0] != positive && hemisphere[0] != negative) return false;
    if (value[0] == '-' || value[0] == '+') return false;
    std::optional<double> raw;
    if (!Number(value, raw)) return false;
    const double degrees = std::floor(*raw / 100.0);
    const double minutes = *raw - degrees * 100.0;
    if (minutes >= 60.0) return false;
    const double v = degrees + minutes / 60.0;
    if (v > limit) return false;
    out = hemisphere[0] == negative ? -v : v;
    return true;
}
}  // namespace

bool Latitude(std::string_view value, std::string_view hemisphere, std::optional<double>& out) {
    return Angle(value, hemisphere, 'N', 'S', 90.0, out);
}

bool Longitude(std::string_view value, std::string_view hemisphere, std::optional<double>& out) {
    return Angle(value, hemisphere, 'E', 'W', 180.0, out);
}

bool TimeOfDay(std::string_view f, std::optional<double>& out) {
    out.reset();
    if (f.empty()) return true;
    if (f.size() < 6) return false;
    for (int i = 0; i < 6; ++i) {
        if (f[i] < '0' || f[i] > '9') return false;
    }
    const int h = (f[0] - '0') * 10 + (f[1] - '0');
    const int m = (f[2] - '0') * 10 + (f[3] - '0');
    std::optional<double> s;
    if (!Number(f.substr(4), s) || !s) return false;
    // A leap second (60) is accepted as the last instant of its minute.
    if (h > 23 || m > 59 || *s >= 61.0) return false;
    out = h * 3600.0 + m * 60.0 + std::min(*s, 59.999);
    return true;
}

bool Date(std::string_view f, std::optional<outside::CSystemTime>& out) {
    out.reset();
    if (f.empty()) return true;
    if (f.size() != 6) return false;
    for (char c : f) {
        if (c < '0' || c > '9') return false;
    }
    const int d = (f[0] - '0') * 10 + (f[1] - '0');
    const int m = (f[2] - '0') * 10 + (f[3] - '0');
    const int yy = (f[4] - '0') * 10 + (f[5] - '0');
    const int y = yy >= 80 ? 1900 + yy : 2000 + yy;
    if (!outside::CSystemTime::IsValidDate(y, m, d)) return false;
    out = outside::CSystemTime(y, m, d);
    return true;
}

bool Status(std::string_view f, int& out) {
    if (f.empty()) return out = 0, true;
    if (f == "A") return out = 1, true;
    if (f == "V") return out = 2, true;
    return false;
}

bool EastWest(std::string_view f, int& out) {
    if (f.empty()) return out = 0, true;
    if (f == "E") return out = 1, true;
    if (f == "W") return out = 2, true;
    return false;
}

}  // namespace field
unsigned Checksum(std::string_view body) {
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    return sum;
}

std::string MakeSentence(std::string_view body) {
    char cs[4];
    std::snprintf(cs, sizeof cs, "%02X", Checksum(body));
    return "$" + std::string(body) + "*" + cs;
}

}  // namespace nmea
