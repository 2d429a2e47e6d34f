// Every recorded log replayed through a monitor at the pace of its own UTC times.
#include "monitortest.h"

#include "nmea/recordedlog.h"
#include "outside/position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kLogs = std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/";

struct Expected {
    double lat, lon;
    std::optional<double> timeOfDay;
};

std::map<std::string, Expected> ReadExpected() {
    std::map<std::string, Expected> out;
    std::ifstream in(kLogs + "expected-last-fix.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string name, lat, lon, time;
        std::getline(row, name, '\t');
        std::getline(row, lat, '\t');
        std::getline(row, lon, '\t');
        std::getline(row, time, '\t');
        Expected e{std::stod(lat), std::stod(lon), std::nullopt};
        if (time.size() >= 19) e.timeOfDay = std::stoi(time.substr(11, 2)) * 3600 + std::stoi(time.substr(14, 2)) * 60 +
                                              std::stod(time.substr(17, time.size() - 18));
        out[name] = e;
    }
    return out;
}

// Degrees from the position text "DD°MM.mmm'N DDD°MM.mmm'E".
std::pair<double, double> Degrees(const std::string& text) {
    outside::CPosition p;
    EXPECT_TRUE(p.SetByText(text)) << text;
    return {p.GetLatitudeDeg(), p.GetLongitudeDeg()};
}

class RecordedLogs : public MonitorTest {
protected:
    // Replays a log into the monitor; returns the number of decoded sentences.
    std::size_t Replay(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto sentences = nmea::SplitRecording(bytes);
        if (const auto first = nmea::FirstDatedInstant(sentences)) clock.now = *first;
        std::vector<std::string> journal;
        JournalObserver counter(journal, "");
        monitor->AddObserver(&counter);
        nmea::CStreamTime stream;
        for (const std::string& s : sentences) {
            if (const double gap = stream.Advance(s); gap > 0) clock.Advance(gap);
            monitor->OnNmeaChars(s);
            monitor->OnNmeaSentence(s);
        }
        monitor->RemoveObserver(&counter);
        return journal.size();
    }
};

}  // namespace

TEST_F(RecordedLogs, EveryLogDecodesAndItsLastFixMatchesTheExpectedOutput) {
    const auto expected = ReadExpected();
    ASSERT_GE(expected.size(), 45u);
    // Logs whose receivers had lost their fix by the end: no position is the right answer.
    const std::set<std::string> lostFix = {"bu353-glonass.log", "magellan-ec10.log",
                                           "gp-320fw-2019-04-07-coldboot.log"};
    // A receiver in demo mode: its simulated GGA fixes are shown, the expected output counts none.
    const std::set<std::string> simulated = {"garmin-geko201.log"};

    int logs = 0, compared = 0;
    for (const auto& entry : fs::directory_iterator(kLogs)) {
        if (entry.path().extension() != ".log") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++logs;
        monitor->OnCloseDocument();
        monitors.clear();
        clock = platform::FakeClock();
        monitor = NewMonitor("file://" + entry.path().string());
        port = ports.back();
        const std::size_t decoded = Replay(entry.path().string());
        EXPECT_GT(decoded, 0u);

        std::string position;
        const bool hasPosition = monitor->GetOsPosition(position);
        const auto it = expected.find(name);
        if (it == expected.end() || simulated.contains(name)) continue;
        if (lostFix.contains(name)) {
            EXPECT_FALSE(hasPosition) << position;
            continue;
        }
        ASSERT_TRUE(hasPosition);
        ++compared;
        const auto [lat, lon] = Degrees(position);
        // The position text keeps 0.001 minute; receivers differ by a few metres at the end.
        EXPECT_NEAR(lat, it->second.lat, 2e-4);
        EXPECT_NEAR(lon, it->second.lon, 2e-4);
        outside::CSystemTime fix(0.0);
        if (it->second.timeOfDay && monitor->GetFixTime(fix)) {
            const double ours = fix.GetHour() * 3600 + fix.GetMinute() * 60 + fix.GetSecond();
            double d = std::fabs(ours - *it->second.timeOfDay);
            d = std::min(d, 86400 - d);
            EXPECT_LE(d, 5.0) << fix.ToIsoText();
        }
    }
    EXPECT_EQ(logs, 59);
    EXPECT_GE(compared, 40);
}

TEST_F(RecordedLogs, AYachtsInstrumentsAtTheEndOfTheirLog) {
    // The last sentences of this log (read by hand):
    //   $SDVHW,235.6,T,234.2,M,6.2,N,11.6,K   $WIMWV,99.6,T,10.4,N,A   $SDHDG,233.4,,,1.3,E
    //   $IIXDR,...,P,,B,BARO,...               $GPGLL,5250.8729,N,00518.5074,E,095004,A,A
    //   $GPRMB,V,,,,,,,,,,,,A                  (no active route)
    Replay(kLogs + "bundg_zeus_9.log");
    EXPECT_EQ(Item("OsPosition"), "52\xC2\xB0" "50.873'N 005\xC2\xB0" "18.507'E");
    EXPECT_EQ(Item("UTCOfFix"), "09:50:04");
    EXPECT_EQ(Item("SensorHdg"), "233");
    EXPECT_EQ(Item("MagnVar"), "1.3E");
    EXPECT_EQ(Item("MagnDev"), "no data");
    EXPECT_EQ(Item("WaterSpeed"), "6.20");
    EXPECT_EQ(Item("WindSpeed"), "10.40");
    EXPECT_EQ(Item("WindAngle"), "99.60");
    EXPECT_EQ(Item("Pressure"), "no data");
    EXPECT_EQ(Item("DistanceToDestination"), "no data");
    std::string text;
    ASSERT_TRUE(monitor->GetTrueWindAngle(text));
    EXPECT_EQ(text, "100");
    ASSERT_TRUE(monitor->GetWindSpeedKnots(text));
    EXPECT_EQ(text, "010");
}

// A file read in pieces gives the lines the assembler cuts from the whole: the
// real logs, and a made stream of awkward lines (a '$' inside a line, lone CR,
// lines just within and just past the length limit, a line across the pieces'
// boundary, an unterminated last line), placed at every offset of a piece.
TEST(RecordedFile, IsCutInPiecesAsTheAssemblerCutsItWhole) {
    const auto readAll = [](const std::string& path) {
        std::vector<std::string> lines;
        EXPECT_TRUE(nmea::ReadRecording(path, [&](std::string_view line) {
            lines.emplace_back(line);
            return true;
        }));
        return lines;
    };
    int logs = 0;
    for (const auto& file : fs::directory_iterator(kLogs)) {
        if (file.path().extension() != ".log" && file.path().extension() != ".nmea") continue;
        std::ifstream in(file.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(readAll(file.path().string()), nmea::SplitRecording(bytes)) << file.path();
        ++logs;
    }
    EXPECT_GT(logs, 20);

    const std::string awkward = "noise$GPGGA,1\r\n$GP$GPHDT,2*00\r\r!AIVDM,x\n$" + std::string(127, 'a') + "\n$" +
                                std::string(128, 'b') + "\n$" + std::string(200, 'c') + "$GPZDA,3\n\n$" +
                                std::string(300, 'd') + "\n";
    const fs::path dir = fs::temp_directory_path() / ("brisval_cut_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const std::size_t lead : {std::size_t(0), std::size_t(1), std::size_t(65536 - 70), std::size_t(65536 - 3),
                                   std::size_t(65536), std::size_t(65536 + 150)}) {
        const std::string bytes = std::string(lead, 'x') + awkward + awkward + "$GPRMC,unterminated";
        const std::string path = (dir / "awkward.nmea").string();
        std::ofstream(path, std::ios::binary) << bytes;
        const auto lines = readAll(path);
        EXPECT_EQ(lines, nmea::SplitRecording(bytes)) << lead;
        EXPECT_EQ(lines.back(), "$GPRMC,unterminated");
    }
    // Stopping early hands over no further line.
    std::size_t seen = 0;
    EXPECT_TRUE(nmea::ReadRecording((dir / "awkward.nmea").string(), [&](std::string_view) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2u);
    EXPECT_FALSE(nmea::ReadRecording((dir / "missing.nmea").string(), [](std::string_view) { return true; }));
    fs::remove_all(dir);
}
