#include "framestate.h"

#include <cstdio>
#include <cstdint>
#include <cstdlib>

namespace app {

std::string ClockPaneText(const outside::CSystemTime& t, int zoneMinutes) {
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%02d:%02d:%02d (Zone: %c%d", t.GetHour(), t.GetMinute(),
                                static_cast<int>(t.GetSecond()), zoneMinutes < 0 ? '-' : '+',
                                std::abs(zoneMinutes) / 60);
    // Half- and quarter-hour zones (India, Newfoundland, Nepal) keep their minutes.
    if (zoneMinutes % 60 != 0)
        std::snprintf(buf + n, sizeof buf - n, ":%02d)", std::abs(zoneMinutes) % 60);
    else
        std::snprintf(buf + n, sizeof buf - n, ")");
    return buf;
}

std::string AutoEntryIndicatorText(int mode, bool persistent) {
    static const char* const texts[] = {"", "Auto:1/4", "Auto:1/2", "Auto:1", "Auto:2"};
    if (mode < 1 || mode > 4) return "";
    return std::string(texts[mode]) + (persistent ? "" : " | S");
}

void TrackResize(COptions& options, bool maximized, bool minimized, int width, int height) {
    options.mainMaximized = maximized ? 1 : 0;
    if (!maximized && !minimized) {
        options.mainWidth = static_cast<std::int16_t>(width);
        options.mainHeight = static_cast<std::int16_t>(height);
    }
}

void TrackMove(COptions& options, int left, int top) {
    options.mainLeft = static_cast<std::int16_t>(left);
    options.mainTop = static_cast<std::int16_t>(top);
}

}  // namespace app
