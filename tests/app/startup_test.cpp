#include "apptestfixture.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

TEST_F(AppTest, FirstStartSeedsTheFolders) {
    ASSERT_FALSE(fs::exists(docRoot));
    app->SeedStandardFiles();
    EXPECT_TRUE(fs::is_regular_file(docRoot + "Settings/Brisval.Ini"));
    EXPECT_TRUE(fs::is_regular_file(docRoot + "Settings/Brisval.opt"));
    EXPECT_TRUE(fs::is_directory(docRoot + "Data/"));
    EXPECT_EQ(ReadFile(docRoot + "Settings/Brisval.Ini"), ReadFile(programDir + "Brisval.Ini"));
    // No language yet: its layouts wait for the choice instead of landing in no language's folder.
    EXPECT_FALSE(fs::exists(docRoot + "Settings/gridlayouts/Grid_Logbook_1032.lyt"));

    ASSERT_TRUE(app->Settings().SetLanguage("English"));
    app->SeedGridLayouts();
    EXPECT_EQ(ReadFile(docRoot + "Settings/gridlayouts/English/Grid_Logbook_1032.lyt"),
              ReadFile(programDir + "std/Grid_Logbook_1032.lyt"));
    EXPECT_TRUE(fs::is_regular_file(docRoot + "Settings/gridlayouts/English/Grid_Logbook_1039.lyt"));
    // A layout the user made stays.
    WriteFile(docRoot + "Settings/gridlayouts/English/Grid_Logbook_1039.lyt", "mine");
    app->SeedGridLayouts();
    EXPECT_EQ(ReadFile(docRoot + "Settings/gridlayouts/English/Grid_Logbook_1039.lyt"), "mine");
}

TEST_F(AppTest, SeedingNeverOverwrites) {
    WriteFile(docRoot + "Settings/Brisval.Ini", "[General]\nLanguage=German\n");
    WriteFile(docRoot + "Settings/Brisval.opt", "mine");
    app->SeedStandardFiles();
    EXPECT_EQ(ReadFile(docRoot + "Settings/Brisval.Ini"), "[General]\nLanguage=German\n");
    EXPECT_EQ(ReadFile(docRoot + "Settings/Brisval.opt"), "mine");
    EXPECT_TRUE(fs::is_directory(docRoot + "Settings/gridlayouts/German/"));
    app->CopyDefaultOptions(true);
    EXPECT_EQ(ReadFile(docRoot + "Settings/Brisval.opt").size(), 172u);
}

TEST_F(AppTest, UnwritableDocumentRootIsLoggedAndStartContinues) {
    fs::create_directories(base / "home");
    WriteFile((base / "home" / "Brisval").string(), "a file where the folder should be");
    app->SeedStandardFiles();  // must not throw
    EXPECT_FALSE(fs::is_directory(docRoot + "Settings/"));
}

TEST_F(AppTest, UserNameIsTakenOnce) {
    const std::string& name = app->GetUserName();
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 199u);
    EXPECT_EQ(&name, &app->GetUserName());
}

TEST_F(AppTest, ShipTimeZoneOffset) {
    fs::create_directories(docRoot);
    base::SetLogLevel(1);
    std::vector<int> sent;
    app->SetTimeZoneOffsetSink([&](int s) { sent.push_back(s); });

    clock.utcOffsetMinutes = 120;
    EXPECT_EQ(app->GetShipTimeZoneOffset(), 2);
    clock.utcOffsetMinutes = -330;  // integer division, as a bias of 330 minutes gives
    EXPECT_EQ(app->GetShipTimeZoneOffset(), -5);
    clock.utcOffsetMinutes.reset();
    EXPECT_EQ(app->GetShipTimeZoneOffset(), 0);
    EXPECT_NE(ReadFile(docRoot + "log.dat").find("GetTimeZoneInformation failed\n"), std::string::npos);
    EXPECT_FALSE(app->SetShipTimeZoneOffset(1));
    EXPECT_NE(ReadFile(docRoot + "log.dat").find("GetTimeZoneInformation in SetTimeZoneOffset failed\n"),
              std::string::npos);
    EXPECT_EQ(app->GetShipTimeZoneOffset(), 1) << "kept by the program";

    clock.utcOffsetMinutes = 0;
    EXPECT_TRUE(app->SetShipTimeZoneOffset(3));
    EXPECT_EQ(clock.zoneRequests, std::vector<int>{3});
    EXPECT_EQ(app->GetShipTimeZoneOffset(), 3);
    EXPECT_EQ(app->Settings().GetShipTimeZoneMinutes(), "") << "the computer's zone is the ship's";

    clock.allowZoneChange = false;
    EXPECT_FALSE(app->SetShipTimeZoneOffset(-4));
    EXPECT_NE(ReadFile(docRoot + "log.dat").find("SetTimeZoneInformation to 240 failed\n"), std::string::npos);
    // The astronomy library gets the offset whatever the system said.
    EXPECT_EQ(sent, (std::vector<int>{3600, 3 * 3600, -4 * 3600}));
}

// A zone the system refuses is the program's own ship's zone as one thing: the
// clock everyone reads, the offset of entries and tools, the options sheet,
// and the next start. Before, the sheet read "0 (UTC)" again and nothing was
// stored while the tools went on with the chosen zone.
TEST_F(AppTest, RefusedShipZoneIsKeptAsTheProgramsOwn) {
    fs::create_directories(docRoot);
    app->SeedStandardFiles();
    clock.utcOffsetMinutes = 0;
    clock.now = outside::CSystemTime(2026, 6, 1, 20, 2, 0);
    clock.allowZoneChange = false;
    EXPECT_FALSE(app->SetShipTimeZoneOffset(-2));
    EXPECT_TRUE(app->HasOwnShipTimeZone());
    EXPECT_EQ(app->GetShipTimeZoneOffsetMinutes(), -120);
    EXPECT_EQ(app->GetClock()->Now(), outside::CSystemTime(2026, 6, 1, 18, 2, 0));
    EXPECT_EQ(app->GetClock()->NowUtc(), outside::CSystemTime(2026, 6, 1, 20, 2, 0));
    EXPECT_EQ(clock.utcOffsetMinutes, 0) << "the computer's zone is left alone";

    // The next start over the same folders.
    app.reset();
    app = std::make_unique<app::CBrisvalApp>(base::CPaths(programDir, docRoot, programDir),
                                             app::Services{&ui, &clock, &shell});
    int sent = 0;
    app->SetTimeZoneOffsetSink([&](int s) { sent = s; });
    app->PassShipTimeZoneOffset();
    EXPECT_EQ(sent, -7200);
    EXPECT_EQ(app->GetShipTimeZoneOffset(), -2);
    EXPECT_EQ(app->GetClock()->Now(), outside::CSystemTime(2026, 6, 1, 18, 2, 0));

    // Choosing the computer's own zone again follows the computer from then on.
    clock.allowZoneChange = true;
    EXPECT_TRUE(app->SetShipTimeZoneOffset(0));
    EXPECT_EQ(app->Settings().GetShipTimeZoneMinutes(), "");
}
