// GetGpsPosition: the current GPS position for the navigation tools.
#pragma once

#include "outside/position.h"

namespace nmea {

// The position of the first open monitor when that monitor has a fresh one;
// otherwise false and the position is left untouched. Only the first monitor is
// asked, so a second monitor with a position does not count.
bool GetGpsPosition(outside::CPosition& position);

}  // namespace nmea
