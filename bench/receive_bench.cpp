// Receiving as the program does it, end to end: bytes of three recordings (a
// yacht's instruments and two GPS receivers) cut by the intake, handed to a
// monitor with the logbook attached (automatic entries and track on), and the
// display reading all 23 items once a second of the stream's own time (the
// stream runs far faster than real time here, so that is many more passes than
// the window makes). Goal: at least 50 000 sentences per second.
#include "app/brisvalapp.h"
#include "db/connection.h"
#include "logbook/logbookdoc.h"
#include "logbook/logbooknmeawatch.h"
#include "nmea/nmeamondoc.h"
#include "nmea/recordedlog.h"
#include "nmea/sentenceintake.h"
#include "platform/fakes/fakes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

std::string MixedStream(std::size_t& sentences) {
    std::string all;
    sentences = 0;
    for (const char* name : {"bundg_zeus_9.log", "signalk-gofree-merrimac.log", "ublox-neo-m9n-nmea.log"}) {
        std::ifstream in(std::string(BRISVAL_TEST_DATA_DIR) + "/nmea/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        for (const std::string& line : nmea::SplitRecording(s.str())) {
            all += line + "\r\n";
            ++sentences;
        }
    }
    return all;
}

struct Env {
    Env() {
        root = (std::filesystem::temp_directory_path() / "brisval_receive_bench").string() + "/";
        std::filesystem::remove_all(root);
        app = std::make_unique<app::CBrisvalApp>(app::CPaths(BRISVAL_STAGE_DIR, root, BRISVAL_STAGE_DIR),
                                                 app::Services{&ui, &clock, &shell});
        std::filesystem::create_directories(app->Paths().GetSettingsDir());
        std::filesystem::create_directories(root + "backup");
        app->Settings().SetBackupLogbookDir(root + "backup");
        app->Settings().SetTracking(true);
        clock.allowClockSet = false;
    }
    // A fresh logbook with a trip under way and one entry long before the recordings.
    void FreshLogbook() {
        const std::string path = app->Paths().GetDataDir() + "Logbuch.mdb";
        std::filesystem::create_directories(app->Paths().GetDataDir());
        std::filesystem::remove(path);
        std::filesystem::copy_file(app->Paths().GetStdDataDir() + "Logbuch.mdb", path);
        db::Connection c;
        c.Open(path);
        c.Execute("INSERT INTO Reisen (ID, Reise) VALUES (1, 'Bench')");
        c.Execute("INSERT INTO Tage (ID, Reise, Datum) VALUES (1, 1, '2000-01-01 12:00:00')");
        c.Execute("INSERT INTO Eintraege (ID, Tag, Zeit, FueG, KueG) VALUES (1, 1, '2000-01-01 10:00:00', 0, 0)");
        c.Execute("UPDATE Settings SET CurrentTrip = 1, CurrentEntry = 1");
        c.Close();
    }
    std::string root;
    platform::RecordingUi ui;
    platform::FakeClock clock;
    platform::RecordingShell shell;
    std::unique_ptr<app::CBrisvalApp> app;
};

void BM_ReceiveWithLogbookAndDisplay(benchmark::State& state) {
    Env env;
    std::size_t perRun = 0;
    const std::string bytes = MixedStream(perRun);
    std::int64_t refreshes = 0, entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        env.FreshLogbook();
        auto doc = std::make_unique<logbook::CLogbookDoc>();
        if (!doc->OnNewDocument()) state.SkipWithError("the logbook did not open");
        doc->NmeaWatch().SetAutoEntryInterval(1);
        doc->NmeaWatch().SetAutoEntryPersistent(true);
        nmea::CNmeaMonDoc monitor(std::make_unique<platform::FakeNmeaPort>());
        monitor.SetPortName("bench");
        monitor.OnOpenDocument("bench");
        doc->NmeaWatch().AttachMonitor(&monitor);
        nmea::CSentenceIntake intake;
        nmea::CStreamTime stream;
        std::int64_t nextRefreshMs = env.clock.monotonicMs + 1000;
        state.ResumeTiming();

        constexpr std::size_t kChunk = 4096;
        std::string sentence, text;
        for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
            const std::string_view chunk = std::string_view(bytes).substr(at, kChunk);
            monitor.OnNmeaChars(chunk);
            intake.Push(chunk);
            while (intake.Pop(sentence)) {
                if (const double gap = stream.Advance(sentence); gap > 0.0) env.clock.Advance(gap);
                monitor.OnNmeaSentence(sentence);
                if (env.clock.monotonicMs >= nextRefreshMs) {
                    for (const auto& item : nmea::CNmeaMonDoc::Items()) monitor.GetItemText(item.name, text);
                    nextRefreshMs = env.clock.monotonicMs + 1000;
                    ++refreshes;
                }
            }
        }

        state.PauseTiming();
        entries += doc->GetConnection()->QueryValue("SELECT count(*) FROM Eintraege WHERE Benutzer = 'SYSTEM'").AsInt();
        doc->NmeaWatch().DetachMonitor(&monitor);
        monitor.OnCloseDocument();
        doc->OnCloseDocument();
        doc.reset();
        env.ui.nmeaIcon.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * perRun));
    state.counters["display_passes"] = static_cast<double>(refreshes) / static_cast<double>(state.iterations());
    state.counters["auto_entries"] = static_cast<double>(entries) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReceiveWithLogbookAndDisplay)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
