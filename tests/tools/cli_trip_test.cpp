// brisval-cli logbook export and stats on a generated trip whose distance,
// times and engine hours are known. The GPX is read back by a real consumer
// (gpsbabel), the CSV by Python's csv module, and both are compared with the
// database.
#include "runprogram.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The program's standard output lands in the file out, its standard error in out + ".err".
int RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& out) {
    const support::ProgramRun run = support::RunProgram(program, args);
    std::ofstream(out, std::ios::binary) << run.out;
    std::ofstream(out + ".err", std::ios::binary) << run.err;
    return run.status;
}

int RunCli(std::vector<std::string> args, const std::string& out) {
    return RunProgram(std::string(BRISVAL_BIN_DIR) + "/brisval-cli", std::move(args), out);
}

bool Installed(const char* program) {
    for (const char* dir : {"/usr/bin", "/usr/local/bin"})
        if (::access((std::string(dir) + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

using support::ReadFile;

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The value of "key": in a flat JSON object, as its text ("null" included).
std::string JsonValue(const std::string& json, const std::string& key) {
    const auto at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    const auto start = at + key.size() + 3;
    return json.substr(start, json.find_first_of(",}", start) - start);
}

constexpr double kPi = 3.14159265358979323846;

// The trip: day 1 08:00-14:00 due north from 54°N 10°E at 6 kn, a point every
// 10 s (36 nm in 6 h); then in harbour until day 2 20:00; then due east at
// 5 kn along the parallel until day 3 02:00 (30 nm, one night at sea). The
// entries are written in UTC+2.
struct Trip {
    static constexpr int kSecondsPerPoint = 10;
    // Degrees per nautical mile north (mean Earth radius) and east at latitude lat.
    static double North(double nm) { return nm / (6371008.8 / 1852.0) * 180.0 / kPi; }
    static double East(double nm, double lat) { return North(nm) / std::cos(lat * kPi / 180.0); }

    struct Point {
        std::string time;
        double lat, lon;
    };
    std::vector<Point> points;

    Trip() {
        char buf[32];
        for (int i = 0; i <= 6 * 360; ++i) {
            const int s = i * kSecondsPerPoint;
            std::snprintf(buf, sizeof buf, "2024-06-01 %02d:%02d:%02d", 8 + s / 3600, s / 60 % 60, s % 60);
            points.push_back({buf, 54.0 + North(6.0 * s / 3600.0), 10.0});
        }
        const double lat = points.back().lat;
        for (int i = 0; i <= 6 * 360; ++i) {
            const int s = i * kSecondsPerPoint;
            const int h = 20 + s / 3600;
            std::snprintf(buf, sizeof buf, "2024-06-%02d %02d:%02d:%02d", h >= 24 ? 3 : 2, h % 24, s / 60 % 60, s % 60);
            points.push_back({buf, lat, 10.0 + East(5.0 * s / 3600.0, lat)});
        }
    }
};

class CliTrip : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brisval_cli_trip_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        setenv("BRISVAL_HOME", (dir / "home").c_str(), 1);
        data = (dir / "data").string();
        out = (dir / "out.txt").string();
        ASSERT_EQ(RunCli({"logbook", "info", "--data", data, "--create"}, out), 0);
        db = data + "/Logbuch.mdb";
        ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        Exec("BEGIN");
        Exec("INSERT INTO Reisen (ID, Reise) VALUES (1, 'Kiel <-> Anholt & back'), (2, 'Empty')");
        Exec("INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 23:59:59'), (2, 1, '2024-06-02 23:59:59'),"
             " (3, 1, '2024-06-03 23:59:59'), (4, 2, '2024-07-01 23:59:59')");
        // Log 100 -> 112 -> 136, reset to 10 -> 40: 66 nm through the water.
        // Engine meter 500 -> 502 -> 502 -> 508: 8 h; running 08-10 and 20-02, sailing 10-14.
        Exec("INSERT INTO Eintraege (ID, Tag, Zeit, ZeitOffset, Position, Logge, Motorstunden, Maschine, Segel, Wind, "
             "Bemerkungen, Bearbeitet, FueG, KueG) VALUES "
             "(1, 1, '2024-06-01 08:00:00', 120, '54°00.000''N 010°00.000''E', 100, 500, 1800, '', '100/12.5kn', "
             "'Cast off, \"Hafen\" behind', 0, 5.5, 0),"
             "(2, 1, '2024-06-01 10:00:00', 120, '54°12.000''N 010°00.000''E', 112, NULL, 0, 'Genua, Groß', 'SW 4 Bft', "
             "'Sails up' || char(10) || 'second line <b>&amp;</b>', 1, 6.0, 0),"
             "(3, 1, '2024-06-01 14:00:00', 120, NULL, 136, 502, 0, '', '', 'Moored; no fix', 0, NULL, NULL),"
             "(4, 2, '2024-06-02 20:00:00', 120, '54°36.000''N 010°00.000''E', 10, 502, 2000, '', NULL, NULL, 0, 5, 90),"
             "(5, 3, '2024-06-03 02:00:00', 120, '54°36.000''N 010°51.700''E', 40, 508, 0, '', NULL, 'Arrived', 0, NULL, NULL)");
        Exec("UPDATE Eintraege SET Sound = x'000102' WHERE ID = 4");
        // Bytes that are no UTF-8 in a remark: the files stay valid.
        Exec("UPDATE Eintraege SET Wetter = 'sunny ' || CAST(x'ff' AS TEXT) || ' 25' || char(176) WHERE ID = 1");
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h, "INSERT INTO Track VALUES (?, 1, ?, ?)", -1, &st, nullptr), SQLITE_OK);
        for (const Trip::Point& p : trip.points) {
            sqlite3_bind_text(st, 1, p.time.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 2, p.lat * kPi / 180.0);
            sqlite3_bind_double(st, 3, p.lon * kPi / 180.0);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        Exec("COMMIT");
        sqlite3_close(h);
        h = nullptr;
    }
    void TearDown() override {
        if (h) sqlite3_close(h);
        fs::remove_all(dir);
    }
    void Exec(const std::string& sql) {
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << "\n" << sql;
        sqlite3_free(err);
    }

    Trip trip;
    fs::path dir;
    std::string data, out, db;
    sqlite3* h = nullptr;
};

}  // namespace

TEST_F(CliTrip, StatisticsOfAKnownTrip) {
    ASSERT_EQ(RunCli({"logbook", "stats", "--data", data, "--trip", "1", "--json"}, out), 0);
    const std::string json = ReadFile(out);
    const auto number = [&](const char* key) { return std::stod(JsonValue(json, key)); };
    EXPECT_EQ(JsonValue(json, "name"), "\"Kiel <-> Anholt & back\"");
    EXPECT_EQ(JsonValue(json, "days"), "3");
    EXPECT_EQ(JsonValue(json, "entries"), "5");
    EXPECT_EQ(JsonValue(json, "edited_entries"), "1");
    EXPECT_EQ(JsonValue(json, "track_points"), std::to_string(trip.points.size()));
    EXPECT_NEAR(number("time_at_sea_hours"), 12.0, 1e-6);  // the 30 h in harbour do not count
    EXPECT_NEAR(number("distance_over_ground_nm"), 66.0, 0.01);
    EXPECT_NEAR(number("average_sog_kn"), 5.5, 0.001);
    EXPECT_NEAR(number("greatest_sog_kn"), 6.0, 0.01);
    EXPECT_NEAR(number("distance_through_water_nm"), 66.0, 1e-6);
    EXPECT_NEAR(number("engine_hours"), 8.0, 1e-6);
    EXPECT_NEAR(number("share_under_engine"), 8.0 / 42.0, 1e-4);
    EXPECT_NEAR(number("share_under_sail"), 4.0 / 42.0, 1e-4);
    EXPECT_EQ(JsonValue(json, "nights_at_sea"), "1");

    // A trip without track or entries says so and gives what there is.
    ASSERT_EQ(RunCli({"logbook", "stats", "--data", data, "--trip", "2", "--json"}, out), 0);
    const std::string empty = ReadFile(out);
    EXPECT_EQ(JsonValue(empty, "days"), "1");
    EXPECT_EQ(JsonValue(empty, "entries"), "0");
    for (const char* key : {"time_at_sea_hours", "distance_over_ground_nm", "average_sog_kn", "engine_hours",
                            "share_under_sail", "nights_at_sea"})
        EXPECT_EQ(JsonValue(empty, key), "null") << key;
    ASSERT_EQ(RunCli({"logbook", "stats", "--data", data, "--trip", "2"}, out), 0);
    EXPECT_NE(ReadFile(out).find("the trip has no track points"), std::string::npos);
    EXPECT_EQ(RunCli({"logbook", "stats", "--data", data, "--trip", "9"}, out), 1);
    EXPECT_EQ(RunCli({"logbook", "stats", "--data", data, "--trip", "x"}, out), 2);
}

TEST_F(CliTrip, GpxReadBackByGpsbabel) {
    const std::string gpx = (dir / "trip.gpx").string();
    ASSERT_EQ(RunCli({"logbook", "export", "--data", data, "--trip", "1", "--format", "gpx", gpx}, out), 0);
    EXPECT_NE(ReadFile(out + ".err").find("1 entries without a position left out"), std::string::npos)
        << ReadFile(out + ".err");
    const std::string text = ReadFile(gpx);
    EXPECT_FALSE(fs::exists(gpx + ".part"));
    // A segment per ship's day of the track: day 1, day 2 evening, day 3 after midnight.
    std::size_t segments = 0;
    for (auto at = text.find("<trkseg>"); at != std::string::npos; at = text.find("<trkseg>", at + 1)) ++segments;
    EXPECT_EQ(segments, 3u);
    EXPECT_NE(text.find("<name>Kiel &lt;-&gt; Anholt &amp; back</name>"), std::string::npos);
    EXPECT_NE(text.find("sunny \uFFFD 25\u00B0"), std::string::npos);

    if (!Installed("gpsbabel")) GTEST_SKIP() << "gpsbabel is not installed";
    // Track points: position and UTC time of every one, in order.
    ASSERT_EQ(RunProgram("gpsbabel", {"-t", "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"}, out), 0);
    std::vector<std::string> lines = Split(ReadFile(out), '\n');
    ASSERT_EQ(lines.size(), trip.points.size() + 1);
    EXPECT_EQ(lines[0].substr(0, 31), "No,Latitude,Longitude,Date,Time");
    for (std::size_t i = 0; i < trip.points.size(); i += 97) {
        const auto f = Split(lines[i + 1], ',');
        ASSERT_GE(f.size(), 5u) << lines[i + 1];
        EXPECT_NEAR(std::stod(f[1]), trip.points[i].lat, 1e-6);
        EXPECT_NEAR(std::stod(f[2]), trip.points[i].lon, 1e-6);
        // Ship's time 2 h ahead of UTC.
        std::string ship = trip.points[i].time;
        const int hour = std::stoi(ship.substr(11, 2)) - 2;
        const int day = std::stoi(ship.substr(8, 2)) - (hour < 0 ? 1 : 0);
        char utc[32];
        std::snprintf(utc, sizeof utc, "2024/06/%02d,%02d:%s", day, (hour + 24) % 24, ship.substr(14, 5).c_str());
        EXPECT_EQ(f[3] + "," + f[4].substr(0, 8), utc) << lines[i + 1];
    }
    // Waypoints: the four entries with a position, with their remarks.
    ASSERT_EQ(RunProgram("gpsbabel", {"-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"}, out), 0);
    const std::string wpts = ReadFile(out);
    lines.clear();
    for (const std::string& line : Split(wpts, '\n')) {
        // A remark of several lines continues its record on further lines.
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) && line.find(',') != std::string::npos &&
            line.find_first_not_of("0123456789") == line.find(','))
            lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 4u) << wpts;
    EXPECT_NE(lines[0].find("54.000000,10.000000"), std::string::npos) << lines[1];
    EXPECT_NE(lines[0].find("2024/06/01,06:00:00"), std::string::npos) << lines[0];
    EXPECT_NE(wpts.find("Wind SW 4 Bft"), std::string::npos);
    EXPECT_NE(wpts.find("<b>&amp;</b>"), std::string::npos) << wpts;
    EXPECT_NE(lines[3].find("54.600000,10.861667"), std::string::npos) << lines[3];
}

TEST_F(CliTrip, CsvReadByACsvParserMatchesTheDatabase) {
    const std::string csv = (dir / "trip.csv").string();
    ASSERT_EQ(RunCli({"logbook", "export", "--data", data, "--trip", "1", "--format", "csv", csv}, out), 0);
    if (!Installed("python3")) GTEST_SKIP() << "python3 is not installed";
    // Fields separated by US, rows by RS: what the parser read, unambiguous.
    const std::string script = (dir / "read.py").string();
    std::ofstream(script) << "import csv, sys\n"
                             "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8', errors='strict'),"
                             " strict=True))\n"
                             "sys.stdout.write('\\x1e'.join('\\x1f'.join(r) for r in rows))\n";
    ASSERT_EQ(RunProgram("python3", {script, csv}, out), 0);
    std::vector<std::map<std::string, std::string>> rows;
    const auto records = Split(ReadFile(out), '\x1e');
    ASSERT_EQ(records.size(), 6u);
    const auto header = Split(records[0], '\x1f');
    for (std::size_t r = 1; r < records.size(); ++r) {
        std::vector<std::string> fields;
        std::string field;
        for (char c : records[r] + '\x1f') {
            if (c == '\x1f') {
                fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        ASSERT_EQ(fields.size(), header.size()) << records[r];
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < header.size(); ++i) row[header[i]] = fields[i];
        rows.push_back(row);
    }
    // Every column of the entry is there, with the position also in degrees.
    for (const char* column : {"ID", "Tag", "Zeit", "Position", "Latitude", "Longitude", "Logge", "KueG", "FueG", "Wind",
                               "Wetter", "Bemerkungen", "Segel", "Maschine", "Motorstunden", "Bearbeitet",
                               "Sound (bytes)", "MotorBemerkungen", "ZeitOffset", "Eintragszeit"})
        EXPECT_TRUE(rows[0].contains(column)) << column;

    sqlite3* h2 = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h2), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h2, "SELECT ID, Zeit, Position, Bemerkungen, Segel, Logge FROM Eintraege ORDER BY Zeit",
                                 -1, &st, nullptr),
              SQLITE_OK);
    std::size_t i = 0;
    const auto text = [&](int c) {
        const auto* t = sqlite3_column_text(st, c);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    while (sqlite3_step(st) == SQLITE_ROW && i < rows.size()) {
        const auto& row = rows[i++];
        EXPECT_EQ(row.at("ID"), text(0));
        std::string iso = text(1);
        iso[10] = 'T';
        EXPECT_EQ(row.at("Zeit"), iso + "+02:00");
        EXPECT_EQ(row.at("Position"), text(2));
        EXPECT_EQ(row.at("Bemerkungen"), text(3));
        EXPECT_EQ(row.at("Segel"), text(4));
        EXPECT_DOUBLE_EQ(std::stod(row.at("Logge")), sqlite3_column_double(st, 5));
    }
    sqlite3_finalize(st);
    sqlite3_close(h2);
    EXPECT_EQ(i, 5u);
    EXPECT_EQ(rows[0].at("Latitude"), "54.0000000");
    EXPECT_EQ(rows[0].at("Wetter"), "sunny \uFFFD 25\u00B0");
    EXPECT_EQ(rows[2].at("Latitude"), "");
    EXPECT_EQ(rows[3].at("Sound (bytes)"), "3");
    EXPECT_EQ(rows[4].at("Longitude"), "10.8616667");
}

TEST_F(CliTrip, AnUnwritableTargetLeavesNothingAndAnEmptyTripIsWrittenAsItIs) {
    const std::string blocker = (dir / "file").string();
    std::ofstream(blocker) << "x";
    const std::string target = blocker + "/trip.gpx";
    EXPECT_EQ(RunCli({"logbook", "export", "--data", data, "--trip", "1", "--format", "gpx", target}, out), 1);
    EXPECT_EQ(ReadFile(blocker), "x");
    for (const auto& f : fs::recursive_directory_iterator(dir))
        EXPECT_EQ(f.path().string().find("trip.gpx"), std::string::npos) << f.path();

    // An existing file is replaced only by a complete export.
    const std::string gpx = (dir / "empty.gpx").string();
    std::ofstream(gpx) << "old";
    ASSERT_EQ(RunCli({"logbook", "export", "--data", data, "--trip", "2", "--format", "gpx", gpx}, out), 0);
    EXPECT_NE(ReadFile(out + ".err").find("the trip has no entries"), std::string::npos);
    EXPECT_NE(ReadFile(out + ".err").find("the trip has no track points"), std::string::npos);
    const std::string text = ReadFile(gpx);
    EXPECT_NE(text.find("<metadata><name>Empty</name></metadata>"), std::string::npos);
    EXPECT_EQ(text.find("<trk>"), std::string::npos);
    EXPECT_NE(text.find("</gpx>"), std::string::npos);

    EXPECT_EQ(RunCli({"logbook", "export", "--data", data, "--trip", "9", "--format", "csv", gpx}, out), 1);
    EXPECT_EQ(RunCli({"logbook", "export", "--data", data, "--trip", "1", "--format", "kml", gpx}, out), 2);
    EXPECT_EQ(ReadFile(gpx).substr(0, 5), "<?xml");
}
