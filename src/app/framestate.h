// Pure rules of the main frame that need no window: the status-bar texts and
// the tracking of the window placement in the options block.
#pragma once

#include "app/options.h"
#include "outside/systemtime.h"

#include <string>

namespace app {

// "%s (Zone: %+d)" with the time as "%H:%M:%S".
std::string ClockPaneText(const outside::CSystemTime& localTime, int zoneMinutes);

// Automatic-entry indicator: "" for mode 0, "Auto:1/4", "Auto:1/2", "Auto:1",
// "Auto:2" for modes 1-4, with " | S" while interval entries are only proposed.
std::string AutoEntryIndicatorText(int mode, bool persistent);

// Placement tracking: the maximised flag follows the window; only a window in
// normal state stores its size; every move stores its position.
void TrackResize(COptions& options, bool maximized, bool minimized, int width, int height);
void TrackMove(COptions& options, int left, int top);

}  // namespace app
