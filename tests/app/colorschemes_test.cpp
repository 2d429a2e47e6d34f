// Colour scheme files: first start, short and long files, reset, and a
// settings folder that cannot be written.
#include "apptestfixture.h"
#include "app/colorschemes.h"
#include "app/framestate.h"
#include "app/sourcechoice.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {
app::ColorTable Numbered(std::uint32_t base) {
    app::ColorTable t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = base + static_cast<std::uint32_t>(i);
    return t;
}

std::string Bytes(const app::ColorTable& t, std::size_t count = 84) {
    std::string out;
    for (std::uint32_t c : t)
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>(c >> (8 * b)));
    return out.substr(0, count);
}
}  // namespace

class ColorSchemeTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app->SeedStandardFiles();
        base::SetLogLevel(1);
        schemes().SetCurrentColorsSource([this] { return desktop; });
    }
    app::CColorSchemes& schemes() { return app->ColorSchemes(); }
    std::string Log() const { return ReadFile(docRoot + "log.dat"); }
    std::string settings() const { return docRoot + "Settings/"; }
    app::ColorTable desktop = Numbered(0x00102000);
};

TEST_F(ColorSchemeTest, FirstStartTakesTheDesktopByDayAndTheShippedSchemeByNight) {
    ASSERT_TRUE(schemes().LoadColorSchemes(false, app::SchemeBoth));
    EXPECT_EQ(ReadFile(settings() + "day_colors.dat"), Bytes(desktop));
    const std::string shipped = ReadFile(programDir + "std/night_colors.dat");
    ASSERT_EQ(shipped.size(), 84u);
    EXPECT_EQ(ReadFile(settings() + "night_colors.dat"), shipped);
    EXPECT_EQ(schemes().Day(), desktop);
    EXPECT_EQ(Bytes(schemes().Night()), shipped);
    const std::string log = Log();
    EXPECT_NE(log.find("Day colors retrieved from systemsettings\n"), std::string::npos);
    EXPECT_NE(log.find("Night colors file couldn't be opened->Copy from Std\n"), std::string::npos);

    // A second start reads the files and makes nothing anew.
    fs::remove(docRoot + "log.dat");
    desktop = Numbered(0x00AA0000);
    ASSERT_TRUE(schemes().LoadColorSchemes(false, app::SchemeBoth));
    EXPECT_EQ(schemes().Day(), Numbered(0x00102000));
    EXPECT_EQ(Log().find("retrieved"), std::string::npos);
}

// The shipped night scheme keeps night vision: red on black, nothing bright.
TEST_F(ColorSchemeTest, ShippedNightSchemeHasNoBrightColour) {
    ASSERT_TRUE(schemes().LoadColorSchemes(false, app::SchemeBoth));
    for (std::size_t i = 0; i < schemes().Night().size(); ++i) {
        const std::uint32_t c = schemes().Night()[i];
        const int r = c & 0xff, g = (c >> 8) & 0xff, b = (c >> 16) & 0xff;
        EXPECT_LE(r, 210) << i;
        EXPECT_LE(g, 60) << i;
        EXPECT_LE(b, 60) << i;
        EXPECT_LE(g, r) << i;
        EXPECT_LE(b, r) << i;
    }
    EXPECT_EQ(schemes().Night()[4], 0u);  // black window ground
}

TEST_F(ColorSchemeTest, ShortFileReplacesOnlyWhatItHoldsAndLongFileIsCutAt84) {
    ASSERT_TRUE(schemes().LoadColorSchemes(false, app::SchemeBoth));
    const app::ColorTable before = schemes().Day();
    const app::ColorTable incoming = Numbered(0x00550000);
    struct Row { std::string content; int replaced; bool logged; };
    std::mt19937 random(19);
    std::string noise(500, '\0');
    for (char& ch : noise) ch = static_cast<char>(random());
    const Row rows[] = {
        {Bytes(incoming, 40), 10, true},
        {Bytes(incoming, 42), 10, true},  // a torn colour keeps its old value
        {Bytes(incoming) + noise, 21, false},
    };
    for (const Row& r : rows) {
        schemes().Day() = before;
        WriteFile(settings() + "day_colors.dat", r.content);
        fs::remove(docRoot + "log.dat");
        ASSERT_TRUE(schemes().LoadColorSchemes(false, app::SchemeBoth));
        for (int i = 0; i < 21; ++i) EXPECT_EQ(schemes().Day()[i], i < r.replaced ? incoming[i] : before[i]) << i;
        EXPECT_EQ(Log().find("Unknown error while reading day colorscheme\n") != std::string::npos, r.logged);
        // The file itself is left as it is.
        EXPECT_EQ(ReadFile(settings() + "day_colors.dat"), r.content);
    }
}

TEST_F(ColorSchemeTest, ResetOfTheDaySchemeRewritesOnlyTheDayFile) {
    ASSERT_TRUE(schemes().LoadColorSchemes(false, app::SchemeBoth));
    const app::ColorTable edited = Numbered(0x00000100);
    schemes().Day() = edited;
    schemes().Night() = edited;
    ASSERT_TRUE(schemes().SaveColorSchemes(app::SchemeBoth));
    desktop = Numbered(0x00300000);
    ASSERT_TRUE(schemes().LoadColorSchemes(true, app::SchemeDay));
    EXPECT_EQ(schemes().Day(), desktop);
    EXPECT_EQ(schemes().Night(), edited);
    EXPECT_EQ(ReadFile(settings() + "night_colors.dat"), Bytes(edited));
}

// No settings folder to write to: every failure is logged, the tables hold the
// desktop colours, and nothing stops.
TEST_F(ColorSchemeTest, UnwritableFolderIsLoggedAndTheTablesStayUsable) {
    app::CColorSchemes lost([] { return std::string("/proc/brisval-none/"); }, [] { return std::string("/proc/none/"); });
    lost.SetCurrentColorsSource([this] { return desktop; });
    EXPECT_FALSE(lost.LoadColorSchemes(false, app::SchemeBoth));
    EXPECT_EQ(lost.Day(), desktop);
    EXPECT_EQ(lost.Night(), desktop);
    EXPECT_FALSE(lost.SaveColorSchemes(app::SchemeBoth));
    const std::string log = Log();
    for (const char* line : {"Couldn't open file for writing new Day colors\n", "Night colors file couldn't be restored\n",
                             "Couldn't open file for writing new Night colors\n", "Day colors file couldn't be opened\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

TEST(SourceChoice, TypedSourcesAreTheKnownKinds) {
    struct Row { const char* text; bool ok; };
    const Row rows[] = {
        {"/dev/ttyUSB0", true},         {"/dev/serial/by-id/usb-GPS-if00", true},
        {"tcp://192.168.4.1:10110", true}, {"tcp://plotter.local:2000", true},
        {"tcp://host", false},          {"tcp://:10110", false},
        {"udp://:10110", true},         {"udp://0.0.0.0:2000", true},   {"udp://host", false},
        {"gpsd://", true},              {"gpsd://localhost", true},     {"gpsd://localhost:2947", true},
        {"gpsd://host:99999", false},   {"file:///tmp/log.nmea", true}, {"file://", false},
        {"signalk://127.0.0.1:3000", true}, {"signalks://boat.local:3443", true},
        {"signalk://boat.local", false}, {"signalk://:3000", false},
        {"COM1", true},                 {"ttyS0", true},                {"http://x:80", false},
        {"", false},                    {"a b", false},                 {"/dev/tty\nUSB0", false},
    };
    for (const Row& r : rows) EXPECT_EQ(app::IsSourceText(r.text), r.ok) << r.text;
}

TEST(SourceChoice, SerialPortsAreUsbAcmAndById) {
    const fs::path dev = fs::temp_directory_path() / ("brisval_dev_" + std::to_string(::getpid()));
    fs::remove_all(dev);
    fs::create_directories(dev / "serial" / "by-id");
    for (const char* name : {"ttyUSB1", "ttyUSB0", "ttyACM0", "ttyS0", "pts", "null"}) std::ofstream(dev / name);
    std::ofstream(dev / "serial" / "by-id" / "usb-u-blox_GNSS-if00");
    const std::vector<std::string> ports = app::ListSerialPorts(dev.string());
    EXPECT_EQ(ports, (std::vector<std::string>{(dev / "ttyACM0").string(), (dev / "ttyUSB0").string(),
                                               (dev / "ttyUSB1").string(),
                                               (dev / "serial" / "by-id" / "usb-u-blox_GNSS-if00").string()}));
    fs::remove_all(dev);
    EXPECT_TRUE(app::ListSerialPorts(dev.string()).empty());
}

TEST(FramePlacement, FirstStartTakesMostOfTheScreen) {
    app::COptions o = app::COptions::Defaults();
    app::FirstStartPlacement(o, {0, 0, 1400, 900});
    EXPECT_EQ(o.mainWidth, 1260);
    EXPECT_EQ(o.mainHeight, 810);
    EXPECT_EQ(o.mainLeft, 70);
    EXPECT_EQ(o.mainTop, 45);
    app::FirstStartPlacement(o, {1920, 0, 0, 0});  // no screen: left as it was
    EXPECT_EQ(o.mainWidth, 1260);
}
