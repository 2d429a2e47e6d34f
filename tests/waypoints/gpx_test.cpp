// GPX reading and writing: what a file gives, every kind of bad input with
// its line, entity attacks refused unexpanded, a round trip, the atomic write,
// and the skipper's choice when a file has problems.
#include "waypointtestfixture.h"

#include "runprogram.h"
#include "waypoints/gpx.h"
#include "waypoints/gpxtransfer.h"

#include <fstream>

using waypoints::GpxProblemKind;
using waypoints::GpxWaypoint;
using waypoints::ReadGpx;

namespace fs = std::filesystem;

namespace {

const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<gpx version=\"1.1\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";

std::string Gpx(const std::string& body) { return std::string(kHead) + body + "</gpx>\n"; }

// Each waypoint takes exactly one line. The name is inserted without escaping, so tests can pass
// raw markup such as entity references.
std::string Wpt(const std::string& lat, const std::string& lon, const std::string& name) {
    return "<wpt lat=\"" + lat + "\" lon=\"" + lon + "\"><name>" + name + "</name></wpt>\n";
}

}  // namespace

TEST(GpxRead, TakesNamePositionAndSymbolAndIgnoresTheRest) {
    // A name inside metadata and one inside a route point must both be ignored, leaving only the
    // two wpt elements.
    const auto read = ReadGpx(Gpx("<metadata><name>not a waypoint</name></metadata>\n"
                                  "<wpt lat=\" 54.5 \" lon=\"-010.25\">\n"
                                  "  <ele>3</ele><name>\n  Kiel &amp; Co &#x2693;\n</name><sym>Anchor</sym>\n"
                                  "</wpt>\n"
                                  "<rte><rtept lat=\"1\" lon=\"1\"><name>route point</name></rtept></rte>\n"
                                  "<wpt lat=\"-90\" lon=\"180\"/>\n"));
    ASSERT_TRUE(read.problems.empty());
    ASSERT_EQ(read.waypoints.size(), 2u);
    const GpxWaypoint& a = read.waypoints[0];
    // The name is trimmed of the surrounding newlines and spaces, "&amp;" is decoded, and the
    // character reference x2693 becomes its three UTF-8 bytes.
    EXPECT_EQ(a.name, "Kiel & Co \xE2\x9A\x93");
    EXPECT_DOUBLE_EQ(a.latitudeDeg, 54.5);
    EXPECT_DOUBLE_EQ(a.longitudeDeg, -10.25);
    EXPECT_EQ(a.symbol, "Anchor");
    EXPECT_EQ(a.line, 4);
    EXPECT_EQ(read.waypoints[1].name, "");
    // A self-closing waypoint gives an empty name, and the boundary values -90 and 180 are still
    // valid.
    EXPECT_DOUBLE_EQ(read.waypoints[1].latitudeDeg, -90.0);
}

TEST(GpxRead, EveryBadInputNamesItsLine) {
    const std::string longName(10000, 'N');
    const std::string good = Wpt("54", "10", "good");  // line 3 of each file below
    const struct {
        const char* what;
        std::string text;
        GpxProblemKind kind;
        int line;
        // The waypoints taken before and after the problem.
        std::size_t valid;    // waypoints still usable
        std::size_t skipped;  // waypoints seen and not taken
        // True only when the file as a whole gives nothing to import; a single bad waypoint leaves
        // it usable.
        bool unusable;
    } rows[] = {
        {"latitude 95", Gpx(good + Wpt("95", "10", "north of the pole")), GpxProblemKind::BadLatitude, 4, 1, 1, false},
        {"longitude 180.5", Gpx(good + Wpt("0", "180.5", "x")), GpxProblemKind::BadLongitude, 4, 1, 1, false},
        {"latitude missing", Gpx(good + "<wpt lon=\"1\"/>\n"), GpxProblemKind::BadLatitude, 4, 1, 1, false},
        {"latitude not a number", Gpx(good + Wpt("nan", "1", "x")), GpxProblemKind::BadLatitude, 4, 1, 1, false},
        {"latitude with a comma", Gpx(good + Wpt("54,5", "1", "x")), GpxProblemKind::BadLatitude, 4, 1, 1, false},
        {"name of 10000 characters", Gpx(good + Wpt("1", "1", longName)), GpxProblemKind::NameTooLong, 4, 1, 1, false},
        {"symbol too long", Gpx(good + "<wpt lat=\"1\" lon=\"1\"><sym>" + std::string(300, 's') + "</sym></wpt>\n"),
         GpxProblemKind::SymbolTooLong, 4, 1, 1, false},
        {"name not UTF-8", Gpx(good + Wpt("1", "1", "K\xFFiel")), GpxProblemKind::BadText, 4, 1, 1, false},
        // XML cannot carry these, so the name could never be exported again.
        {"name with a NUL", Gpx(good + Wpt("1", "1", std::string("K\0iel", 4))), GpxProblemKind::BadText, 4, 1, 1, false},
        {"name with a control reference", Gpx(good + Wpt("1", "1", "K&#1;iel")), GpxProblemKind::BadText, 4, 1, 1, false},
        {"truncated inside a waypoint", std::string(kHead) + good + "<wpt lat=\"1\" lon=\"2\">\n<name>cut",
         GpxProblemKind::Incomplete, 4, 1, 1, false},
        {"truncated between waypoints", std::string(kHead) + good + good, GpxProblemKind::Malformed, 5, 2, 0, false},
        {"malformed in the middle", Gpx(good + "<wpt lat=\"1\" lon=\"2\"><name>a</nam></wpt>\n" + good),
         GpxProblemKind::Incomplete, 4, 1, 1, false},
        {"not GPX", "<?xml version=\"1.0\"?>\n<kml><Placemark/></kml>\n", GpxProblemKind::NotGpx, 2, 0, 0, true},
        {"not XML", "lat,lon,name\n54,10,Kiel\n", GpxProblemKind::Malformed, 1, 0, 0, true},
        {"empty file", "", GpxProblemKind::Malformed, 1, 0, 0, true},
    };
    for (const auto& r : rows) {
        const auto read = ReadGpx(r.text);
        ASSERT_FALSE(read.problems.empty()) << r.what;
        EXPECT_EQ(read.problems[0].kind, r.kind) << r.what;
        EXPECT_EQ(read.problems[0].line, r.line) << r.what;
        EXPECT_EQ(read.waypoints.size(), r.valid) << r.what;
        EXPECT_EQ(read.skipped, r.skipped) << r.what;
        EXPECT_EQ(read.unusable, r.unusable) << r.what;
    }
}

TEST(GpxRead, EntityAttacksAreRefusedWithoutExpansion) {
    const std::string secret = (fs::temp_directory_path() / "brisval_wpt_secret.txt").string();
    {
        // The file holds a known marker so any leak of its content into a problem's detail can be
        // detected.
        std::ofstream(secret) << "SECRET-CONTENT";
    }
    const struct {
        const char* what;
        std::string text;
    } rows[] = {
        {"billion laughs",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [\n <!ENTITY a \"aaaaaaaaaa\">\n"
         " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
         " <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n]>\n" +
             Gpx(Wpt("1", "1", "&d;"))},
        {"external entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [<!ENTITY x SYSTEM \"file://" + secret +
                                "\">]>\n" + Gpx(Wpt("1", "1", "&x;"))},
        {"undeclared entity without DOCTYPE", Gpx(Wpt("1", "1", "&x;"))},
    };
    for (const auto& r : rows) {
        const auto read = ReadGpx(r.text);
        EXPECT_TRUE(read.waypoints.empty()) << r.what;
        ASSERT_FALSE(read.problems.empty()) << r.what;
        EXPECT_EQ(read.problems.back().kind, GpxProblemKind::Malformed) << r.what;
        for (const auto& p : read.problems) {
            // Neither the file's marker nor the ten-character text of entity a may appear in any
            // detail, which shows that no entity was expanded into the message.
            EXPECT_EQ(p.detail.find("SECRET"), std::string::npos) << r.what;
            EXPECT_EQ(p.detail.find("aaaaaaaaaa"), std::string::npos) << r.what;
        }
    }
    // The secret file lives outside the test folder, so it is removed here.
    fs::remove(secret);
}

TEST(GpxRead, TakesFilesAsDevicesWriteThem) {
    // Latin-1 as declared (0xC6 0xF8 is "Æø"), a DOCTYPE naming the root, UTF-16 with its mark.
    const std::string latin1Body = "<wpt lat=\"55\" lon=\"10\"><name>\xC6r\xF8 \xB0</name></wpt>\n</gpx>\n";
    const std::string gpxOpen = "<gpx version=\"1.1\" creator=\"x\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    // "\xFF\xFE" is the UTF-16 little-endian byte-order mark. Each ASCII character is followed by
    // a zero byte, which is its UTF-16 little-endian form.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n") + gpxOpen + Wpt("55", "10", "Aero"))
        utf16 += std::string(1, c) + '\0';
    for (const char c : std::string("</gpx>\n")) utf16 += std::string(1, c) + '\0';
    // The expected names are UTF-8: Latin-1 0xC6 becomes C3 86, 0xF8 becomes C3 B8, and the degree
    // sign 0xB0 becomes C2 B0. substr(39) drops the 39-character XML declaration line of kHead, so
    // the DOCTYPE rows start with their own prologue before the gpx tag.
    const struct {
        const char* what;
        std::string text;
        std::string name;
    } rows[] = {
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + gpxOpen + latin1Body, "\xC3\x86r\xC3\xB8 \xC2\xB0"},
        {"windows-1252, single quotes", "<?xml version='1.0' encoding='windows-1252'?>\n" + gpxOpen + latin1Body,
         "\xC3\x86r\xC3\xB8 \xC2\xB0"},
        {"DOCTYPE of the root", "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx>\n" + Gpx(Wpt("55", "10", "Aero")).substr(39), "Aero"},
        {"DOCTYPE with an external identifier, never fetched",
         "<!DOCTYPE gpx SYSTEM \"http://localhost:1/gpx.dtd\">\n" + Gpx(Wpt("55", "10", "Aero")).substr(39), "Aero"},
        {"UTF-16 with its byte-order mark", utf16, "Aero"},
    };
    for (const auto& r : rows) {
        const auto read = ReadGpx(r.text);
        // The first problem's detail is printed only when problems is not empty, because the
        // assertion stops the output otherwise.
        ASSERT_TRUE(read.problems.empty()) << r.what << ": " << read.problems[0].detail;
        ASSERT_EQ(read.waypoints.size(), 1u) << r.what;
        EXPECT_EQ(read.waypoints[0].name, r.name) << r.what;
    }
    // An encoding nobody knows, or bytes its encoding does not have, is refused with a reason.
    const auto unknown = ReadGpx("<?xml version=\"1.0\" encoding=\"klingon-7\"?>\n" + gpxOpen + "</gpx>\n");
    ASSERT_FALSE(unknown.problems.empty());
    // The refusal's detail must repeat the unknown encoding name.
    EXPECT_NE(unknown.problems[0].detail.find("klingon-7"), std::string::npos) << unknown.problems[0].detail;
    const auto invalid = ReadGpx("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n" + gpxOpen + latin1Body);
    // The Latin-1 bytes above 0x7F do not exist in US-ASCII, so the whole file is unusable rather
    // than one waypoint being skipped.
    EXPECT_TRUE(invalid.unusable);
}

TEST(GpxWrite, RoundTripKeepsEveryCharacterAndPosition) {
    // The names hold the characters that XML must escape, a tab, and non-ASCII text, and the
    // positions sit at the longitude limits with seven decimals. The last entry also sets
    // elevation, description and a two-line comment.
    const std::vector<GpxWaypoint> written = {
        {"Kiel <Leuchtturm> & \"Feuer\" 'alt'", 54.4997222, 10.2733333, "Light", 0},
        {"Ærø Ø \xE2\x9A\x93", -33.8567844, 151.2152967, "", 0},
        {"", 0.0, -179.9999999, "Anchor", 0},
        {"tab\there", 89.9999999, 180.0, "", 0},
        {"Vuurtoren", 53.3, 5.2, "Light", 0, -2.5, "Leuchtfeuer <Fl 5s> & Horn", "Kommentar\nzweite Zeile"},
    };
    // The text goes from WriteGpx straight into ReadGpx, so no file is involved.
    const auto read = ReadGpx(waypoints::WriteGpx(written));
    ASSERT_TRUE(read.problems.empty());
    ASSERT_EQ(read.waypoints.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(read.waypoints[i].name, written[i].name) << i;
        EXPECT_EQ(read.waypoints[i].symbol, written[i].symbol) << i;
        // The 1e-7 tolerance matches the seven decimals written for each coordinate.
        EXPECT_NEAR(read.waypoints[i].latitudeDeg, written[i].latitudeDeg, 1e-7) << i;
        EXPECT_NEAR(read.waypoints[i].longitudeDeg, written[i].longitudeDeg, 1e-7) << i;
        EXPECT_EQ(read.waypoints[i].elevation, written[i].elevation) << i;
        EXPECT_EQ(read.waypoints[i].description, written[i].description) << i;
        EXPECT_EQ(read.waypoints[i].comment, written[i].comment) << i;
    }
}

TEST(GpxWrite, AFailedWriteLeavesTheOldFileAndNoPart) {
    const fs::path folder = fs::temp_directory_path() / "brisval_wpt_write";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "out.gpx").string();
    std::string error;
    ASSERT_TRUE(waypoints::WriteGpxFile(path, {{"a", 1, 2, "", 0}}, error)) << error;
    const auto onlyTheFile = [&] {
        // Any other entry in the folder, such as a leftover temporary file, fails the check.
        for (const auto& e : fs::directory_iterator(folder)) EXPECT_EQ(e.path().filename(), "out.gpx") << e.path();
    };
    onlyTheFile();
    const std::string before = support::ReadFile(path);
    // A folder in the way of the file makes the write fail, and nothing is left behind.
    const std::string blocked = (folder / "out.gpx" / "x.gpx").string();
    EXPECT_FALSE(waypoints::WriteGpxFile(blocked, {{"b", 3, 4, "", 0}}, error));
    EXPECT_FALSE(error.empty());
    // The second failure writes to the folder itself and must say so in the error text.
    EXPECT_FALSE(waypoints::WriteGpxFile(folder.string(), {{"b", 3, 4, "", 0}}, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // Neither failed write may touch the file written first.
    EXPECT_EQ(support::ReadFile(path), before);
    onlyTheFile();
    fs::remove_all(folder);
}

// ---- Import and export through the document, with the skipper's choice ----

class GpxTransferTest : public WaypointTest {
protected:
    void SetUp() override {
        WaypointTest::SetUp();
        path = dir + "list.mdb";
        // Every test in this group starts with a fresh, open list in doc.
        ASSERT_TRUE(doc.OnOpenDocument(path, stdPath));
    }
    // Every call writes to the same in.gpx, replacing the previous content.
    std::string GpxFile(const std::string& text) {
        const std::string file = dir + "in.gpx";
        WriteFile(file, text);
        return file;
    }
    long long Rows() { return Query(path, "SELECT count(*) FROM Waypoints").AsInt(); }
    std::string path;
    waypoints::CGpsWptDoc doc;
};

TEST_F(GpxTransferTest, AFileWithProblemsAsksNothingOrTheValidOnes) {
    const std::string file = GpxFile(Gpx(Wpt("54", "10", "A") + Wpt("95", "10", "B") + Wpt("55", "11", "C")));
    const struct {
        const char* what;
        std::optional<int> answer;  // nullopt: Return (the default button)
        long long rows;
    } rows[] = {{"Return", std::nullopt, 0}, {"nothing", 1, 0}, {"valid only", 0, 2}};
    long long total = 0;
    for (const auto& r : rows) {
        ui.choices.clear();
        ui.shownTexts.clear();
        if (r.answer) ui.choiceAnswers.push_back(*r.answer);
        const auto outcome = waypoints::ImportGpxFile(doc, file, ui);
        // The same document is used for every row, so the expected row count accumulates across
        // the answers.
        total += r.rows;
        EXPECT_EQ(Rows(), total) << r.what;
        EXPECT_EQ(outcome.written, r.rows > 0) << r.what;
        EXPECT_EQ(outcome.skipped, 1u) << r.what;
        ASSERT_EQ(ui.choices.size(), 1u) << r.what;
        // The question names the line of the bad waypoint and the counts.
        EXPECT_NE(ui.choices[0].text.find("WPT_GPX_BAD_LAT: 4: 95"), std::string::npos) << ui.choices[0].text;
        // ": 2: 1" holds the count of valid waypoints and then the count skipped.
        EXPECT_NE(ui.choices[0].text.find(": 2: 1"), std::string::npos) << ui.choices[0].text;
        EXPECT_EQ(ui.choices[0].defaultButton, 1);
        // The question replaces any shown message; nothing else is reported.
        EXPECT_TRUE(ui.shownTexts.empty());
    }
}

TEST_F(GpxTransferTest, AFileWithNothingValidIsOnlyReported) {
    // A file that is not GPX, one whose only waypoint is bad, and an empty file all leave nothing
    // to import, so there is no question, only the message.
    for (const std::string& text : {std::string("<kml/>"), Gpx(Wpt("95", "1", "x")), std::string()}) {
        ui.shownTexts.clear();
        ui.choices.clear();
        const auto outcome = waypoints::ImportGpxFile(doc, GpxFile(text), ui);
        EXPECT_FALSE(outcome.written);
        EXPECT_TRUE(ui.choices.empty());
        EXPECT_TRUE(ShownTextHas("WPT_IMPORT_NOTHING_VALID")) << text;
    }
    ui.shownTexts.clear();
    // A file that cannot be read gives its own message and writes nothing.
    EXPECT_FALSE(waypoints::ImportGpxFile(doc, dir + "missing.gpx", ui).written);
    EXPECT_TRUE(ShownTextHas("WPT_GPX_UNREADABLE"));
    EXPECT_EQ(Rows(), 0);
}

TEST_F(GpxTransferTest, ExportThenImportAddsEveryWaypointAgainAsNewRows) {
    waypoints::WaypointFields f;
    f.name = "Fehmarnsund Brücke";
    f.position = outside::CPosition::FromDegrees(54.4, 11.1125);
    f.symbol = "Bridge";
    ASSERT_TRUE(doc.SaveWaypoint(0, f));
    f.name = "Heiligenhafen";
    f.position = outside::CPosition::FromDegrees(54.375, 10.983333);
    f.symbol.reset();
    ASSERT_TRUE(doc.SaveWaypoint(0, f));
    waypoints::WaypointFields noPosition;
    noPosition.name = "somewhere";
    // A waypoint without a position cannot go into GPX and is skipped on export.
    ASSERT_TRUE(doc.SaveWaypoint(0, noPosition));

    const std::string gpx = dir + "out.gpx";
    const auto exported = waypoints::ExportGpxFile(doc, gpx, ui);
    ASSERT_TRUE(exported.written);
    EXPECT_EQ(exported.count, 2u);
    EXPECT_EQ(exported.skipped, 1u);
    const auto imported = waypoints::ImportGpxFile(doc, gpx, ui);
    ASSERT_TRUE(imported.written);
    // The exported file has no problems, so the import asks nothing.
    EXPECT_TRUE(ui.choices.empty());
    // Both outcomes are told with their counts.
    const std::vector<std::string> told = {"WPT_EXPORTED: 2: " + gpx + ": 1", "WPT_IMPORTED: 2: 0: " + gpx};
    EXPECT_EQ(ui.infoTexts, told);
    // Import adds new rows rather than matching existing names: 3 saved plus 2 imported.
    EXPECT_EQ(Rows(), 5);
    // 11.1125° is 11° and 0.1125 × 60 = 6.750', and 54.4° is 54° 24.000', so both the original and
    // the imported row carry the same text.
    EXPECT_EQ(Query(path, "SELECT count(*) FROM Waypoints WHERE Name = 'Fehmarnsund Brücke' AND Symbol = 'Bridge' "
                          "AND Position = '54°24.000''N 011°06.750''E'").AsInt(),
              2);
    // 10.983333° is 58.99998', which is stored as 59.000'; after the GPX round trip the imported
    // row rounds to the same text, so there is one distinct position.
    EXPECT_EQ(Query(path, "SELECT count(DISTINCT Position) FROM Waypoints WHERE Name = 'Heiligenhafen'").AsInt(), 1);
}
