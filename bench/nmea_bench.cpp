// Receiving speed of a monitor: recorded sentences parsed and dispatched to an
// observer, as the port hands them over (every byte, then the sentence).
// Goal: at least 100 000 sentences per second end to end.
// The command line's decode of a long recording (1 000 000 sentences unless
// BRISVAL_BENCH_SENTENCES says otherwise): at least 2 000 000 sentences per
// second and under 40 MB whatever the size; the yardstick is a loop that only
// cuts the same file into sentences and checks them.
#include "childrun.h"
#include "app/brisvalapp.h"
#include "nmea/nmeamondoc.h"
#include "nmea/nmeaobserver.h"
#include "nmea/recordedlog.h"
#include "outside/systemtime.h"
#include "platform/fakes/fakes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace {

// A mixed stream: a yacht's instruments and a modern multi-constellation receiver.
std::vector<std::string> MixedLog() {
    std::vector<std::string> all;
    for (const char* name : {"bundg_zeus_9.log", "signalk-gofree-merrimac.log", "ublox-neo-m9n-nmea.log"}) {
        std::ifstream in(std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        for (std::string& line : nmea::SplitRecording(s.str())) all.push_back(std::move(line));
    }
    return all;
}

struct CountingObserver : nmea::CNmeaObserver {
    void OnNmeaMonitorClosing(nmea::CNmeaMonDoc*) override {}
    void OnNmeaData(nmea::CNmeaMonDoc*) override { ++count; }
    std::size_t count = 0;
};

// Reads what the logbook reads on every notification.
struct LogbookLikeObserver : nmea::CNmeaObserver {
    void OnNmeaMonitorClosing(nmea::CNmeaMonDoc*) override {}
    void OnNmeaData(nmea::CNmeaMonDoc* m) override {
        std::string t;
        outside::CSystemTime fix(0.0);
        n += m->GetOsPosition(t) + m->GetSoG(t) + m->GetTrackDegreesTrue(t) + m->GetTrueHdg(t) +
             m->GetTrueWindAngle(t) + m->GetWindSpeedKnots(t) + m->GetFixTime(fix);
    }
    std::size_t n = 0;
};

template <class Observer>
void Dispatch(benchmark::State& state) {
    const std::vector<std::string> lines = MixedLog();
    platform::RecordingUi ui;
    platform::FakeClock clock;
    const std::string base = (std::filesystem::temp_directory_path() / "brisval_nmea_bench").string() + "/";
    app::CBrisvalApp theApp(base::CPaths(base, base, base), app::Services{&ui, &clock, nullptr});
    nmea::CNmeaMonDoc monitor(std::make_unique<platform::FakeNmeaPort>());
    monitor.SetPortName("bench");
    monitor.OnOpenDocument("bench");
    Observer observer;
    monitor.AddObserver(&observer);
    for (auto _ : state) {
        for (const std::string& line : lines) {
            monitor.OnNmeaChars(line);
            monitor.OnNmeaSentence(line);
        }
        ui.nmeaIcon.clear();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
    monitor.OnCloseDocument();
}

void BM_MonitorWithCountingObserver(benchmark::State& state) { Dispatch<CountingObserver>(state); }
void BM_MonitorWithLogbookReads(benchmark::State& state) { Dispatch<LogbookLikeObserver>(state); }

void BM_ParserOnly(benchmark::State& state) {
    const std::vector<std::string> lines = MixedLog();
    platform::FakeClock clock;
    nmea::NMEA0183 parser(clock);
    std::size_t ok = 0;
    for (auto _ : state) {
        for (const std::string& line : lines) ok += parser.Parse(line);
    }
    benchmark::DoNotOptimize(ok);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}

// The mixed stream repeated to the size asked, written once per size.
std::string LongRecording() {
    const char* env = std::getenv("BRISVAL_BENCH_SENTENCES");
    const std::size_t wanted = env ? std::strtoull(env, nullptr, 10) : 1000000;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("brisval_nmea_bench_" + std::to_string(wanted) + ".nmea");
    if (!std::filesystem::exists(path)) {
        const std::vector<std::string> lines = MixedLog();
        const std::filesystem::path part = path.string() + ".part";
        std::ofstream out(part, std::ios::binary);
        for (std::size_t i = 0; i < wanted; ++i) out << lines[i % lines.size()] << "\r\n";
        out.close();
        std::filesystem::rename(part, path);
    }
    return path.string();
}

void BM_DecodeCommand(benchmark::State& state) {
    const std::string log = LongRecording();
    double peak = 0.0, cpu = 0.0;
    for (auto _ : state) {
        const bench::ChildRun run = bench::RunChild({bench::Cli(BRISVAL_CLI), "nmea", "decode", log});
        if (run.exitCode != 0) {
            state.SkipWithError("brisval-cli nmea decode failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMb);
        cpu += run.cpuSeconds;
    }
    std::size_t lines = 0;
    nmea::ReadRecording(log, [&](std::string_view) { return ++lines, true; });
    const double all = static_cast<double>(lines * state.iterations());
    state.counters["sentences/s"] = benchmark::Counter(all, benchmark::Counter::kIsRate);
    // By the processor time it took, which other work on the machine does not stretch.
    state.counters["sentences/cpu_s"] = all / cpu;
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(log)) / (1 << 20);
}

// The yardstick: the same file cut into sentences and each one checked.
void BM_SplitAndCheckFile(benchmark::State& state) {
    const std::string log = LongRecording();
    std::size_t ok = 0, lines = 0;
    for (auto _ : state) {
        nmea::CSentence s;
        nmea::ReadRecording(log, [&](std::string_view line) {
            ++lines;
            ok += s.Split(line);
            return true;
        });
    }
    benchmark::DoNotOptimize(ok);
    state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    state.counters["peak_MB"] = static_cast<double>(self.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(BM_DecodeCommand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SplitAndCheckFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MonitorWithCountingObserver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonitorWithLogbookReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParserOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
