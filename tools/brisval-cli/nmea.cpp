// brisval-cli nmea decode SOURCE [--for SECONDS] [--json]: replays a recorded
// NMEA log through a monitor document, or reads a live source (tcp://, udp://,
// gpsd://, signalk://, signalks://) for SECONDS (default 10), and prints what the
// monitor shows at the end.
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
#include "logbook/logbooknmeawatch.h"
#include "nmea/nmeamondoc.h"
#include "nmea/nmeaobserver.h"
#include "nmea/recordedlog.h"
#include "platform/handfedport.h"
#include "platform/simulatedclock.h"

#ifdef BRISVAL_CLI_LIVE
#include "ui/platform/qtnmeaport.h"

#include <QCoreApplication>
#include <QTimer>
#endif

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace cli {
namespace {

int Usage() {
    std::cerr << "usage: brisval-cli nmea decode SOURCE [--for SECONDS] [--json]\n"
                 "  replays a recorded NMEA 0183 log (a file) through a monitor, or reads a live source\n"
                 "  (tcp://HOST:PORT, udp://:PORT, gpsd://[HOST[:PORT]], signalk://HOST:PORT,\n"
                 "  signalks://HOST:PORT) for SECONDS (default 10), and prints every data item\n"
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
        Error("CLI_CANNOT_READ", {path, std::strerror(errno)});
        return 1;
    }
    platform::SimulatedClock clock;
    if (const auto first = nmea::FirstDatedInstant(sentences)) clock.SetNow(*first);
    ConsoleSession session(dataDir, &clock);

    // A replay may start the logbook of a new folder, as the program does on its first start.
    logbook::CLogbookDoc doc;
    if (!session.OpenLogbook(doc, true)) return 1;
    if (doc.GetActiveTrip() == 0) {
        Error("CLI_NO_ACTIVE_TRIP", {dataDir});
        return 1;
    }
    if (interval >= 0) doc.NmeaWatch().SetAutoEntryInterval(interval);
    doc.NmeaWatch().SetAutoEntryPersistent(persistent);
    auto conn = doc.GetConnection();
    const auto count = [&](const char* sql) { return conn->QueryValue(sql).AsInt(); };
    const long long entriesBefore = count("SELECT count(*) FROM Eintraege");
    const long long trackBefore = conn->TableExists("Track") ? count("SELECT count(*) FROM Track") : 0;

    const int toldBefore = session.ui.Told();
    nmea::CNmeaMonDoc monitor(std::make_unique<platform::HandFedPort>());
    monitor.SetPortName("file://" + path);
    (void)monitor.OnOpenDocument("replay");
    doc.NmeaWatch().AttachMonitor(&monitor);
    nmea::CStreamTime streamTime;
    for (const std::string& line : sentences) {
        if (const double gap = streamTime.Advance(line); gap > 0.0) clock.Advance(gap);
        monitor.OnNmeaSentence(line);
    }
    doc.NmeaWatch().DetachAllMonitors();
    monitor.OnCloseDocument();
    const long long entries = count("SELECT count(*) FROM Eintraege") - entriesBefore;
    const long long track = (conn->TableExists("Track") ? count("SELECT count(*) FROM Track") : 0) - trackBefore;
    std::fprintf(stderr, "%zu sentence lines replayed\n%lld automatic entries written\n%lld track points written\n",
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

// A monitor item as a JSON value: numbers as numbers (a variation's or
// deviation's E/W as its sign), the date and the UTC times of day in ISO 8601,
// anything else (the position) as the text the monitor shows.
std::string JsonValue(const std::string& name, const std::string& text) {
    if (name == "Date") {
        int d = 0, m = 0, y = 0, used = 0;
        if (std::sscanf(text.c_str(), "%2d.%2d.%4d%n", &d, &m, &y, &used) == 3 && used == static_cast<int>(text.size())) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
            return JsonString(buf);
        }
    }
    if ((name == "UTCOfFix" || name == "UTCTime") && text.size() >= 8 && text[2] == ':' && text[5] == ':')
        return JsonString(text + "Z");
    std::string number = text;
    double sign = 1.0;
    if ((name == "MagnVar" || name == "MagnDev") && !number.empty() && (number.back() == 'E' || number.back() == 'W')) {
        sign = number.back() == 'W' ? -1.0 : 1.0;
        number.pop_back();
    }
    const char* first = number.data();
    const char* last = number.data() + number.size();
    if (first != last && *first == '+') ++first;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (first == last || ec != std::errc() || end != last || !std::isfinite(v)) return JsonString(text);
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, sign * v);
    return std::string(buf, r.ptr);
}

// The monitor's data items at the end, as text or as one JSON object.
void PrintItems(const nmea::CNmeaMonDoc& monitor, bool json) {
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
                      << (values[i].second ? JsonValue(values[i].first, *values[i].second) : "null");
        }
        std::cout << "\n}\n";
    } else {
        for (const auto& [name, value] : values) std::cout << name << ": " << (value ? *value : "-") << "\n";
    }
}

bool IsLiveSource(const std::string& source) {
    for (const char* scheme : {"tcp://", "udp://", "gpsd://", "signalk://", "signalks://"}) {
        if (source.rfind(scheme, 0) == 0) return true;
    }
    return false;
}

// A live source read for a while on the computer's own clock.
int DecodeLive(const std::string& source, double seconds, bool json) {
#ifdef BRISVAL_CLI_LIVE
    int argc = 1;
    char name[] = "brisval-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication qapp(argc, argv);
    ConsoleSession session({});
    nmea::CNmeaMonDoc monitor(std::make_unique<uiplatform::QtNmeaPort>());
    monitor.SetPortName(source);
    Counter counter;
    monitor.AddObserver(&counter);
    (void)monitor.OnOpenDocument("decode");
    if (!monitor.IsPortOpen()) {
        std::cerr << "brisval-cli: cannot read " << source << ": " << monitor.GetPortError() << "\n";
        monitor.OnCloseDocument();
        return 1;
    }
    QTimer::singleShot(static_cast<int>(seconds * 1000.0), &qapp, &QCoreApplication::quit);
    qapp.exec();
    PrintItems(monitor, json);
    std::cerr << counter.count << " sentences decoded in " << seconds << " s\n";
    monitor.OnCloseDocument();
    return 0;
#else
    (void)seconds;
    (void)json;
    std::cerr << "brisval-cli: " << source << ": this build reads recorded files only\n";
    return 1;
#endif
}

int Decode(const Args& args) {
    std::string source;
    bool json = false;
    std::optional<double> seconds;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--for" && i + 1 < args.size()) {
            seconds = Number(args[++i]);
            if (!seconds || *seconds <= 0.0 || *seconds > 86400.0) return Usage();
        } else if (source.empty() && !args[i].empty()) {
            source = args[i];
        } else {
            return Usage();
        }
    }
    if (source.empty()) return Usage();
    if (IsLiveSource(source)) return DecodeLive(source, seconds.value_or(10.0), json);
    const std::string path = source.rfind("file://", 0) == 0 ? source.substr(7) : source;

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Error("CLI_CANNOT_READ", {path, std::strerror(errno)});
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
    (void)monitor.OnOpenDocument("decode");

    Counter counter;
    monitor.AddObserver(&counter);
    nmea::CStreamTime streamTime;
    for (const std::string& line : sentences) {
        if (const double gap = streamTime.Advance(line); gap > 0.0) clock.Advance(gap);
        monitor.OnNmeaChars(line);
        monitor.OnNmeaSentence(line);
    }
    if (counter.count == 0) {
        // Any file reads; one without a single sentence was not a recording.
        std::cerr << sentences.size() << " sentence lines, 0 decoded\n";
        Error("CLI_NO_SENTENCES", {path});
        monitor.OnCloseDocument();
        return 1;
    }
    PrintItems(monitor, json);
    std::cerr << sentences.size() << " sentence lines, " << counter.count << " decoded\n";
    monitor.OnCloseDocument();
    return 0;
}

}  // namespace

int Nmea(const Args& args) {
    if (!args.empty() && args[0] == "replay") return Replay(args);
    if (!args.empty() && args[0] == "decode") return Decode(args);
    return Usage();
}

}  // namespace cli
