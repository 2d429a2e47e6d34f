// The command-line programs as a Unix user meets them: help and version on
// standard output, exit status 0/1/2, worded errors on standard error, data
// folders that are never made by mistake, and output names ("-", links, FIFOs)
// treated as the user meant them.
#include "clifolder.h"
#include "sqlitefile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

using support::BuiltProgram;
using support::ReadFile;
using support::RunProgram;

class CliConventionsTest : public support::CliFolderTest {
protected:
    void SetUp() override {
        CliFolderTest::SetUp();
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "C.UTF-8", 1);
    }
    void TearDown() override { unsetenv("LANG"); }

    // A data folder with a logbook holding trip 1 and one entry with a position.
    void MakeLogbook() {
        ASSERT_EQ(Cli({"logbook", "info", "--data", data, "--create"}), 0) << err;
        support::Sql(data + "/Logbuch.mdb",
                     "INSERT INTO Reisen (ID, Reise) VALUES (1, 'Probe');"
                     "INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2024-06-01 12:00:00');"
                     "INSERT INTO Eintraege (ID, Tag, Zeit, Bemerkungen) VALUES (1, 1, '2024-06-01 10:00:00', 'Leinen los');");
    }
};

struct Row {
    const char* program;
    std::vector<std::string> args;
    int status;
    std::string out;  // must be in standard output ("" : standard output must be empty)
    std::string err;  // must be in standard error ("" : standard error must be empty)
};

TEST_F(CliConventionsTest, HelpVersionAndUsageOfEveryProgram) {
    const Row rows[] = {
        {"brisval-cli", {"--help"}, 0, "usage: brisval-cli", ""},
        {"brisval-cli", {"logbook", "info", "--help"}, 0, "logbook info", ""},
        {"brisval-cli", {"--version"}, 0, "brisval-cli (Brisval) ", ""},
        {"brisval-cli", {}, 2, "", "usage: brisval-cli"},
        {"brisval-cli", {"sail"}, 2, "", "unknown command 'sail'"},
        {"brisval-cli", {"logbook", "info", "--bogus"}, 2, "", "usage:"},
        {"celvadra", {"--help"}, 0, "celvadra ephem", ""},
        {"celvadra", {"sight", "--help"}, 0, "celvadra sight", ""},
        {"celvadra", {"--version"}, 0, "celvadra (Brisval) ", ""},
        {"celvadra", {"ephem", "--body", "sun"}, 2, "", "--utc"},
        {"brisval-compress", {"--help"}, 0, "usage: brisval-compress", ""},
        {"brisval-compress", {"--version"}, 0, "brisval-compress (Brisval) ", ""},
        {"brisval-compress", {"-z"}, 2, "", "usage: brisval-compress"},
        {"brisval-expand", {"--help"}, 0, "usage: brisval-expand", ""},
        {"brisval-expand", {"--version"}, 0, "brisval-expand (Brisval) ", ""},
        {"brisval-expand", {}, 2, "", "usage: brisval-expand"},
    };
    for (const Row& r : rows) {
        const auto run = RunProgram(BuiltProgram(r.program), r.args);
        const std::string what = std::string(r.program) + " " + (r.args.empty() ? "" : r.args[0]);
        EXPECT_EQ(run.status, r.status) << what << "\n" << run.out << run.err;
        if (r.out.empty()) EXPECT_EQ(run.out, "") << what;
        else EXPECT_NE(run.out.find(r.out), std::string::npos) << what << "\n" << run.out;
        if (r.err.empty()) EXPECT_EQ(run.err, "") << what;
        else EXPECT_NE(run.err.find(r.err), std::string::npos) << what << "\n" << run.err;
    }
}

TEST_F(CliConventionsTest, AMissingDataFolderOrLogbookIsAnErrorThatCreatesNothing) {
    const std::string missing = (dir / "no" / "such").string();
    const std::string empty = (dir / "empty").string();
    fs::create_directories(empty);
    const std::string out = (dir / "out.txt").string();
    // Every command that reads or keeps a logbook, on both kinds of folder.
    const std::vector<std::vector<std::string>> commands = {
        {"logbook", "info"},
        {"logbook", "compact"},
        {"logbook", "salvage"},
        {"logbook", "find"},
        {"logbook", "stats", "--trip", "1"},
        {"logbook", "export", "--trip", "1", "--format", "csv", out},
        {"logbook", "export-track", "--trip", "1", out},
        {"logbook", "print", "--all", "--out", (dir / "p.html").string()},
        {"logbook", "trip", "end"},
    };
    for (const auto& folder : {missing, empty}) {
        for (auto args : commands) {
            args.insert(args.begin() + 2, {"--data", folder});
            EXPECT_EQ(Cli(args), 1) << args[1] << " " << folder << "\n" << err;
            EXPECT_EQ(this->out, "") << args[1];
            const std::string expected = folder == missing ? "The data folder " + missing + " does not exist."
                                                           : "The data folder " + empty + " holds no logbook.";
            EXPECT_NE(err.find(expected), std::string::npos) << args[1] << "\n" << err;
        }
        EXPECT_FALSE(fs::exists(dir / "no")) << "a folder was made";
        EXPECT_TRUE(fs::is_empty(empty)) << "a logbook was made";
    }
    EXPECT_FALSE(fs::exists(out));

    // The user's language: German when the environment says so.
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Cli({"logbook", "info", "--data", missing}), 1);
    EXPECT_NE(err.find("Der Datenordner " + missing + " existiert nicht."), std::string::npos) << err;
    setenv("LANG", "C.UTF-8", 1);

    // Making a logbook is asked for by --create, or is the command's job.
    EXPECT_EQ(Cli({"logbook", "info", "--data", empty, "--create"}), 0) << err;
    EXPECT_NE(this->out.find("trips: 0"), std::string::npos) << this->out;
    EXPECT_TRUE(fs::exists(fs::path(empty) / "Logbuch.mdb"));
    const std::string fresh = (dir / "fresh" / "data").string();
    EXPECT_EQ(Cli({"logbook", "trip", "start", "--data", fresh, "--name", "Erste"}), 0) << err;
    EXPECT_EQ(this->out, "");
    EXPECT_NE(err.find("trip 1 \"Erste\" started"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(fs::path(fresh) / "Logbuch.mdb"));
}

TEST_F(CliConventionsTest, ARecordingWithoutSentencesFails) {
    const std::string text = (dir / "passwd").string();
    std::ofstream(text) << "root:x:0:0:root:/root:/bin/bash\nskipper:x:1000:1000::/home/skipper:/bin/sh\n";
    EXPECT_EQ(Cli({"nmea", "decode", text}), 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find(text + " holds no NMEA 0183 sentence that could be decoded."), std::string::npos) << err;
    EXPECT_EQ(Cli({"nmea", "decode", (dir / "none.nmea").string()}), 1);
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
}

TEST_F(CliConventionsTest, JsonGivesNumbersAsNumbersAndTimesInIso8601) {
    const std::string log = std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/bundg_zeus_9.log";
    ASSERT_EQ(Cli({"nmea", "decode", log, "--json"}), 0) << err;
    for (const char* field : {"\"SoG\": 5.3,", "\"MagnVar\": 1.3,", "\"LocalHourDeviation\": -1,",
                              "\"WindSpeedKnots\": 10,", "\"Date\": \"2018-08-20\",", "\"UTCTime\": \"09:50:03Z\",",
                              "\"FixTime\": \"2018-08-20T09:50:04.000Z\""})
        EXPECT_NE(out.find(field), std::string::npos) << field << "\n" << out;
    // The shortest number that reads back exactly, not 17 digits.
    const auto run = RunProgram(BuiltProgram("celvadra"), {"sight", "--body", "sun", "--utc", "2026-06-01T12:10:00",
                                                           "--hs", "57.8", "--eye", "3", "--dr", "54.5,10.2", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("00000000"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("99999999"), std::string::npos) << run.out;
}

TEST_F(CliConventionsTest, MessagesOfTheProgramAreWordedNotNumbered) {
    const std::string gpx = (dir / "bad.gpx").string();
    std::ofstream(gpx) << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n"
                          "<wpt lat=\"95\" lon=\"10\"><name>A</name></wpt>\n</gpx>\n";
    EXPECT_EQ(Cli({"waypoints", "import", "--file", (dir / "list.mdb").string(), "--gpx", gpx}), 1);
    EXPECT_NE(err.find("the latitude \"95\" is missing or not between -90 and 90 degrees"), std::string::npos) << err;
    EXPECT_NE(err.find("Nothing was imported from " + gpx), std::string::npos) << err;
    EXPECT_EQ(err.find("WPT_"), std::string::npos) << err;
    EXPECT_EQ(err.find("message "), std::string::npos) << err;
}

TEST_F(CliConventionsTest, OutputNamesAreTakenAsMeant) {
    MakeLogbook();
    const std::vector<std::string> csv = {"logbook", "export", "--data", data, "--trip", "1", "--format", "csv"};
    const auto exportTo = [&](const std::string& target) {
        auto args = csv;
        args.push_back(target);
        return Cli(args);
    };

    // "-" is standard output, the status goes to standard error.
    ASSERT_EQ(exportTo("-"), 0) << err;
    EXPECT_NE(out.find("Leinen los"), std::string::npos) << out;
    EXPECT_NE(err.find("written to -"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists("-"));

    // A missing output folder is an error and is not made.
    EXPECT_EQ(exportTo((dir / "nowhere" / "t.csv").string()), 1);
    EXPECT_NE(err.find("The folder " + (dir / "nowhere").string() + " does not exist"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_EQ(exportTo(dir.string()), 1);
    EXPECT_NE(err.find("is a folder"), std::string::npos) << err;

    // A link is written through and stays a link; a regular file is replaced whole.
    const fs::path real = dir / "real.csv";
    std::ofstream(real) << "old";
    fs::create_symlink(real, dir / "link.csv");
    ASSERT_EQ(exportTo((dir / "link.csv").string()), 0) << err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
    EXPECT_NE(ReadFile(real.string()).find("Leinen los"), std::string::npos);
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(exportTo(real.string()), 0) << err;
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".part") << e.path();

    // A FIFO (as a device) is written into, never replaced by a file.
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string piped;
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool writerSeen = false;
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 100);
            char buf[4096];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                piped.append(buf, static_cast<std::size_t>(n));
                writerSeen = true;
            } else if (n == 0 && writerSeen) {
                break;
            }
        }
        ::close(fd);
    });
    const int status = exportTo(fifo.string());
    reader.join();
    EXPECT_EQ(status, 0) << err;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_NE(piped.find("Leinen los"), std::string::npos) << piped;
}

TEST_F(CliConventionsTest, ArchiveProgramsWriteThroughLinksAndToStandardOutput) {
    const fs::path source = dir / "source.bin";
    std::ofstream(source) << std::string(5000, 'x') << "end";
    const fs::path real = dir / "real.brz";
    std::ofstream(real) << "old";
    fs::create_symlink(real, dir / "backup.brz");
    auto run = RunProgram(BuiltProgram("brisval-compress"), {"-z", source.string(), (dir / "backup.brz").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(dir / "backup.brz"));
    run = RunProgram(BuiltProgram("brisval-expand"), {(dir / "backup.brz").string(), "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(5000, 'x') + "end");
    run = RunProgram(BuiltProgram("brisval-expand"), {(dir / "backup.brz").string(), (dir / "no" / "x").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
}

// Every program in the user's language: German under a German locale, English
// under C; usage, help and errors alike, and no message id on the way.
TEST_F(CliConventionsTest, EveryProgramSpeaksTheUsersLanguage) {
    MakeLogbook();
    const std::string missing = (dir / "no" / "such").string();
    const std::string junk = (dir / "junk.bin").string();
    std::ofstream(junk) << "not an archive at all";
    struct Case {
        const char* program;
        std::vector<std::string> args;
        int status;
        bool toStdout;
        std::string english, german;
    };
    const Case cases[] = {
        {"brisval-cli", {"--help"}, 0, true, "usage: brisval-cli COMMAND", "Aufruf: brisval-cli BEFEHL"},
        {"brisval-cli", {}, 2, false, "Exit status: 0 done", "Rückgabewert: 0 erledigt"},
        {"brisval-cli", {"sail"}, 2, false, "unknown command 'sail'", "unbekannter Befehl 'sail'"},
        {"brisval-cli", {"course", "--from", "54.5,10.2"}, 2, false, "--to POSITION is required", "--to POSITION fehlt"},
        {"brisval-cli", {"logbook", "stats", "--data", data, "--trip", "7"}, 1, false,
         "there is no trip 7 in the logbook", "im Logbuch gibt es keine Reise 7"},
        {"brisval-cli", {"logbook", "export-track", "--data", data, "--trip", "9", (dir / "t.txt").string()}, 1, false,
         "there is no trip 9", "keine Reise 9"},
        {"brisval-cli", {"logbook", "find", "--data", data, "--from", "gestern"}, 2, false, "'gestern' is not a date",
         "'gestern' ist kein Datum"},
        {"brisval-cli", {"logbook", "export", "--data", data, "--trip", "1", "--format", "csv", "-"}, 0, false,
         "written to -", "nach - geschrieben"},
        {"brisval-cli", {"logbook", "info", "--data", missing}, 1, false, "does not exist", "existiert nicht"},
        {"celvadra", {"--help"}, 0, true, "Times are UT.", "Zeiten sind UT."},
        {"celvadra", {"ephem", "--body", "sun"}, 2, false, "--utc YYYY-MM-DDTHH:MM:SS is required",
         "--utc JJJJ-MM-TTTHH:MM:SS fehlt"},
        {"celvadra", {"ephem", "--body", "sun", "--utc"}, 2, false, "--utc needs a value", "--utc braucht einen Wert"},
        {"celvadra", {"ephem", "--body", "pluto", "--utc", "2026-06-01T12:00:00"}, 1, false, "unknown body 'Pluto'",
         "unbekanntes Gestirn 'Pluto'"},
        {"celvadra", {"ephem", "--body", "star", "--star", "Nostar", "--utc", "2026-06-01T12:00:00"}, 1, false,
         "is not in the catalogue", "steht nicht im Katalog"},
        {"celvadra", {"month", "--body", "sun", "--month", "2026-06", "--out", (dir / "no" / "m.txt").string()}, 1, false,
         "does not exist", "existiert nicht"},
        {"brisval-compress", {"--help"}, 0, true, "writes a compressed copy", "schreibt eine komprimierte Kopie"},
        {"brisval-compress", {"-z"}, 2, false, "exit status: 0 done", "Rückgabewert: 0 erledigt"},
        {"brisval-compress", {"-z", junk, (dir / "no" / "x.gz").string()}, 1, false, "does not exist", "existiert nicht"},
        {"brisval-expand", {"--help"}, 0, true, "restores the file", "stellt die Datei"},
        {"brisval-expand", {junk, (dir / "x").string()}, 1, false, "is not a logbook backup", "ist keine Logbuchsicherung"},
    };
    const std::regex anId("\\b(CLI|CEL|ARC|WPT|SHL)_[A-Z_]+");
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        setenv("LANG", locale, 1);
        const bool german = std::string(locale) != "C";
        for (const Case& c : cases) {
            const auto run = RunProgram(BuiltProgram(c.program), c.args);
            const std::string what = std::string(locale) + ": " + c.program + " " + (c.args.empty() ? "" : c.args[0]) +
                                     (c.args.size() > 1 ? " " + c.args[1] : "");
            EXPECT_EQ(run.status, c.status) << what << "\n" << run.err;
            const std::string& text = c.toStdout ? run.out : run.err;
            EXPECT_NE(text.find(german ? c.german : c.english), std::string::npos) << what << "\n" << text;
            if (german) {
                EXPECT_EQ(text.find(c.english), std::string::npos) << what << ": English left\n" << text;
            }
            EXPECT_FALSE(std::regex_search(run.err, anId)) << what << "\n" << run.err;
        }
    }
    setenv("LANG", "C.UTF-8", 1);
}

std::map<std::string, std::string> Translations(const std::string& language) {
    const std::string text = ReadFile(std::string(BRISVAL_SOURCE_DIR) + "/translations/brisval_" + language + ".ts");
    const std::regex message("<message id=\"([^\"]+)\">\\s*<source>[^<]*</source>\\s*<translation>([^<]*)</translation>");
    std::map<std::string, std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), message); it != std::sregex_iterator(); ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

// The arguments a text takes: "%s %s" two, "%2$s" the second.
std::size_t ArgumentsTaken(const std::string& text) {
    static const std::regex placeholder("%(?:([0-9]+)\\$)?[-+ 0#]*[0-9]*(?:\\.[0-9]+)?l?[sdiuxXf]");
    std::size_t next = 0, most = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        most = std::max(most, (*it)[1].matched ? std::stoul((*it)[1]) : ++next);
    return most;
}

// Every message id the command-line programs name has a text in both languages
// that takes the same arguments, and neither language file lacks an id of the other.
TEST(CliMessageCatalogue, NoMessageIsMissingFromEitherLanguage) {
    const auto english = Translations("English");
    const auto german = Translations("German");
    ASSERT_GT(english.size(), 100u);
    for (const auto& [id, text] : english) {
        EXPECT_TRUE(german.count(id)) << id << " has no German text";
        EXPECT_FALSE(text.empty()) << id << " has an empty English text";
    }
    for (const auto& [id, text] : german) {
        EXPECT_TRUE(english.count(id)) << id << " has no English text";
        EXPECT_FALSE(text.empty()) << id << " has an empty German text";
    }
    std::set<std::string> used;
    const std::regex quotedId("\"((?:CLI|CEL|ARC)_[A-Z0-9_]+)\"");
    for (const char* folder : {"tools/brisval-cli", "tools/celvadra", "tools/archive", "src/app"}) {
        for (const auto& e : fs::directory_iterator(fs::path(BRISVAL_SOURCE_DIR) / folder)) {
            const std::string source = ReadFile(e.path().string());
            for (auto it = std::sregex_iterator(source.begin(), source.end(), quotedId); it != std::sregex_iterator(); ++it)
                used.insert((*it)[1]);
        }
    }
    EXPECT_GT(used.size(), 100u);
    for (const auto& id : used) {
        ASSERT_TRUE(english.count(id) && german.count(id)) << id << " is used but not in both language files";
        EXPECT_EQ(ArgumentsTaken(english.at(id)), ArgumentsTaken(german.at(id))) << id;
    }
}

}  // namespace
