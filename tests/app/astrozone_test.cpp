// The ship's time-zone offset reaches the astronomy library at start and on change.
#include "app/astrozone.h"
#include "apptestfixture.h"
#include "astro/astroline.h"

TEST_F(AppTest, ShipTimeZoneOffsetReachesTheAstroLines) {
    clock.utcOffsetMinutes = 120;
    celvadra::CAstroLine::SetTimeZoneOffset(0);
    app::ConnectAstroTimeZone(*app);
    EXPECT_EQ(celvadra::CAstroLine::GetTimeZoneOffset(), 7200);
    app->SetShipTimeZoneOffset(-5);
    EXPECT_EQ(celvadra::CAstroLine::GetTimeZoneOffset(), -18000);
    celvadra::CAstroLine::SetTimeZoneOffset(0);
}
