// brisval-cli nmea decode FILE [--json]: replays a recorded NMEA log through a
// monitor document and prints what the monitor shows at the end.
// brisval-cli nmea replay FILE --data DIR [--interval 0-4] [--persistent]: the
// same replay with the logbook of DIR attached, which writes its automatic
// entries and track as it would at sea (the automatic backup is not started).
//
// The monitor runs on a simulated clock that follows the UTC times in the
// stream: it starts at the first full date and time of the log (RMC or ZDA) and
// moves on by the gap between consecutive sentence times, so data ages and goes
// stale as it would have live. Times that go backwards do not move it.
#include "commands.h"
#include "consoleservices.h"

#include "outside/jsontext.h"

#include "app/brisvalapp.h"
#include "logbook/logbookdoc.h"
#include "nmea/nmeamondoc.h"
#include "nmea/nmeaobserver.h"
#include "nmea/recordedlog.h"
#include "platform/handfedport.h"
#include "platform/simulatedclock.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace cli {
namespace {

int Usage() {
    std::cerr << "usage: brisval-cli nmea decode FILE [--json]\n"
                 "  replays a recorded NMEA 0183 log through a monitor and prints every data item\n"
                 "       brisval-cli nmea replay FILE --data DIR [--interval 0-4] [--persistent]\n"
                 "  replays it into the logbook of DIR: automatic entries and track as at sea\n";
    return 2;
}

bool ReadRecording(const std::string& path, std::vector<std::string>& sentences) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sentences = nmea::SplitRecording(bytes);
    return true;
}

int Replay(const Args& args) {
    std::string path, dataDir;
    int interval = -1;
    bool persistent = false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size()) {
            dataDir = args[++i];
        } else if (args[i] == "--interval" && i + 1 < args.size()) {
            const std::string v = args[++i];
            if (v.size() != 1 || v[0] < '0' || v[0] > '4') return Usage();
            interval = v[0] - '0';
        } else if (args[i] == "--persistent") {
            persistent = true;
        } else if (path.empty() && !args[i].empty() && args[i][0] != '-') {
            path = args[i];
        } else {
            return Usage();
        }
    }
    if (path.empty() || dataDir.empty()) return Usage();
    std::vector<std::string> sentences;
    if (!ReadRecording(path, sentences)) {
        std::cerr << "brisval-cli: cannot read " << path << "\n";
        return 1;
    }
    platform::SimulatedClock clock;
    if (const auto first = nmea::FirstDatedInstant(sentences)) clock.SetNow(*first);
    ConsoleSession session(dataDir, &clock);

    logbook::CLogbookDoc doc;
    if (!doc.OnNewDocument()) {
        std::cerr << "brisval-cli: the logbook " << logbook::CLogbookDoc::GetLogbookPath() << " cannot be opened\n";
        return 1;
    }
    if (doc.GetActiveTrip() == 0) {
        std::printf("no active trip: nothing written\n");
        return 0;
    }
    if (interval >= 0) doc.SetAutoEntryInterval(interval);
    doc.SetAutoEntryPersistent(persistent);
    auto conn = doc.GetConnection();
    const auto count = [&](const char* sql) { return conn->QueryValue(sql).AsInt(); };
    const long long entriesBefore = count("SELECT count(*) FROM Eintraege");
    const long long trackBefore = conn->TableExists("Track") ? count("SELECT count(*) FROM Track") : 0;

    const int toldBefore = session.ui.Told();
    nmea::CNmeaMonDoc monitor(std::make_unique<platform::HandFedPort>());
    monitor.SetPortName("file://" + path);
    monitor.OnOpenDocument("replay");
    doc.AttachMonitor(&monitor);
    nmea::CStreamTime streamTime;
    for (const std::string& line : sentences) {
        if (const double gap = streamTime.Advance(line); gap > 0.0) clock.Advance(gap);
        monitor.OnNmeaSentence(line);
    }
    doc.DetachAllMonitors();
    monitor.OnCloseDocument();
    const long long entries = count("SELECT count(*) FROM Eintraege") - entriesBefore;
    const long long track = (conn->TableExists("Track") ? count("SELECT count(*) FROM Track") : 0) - trackBefore;
    std::printf("%zu sentence lines replayed\n%lld automatic entries written\n%lld track points written\n",
                sentences.size(), entries, track);
    doc.OnCloseDocument();
    // What failed on the way was said on standard error; a script must not take the replay as whole.
    session.ui.FlushRepeats();
    if (session.ui.Told() > toldBefore) {
        std::cerr << "brisval-cli: the replay could not write everything into the logbook\n";
        return 1;
    }
    return 0;
}

// Counts the sentences the monitor decoded.
struct Counter : nmea::CNmeaObserver {
    void OnNmeaMonitorClosing(nmea::CNmeaMonDoc*) override {}
    void OnNmeaData(nmea::CNmeaMonDoc*) override { ++count; }
    std::size_t count = 0;
};

std::string IsoUtc(const outside::CSystemTime& t) {
    const outside::SystemTimeFields f = t.GetSystemTime();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", f.year, f.month, f.day, f.hour, f.minute,
                  f.second, f.milliseconds);
    return buf;
}

using outside::JsonString;

}  // namespace

int Nmea(const Args& args) {
    if (!args.empty() && args[0] == "replay") return Replay(args);
    if (args.empty() || args[0] != "decode" || args.size() < 2 || args.size() > 3) return Usage();
    const std::string path = args[1];
    const bool json = args.size() == 3 && args[2] == "--json";
    if (args.size() == 3 && !json) return Usage();

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "brisval-cli: cannot read " << path << "\n";
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::string> sentences = nmea::SplitRecording(bytes);

    platform::SimulatedClock clock;
    if (const auto first = nmea::FirstDatedInstant(sentences)) clock.SetNow(*first);
    ConsoleSession session({}, &clock);

    auto port = std::make_unique<platform::HandFedPort>();
    nmea::CNmeaMonDoc monitor(std::move(port));
    monitor.SetPortName("file://" + path);
    monitor.OnOpenDocument("decode");

    Counter counter;
    monitor.AddObserver(&counter);
    nmea::CStreamTime streamTime;
    for (const std::string& line : sentences) {
        if (const double gap = streamTime.Advance(line); gap > 0.0) clock.Advance(gap);
        monitor.OnNmeaChars(line);
        monitor.OnNmeaSentence(line);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> values;
    for (const nmea::CNmeaMonDoc::Item& item : nmea::CNmeaMonDoc::Items()) {
        std::string text;
        const bool present = (monitor.*item.format)(text);
        values.emplace_back(item.name, present ? std::optional<std::string>(text) : std::nullopt);
    }
    std::string text;
    values.emplace_back("TrueWindAngle", monitor.GetTrueWindAngle(text) ? std::optional<std::string>(text) : std::nullopt);
    values.emplace_back("WindSpeedKnots",
                        monitor.GetWindSpeedKnots(text) ? std::optional<std::string>(text) : std::nullopt);
    outside::CSystemTime fix(0.0);
    values.emplace_back("FixTime", monitor.GetFixTime(fix) ? std::optional<std::string>(IsoUtc(fix)) : std::nullopt);

    if (json) {
        std::cout << "{";
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::cout << (i ? ",\n " : "\n ") << JsonString(values[i].first) << ": "
                      << (values[i].second ? JsonString(*values[i].second) : "null");
        }
        std::cout << "\n}\n";
    } else {
        for (const auto& [name, value] : values) std::cout << name << ": " << (value ? *value : "-") << "\n";
    }
    std::cerr << sentences.size() << " sentence lines, " << counter.count << " decoded\n";
    monitor.OnCloseDocument();
    return 0;
}

}  // namespace cli
