// Salvage of a large damaged logbook: 20 000 entries and 300 000 track points
// with every 40th track leaf and one interior page of the entries overwritten,
// and every 25th track leaf starting with a bogus rowid (the largest of all).
// The salvage must take time in proportion to the file, whatever the damage.
#include "logbookgen.h"

#include "db/connection.h"
#include "db/filesafety.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::string kTemplate = std::string(BRISVAL_STAGE_DIR) + "/Data/Std/Logbuch.mdb";

std::string Dir() { return (fs::temp_directory_path() / "brisval-bench-salvage/").string(); }

std::string DamagedLogbook() {
    static const std::string path = [] {
        const std::string large = bench::MakeLargeLogbook(kTemplate, Dir(), 20000);
        const std::string damaged = Dir() + "damaged.mdb";
        std::vector<long long> pages, bogus;
        long long pageSize = 0;
        {
            db::Connection c;
            c.Open(large);
            // 100 000 more points: 300 000 in all.
            c.Execute("INSERT OR IGNORE INTO Track (Zeit, Reise, Latitude, Longitude) "
                      "SELECT datetime(Zeit, '+2 seconds'), Reise, Latitude, Longitude FROM Track WHERE rowid % 2 = 0");
            c.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
            pageSize = c.QueryValue("PRAGMA page_size").AsInt();
            db::Statement st(c, "SELECT pageno FROM dbstat WHERE (name = 'Track' AND pagetype = 'leaf' AND pageno % 40 = 0)"
                                " OR pageno = (SELECT min(pageno) FROM dbstat WHERE name = 'Eintraege' AND pagetype = 'internal'"
                                " AND pageno <> (SELECT rootpage FROM sqlite_master WHERE name = 'Eintraege'))");
            while (st.Step()) pages.push_back(st.Column(0).AsInt());
            db::Statement b(c, "SELECT pageno FROM dbstat WHERE name = 'Track' AND pagetype = 'leaf' AND pageno % 25 = 0"
                               " AND pageno % 40 <> 0");
            while (b.Step()) bogus.push_back(b.Column(0).AsInt());
        }
        fs::copy_file(large, damaged, fs::copy_options::overwrite_existing);
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        const std::string junk(static_cast<std::size_t>(pageSize), '\x55');
        for (long long p : pages) {
            f.seekp((p - 1) * pageSize);
            f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
        }
        for (long long p : bogus) {
            // The first cell: payload size (one byte here), then a three-byte rowid made the largest.
            unsigned char head[10];
            f.seekg((p - 1) * pageSize);
            f.read(reinterpret_cast<char*>(head), sizeof head);
            const long long cell = (p - 1) * pageSize + ((head[8] << 8) | head[9]);
            unsigned char rowid[4];
            f.seekg(cell);
            f.read(reinterpret_cast<char*>(rowid), sizeof rowid);
            if (rowid[0] >= 0x80 || rowid[1] < 0x80 || rowid[2] < 0x80 || rowid[3] >= 0x80) continue;
            f.seekp(cell + 1);
            f.write("\xff\xff\x7f", 3);
        }
        return damaged;
    }();
    return path;
}

void BM_SalvageDamagedLogbook(benchmark::State& state) {
    const std::string damaged = DamagedLogbook();
    const std::string target = Dir() + "fresh.mdb";
    long long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(kTemplate, target, fs::copy_options::overwrite_existing);
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
        state.ResumeTiming();
        rows = 0;
        for (const auto& t : db::SalvageTables(damaged, target, {"Eintraege", "History", "Tage", "Reisen", "Settings", "Track"},
                                               {"Settings"}))
            rows += t.rows;
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(damaged)) / 1e6;
    state.counters["rows_saved"] = static_cast<double>(rows);
}
BENCHMARK(BM_SalvageDamagedLogbook)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
