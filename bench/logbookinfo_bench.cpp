// Opening a large logbook from the command line (brisval-cli logbook info),
// measured against sqlite3 reading every entry of the same file once, in the
// same run. Goal at 1 000 000 entries (BRISVAL_BENCH_ENTRIES; 100 000 unless
// given): at most a quarter of sqlite3's time, under 150 MB, each page of the
// file read at most once (bytes read no more than the file holds).
#include "childrun.h"
#include "logbookgen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int Entries() {
    const char* n = std::getenv("BRISVAL_BENCH_ENTRIES");
    const int v = n && *n ? std::atoi(n) : 0;
    return v > 0 ? v : 100000;
}

// The folder the logbook benchmark keeps its large logbook in (BRISVAL_BENCH_DIR), shared with it.
std::string DataDir() {
    const char* dir = std::getenv("BRISVAL_BENCH_DIR");
    const std::string root =
        dir && *dir ? std::string(dir) : (fs::temp_directory_path() / "brisval_bench_logbook").string();
    return root + "/Data/";
}

std::string Logbook() {
    static const std::string path = [] {
        const std::string p =
            bench::MakeLargeLogbook(std::string(BRISVAL_STAGE_DIR) + "/Data/Std/Logbuch.mdb", DataDir(), Entries());
        // The first opening gives a logbook made before its search index one: not measured.
        bench::RunChild({bench::Cli(BRISVAL_CLI), "logbook", "info", "--data", DataDir()}, false);
        return p;
    }();
    return path;
}

void Report(benchmark::State& state, const bench::ChildRun& run, double cpu) {
    const double fileBytes = static_cast<double>(fs::file_size(Logbook()));
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = run.peakMb;
    state.counters["read_calls"] = static_cast<double>(run.readCalls);
    state.counters["read_of_file"] = static_cast<double>(run.readBytes) / fileBytes;
    state.counters["file_pages"] = fileBytes / 4096.0;
}

void Measure(benchmark::State& state, const std::vector<std::string>& argv) {
    Logbook();
    bench::ChildRun last;
    double cpu = 0.0;
    for (auto _ : state) {
        last = bench::RunChild(argv, false);
        if (last.exitCode != 0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(last.seconds);
        cpu += last.cpuSeconds;
    }
    Report(state, last, cpu);
}

void BM_LogbookInfo(benchmark::State& state) {
    Measure(state, {bench::Cli(BRISVAL_CLI), "logbook", "info", "--data", DataDir()});
}

// The yardstick: sqlite3 reading every entry once.
void BM_Sqlite3ReadsEveryEntry(benchmark::State& state) {
    Measure(state, {"/usr/bin/sqlite3", "-readonly", Logbook(), "SELECT * FROM Eintraege"});
}

}  // namespace

BENCHMARK(BM_LogbookInfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Sqlite3ReadsEveryEntry)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_MAIN();
