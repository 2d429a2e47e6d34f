// libFuzzer target of the GPX reader and the XML reader under it: whatever a
// file holds, reading must not crash, and what it accepts must keep its promises:
// - a file that is unusable gives no waypoints;
// - every waypoint has a finite latitude within ±90° and longitude within ±180°,
//   a name and symbol of valid UTF-8 within the length limit, and a line;
// - written again, the waypoints read back the same, with nothing refused, and
//   the written file holds only characters that XML 1.0 allows, so other
//   programs can read it.
// Run: see "Fuzzing" in README.md.
#include "waypoints/gpx.h"
#include "waypoints/waypointfields.h"

#include "fuzzcheck.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::size_t Utf8Characters(const std::string& s, bool& valid) {
    std::size_t count = 0;
    valid = true;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            valid = false;
            return count;
        }
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) {
                valid = false;
                return count;
            }
        }
        i += 1 + extra;
        ++count;
    }
    return count;
}

// C0 controls other than tab, line feed and carriage return are not XML 1.0 characters.
bool XmlCharactersOnly(const std::string& text) {
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const waypoints::GpxRead read = waypoints::ReadGpx(text);
    if (read.unusable) REQUIRE(read.waypoints.empty(), text);
    for (const waypoints::GpxWaypoint& w : read.waypoints) {
        REQUIRE(std::isfinite(w.latitudeDeg) && std::fabs(w.latitudeDeg) <= 90.0, text);
        REQUIRE(std::isfinite(w.longitudeDeg) && std::fabs(w.longitudeDeg) <= 180.0, text);
        REQUIRE(w.line >= 1, text);
        for (const std::string* s : {&w.name, &w.symbol}) {
            bool valid = false;
            REQUIRE(Utf8Characters(*s, valid) <= waypoints::kMaxNameLength, text);
            REQUIRE(valid, text);
        }
    }
    if (read.waypoints.empty()) return 0;

    const std::string written = waypoints::WriteGpx(read.waypoints);
    REQUIRE(XmlCharactersOnly(written), written);
    const waypoints::GpxRead again = waypoints::ReadGpx(written);
    REQUIRE(!again.unusable && again.problems.empty(), written);
    REQUIRE(again.waypoints.size() == read.waypoints.size(), written);
    for (std::size_t i = 0; i < read.waypoints.size(); ++i) {
        const waypoints::GpxWaypoint& a = read.waypoints[i];
        const waypoints::GpxWaypoint& b = again.waypoints[i];
        REQUIRE(a.name == b.name && a.symbol == b.symbol, written);
        REQUIRE(std::fabs(a.latitudeDeg - b.latitudeDeg) <= 1e-7 && std::fabs(a.longitudeDeg - b.longitudeDeg) <= 1e-7,
                written);
    }
    return 0;
}
