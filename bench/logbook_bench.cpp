// Opening and moving in a large logbook (see logbookgen.h).
#include "logbookgen.h"

#include "app/brisvalapp.h"
#include "db/connection.h"
#include "logbook/logbookdoc.h"
#include "logbook/logbooknmeawatch.h"
#include "logbook/openingpulse.h"
#include "nmea/nmeamondoc.h"
#include "nmea/recordedlog.h"
#include "nmea/sentence.h"
#include "platform/fakes/fakes.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <sstream>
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

// BRISVAL_BENCH_ENTRIES sets the size of the logbook (100 000 entries unless given).
int Entries() {
    const char* n = std::getenv("BRISVAL_BENCH_ENTRIES");
    const int v = n && *n ? std::atoi(n) : 0;
    return v > 0 ? v : 100000;
}
int Days() { return Entries() / 50; }

// One application over a folder that keeps the large logbook between runs.
struct Env {
    Env() {
        // BRISVAL_BENCH_DIR keeps runs that write (stored entries) away from a shared copy.
        const char* dir = std::getenv("BRISVAL_BENCH_DIR");
        const std::string root =
            (dir && *dir ? std::string(dir) : (std::filesystem::temp_directory_path() / "brisval_bench_logbook").string()) +
            "/";
        app = std::make_unique<app::CBrisvalApp>(base::CPaths(BRISVAL_STAGE_DIR, root, BRISVAL_STAGE_DIR),
                                                 app::Services{&ui, &clock, &shell});
        bench::MakeLargeLogbook(app->Paths().GetStdDataDir() + "Logbuch.mdb", app->Paths().GetDataDir(), Entries());
        // A logbook made before its search index is given one at its first opening: not measured.
        {
            logbook::CLogbookDoc first;
            if (!first.OpenConnection()) throw std::runtime_error("the benchmark logbook cannot be opened");
        }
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

// The longest stretch the opening goes without a pulse (the window answers at
// each one): the file's check, the search index built anew (argument 1), the
// record sets and the current entry.
void BM_OpeningLongestGap(benchmark::State& state) {
    GetEnv();
    using Steady = std::chrono::steady_clock;
    auto ms = [](Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double longest = 0;
    long pulses = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            state.PauseTiming();
            db::Connection c;
            c.Open(GetEnv().app->Paths().GetDataDir() + "Logbuch.mdb", db::Connection::Mode::ReadWrite);
            c.ExecuteScript("DROP TRIGGER IF EXISTS EintraegeText_ai; DROP TRIGGER IF EXISTS EintraegeText_ad;"
                            " DROP TRIGGER IF EXISTS EintraegeText_au; DROP TABLE IF EXISTS EintraegeText;");
            c.Close();
            state.ResumeTiming();
        }
        Steady::time_point last = Steady::now();
        double gap = 0;
        logbook::SetOpeningPulse([&] {
            const Steady::time_point now = Steady::now();
            gap = std::max(gap, ms(now - last));
            last = now;
            ++pulses;
        });
        logbook::CLogbookDoc doc;
        const bool opened = doc.OnNewDocument();
        gap = std::max(gap, ms(Steady::now() - last));
        logbook::SetOpeningPulse({});
        if (!opened) state.SkipWithError("the logbook did not open");
        longest = std::max(longest, gap);
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["pulses"] = static_cast<double>(pulses);
}
BENCHMARK(BM_OpeningLongestGap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

struct OpenDoc {
    OpenDoc() {
        GetEnv();
        if (!doc.OpenConnection()) throw std::runtime_error("the benchmark logbook cannot be opened");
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
        id = id % Entries() + 7919;
    }
    state.counters["resident_MB"] = ResidentBytes() / 1048576.0;
}
BENCHMARK(BM_SetCurrentEntry)->Unit(benchmark::kMicrosecond);

void BM_MoveToNextDay(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    doc.SelectDay(1);
    for (auto _ : state) {
        doc.MoveToNextDay();
        if (doc.GetDays()->GetField("ID").AsInt() >= Days()) doc.SelectDay(1);
    }
}
BENCHMARK(BM_MoveToNextDay)->Unit(benchmark::kMicrosecond);

// One screen of the list: forty rows from a place far from the last one.
void BM_FetchScreen(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    auto rs = doc.GetEntriesReadOnly();
    const long count = rs->RecordCount();
    long at = 0;
    for (auto _ : state) {
        at = (at + 104729) % (count - 40);
        rs->SetAbsolutePosition(at);
        for (int i = 0; i < 40; ++i, rs->MoveNext()) {
            benchmark::DoNotOptimize(rs->GetField("Zeit"));
            benchmark::DoNotOptimize(rs->GetField("Bemerkungen"));
        }
    }
}
BENCHMARK(BM_FetchScreen)->Unit(benchmark::kMicrosecond);

// Every entry read once: the memory held stays bounded.
void BM_ScrollAll(benchmark::State& state) {
    auto& doc = GetDoc().doc;
    auto rs = doc.GetEntriesReadOnly();
    const double before = ResidentBytes();
    for (auto _ : state) {
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) benchmark::DoNotOptimize(rs->GetField("Position"));
    }
    state.counters["resident_MB_before"] = before / 1048576.0;
    state.counters["resident_MB_after"] = ResidentBytes() / 1048576.0;
}
BENCHMARK(BM_ScrollAll)->Unit(benchmark::kMillisecond)->Iterations(1);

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
        conn->Execute("UPDATE Eintraege SET Logge = ? WHERE ID = ?", {static_cast<double>(++n), 1 + n % Entries()});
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
    const int base = Entries() - 1000;
    int id = base;
    int n = 0;
    for (auto _ : state) {
        auto fields = doc.LoadEntry(id);
        if (!fields) state.SkipWithError("entry missing");
        fields->remarks = "Nachtrag " + std::to_string(++n);
        if (!doc.SaveEntry(id, *fields, "bench")) state.SkipWithError(doc.GetLastError().c_str());
        id = base + n % 500;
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
        const int id = doc.FindDay(outside::CSystemTime(2015, 4, 1, 12, 0, 0) + (d++ % Days()) * 86400.0);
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


// Three recordings one after the other: GPS, wind, heading and more.
void BM_NmeaReplayWithLogbook(benchmark::State& state) {
    auto& env = GetEnv();
    auto& doc = GetDoc().doc;
    std::vector<std::string> lines;
    for (const char* name : {"bundg_zeus_9.log", "signalk-gofree-merrimac.log", "ublox-neo-m9n-nmea.log"}) {
        std::ifstream in(std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        for (std::string& line : nmea::SplitRecording(s.str())) lines.push_back(std::move(line));
    }
    nmea::CNmeaMonDoc monitor(std::make_unique<platform::FakeNmeaPort>());
    monitor.SetPortName("bench");
    monitor.OnOpenDocument("bench");
    doc.NmeaWatch().AttachMonitor(&monitor);
    env.clock.allowClockSet = false;
    for (auto _ : state) {
        nmea::CStreamTime stream;
        for (const std::string& line : lines) {
            if (const double gap = stream.Advance(line); gap > 0.0) env.clock.Advance(gap);
            monitor.OnNmeaSentence(line);
        }
    }
    doc.NmeaWatch().DetachMonitor(&monitor);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(BM_NmeaReplayWithLogbook)->Unit(benchmark::kMillisecond);

// One notification that runs the whole rule: a fresh fix after the last entry,
// a course and speed as logged, no interval minute, the boat not moved enough.
void BM_OnNmeaDataDecision(benchmark::State& state) {
    auto& env = GetEnv();
    auto& doc = GetDoc().doc;
    nmea::CNmeaMonDoc monitor(std::make_unique<platform::FakeNmeaPort>());
    monitor.SetPortName("bench");
    monitor.OnOpenDocument("bench");
    doc.NmeaWatch().AttachMonitor(&monitor);
    const outside::CSystemTime last = doc.GetLastEntryTime();
    const outside::CSystemTime fix = last + 3 * 3600.0 + 7 * 60.0;
    outside::CPosition logged;
    doc.DeadReckon(last, logged, false);
    char body[160];
    const double lat = logged.GetLatitudeDeg(), lon = logged.GetLongitudeDeg();
    std::snprintf(body, sizeof body, "GPRMC,%02d%02d00,A,%02d%07.4f,N,%03d%07.4f,E,%.1f,%.1f,%02d%02d%02d,,,A",
                  fix.GetHour(), fix.GetMinute(), static_cast<int>(lat), (lat - static_cast<int>(lat)) * 60.0,
                  static_cast<int>(lon), (lon - static_cast<int>(lon)) * 60.0, doc.GetLastSog().value_or(0.0), doc.GetLastCog().value_or(0.0),
                  fix.GetDay(), fix.GetMonth(), fix.GetYear() % 100);
    env.clock.now = fix;
    const std::string rmc = nmea::MakeSentence(body);
    monitor.OnNmeaSentence(nmea::MakeSentence("WIMWV,45.0,T,12.0,N,A"));
    doc.NmeaWatch().SetAutoEntryInterval(1);
    // The rule runs on a new fix, at most every 100 ms: each pass brings one.
    for (auto _ : state) {
        env.clock.monotonicMs += 100;
        monitor.OnNmeaSentence(rmc);
    }
    doc.NmeaWatch().DetachMonitor(&monitor);
    std::string sog;
    state.counters["averaging_steps"] = doc.NmeaWatch().GetAverageSteps();
    state.counters["fix_present"] = monitor.GetSoG(sog) ? 1 : 0;
}
BENCHMARK(BM_OnNmeaDataDecision)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
