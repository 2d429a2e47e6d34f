/*
 * Turns database values into the text of report fields, as each field's format kind asks.
 * FormatFieldValue dispatches on that kind. Date and time kinds read the value through
 * TimeOfValue, which accepts a time or database-form text. Numbers go through FormatNumber, which
 * always writes '.', and WithPoint then swaps in the run's decimal point. A NULL value gives empty
 * text, and a value a format cannot read is printed as its own text.
 */
#include "report/reportformat.h"

#include "outside/position.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace report {

// Hours always appear, minutes only when not whole: -210 gives m=210, "3" and ":30"; 120 gives
// "UTC+2".
std::string UtcOffsetLabel(int offsetMinutes) {
    if (offsetMinutes == 0) return "UTC";
    const int m = std::abs(offsetMinutes);
    std::string s = offsetMinutes < 0 ? "UTC\xE2\x88\x92" : "UTC+";
    s += std::to_string(m / 60);
    if (m % 60 != 0) {
        char buf[8];
        std::snprintf(buf, sizeof buf, ":%02d", m % 60);
        s += buf;
    }
    return s;
}

std::optional<outside::CSystemTime> TimeOfValue(const db::Value& v) {
    if (v.GetKind() == db::Value::Kind::Time) return v.AsTime();
    if (const std::string* t = v.TextPtr()) {
        if (auto parsed = outside::CSystemTime::FromIsoText(*t)) return parsed;
        // A ten-character text is a bare date that failed to parse; it is retried as midnight of
        // that day.
        if (t->size() == 10) return outside::CSystemTime::FromIsoText(*t + " 00:00:00");
    }
    return std::nullopt;
}

std::string FormatNumber(double value, int decimals) {
    // to_chars: a decimal point whatever the process locale says.
    char buf[400];
    // Decimals are clamped to 0..20; the buffer holds the fixed form of the largest double plus 20
    // decimals. On failure the result is empty.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, std::clamp(decimals, 0, 20));
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

namespace {

std::string DateText(const outside::CSystemTime& t, const std::string& format) {
    std::tm tm = t.GetTm();
    char buf[128];
    // strftime returns 0 when the text would not fit 128 bytes, which yields an empty string.
    const std::size_t n = std::strftime(buf, sizeof buf, format.empty() ? "%d.%m.%Y" : format.c_str(), &tm);
    return n ? std::string(buf, n) : std::string();
}

std::string TimeText(const outside::CSystemTime& t, const db::Value& zone) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.GetHour(), t.GetMinute());
    std::string s = buf;
    // zone holds an offset in minutes.
    if (!zone.IsNull()) s += " " + UtcOffsetLabel(static_cast<int>(zone.AsInt()));
    return s;
}

// Numbers as the skipper typed them: no trailing zeros, at most three decimals.
std::string PlainNumber(double d) {
    if (!std::isfinite(d)) return std::string();
    // 2.5 gives "2.500", then "2.5"; 3 gives "3." and then "3"; -0.0001 rounds to "-0.000" and
    // ends as "0".
    std::string s = FormatNumber(d, 3);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// The program writes numbers with '.' whatever the locale (LC_NUMERIC stays "C").
std::string WithPoint(std::string s, char decimalPoint) {
    if (decimalPoint != '.') std::replace(s.begin(), s.end(), '.', decimalPoint);
    return s;
}

}  // namespace

std::string FormatFieldValue(const db::Value& value, const Field& field, const db::Value& zone,
                             const std::string& shortDateFormat, char decimalPoint) {
    if (value.IsNull()) return std::string();
    switch (field.format) {
        case FormatKind::Text:
            if (value.GetKind() == db::Value::Kind::Real) return WithPoint(PlainNumber(value.AsDouble()), decimalPoint);
            if (value.GetKind() == db::Value::Kind::Blob || value.GetKind() == db::Value::Kind::Deferred)
                return std::string();
            return value.AsText();
        case FormatKind::Date: {
            const auto t = TimeOfValue(value);
            // Values without a readable time, or marked as no time, fall back to their text.
            return t && !t->IsNoTime() ? DateText(*t, shortDateFormat) : value.AsText();
        }
        case FormatKind::Time: {
            const auto t = TimeOfValue(value);
            return t && !t->IsNoTime() ? TimeText(*t, zone) : value.AsText();
        }
        case FormatKind::DateTime: {
            const auto t = TimeOfValue(value);
            return t && !t->IsNoTime() ? DateText(*t, shortDateFormat) + " " + TimeText(*t, zone) : value.AsText();
        }
        case FormatKind::Number: {
            if (value.IsNumber()) return WithPoint(FormatNumber(value.AsDouble(), field.decimals), decimalPoint);
            const std::string text = value.AsText();
            char* end = nullptr;
            const double d = std::strtod(text.c_str(), &end);
            // Text counts only if strtod consumed all of it: "12.5" is formatted, while "12.5 kn"
            // and "" come back unchanged.
            return end != text.c_str() && *end == '\0' ? WithPoint(FormatNumber(d, field.decimals), decimalPoint) : text;
        }
        case FormatKind::Position: {
            outside::CPosition p;
            const std::string text = value.AsText();
            if (!p.SetByText(text)) return text;
            // Its minutes come from printf, which a Qt program's locale may have given a comma.
            std::string s = p.GetText(3);
            // Commas become '.' first, so that WithPoint applies the run's decimal point
            // uniformly.
            std::replace(s.begin(), s.end(), ',', '.');
            return WithPoint(std::move(s), decimalPoint);
        }
        case FormatKind::YesNo:
            // False gives empty text, so only true cells show a mark.
            return value.AsBool() ? "\xE2\x9C\x93" : std::string();
    }
    // Reached only for a format value outside the listed cases.
    return value.AsText();
}

}  // namespace report
