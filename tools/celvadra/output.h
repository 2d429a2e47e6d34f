// How the celvadra tool writes values: degrees and minutes as a navigator reads
// them (123°45.6', N 12°34.5'), and flat JSON objects with full precision.
#pragma once

#include "outside/jsontext.h"

#include <string>
#include <utility>
#include <vector>

namespace celvadracli {

// Degrees and minutes to 0.1', whole degrees unpadded: "5°03.2'". With wrap360
// a value that rounds to 360° is shown as 0°00.0'.
std::string DegMin(double degrees, bool wrap360 = false);
// With a hemisphere letter: "N 12°34.5'", "S 0°12.0'", "E 10°45.7'".
std::string DegMinNS(double degrees);
std::string DegMinEW(double degrees);
// Signed minutes of arc with one decimal: "+1.2'".
std::string Arcmin(double minutes);

// One flat JSON object, fields in the order given.
class JsonObject {
public:
    JsonObject& Number(const std::string& name, double value);
    JsonObject& Integer(const std::string& name, long long value);
    JsonObject& Text(const std::string& name, const std::string& value);
    JsonObject& Bool(const std::string& name, bool value);
    JsonObject& Null(const std::string& name);
    JsonObject& Raw(const std::string& name, const std::string& json);
    std::string Str() const;

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

using outside::JsonString;
std::string JsonNumber(double value);

}  // namespace celvadracli
