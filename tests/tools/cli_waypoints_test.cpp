// brisval-cli waypoints: a list made on the spot, GPX in (all, nothing, or the
// valid part of a faulty file) and out again.
#include "clifolder.h"
#include "sqlitefile.h"

#include <unistd.h>

#include <fstream>

namespace {

class CliWaypointsTest : public support::CliFolderTest {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }
};

const char* kFaulty = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
                      "<wpt lat=\"54.4083\" lon=\"10.2217\"><ele>3.5</ele><name>Laboe</name><cmt>Marina</cmt>"
                      "<desc>Hafen &amp; Tankstelle</desc><sym>Anchor</sym></wpt>\n"
                      "<wpt lat=\"95\" lon=\"10\"><name>beyond the pole</name></wpt>\n</gpx>\n";

}  // namespace

TEST_F(CliWaypointsTest, ImportTakesNothingOrTheValidPartAndExportWritesThemBack) {
    const std::string list = data + "/wpts/Ostsee.mdb";
    const std::string gpx = Write("in.gpx", kFaulty);
    const struct {
        const char* what;
        std::vector<std::string> extra;
        int status;
        long long rows;
        const char* out;
    } rows[] = {
        {"faulty file, no choice given", {}, 1, 0, "imported 0, skipped 1\n"},
        {"faulty file, valid only", {"--valid-only"}, 0, 1, "imported 1, skipped 1\n"},
        {"same file again: a new row", {"--valid-only"}, 0, 2, "imported 1, skipped 1\n"},
    };
    for (const auto& r : rows) {
        std::vector<std::string> args = {"waypoints", "import", "--file", list, "--gpx", gpx};
        args.insert(args.end(), r.extra.begin(), r.extra.end());
        EXPECT_EQ(Cli(args), r.status) << r.what << err;
        EXPECT_EQ(out, "") << r.what;
        EXPECT_NE(err.find(r.out), std::string::npos) << r.what << err;
        EXPECT_NE(err.find("Line 4: the latitude \"95\" is missing"), std::string::npos) << r.what << err;
        EXPECT_EQ(support::Scalar(list, "SELECT count(*) FROM Waypoints"), std::to_string(r.rows)) << r.what;
    }
    const std::string back = (dir / "out.gpx").string();
    ASSERT_EQ(Cli({"waypoints", "export", "--file", list, "--gpx", back}), 0) << err;
    EXPECT_NE(err.find("Waypoints written: 2"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    // Elevation, comment and description come back out as they came in.
    EXPECT_NE(support::ReadFile(back).find("    <ele>3.5</ele>\n    <name>Laboe</name>\n    <cmt>Marina</cmt>\n"
                                           "    <desc>Hafen &amp; Tankstelle</desc>\n    <sym>Anchor</sym>\n"),
              std::string::npos)
        << support::ReadFile(back);
    // Another GPX reader takes them too.
    if (::access("/usr/bin/gpsbabel", X_OK) == 0) {
        const auto babel = support::RunProgram("gpsbabel", {"-i", "gpx", "-f", back, "-o", "unicsv", "-F", "-"});
        ASSERT_EQ(babel.status, 0) << babel.err;
        EXPECT_NE(babel.out.find("Laboe"), std::string::npos) << babel.out;
        EXPECT_NE(babel.out.find("3.5"), std::string::npos) << babel.out;
        EXPECT_NE(babel.out.find("Hafen & Tankstelle"), std::string::npos) << babel.out;
    }
    EXPECT_EQ(Cli({"waypoints", "import", "--file", list, "--gpx", back}), 0) << err;
    EXPECT_NE(err.find("imported 2, skipped 0\n"), std::string::npos) << err;
    EXPECT_EQ(support::Scalar(list, "SELECT count(*) FROM Waypoints WHERE Symbol = 'Anchor'"), "4");
}

TEST_F(CliWaypointsTest, WrongArgumentsAndUnusableFilesAreRefused) {
    const std::string list = data + "/list.mdb";
    EXPECT_EQ(Cli({"waypoints"}), 2);
    EXPECT_EQ(Cli({"waypoints", "merge", "--file", list, "--gpx", "x"}), 2);
    EXPECT_EQ(Cli({"waypoints", "export", "--file", list}), 2);
    EXPECT_EQ(Cli({"waypoints", "export", "--file", list, "--gpx", "x", "--valid-only"}), 2);
    EXPECT_EQ(Cli({"waypoints", "import", "--file", list, "--gpx", Write("doc.xml", "<!DOCTYPE x><x/>")}), 1);
    EXPECT_NE(err.find("Nothing was imported from"), std::string::npos) << err;
    const std::string notAList = Write("notes.mdb", "not a database");
    EXPECT_EQ(Cli({"waypoints", "export", "--file", notAList, "--gpx", (dir / "o.gpx").string()}), 1);
    EXPECT_EQ(support::ReadFile(notAList), "not a database");
}
