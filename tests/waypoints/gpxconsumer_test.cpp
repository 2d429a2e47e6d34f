// The exported GPX read by another program: gpsbabel turns it into CSV, and
// the names, symbols and positions must come out as the list holds them.
#include "waypointtestfixture.h"

#include "runprogram.h"
#include "waypoints/gpxtransfer.h"

#include <cmath>
#include <sstream>

namespace {

// The fields of one CSV line; quoted fields may hold commas and doubled quotes.
std::vector<std::string> CsvFields(const std::string& line) {
    // Starts with one empty field, so an empty line gives one empty field and a leading comma
    // gives an empty first field. Example: a,"b,""c""" gives the fields a and b,"c".
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote inside a quoted field is tested before the plain toggle, so it becomes
        // one literal quote instead of closing and reopening the field, which would drop the
        // quote.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            out.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            out.emplace_back();
        } else if (c != '\r') {
            out.back() += c;
        }
    }
    return out;
}

}  // namespace

TEST_F(WaypointTest, AnotherProgramReadsTheExportedNamesAndPositions) {
    const std::string gpsbabel = "/usr/bin/gpsbabel";
    if (!std::filesystem::exists(gpsbabel)) GTEST_SKIP() << "gpsbabel is not installed (build.sh installs it)";
    waypoints::CGpsWptDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(dir + "list.mdb", stdPath));
    // The rows hold characters GPX must escape (&, <, >, quotes), a comma the CSV must quote,
    // non-ASCII letters, both southern and western positions and a longitude near -180; a null
    // symbol leaves the field unset.
    const struct {
        const char* name;
        double lat, lon;
        const char* symbol;
    } rows[] = {
        {"Kiel & <Leuchtturm>, \"Feuer\"", 54.5, 10.273333, "Light"},
        {"Ærøskøbing Hafen", 54.888333, 10.411667, nullptr},
        {"Hobart", -42.883333, 147.333333, "Anchor"},
        {"Dateline West", 0.5, -179.99, nullptr},
    };
    for (const auto& r : rows) {
        waypoints::WaypointFields f;
        f.name = r.name;
        f.position = outside::CPosition::FromDegrees(r.lat, r.lon);
        if (r.symbol) f.symbol = r.symbol;
        ASSERT_TRUE(doc.SaveWaypoint(0, f));
    }
    const std::string gpx = dir + "out.gpx";
    const std::string csv = dir + "out.csv";
    ASSERT_TRUE(waypoints::ExportGpxFile(doc, gpx, ui).written);
    // gpsbabel reads GPX from gpx and writes unicsv to csv, whose first line names the columns; a
    // non-zero status fails the test and shows the program's error output.
    const auto run = support::RunProgram(gpsbabel, {"-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", csv});
    ASSERT_EQ(run.status, 0) << run.err;

    std::istringstream in(support::ReadFile(csv));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto header = CsvFields(line);
    // Gives the index of a column name, or header.size() when the name is absent, so the bound
    // check below catches a missing column; Symbol is checked only for rows that set one.
    auto column = [&header](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t lat = column("Latitude"), lon = column("Longitude"), name = column("Name"),
                      symbol = column("Symbol");
    ASSERT_LT(std::max({lat, lon, name}), header.size()) << line;
    std::size_t seen = 0;
    while (std::getline(in, line)) {
        // Blank lines, such as a trailing one, are skipped and not counted.
        if (line.empty()) continue;
        const auto fields = CsvFields(line);
        // Rows are matched by name, so the order in which gpsbabel writes them does not matter;
        // fields.at throws on a line too short for the column.
        const auto* row = std::find_if(std::begin(rows), std::end(rows),
                                       [&](const auto& r) { return fields.at(name) == r.name; });
        ASSERT_NE(row, std::end(rows)) << "unknown name in: " << line;
        // The list keeps thousandths of a minute: 1/60000 of a degree.
        EXPECT_NEAR(std::stod(fields.at(lat)), row->lat, 1.0 / 60000) << line;
        EXPECT_NEAR(std::stod(fields.at(lon)), row->lon, 1.0 / 60000) << line;
        // Without a symbol the reader puts in a default of its own.
        if (row->symbol) {
            ASSERT_LT(symbol, fields.size()) << line;
            EXPECT_EQ(fields[symbol], row->symbol) << line;
        }
        ++seen;
    }
    // The count fails the test when a waypoint is lost or written twice.
    EXPECT_EQ(seen, std::size(rows));
}
