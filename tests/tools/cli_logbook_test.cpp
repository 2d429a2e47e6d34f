// brisval-cli logbook export-track and compact, run as a script would run them.
#include "clifolder.h"
#include "sqlitefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using support::ReadFile;
using support::Scalar;
using support::Sql;

class CliLogbookTest : public support::CliFolderTest {
protected:
    // A trip under way with one entry at the start of the recorded log.
    static void StartTripForReplay(const std::string& db) {
        Sql(db, "INSERT INTO Reisen (ID, Reise) VALUES (1, 'A');"
                "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2018-08-20 12:00:00');"
                "INSERT INTO Eintraege (ID, Tag, Zeit, Position, FueG, KueG) VALUES"
                " (1, 1, '2018-08-20 09:40:00', '52°51.000''N 005°18.600''E', 0, 0);"
                "UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 1;");
    }
};

TEST_F(CliLogbookTest, ExportTrackAndCompact) {
    ASSERT_EQ(Cli({"logbook", "info", "--data", data, "--create"}), 0);  // makes the logbook from the template
    const std::string db = data + "/Logbuch.mdb";
    Sql(db, "INSERT INTO Reisen (ID, Reise) VALUES (1, 'A'), (2, 'B');"
            "INSERT INTO Track VALUES ('2024-06-01 10:00:00', 1, 0.95, 0.18), ('2024-06-01 09:00:00', 1, -0.5, -0.2),"
            " ('2024-06-01 09:30:00', 2, 0.1, 0.1);"
            "INSERT INTO Eintraege (ID, Sound) VALUES (1, x'0102');");

    const std::string track = (dir / "track.txt").string();
    ASSERT_EQ(Cli({"logbook", "export-track", "--data", data, "--trip", "1", track}), 0);
    EXPECT_NE(err.find("2 track points written"), std::string::npos) << err;
    const std::string text = ReadFile(track);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_NE(text.find("09:00:00, S28.647890\xC2\xB0, W11.459156\xC2\xB0\n"), std::string::npos) << text;
    EXPECT_EQ(Cli({"logbook", "export-track", "--data", data, "--trip", "1", (dir / "no/t.txt").string()}), 1);
    EXPECT_FALSE(fs::exists(dir / "no"));
    EXPECT_EQ(Cli({"logbook", "export-track", "--data", data, "--trip", "9", track}), 1);
    EXPECT_EQ(Cli({"logbook", "export-track", "--data", data, "--trip", "x", track}), 2);

    ASSERT_EQ(Cli({"logbook", "compact", "--data", data}), 0);
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Eintraege WHERE Sound IS NOT NULL"), "1");
    ASSERT_EQ(Cli({"logbook", "compact", "--data", data, "--clear-sounds"}), 0);
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Eintraege WHERE Sound IS NOT NULL"), "0");
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Track"), "3");

    fs::permissions(db, fs::perms::owner_read);
    EXPECT_EQ(Cli({"logbook", "compact", "--data", data}), 1);
    fs::permissions(db, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(CliLogbookTest, BackupAndRestoreForAScheduledRun) {
    ASSERT_EQ(Cli({"logbook", "info", "--data", data, "--create"}), 0);
    const std::string db = data + "/Logbuch.mdb";
    Sql(db, "INSERT INTO Tage (ID, Datum) VALUES (1, '2024-06-01 12:00:00');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5)"
            " INSERT INTO Eintraege (ID, Tag, Zeit) SELECT i, 1, '2024-06-01 10:00:00' FROM n;");
    const std::string archive = (dir / "backups" / "logbook.gz").string();
    fs::create_directories(dir / "backups");
    ASSERT_EQ(Cli({"logbook", "backup", "--data", data, "--to", archive}), 0) << err;
    // What was done is status: standard error, standard output stays clean for a cron mail.
    EXPECT_NE(err.find("backed up to " + archive), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ(support::RunProgram("gzip", {"-t", archive}).status, 0);

    // The logbook itself, its safety copy or a missing folder are no targets; nothing changes.
    const std::string before = ReadFile(db);
    EXPECT_EQ(Cli({"logbook", "backup", "--data", data, "--to", db}), 1);
    EXPECT_NE(err.find("one of the logbook's own files"), std::string::npos) << err;
    EXPECT_EQ(Cli({"logbook", "backup", "--data", data, "--to", db + ".sik"}), 1);
    EXPECT_EQ(Cli({"logbook", "backup", "--data", data, "--to", (dir / "no" / "x.gz").string()}), 1);
    EXPECT_EQ(Cli({"logbook", "backup", "--data", (dir / "nodata").string(), "--to", archive}), 1);
    EXPECT_EQ(Cli({"logbook", "backup", "--data", data}), 2);
    EXPECT_EQ(ReadFile(db), before);

    Sql(db, "DELETE FROM Eintraege WHERE ID > 1;");
    ASSERT_EQ(Cli({"logbook", "restore", "--data", data, "--from", archive}), 0) << err;
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Eintraege"), "5");
    EXPECT_EQ(Scalar(db + ".sik", "SELECT count(*) FROM Eintraege"), "1");

    // A damaged archive restores nothing and says so.
    std::string bytes = ReadFile(archive);
    bytes[bytes.size() / 2] ^= 0x10;
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    const std::string restored = ReadFile(db);
    EXPECT_EQ(Cli({"logbook", "restore", "--data", data, "--from", archive}), 1);
    EXPECT_NE(err.find("The logbook has been left as it was"), std::string::npos) << err;
    EXPECT_EQ(ReadFile(db), restored);
    EXPECT_EQ(Scalar(db + ".sik", "SELECT count(*) FROM Eintraege"), "1");
    EXPECT_TRUE(fs::is_empty(data + "/.brisval-tmp"));
}

TEST_F(CliLogbookTest, SalvageKeepsTheDamagedFileAndCountsWhatItSaved) {
    ASSERT_EQ(Cli({"logbook", "info", "--data", data, "--create"}), 0);
    const std::string db = data + "/Logbuch.mdb";
    Sql(db, "INSERT INTO Reisen (ID, Reise) VALUES (1, 'A');"
            "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)"
            " INSERT INTO Eintraege (ID, Tag, Zeit) SELECT i, 1, datetime('2024-06-01', '+' || i || ' minutes') FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
            " INSERT INTO Track SELECT datetime('2024-06-01', '+' || i || ' seconds'), 1, 0.9, 0.2 FROM n;"
            "PRAGMA journal_mode=DELETE;");
    const long page = std::stol(Scalar(db, "SELECT pageno FROM dbstat WHERE name = 'Track' AND pagetype = 'leaf'"
                                           " ORDER BY pageno LIMIT 1 OFFSET 5"));
    const long pageSize = std::stol(Scalar(db, "PRAGMA page_size"));
    {
        std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((page - 1) * pageSize);
        const std::string junk(static_cast<std::size_t>(pageSize), '\x55');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    const std::string damaged = ReadFile(db);

    ASSERT_EQ(Cli({"logbook", "salvage", "--data", data}), 0);
    const std::string text = out;
    EXPECT_NE(text.find("  entries: 40\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  days: 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" (unreadable parts skipped)"), std::string::npos) << text;
    std::string kept;
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().rfind("Logbuch.mdb.damaged-", 0) == 0) kept = e.path().string();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadFile(kept), damaged);
    EXPECT_NE(text.find(kept), std::string::npos);
    EXPECT_EQ(Scalar(db, "PRAGMA quick_check"), "ok");
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Eintraege"), "40");
    const long track = std::stol(Scalar(db, "SELECT count(*) FROM Track"));
    EXPECT_GT(track, 1500);
    EXPECT_LT(track, 2000);
    EXPECT_NE(text.find("  track points: " + std::to_string(track) + " (unreadable parts skipped)"), std::string::npos);

    // Another program's database is left alone.
    fs::remove(db);
    Sql(db, "CREATE TABLE Waypoints (Name TEXT);");
    const std::string foreign = ReadFile(db);
    EXPECT_EQ(Cli({"logbook", "salvage", "--data", data}), 1);
    EXPECT_EQ(ReadFile(db), foreign);
}

}  // namespace

namespace {

TEST_F(CliLogbookTest, ReplayWritesAutomaticEntriesAndTrack) {
    const std::string log = std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/bundg_zeus_9.log";
    // The replay starts the logbook of a new folder, but without a trip under way it writes nothing.
    ASSERT_EQ(Cli({"nmea", "replay", log, "--data", data}), 1);
    EXPECT_NE(err.find("has no trip under way, so nothing was written"), std::string::npos) << err;
    const std::string db = data + "/Logbuch.mdb";
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Track"), "0");
    StartTripForReplay(db);
    ASSERT_EQ(Cli({"nmea", "replay", log, "--data", data, "--interval", "1"}), 0);
    EXPECT_NE(err.find("1 automatic entries written"), std::string::npos) << err;
    EXPECT_EQ(Scalar(db, "SELECT Benutzer FROM Eintraege WHERE ID > 1"), "SYSTEM");
    EXPECT_GT(std::stoi(Scalar(db, "SELECT count(*) FROM Track")), 5);
    EXPECT_EQ(Cli({"nmea", "replay", log, "--data", data, "--interval", "7"}), 2);
}

TEST_F(CliLogbookTest, AReplayOnAFullDiskFailsOnceAndLoudlyAndLosesNothing) {
    const std::string log = std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/bundg_zeus_9.log";
    ASSERT_EQ(Cli({"logbook", "info", "--data", data, "--create"}), 0);
    const std::string db = data + "/Logbuch.mdb";
    StartTripForReplay(db);
    Sql(db, "PRAGMA wal_checkpoint(TRUNCATE);");
    // The log may grow by a few pages, the logbook file not at all.
    const auto size = fs::file_size(db);
    const support::ProgramRun run = support::RunProgramOnFullDisk(
        support::BuiltProgram("brisval-cli"), {"nmea", "replay", log, "--data", data, "--interval", "1"}, size);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_LT(std::count(run.err.begin(), run.err.end(), '\n'), 20) << run.err;
    EXPECT_EQ(Scalar(db, "PRAGMA quick_check"), "ok");
    EXPECT_EQ(Scalar(db, "SELECT Position FROM Eintraege WHERE ID = 1"), "52°51.000'N 005°18.600'E");
}

}  // namespace

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(CliLogbookTest, FindListsTheHitsOfTheCriteria) {
    ASSERT_EQ(Cli({"logbook", "info", "--data", data, "--create"}), 0);
    const std::string db = data + "/Logbuch.mdb";
    Sql(db, "INSERT INTO Reisen (ID, Reise) VALUES (1, 'A');"
            "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00'), (2, 1, '2024-06-02 12:00:00');"
            "INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen, See, Wind, ZeitOffset) VALUES"
            " (3, 2, '2024-06-02 09:00:00', 'Reff \"1\" eingebunden', 'grob', 'SW 6', 120),"
            " (1, 1, '2024-06-01 08:00:00', 'Leinen los', 'ruhig', 'W 3', NULL),"
            " (2, 1, '2024-06-01 14:00:00', 'Skipper''s Wache\nzweite Zeile', 'leicht', 'W 4', 120);");

    // Everything, in time order, as JSON lines.
    ASSERT_EQ(Cli({"logbook", "find", "--data", data, "--json"}), 0);
    std::vector<std::string> lines = Lines(out);
    ASSERT_EQ(lines.size(), 3u) << out;
    EXPECT_EQ(lines[0], "{\"id\":1,\"time\":\"2024-06-01T08:00:00\",\"zone_minutes\":null,\"remarks\":\"Leinen los\","
                        "\"sea\":\"ruhig\",\"wind\":\"W 3\"}");
    EXPECT_EQ(lines[1], "{\"id\":2,\"time\":\"2024-06-01T14:00:00+02:00\",\"zone_minutes\":120,"
                        "\"remarks\":\"Skipper's Wache\\u000azweite Zeile\",\"sea\":\"leicht\",\"wind\":\"W 4\"}");
    EXPECT_EQ(lines[2].rfind("{\"id\":3,", 0), 0u);
    EXPECT_NE(lines[2].find("\"remarks\":\"Reff \\\"1\\\" eingebunden\""), std::string::npos) << lines[2];

    struct Row {
        std::vector<std::string> args;
        std::string ids;  // the IDs of the hits, in order
    };
    const Row rows[] = {
        {{"--remarks", "*'s*"}, "2"},
        {{"--remarks", "*\"1\"*"}, "3"},
        {{"--remarks", "Leinen*|*Wache*"}, "1 2"},
        {{"--wind", "W ?"}, "1 2"},
        {{"--wind", "W*", "--sea", "leicht"}, "2"},
        {{"--from", "2024-06-01T09:00", "--to", "2024-06-02"}, "2 3"},  // a date ends with its day
        {{"--to", "2024-06-01"}, "1 2"},
        {{"--from", "2024-06-02"}, "3"},
        {{"--to", "2024-06-01 08:00:00"}, "1"},
        {{"--remarks", "' OR ''='"}, ""},
        {{"--remarks", std::string(5000, '%')}, "1 2 3"},
    };
    for (const Row& r : rows) {
        std::vector<std::string> args{"logbook", "find", "--data", data};
        args.insert(args.end(), r.args.begin(), r.args.end());
        ASSERT_EQ(Cli(args), 0) << r.args[0];
        lines = Lines(out);
        std::string ids;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!ids.empty()) ids += ' ';
            ids += lines[i].substr(0, lines[i].find('\t'));
        }
        EXPECT_EQ(ids, r.ids) << r.args[0] << " " << r.args[1].substr(0, 20);
        const size_t n = r.ids.empty() ? 0 : std::count(r.ids.begin(), r.ids.end(), ' ') + 1;
        EXPECT_EQ(err, std::to_string(n) + " entries found\n");
    }
    // The line break of a remark stays inside its line.
    ASSERT_EQ(Cli({"logbook", "find", "--data", data, "--remarks", "Skipper*"}), 0);
    EXPECT_EQ(Lines(out).size(), 1u);
    // A remark written in another code page still gives JSON that parsers read.
    Sql(db, "INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen) VALUES (4, 2, '2024-06-02 10:00:00',"
            " CAST(X'4272FC636B6520C3BC' AS TEXT));");
    ASSERT_EQ(Cli({"logbook", "find", "--data", data, "--remarks", "Br*", "--json"}), 0);
    EXPECT_NE(out.find("\"remarks\":\"Br\xEF\xBF\xBD" "cke \xC3\xBC\""), std::string::npos) << out;

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--from", "2024-13-01"}, {"--to", "gestern"}, {"--from", "2024-06-01T25:00"}, {"--sea"}, {"--color"}}) {
        std::vector<std::string> args{"logbook", "find", "--data", data};
        args.insert(args.end(), bad.begin(), bad.end());
        EXPECT_EQ(Cli(args), 2) << bad[0];
    }
}

}  // namespace

namespace {

// A fresh data folder: a trip started from the command line takes the replay's entries.
TEST_F(CliLogbookTest, TripStartedOnAFreshFolderTakesTheReplaysEntries) {
    const std::string db = data + "/Logbuch.mdb";
    const std::string log = std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/bundg_zeus_9.log";

    EXPECT_EQ(Cli({"logbook", "trip", "start", "--data", data}), 2);  // no name
    EXPECT_EQ(Cli({"logbook", "trip", "start", "--name", "A"}), 2);   // no data folder
    EXPECT_EQ(Cli({"logbook", "trip", "end", "--data", data}), 1);    // nothing under way
    ASSERT_EQ(Cli({"logbook", "trip", "start", "--data", data, "--name", "Ijsselmeer", "--from", "Lemmer", "--to",
                      "Enkhuizen"}),
              0);
    EXPECT_NE(err.find("trip 1 \"Ijsselmeer\" started"), std::string::npos) << err;
    EXPECT_EQ(Scalar(db, "SELECT CurrentTrip FROM Settings"), "1");
    EXPECT_EQ(Scalar(db, "SELECT Bemerkungen FROM Reisen WHERE ID = 1"), "from Lemmer to Enkhuizen");
    // A second start while the first trip is under way changes nothing.
    EXPECT_EQ(Cli({"logbook", "trip", "start", "--data", data, "--name", "B"}), 1);
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Reisen"), "1");

    ASSERT_EQ(Cli({"nmea", "replay", log, "--data", data, "--interval", "1"}), 0);
    EXPECT_EQ(err.find("0 automatic entries written"), std::string::npos) << err;
    EXPECT_NE(Scalar(db, "SELECT count(*) FROM Eintraege WHERE Benutzer = 'SYSTEM'"), "0");
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Eintraege e JOIN Tage t ON e.Tag = t.ID WHERE t.Reise = 1"),
              Scalar(db, "SELECT count(*) FROM Eintraege"));
    EXPECT_GT(std::stoi(Scalar(db, "SELECT count(*) FROM Track WHERE Reise = 1")), 5);

    ASSERT_EQ(Cli({"logbook", "trip", "end", "--data", data}), 0);
    EXPECT_NE(err.find("trip 1 ended"), std::string::npos) << err;
    EXPECT_EQ(Scalar(db, "SELECT CurrentTrip FROM Settings"), "");
    EXPECT_EQ(Cli({"logbook", "trip", "end", "--data", data}), 1);
}

// Two trips on one day from the command line, the same log replayed in each:
// the second trip has its own day, entries and track, the first keeps its own.
TEST_F(CliLogbookTest, TwoTripsOnOneDayKeepTheirOwnDaysEntriesAndTracks) {
    const std::string db = data + "/Logbuch.mdb";
    const std::string log = std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/bundg_zeus_9.log";
    const auto ofTrip = [&](const char* what, int trip) {
        return Scalar(db, std::string("SELECT count(*) FROM ") + what + " WHERE " +
                              (std::string(what) == "Eintraege" ? "Tag IN (SELECT ID FROM Tage WHERE Reise = "
                                                                : "(Reise = ") +
                              std::to_string(trip) + ")");
    };
    ASSERT_EQ(Cli({"logbook", "trip", "start", "--data", data, "--name", "Morgens"}), 0);
    ASSERT_EQ(Cli({"nmea", "replay", log, "--data", data, "--interval", "1", "--persistent"}), 0);
    const std::string firstEntries = ofTrip("Eintraege", 1), firstTrack = ofTrip("Track", 1);
    ASSERT_NE(firstEntries, "0");
    ASSERT_NE(firstTrack, "0");
    ASSERT_EQ(Cli({"logbook", "trip", "end", "--data", data}), 0);
    ASSERT_EQ(Cli({"logbook", "trip", "start", "--data", data, "--name", "Nachmittags"}), 0);
    ASSERT_EQ(Cli({"nmea", "replay", log, "--data", data, "--interval", "1", "--persistent"}), 0);
    EXPECT_EQ(err.find("0 automatic entries written"), std::string::npos) << err;

    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Tage WHERE Reise = 2"), "1");
    EXPECT_EQ(Scalar(db, "SELECT count(DISTINCT Reise) FROM Tage"), "2");
    EXPECT_EQ(Scalar(db, "SELECT count(DISTINCT date(Datum)) FROM Tage"), "1");
    EXPECT_EQ(ofTrip("Eintraege", 1), firstEntries);
    EXPECT_EQ(ofTrip("Track", 1), firstTrack);
    EXPECT_EQ(ofTrip("Eintraege", 2), firstEntries);
    EXPECT_EQ(ofTrip("Track", 2), firstTrack);
    // The track has the fixes' times, beside the entries' own.
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Track WHERE date(Zeit) <> (SELECT date(min(Datum)) FROM Tage)"), "0");
}

}  // namespace
