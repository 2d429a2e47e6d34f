// Waypoints in GPX 1.1 files, the exchange format of chart plotters and
// handheld receivers. Only waypoints travel; routes and tracks are ignored.
//
//   <gpx version="1.1" creator="Brisval" xmlns="http://www.topografix.com/GPX/1/1">
//     <wpt lat="54.123456" lon="10.654321">   decimal degrees, WGS84; required
//       <ele>12.5</ele>                        optional, metres
//       <name>Kiel Leuchtturm</name>           optional, at most kMaxNameLength characters
//       <cmt>...</cmt> <desc>...</desc>        optional comment and description
//       <sym>Anchor</sym>                      optional, from Waypoints.Symbol
//     </wpt>
//   </gpx>
//
// Reading never follows a DOCTYPE, entity declarations or external entities
// (the XML reader refuses them outright). A file that breaks off or turns
// malformed part way still gives the waypoints that were complete before; each
// waypoint that cannot be taken is a problem with its line, so the skipper can
// decide between nothing and the valid part.
//
// Writing goes through outside::OutputTarget: a file is replaced only when it
// was written whole, "-" is standard output, a link is written through.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace waypoints {

struct GpxWaypoint {
    std::string name;  // empty: none
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    std::string symbol;  // empty: none
    int line = 0;        // where it starts in the file read
    std::optional<double> elevation = std::nullopt;  // metres
    std::string description = {};                    // empty: none
    std::string comment = {};                        // empty: none
};

enum class GpxProblemKind {
    Unreadable,     // the file cannot be read; detail: the system's reason
    Malformed,      // not well-formed XML from here on; detail: the reader's reason
    NotGpx,         // the root element is not <gpx>; detail: its name
    BadLatitude,    // missing, not a number or outside -90 ... 90; detail: the value
    BadLongitude,   // missing, not a number or outside -180 ... 180; detail: the value
    NameTooLong,    // detail: the length in characters
    SymbolTooLong,  // detail: the length in characters
    BadText,        // a name or symbol that is not UTF-8 text
    Incomplete,     // a waypoint cut off by the end of the file or by malformed XML
};

struct GpxProblem {
    GpxProblemKind kind;
    int line = 0;
    std::string detail;
};

struct GpxRead {
    std::vector<GpxWaypoint> waypoints;  // the valid ones, in file order
    std::vector<GpxProblem> problems;    // in file order
    std::size_t skipped = 0;             // waypoints seen but not taken
    // Nothing in the file can be used: unreadable, no root element, or not GPX.
    bool unusable = false;
};

GpxRead ReadGpx(const std::string& text);
GpxRead ReadGpxFile(const std::string& path);

// The GPX text of the waypoints.
std::string WriteGpx(const std::vector<GpxWaypoint>& waypoints);
// False with the reason in error; an existing file is left as it was then.
bool WriteGpxFile(const std::string& path, const std::vector<GpxWaypoint>& waypoints, std::string& error);

}  // namespace waypoints
