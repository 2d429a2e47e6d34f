// Hands the ship's time-zone offset to the astronomy library: once at start-up
// and again whenever the application sets a new offset.
#pragma once

namespace app {

class CBrisvalApp;

// Installs the offset sink of the application and sets the library's class-wide
// offset to the zone's current offset in seconds.
void ConnectAstroTimeZone(CBrisvalApp& app);

}  // namespace app
