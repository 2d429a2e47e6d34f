// Opening and moving in a large logbook (see logbookgen.h).
#include "logbookgen.h"

#include "app/brisvalapp.h"
#include "logbook/logbookdoc.h"
#include "platform/fakes/fakes.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// Resident memory of this process in bytes.
double ResidentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// One application over a folder that keeps the large logbook between runs.
struct Env {
    Env() {
        const std::string root = (std::filesystem::temp_directory_path() / "brisval_bench_logbook").string() + "/";
        app = std::make_unique<app::CBrisvalApp>(app::CPaths(BRISVAL_STAGE_DIR, root, BRISVAL_STAGE_DIR),
                                                 app::Services{&ui, &clock, &shell});
        bench::MakeLargeLogbook(app->Paths().GetStdDataDir() + "Logbuch.mdb", app->Paths().GetDataDir());
    }
    platform::RecordingUi ui;
    platform::FakeClock clock;
    platform::RecordingShell shell;
    std::unique_ptr<app::CBrisvalApp> app;
};

Env& GetEnv() {
    static Env env;
    return env;
}

void BM_OpenConnection(benchmark::State& state) {
    GetEnv();
    double grown = 0;
    for (auto _ : state) {
        const double before = ResidentBytes();
        logbook::CLogbookDoc doc;
        if (!doc.OpenConnection()) state.SkipWithError("the logbook did not open");
        grown = ResidentBytes() - before;
        benchmark::DoNotOptimize(doc.GetEntries()->RecordCount());
    }
    state.counters["resident_MB_after_open"] = ResidentBytes() / 1048576.0;
    state.counters["open_growth_MB"] = grown / 1048576.0;
}
BENCHMARK(BM_OpenConnection)->Unit(benchmark::kMillisecond)->Iterations(3);

struct OpenDoc {
    OpenDoc() {
        GetEnv();
        doc.OpenConnection();
    }
    logbook::CLogbookDoc doc;
};

OpenDoc& GetDoc() {
    static OpenDoc d;
    return d;
}

void BM_SetCurrentEntry(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    int id = 1;
    for (auto _ : state) {
        doc.SelectEntry(id);
        id = id % 100000 + 7919;
    }
    state.counters["resident_MB"] = ResidentBytes() / 1048576.0;
}
BENCHMARK(BM_SetCurrentEntry)->Unit(benchmark::kMicrosecond);

void BM_MoveToNextDay(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    doc.SelectDay(1);
    for (auto _ : state) {
        doc.MoveToNextDay();
        if (doc.GetDays()->GetField("ID").AsInt() >= 2000) doc.SelectDay(1);
    }
}
BENCHMARK(BM_MoveToNextDay)->Unit(benchmark::kMicrosecond);

void BM_RequeryEntries(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    for (auto _ : state) doc.GetEntries()->Requery();
}
BENCHMARK(BM_RequeryEntries)->Unit(benchmark::kMicrosecond);

// A row changed by a statement, then the read-only entries read again.
void BM_RequeryEntriesAfterChange(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    auto conn = doc.GetConnection();
    int n = 0;
    for (auto _ : state) {
        conn->Execute("UPDATE Eintraege SET Logge = ? WHERE ID = ?", {static_cast<double>(++n), 1 + n % 100000});
        doc.GetEntriesReadOnly()->Requery();
    }
}
BENCHMARK(BM_RequeryEntriesAfterChange)->Unit(benchmark::kMicrosecond);

// Everything read again from the file (after a change the rows cannot follow one by one).
void BM_RequeryEntriesFull(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    auto conn = doc.GetConnection();
    for (auto _ : state) {
        conn->Execute("DELETE FROM Reisen WHERE ID = -1");
        conn->Execute("CREATE TABLE IF NOT EXISTS BenchMark (a)");  // a schema change marks every store stale
        conn->Execute("DROP TABLE BenchMark");
        doc.GetEntries()->Requery();
    }
}
BENCHMARK(BM_RequeryEntriesFull)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
