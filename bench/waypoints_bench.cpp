// Importing a GPX file of 10 000 waypoints into a new waypoint list: reading
// and checking the file, and writing the rows in one transaction. The goal is
// well under a second for the whole import.
#include "platform/fakes/fakes.h"
#include "waypoints/gpswptdoc.h"
#include "waypoints/gpx.h"
#include "waypoints/gpxtransfer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kCount = 10000;

std::string StdDatabase() { return std::string(BRISVAL_STAGE_DIR) + "/Data/Std/Waypoints.mdb"; }

fs::path Folder() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / "brisval_waypoints_bench";
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Waypoints spread over the Baltic, with names and symbols as a plotter writes them.
const std::string& GpxFile() {
    static const std::string path = [] {
        std::vector<waypoints::GpxWaypoint> list;
        for (int i = 0; i < kCount; ++i)
            list.push_back({"Waypoint " + std::to_string(i) + " Kieler Förde", 54.0 + (i % 1000) * 0.001,
                            10.0 + (i / 1000) * 0.1, i % 3 ? "Anchor" : "", 0});
        const std::string p = (Folder() / "big.gpx").string();
        std::string error;
        if (!waypoints::WriteGpxFile(p, list, error)) throw std::runtime_error(error);
        return p;
    }();
    return path;
}

void BM_ImportGpx10000(benchmark::State& state) {
    const std::string& gpx = GpxFile();
    platform::RecordingUi ui;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string list = (Folder() / ("list" + std::to_string(run++) + ".mdb")).string();
        auto doc = std::make_unique<waypoints::CGpsWptDoc>();
        if (!doc->OnOpenDocument(list, StdDatabase())) state.SkipWithError("the list did not open");
        state.ResumeTiming();
        const auto outcome = waypoints::ImportGpxFile(*doc, gpx, ui);
        if (outcome.count != kCount) state.SkipWithError("not every waypoint was imported");
        benchmark::DoNotOptimize(doc->GetWaypoints()->RecordCount());
        state.PauseTiming();
        doc.reset();
        fs::remove(list);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportGpx10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Only reading and checking the file, for comparison.
void BM_ReadGpx10000(benchmark::State& state) {
    const std::string& gpx = GpxFile();
    for (auto _ : state) benchmark::DoNotOptimize(waypoints::ReadGpxFile(gpx).waypoints.size());
}
BENCHMARK(BM_ReadGpx10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// One waypoint with state.range(0) attributes: the time grows with the count, not its square.
void BM_ReadGpxManyAttributes(benchmark::State& state) {
    std::string text = "<gpx><wpt lat=\"1\" lon=\"2\"";
    for (int i = 0; i < state.range(0); ++i) text += " a" + std::to_string(i) + "=\"x\"";
    text += "/></gpx>";
    for (auto _ : state) benchmark::DoNotOptimize(waypoints::ReadGpx(text).waypoints.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadGpxManyAttributes)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

// Kilobytes of one line of /proc/self/status ("VmRSS:", "VmHWM:").
long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// A GPX of state.range(0) MB, nearly all one long track, read from memory: the
// counter is the peak memory the reading added, as a multiple of the file's size.
void BM_ReadGpxLongTrack(benchmark::State& state) {
    std::string text = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\">\n"
                       "<wpt lat=\"54.5\" lon=\"10.25\"><name>Kiel</name></wpt>\n<trk><trkseg>\n";
    const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
    while (text.size() < size)
        text += "<trkpt lat=\"54.123456\" lon=\"10.123456\"><ele>1.0</ele><time>2024-06-01T08:00:00Z</time></trkpt>\n";
    text += "</trkseg></trk>\n</gpx>\n";
    double peak = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const long before = StatusKb("VmRSS:");
        benchmark::DoNotOptimize(waypoints::ReadGpx(text).waypoints.size());
        peak = std::max(peak, static_cast<double>(StatusKb("VmHWM:") - before) * 1024.0 / static_cast<double>(text.size()));
    }
    state.counters["added_per_file_byte"] = peak;
}
BENCHMARK(BM_ReadGpxLongTrack)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
