#include "astrozone.h"

#include "app/brisvalapp.h"
#include "astro/astroline.h"

namespace app {

void ConnectAstroTimeZone(CBrisvalApp& app) {
    app.SetTimeZoneOffsetSink([](int seconds) { celvadra::CAstroLine::SetTimeZoneOffset(seconds); });
    app.PassShipTimeZoneOffset();
}

}  // namespace app
