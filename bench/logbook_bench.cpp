// Opening and moving in a large logbook (see logbookgen.h).
#include "logbookgen.h"

#include "app/brisvalapp.h"
#include "logbook/logbookdoc.h"
#include "platform/fakes/fakes.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
        // BRISVAL_BENCH_DIR keeps runs that write (stored entries) away from a shared copy.
        const char* dir = std::getenv("BRISVAL_BENCH_DIR");
        const std::string root =
            (dir && *dir ? std::string(dir) : (std::filesystem::temp_directory_path() / "brisval_bench_logbook").string()) +
            "/";
        app = std::make_unique<app::CBrisvalApp>(app::CPaths(BRISVAL_STAGE_DIR, root, BRISVAL_STAGE_DIR),
                                                 app::Services{&ui, &clock, &shell});
        bench::MakeLargeLogbook(app->Paths().GetStdDataDir() + "Logbuch.mdb", app->Paths().GetDataDir());
        // The automatic backup runs as at sea: its copies go to a folder of the benchmark.
        std::filesystem::create_directories(app->Paths().GetSettingsDir());
        std::filesystem::create_directories(root + "backup");
        app->Settings().SetBackupLogbookDir(root + "backup");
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

// An edited entry stored as the input view stores it: its old version into the
// history, then the row with user and time, the day, the current entry and the
// automatic backup request (the copy runs in its own thread).
void BM_UpdateEditedEntry(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    int id = 99000;
    int n = 0;
    for (auto _ : state) {
        doc.SelectEntry(id);
        if (doc.MarkEntryEdited() != 0) state.SkipWithError("archiving failed");
        doc.GetEntries()->SetField("Bemerkungen", "Nachtrag " + std::to_string(++n));
        if (doc.UpdateEntry("bench") != 0) state.SkipWithError(doc.GetLastError().c_str());
        id = 99000 + n % 500;
    }
    doc.GetAutoBackup().Finish();
    state.counters["backups_started"] = doc.GetAutoBackup().GetStartedCount();
}
BENCHMARK(BM_UpdateEditedEntry)->Unit(benchmark::kMillisecond);

void BM_DeadReckonNewest(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    const outside::CSystemTime when = doc.GetLastEntryTime() + 1800.0;
    for (auto _ : state) {
        outside::CPosition p;
        if (!doc.DeadReckon(when, p, true)) state.SkipWithError("no position");
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_DeadReckonNewest)->Unit(benchmark::kMicrosecond);

void BM_CalcEtmalLastDay(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    const outside::CSystemTime end = doc.GetLastEntryTime();
    for (auto _ : state) {
        outside::CPosition e;
        double run = 0;
        if (!doc.CalcEtmal(end, e, run, true, true)) state.SkipWithError("no day's run");
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(BM_CalcEtmalLastDay)->Unit(benchmark::kMicrosecond);

void BM_FindDay(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    int d = 0;
    for (auto _ : state) {
        const int id = doc.FindDay(outside::CSystemTime(2015, 4, 1, 12, 0, 0) + (d++ % 2000) * 86400.0);
        if (id == 0) state.SkipWithError("day not found");
    }
}
BENCHMARK(BM_FindDay)->Unit(benchmark::kMicrosecond);

void BM_ApplyEntryFilterFullText(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    auto clone = doc.CloneEntries();
    logbook::EntryCriteria c;
    c.from = outside::CSystemTime(2015, 1, 1);
    c.to = outside::CSystemTime(2030, 1, 1);
    c.fullText = "*Genua*|*Sturm*";
    long hits = 0;
    for (auto _ : state) {
        if (!doc.ApplyEntryFilter(*clone, c)) state.SkipWithError("filter failed");
        hits = clone->RecordCount();
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_ApplyEntryFilterFullText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
