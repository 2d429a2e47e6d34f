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

// Start-up reads the zone and passes it on to the minute; it never asks the
// system to change it, so half- and quarter-hour zones stay as they are.
TEST_F(AppTest, StartUpPassesTheZoneOnWithoutChangingIt) {
    const struct {
        std::optional<int> minutes;
        int seconds;
    } rows[] = {{120, 7200}, {330, 19800}, {-210, -12600}, {345, 20700}, {0, 0}, {std::nullopt, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.minutes ? *row.minutes : -9999);
        clock.utcOffsetMinutes = row.minutes;
        celvadra::CAstroLine::SetTimeZoneOffset(1);
        app::ConnectAstroTimeZone(*app);
        EXPECT_EQ(celvadra::CAstroLine::GetTimeZoneOffset(), row.seconds);
        celvadra::CAstroLine::SetTimeZoneOffset(1);
        app->PassShipTimeZoneOffset();
        EXPECT_EQ(celvadra::CAstroLine::GetTimeZoneOffset(), row.seconds);
        EXPECT_EQ(clock.utcOffsetMinutes, row.minutes);
    }
    EXPECT_TRUE(clock.zoneRequests.empty());
    celvadra::CAstroLine::SetTimeZoneOffset(0);
}

// The engine comes from the settings file as a skipper may write it by hand.
TEST_F(AppTest, TheEngineSettingChoosesTheEphemerisEngine) {
    app->SeedStandardFiles();
    // New settings take the precise engine; a stored choice, "designed" too, stays.
    EXPECT_EQ(app->Settings().GetEngine(), "precise");
    EXPECT_EQ(app::ChosenEphemerisEngine(*app), celvadra::PreciseEngine);
    const struct {
        const char* text;
        celvadra::EphemerisEngine engine;
    } rows[] = {{"precise", celvadra::PreciseEngine},  {"Precise ", celvadra::PreciseEngine},
                {"designed", celvadra::DesignedEngine}, {"", celvadra::DesignedEngine},
                {"exact", celvadra::DesignedEngine},   {"1", celvadra::DesignedEngine}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_TRUE(app->Settings().File().WriteString("Celvadra", "Engine", row.text));
        EXPECT_EQ(app::ChosenEphemerisEngine(*app), row.engine);
    }
    const std::string ini = ReadFile(app->Paths().GetIniPath());
    EXPECT_NE(ini.find("[Celvadra]"), std::string::npos);
}
