// A busy AIS channel: 2 000 targets heard at 50 messages a second through a
// monitor into the watch keeper, and the AIS window's table refreshed once a
// second. Goals: one simulated second (50 messages, the keeper's beat and the
// table's refresh) well under 100 ms, so the window answers; the resident
// memory flat over hours of traffic (counter "rss_growth_kb" near 0).
#include "app/brisvalapp.h"
#include "base/alarmservice.h"
#include "nmea/ais.h"
#include "nmea/nmeamondoc.h"
#include "nmea/sentence.h"
#include "nmea/watchkeeper.h"
#include "platform/fakes/fakes.h"
#include "ui/nmea/aistargetmodel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kTargets = 2000;
constexpr int kPerSecond = 50;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// The sentences of one target's position report, moving on a circle round the own ship.
std::vector<std::string> Report(int target, double t) {
    nmea::AisMessage m;
    m.type = target % 5 == 0 ? 18 : 1;
    m.mmsi = 200000000u + static_cast<std::uint32_t>(target);
    const double a = target * 0.0031 + t / 3600.0;
    m.latDeg = 54.0 + 0.3 * std::sin(a) * (target % 97) / 97.0;
    m.lonDeg = 10.0 + 0.5 * std::cos(a) * (target % 89) / 89.0;
    m.speedKnots = (target % 23) * 0.5;
    m.courseDeg = std::fmod(target * 7.0 + t / 60.0, 360.0);
    return nmea::EncodeAis(m, target % 10);
}

class Station {
public:
    Station()
        : theApp(base::CPaths(Folder(), Folder(), Folder()), app::Services{&ui, &clock, nullptr}),
          monitor(std::make_unique<platform::FakeNmeaPort>()),
          alarms(clock),
          keeper(alarms, clock, {}) {
        monitor.SetPortName("bench");
        monitor.OnOpenDocument("bench");
        keeper.Attach(&monitor);
        // Every target heard once, and an own ship under way.
        for (int i = 0; i < kTargets; ++i) Feed(Report(i, 0.0));
        Feed({nmea::MakeSentence("GPRMC,120000,A,5400.000,N,01000.000,E,6.0,45.0,010626,,,A")});
    }
    void Feed(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) monitor.OnNmeaSentence(l);
    }
    // One second of the channel, the keeper's beat and the window's refresh.
    void Second() {
        clock.Advance(1.0);
        ++seconds;
        for (int k = 0; k < kPerSecond; ++k) Feed(Report(static_cast<int>(next++ % kTargets), seconds));
        Feed({nmea::MakeSentence("GPRMC,120000,A,5400.000,N,01000.000,E,6.0,45.0,010626,,,A")});
        keeper.Tick();
        model.Refresh(keeper.Targets().Rows(keeper.OwnMotion(), keeper.NowMs()), [this](std::uint32_t mmsi) {
            return alarms.IsRaised(base::AlarmKind::Collision, std::to_string(mmsi));
        });
    }

    ~Station() { monitor.OnCloseDocument(); }
    static std::string Folder() {
        return (std::filesystem::temp_directory_path() / "brisval_ais_bench").string() + "/";
    }

    platform::RecordingUi ui;
    platform::FakeClock clock;
    app::CBrisvalApp theApp;
    nmea::CNmeaMonDoc monitor;
    base::CAlarmService alarms;
    nmea::CWatchKeeper keeper;
    uinmea::CAisTargetModel model;
    std::uint64_t next = 0;
    double seconds = 0.0;
};

// Keeps every target alive: 2 000 targets at 50 a second come round every 40 s.
void BM_BusyChannelSecond(benchmark::State& state) {
    Station s;
    for (int i = 0; i < 60; ++i) s.Second();  // settle
    const long before = ResidentKb();
    for (auto _ : state) s.Second();
    state.counters["targets"] = static_cast<double>(s.keeper.Targets().Size());
    state.counters["rows"] = s.model.rowCount();
    state.counters["rss_growth_kb"] = static_cast<double>(ResidentKb() - before);
    state.counters["simulated_h"] = s.seconds / 3600.0;
}
BENCHMARK(BM_BusyChannelSecond)->Unit(benchmark::kMillisecond)->Iterations(3 * 3600);

// One message through the monitor into the keeper: parse, join, decode, update.
void BM_OneMessage(benchmark::State& state) {
    Station s;
    int i = 0;
    for (auto _ : state) s.Feed(Report(i++ % kTargets, 10.0));
}
BENCHMARK(BM_OneMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
