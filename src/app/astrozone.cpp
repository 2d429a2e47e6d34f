#include "astrozone.h"

#include "app/brisvalapp.h"
#include "astro/astroline.h"

namespace app {

void ConnectAstroTimeZone(CBrisvalApp& app) {
    app.SetTimeZoneOffsetSink([](int seconds) { celvadra::CAstroLine::SetTimeZoneOffset(seconds); });
    celvadra::CAstroLine::SetTimeZoneOffset(app.GetShipTimeZoneOffset() * 3600);
}

}  // namespace app
