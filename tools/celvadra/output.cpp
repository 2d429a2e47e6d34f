#include "output.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace celvadracli {

std::string DegMin(double degrees, bool wrap360) {
    long long tenths = std::llround(std::fabs(degrees) * 600.0);
    if (wrap360) tenths %= 360LL * 600;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%lld\xC2\xB0%04.1f'", degrees < 0.0 && tenths != 0 ? "-" : "", tenths / 600,
                  static_cast<double>(tenths % 600) / 10.0);
    return buf;
}

std::string DegMinNS(double degrees) { return std::string(degrees < 0.0 ? "S " : "N ") + DegMin(std::fabs(degrees)); }
std::string DegMinEW(double degrees) { return std::string(degrees < 0.0 ? "W " : "E ") + DegMin(std::fabs(degrees)); }

std::string Arcmin(double minutes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%+.1f'", minutes);
    return buf;
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    // The shortest text that reads back as the same double: 0.1, not 0.10000000000000001.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}


JsonObject& JsonObject::Number(const std::string& name, double value) { return Raw(name, JsonNumber(value)); }
JsonObject& JsonObject::Integer(const std::string& name, long long value) { return Raw(name, std::to_string(value)); }
JsonObject& JsonObject::Text(const std::string& name, const std::string& value) { return Raw(name, JsonString(value)); }
JsonObject& JsonObject::Bool(const std::string& name, bool value) { return Raw(name, value ? "true" : "false"); }
JsonObject& JsonObject::Null(const std::string& name) { return Raw(name, "null"); }
JsonObject& JsonObject::Raw(const std::string& name, const std::string& json) {
    m_fields.emplace_back(name, json);
    return *this;
}

std::string JsonObject::Str() const {
    std::string out = "{";
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i) out += ", ";
        out += JsonString(m_fields[i].first) + ": " + m_fields[i].second;
    }
    return out + "}";
}

}  // namespace celvadracli
