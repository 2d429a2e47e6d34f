// Signal K deltas of the own vessel turned into the sentences the monitor reads.
#include "nmea/signalkreader.h"

#include "nmea/sentence.h"
#include "outside/systemtime.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace nmea {
namespace {

using Json = nlohmann::json;

constexpr double kKnotsPerMs = 3600.0 / 1852.0;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr double kMetresPerNm = 1852.0;
constexpr double kCelsiusAtZero = 273.15;

enum class Group { Position, Time, CourseSpeed, HeadingTrue, HeadingMagnetic, RateOfTurn, WaterSpeed, Log,
                   ApparentWind, TrueWind, Depth, WaterTemperature, Pressure };

struct PathGroup {
    const char* path;
    Group group;
};
constexpr std::array kPaths = {
    PathGroup{"navigation.position", Group::Position},
    PathGroup{"navigation.datetime", Group::Time},
    PathGroup{"navigation.speedOverGround", Group::CourseSpeed},
    PathGroup{"navigation.courseOverGroundTrue", Group::CourseSpeed},
    PathGroup{"navigation.courseOverGroundMagnetic", Group::CourseSpeed},
    PathGroup{"navigation.headingTrue", Group::HeadingTrue},
    PathGroup{"navigation.headingMagnetic", Group::HeadingMagnetic},
    PathGroup{"navigation.magneticDeviation", Group::HeadingMagnetic},
    PathGroup{"navigation.magneticVariation", Group::HeadingMagnetic},
    PathGroup{"navigation.rateOfTurn", Group::RateOfTurn},
    PathGroup{"navigation.speedThroughWater", Group::WaterSpeed},
    PathGroup{"navigation.log", Group::Log},
    PathGroup{"navigation.trip.log", Group::Log},
    PathGroup{"environment.wind.angleApparent", Group::ApparentWind},
    PathGroup{"environment.wind.speedApparent", Group::ApparentWind},
    PathGroup{"environment.wind.angleTrueWater", Group::TrueWind},
    PathGroup{"environment.wind.speedTrue", Group::TrueWind},
    PathGroup{"environment.depth.belowTransducer", Group::Depth},
    PathGroup{"environment.water.temperature", Group::WaterTemperature},
    PathGroup{"environment.outside.pressure", Group::Pressure},
};

std::optional<Group> GroupOf(std::string_view path) {
    for (const PathGroup& p : kPaths) {
        if (path == p.path) return p.group;
    }
    return std::nullopt;
}

// Deeper than any delta: refused before parsing, so no message can exhaust the stack.
bool NestedWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

std::string Fixed(const std::optional<double>& v, int decimals = 4) {
    if (!v || !std::isfinite(*v)) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, *v);
    return buf;
}

// Degrees in [0, 360), after the rounding of the sentence, so 359.99999 is never "360".
std::optional<double> Bearing(const std::optional<double>& rad) {
    if (!rad || !std::isfinite(*rad)) return std::nullopt;
    double deg = std::fmod(*rad * kDegPerRad, 360.0);
    if (deg < 0.0) deg += 360.0;
    deg = std::round(deg * 1e4) / 1e4;
    return deg >= 360.0 ? deg - 360.0 : deg;
}

std::optional<double> Scaled(const std::optional<double>& v, double factor) {
    if (!v) return std::nullopt;
    return *v * factor;
}

std::string EastWest(const std::optional<double>& rad) {
    if (!rad || !std::isfinite(*rad)) return ",";
    const double deg = *rad * kDegPerRad;
    return Fixed(std::fabs(deg)) + (deg < 0.0 ? ",W" : ",E");
}

// "ddmm.mmmmmm,N" or "dddmm.mmmmmm,E"; empty fields for no value.
std::string Coordinate(const std::optional<double>& deg, int degreeDigits, char plus, char minus) {
    if (!deg || !std::isfinite(*deg)) return ",";
    const double a = std::fabs(*deg);
    int whole = static_cast<int>(std::floor(a));
    double minutes = std::round((a - whole) * 60.0 * 1e6) / 1e6;
    if (minutes >= 60.0) {
        ++whole;
        minutes -= 60.0;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%0*d%09.6f,%c", degreeDigits, whole, minutes, *deg < 0.0 ? minus : plus);
    return buf;
}

// A Signal K time ("2024-05-01T10:20:30.123Z"), UTC.
std::optional<outside::CSystemTime> UtcTime(std::string text) {
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.pop_back();
    else if (text.size() > 6 && (text.ends_with("+00:00") || text.ends_with("-00:00"))) text.resize(text.size() - 6);
    if (text.size() < 19) return std::nullopt;  // a date alone is no instant
    return outside::CSystemTime::FromIsoText(text);
}

std::string TimeField(const std::optional<outside::CSystemTime>& t) {
    if (!t) return {};
    const outside::SystemTimeFields f = t->GetSystemTime();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d.%03d", f.hour, f.minute, f.second, f.milliseconds);
    return buf;
}

}  // namespace

const std::vector<std::string>& CSignalKReader::Paths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> v;
        for (const PathGroup& p : kPaths) v.emplace_back(p.path);
        return v;
    }();
    return paths;
}

std::string CSignalKReader::SubscribeMessage() {
    Json subscribe = Json::array();
    for (const std::string& path : Paths()) subscribe.push_back({{"path", path}, {"policy", "instant"}});
    return Json{{"context", "vessels.self"}, {"subscribe", subscribe}}.dump();
}

bool CSignalKReader::OwnVessel(const std::string& context) const {
    if (context.empty() || context == "vessels.self") return true;
    if (m_self.empty()) return false;
    return context == m_self || context == "vessels." + m_self;
}

const CSignalKReader::Value* CSignalKReader::Recent(const std::string& path, std::int64_t nowMs) const {
    const auto it = m_last.find(path);
    if (it == m_last.end() || nowMs - it->second.atMs > kJoinMs) return nullptr;
    return &it->second;
}

std::optional<double> CSignalKReader::Number(const std::string& path, std::int64_t nowMs) const {
    const Value* v = Recent(path, nowMs);
    return v ? v->number : std::nullopt;
}

std::vector<std::string> CSignalKReader::Read(std::string_view message, std::int64_t nowMs) {
    std::vector<std::string> out;
    if (message.size() > kMaxMessageBytes || !NestedWithin(message, kMaxDepth)) return out;
    const Json doc = Json::parse(message, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return out;

    if (const auto self = doc.find("self"); self != doc.end() && self->is_string()) {
        m_self = self->get<std::string>();
        if (const auto name = doc.find("name"); name != doc.end() && name->is_string()) {
            m_serverName = name->get<std::string>();
        }
    }
    const auto updates = doc.find("updates");
    if (updates == doc.end() || !updates->is_array()) return out;
    std::string context;
    if (const auto c = doc.find("context"); c != doc.end()) {
        if (!c->is_string()) return out;
        context = c->get<std::string>();
    }
    if (!OwnVessel(context)) return out;

    const auto num = [&](const char* path) { return Number(path, nowMs); };
    for (const Json& update : *updates) {
        if (!update.is_object()) continue;
        const auto values = update.find("values");
        if (values == update.end() || !values->is_array()) continue;
        std::string timestamp;
        if (const auto ts = update.find("timestamp"); ts != update.end() && ts->is_string()) {
            timestamp = ts->get<std::string>();
        }
        std::array<bool, static_cast<std::size_t>(Group::Pressure) + 1> touched{};
        for (const Json& item : *values) {
            if (!item.is_object()) continue;
            const auto p = item.find("path");
            const auto v = item.find("value");
            if (p == item.end() || !p->is_string() || v == item.end()) continue;
            const std::string path = p->get<std::string>();
            const auto group = GroupOf(path);
            if (!group) continue;
            Value value;
            value.atMs = nowMs;
            if (*group == Group::Position) {
                if (v->is_object()) {
                    const auto lat = v->find("latitude");
                    const auto lon = v->find("longitude");
                    if (lat != v->end() && lat->is_number() && lon != v->end() && lon->is_number()) {
                        const double la = lat->get<double>(), lo = lon->get<double>();
                        if (std::fabs(la) <= 90.0 && std::fabs(lo) <= 180.0) {
                            value.latitude = la;
                            value.longitude = lo;
                        }
                    }
                } else if (!v->is_null()) {
                    continue;
                }
                value.text = timestamp;
            } else if (*group == Group::Time) {
                if (v->is_string()) value.text = v->get<std::string>();
                else if (!v->is_null()) continue;
            } else if (v->is_number()) {
                value.number = v->get<double>();
            } else if (!v->is_null()) {
                continue;  // a value of the wrong kind is no value at all
            }
            m_last[path] = std::move(value);
            touched[static_cast<std::size_t>(*group)] = true;
        }

        const auto emit = [&](const std::string& body) { out.push_back(MakeSentence(body)); };
        const auto is = [&](Group g) { return touched[static_cast<std::size_t>(g)]; };
        if (is(Group::Time)) {
            const Value* v = Recent("navigation.datetime", nowMs);
            const auto t = v ? UtcTime(v->text) : std::nullopt;
            if (t) {
                const outside::SystemTimeFields f = t->GetSystemTime();
                char date[32];
                std::snprintf(date, sizeof date, ",%02d,%02d,%04d,,", f.day, f.month, f.year);
                emit("SKZDA," + TimeField(t) + date);
            }
        }
        if (is(Group::Position)) {
            // RMC rather than GLL: it carries the date of the update's time, so the fix
            // time never has to be guessed onto a day. Its other fields stay empty.
            const Value* v = Recent("navigation.position", nowMs);
            const bool valid = v && v->latitude && v->longitude;
            const auto t = v ? UtcTime(v->text) : std::nullopt;
            std::string date;
            if (t) {
                const outside::SystemTimeFields f = t->GetSystemTime();
                char buf[16];
                std::snprintf(buf, sizeof buf, "%02d%02d%02d", f.day, f.month, f.year % 100);
                date = buf;
            }
            emit("SKRMC," + TimeField(t) + "," + (valid ? "A," : "V,") +
                 Coordinate(valid ? v->latitude : std::nullopt, 2, 'N', 'S') + "," +
                 Coordinate(valid ? v->longitude : std::nullopt, 3, 'E', 'W') + ",,," + date + ",,");
        }
        if (is(Group::CourseSpeed)) {
            const auto sog = Scaled(num("navigation.speedOverGround"), kKnotsPerMs);
            emit("SKVTG," + Fixed(Bearing(num("navigation.courseOverGroundTrue"))) + ",T," +
                 Fixed(Bearing(num("navigation.courseOverGroundMagnetic"))) + ",M," + Fixed(sog) + ",N," +
                 Fixed(Scaled(num("navigation.speedOverGround"), 3.6)) + ",K");
        }
        if (is(Group::HeadingTrue)) emit("SKHDT," + Fixed(Bearing(num("navigation.headingTrue"))) + ",T");
        if (is(Group::HeadingMagnetic)) {
            emit("SKHDG," + Fixed(Bearing(num("navigation.headingMagnetic"))) + "," +
                 EastWest(num("navigation.magneticDeviation")) + "," + EastWest(num("navigation.magneticVariation")));
        }
        if (is(Group::RateOfTurn)) {
            emit("SKROT," + Fixed(Scaled(num("navigation.rateOfTurn"), kDegPerRad * 60.0)) + ",A");
        }
        if (is(Group::WaterSpeed)) {
            emit("SKVHW,,T,,M," + Fixed(Scaled(num("navigation.speedThroughWater"), kKnotsPerMs)) + ",N," +
                 Fixed(Scaled(num("navigation.speedThroughWater"), 3.6)) + ",K");
        }
        if (is(Group::Log)) {
            emit("SKVLW," + Fixed(Scaled(num("navigation.log"), 1.0 / kMetresPerNm)) + ",N," +
                 Fixed(Scaled(num("navigation.trip.log"), 1.0 / kMetresPerNm)) + ",N");
        }
        const auto wind = [&](const char* angle, const char* speed, const char* reference) {
            const auto a = Bearing(num(angle));
            const auto s = Scaled(num(speed), kKnotsPerMs);
            emit("SKMWV," + Fixed(a) + "," + reference + "," + Fixed(s) + ",N," + (a && s ? "A" : "V"));
        };
        if (is(Group::ApparentWind)) wind("environment.wind.angleApparent", "environment.wind.speedApparent", "R");
        if (is(Group::TrueWind)) wind("environment.wind.angleTrueWater", "environment.wind.speedTrue", "T");
        if (is(Group::Depth)) {
            const auto m = num("environment.depth.belowTransducer");
            emit("SKDBT," + Fixed(Scaled(m, 1.0 / 0.3048), 2) + ",f," + Fixed(m, 2) + ",M," +
                 Fixed(Scaled(m, 1.0 / 1.8288), 2) + ",F");
        }
        if (is(Group::WaterTemperature)) {
            const auto k = num("environment.water.temperature");
            emit("SKMTW," + Fixed(k ? std::optional<double>(*k - kCelsiusAtZero) : std::nullopt, 2) + ",C");
        }
        if (is(Group::Pressure)) {
            emit("SKXDR,P," + Fixed(Scaled(num("environment.outside.pressure"), 0.01), 2) + ",hPa,Barometer");
        }
    }
    return out;
}

}  // namespace nmea
