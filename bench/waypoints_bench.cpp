// Importing a GPX file of 10 000 waypoints into a new waypoint list: reading
// and checking the file, and writing the rows in one transaction. The goal is
// well under a second for the whole import.
#include "platform/fakes/fakes.h"
#include "waypoints/gpswptdoc.h"
#include "waypoints/gpx.h"
#include "waypoints/gpxtransfer.h"

#include <benchmark/benchmark.h>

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

}  // namespace
