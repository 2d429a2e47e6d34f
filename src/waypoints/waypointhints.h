// The update hints of the waypoint document: what changed and which record.
// Views switch over WaypointChange without a default, and the build checks
// with -Wswitch-enum that a new hint is answered by every view.
#pragma once

#include <cstdint>

namespace waypoints {

enum class WaypointChange : int {
    Reloaded = 0,        // the record sets were opened anew
    WaypointSaved = 1,   // record: the waypoint written
    Imported = 2,        // record: the first of the waypoints added by an import
};

struct WaypointHint {
    WaypointChange change = WaypointChange::Reloaded;
    std::int64_t record = 0;  // the ID the hint is about, 0 for none
};

}  // namespace waypoints
