// The search of the command line at a million entries, as a whole process:
// `brisval-cli logbook find --remarks '*genua*'` against the sqlite3 shell
// reading the same rows once with LIKE, the floor any search of the remarks
// has to reach. Both print their hits to /dev/null. The logbook is built once
// by the benchmarks' generator into BRISVAL_BENCH_DIR (default the system's
// temporary folder) and kept for later runs; BRISVAL_BENCH_CLI names another
// brisval-cli to measure.
#include "logbookgen.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kEntries = 1000000;

std::string DataDir() {
    const char* dir = std::getenv("BRISVAL_BENCH_DIR");
    const std::filesystem::path base = dir && *dir ? dir : std::filesystem::temp_directory_path().string();
    return (base / "brisval-find-bench" / "Data").string() + "/";
}

const std::string& Logbook() {
    static const std::string path =
        bench::MakeLargeLogbook(std::string(BRISVAL_STAGE_DIR) + "/Data/Std/Logbuch.mdb", DataDir(), kEntries);
    return path;
}

// Runs a program with an argument list, its output going to /dev/null; its exit status.
int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_CliFindRemarks(benchmark::State& state) {
    Logbook();
    ::setenv("BRISVAL_PROGRAM_DIR", BRISVAL_STAGE_DIR, 1);
    // BRISVAL_BENCH_CLI measures another build of the program (an earlier one, to compare).
    const char* other = std::getenv("BRISVAL_BENCH_CLI");
    const std::string cli = other && *other ? other : std::string(BRISVAL_BIN_DIR) + "/brisval-cli";
    const std::vector<std::string> args = {cli, "logbook", "find", "--data", DataDir(), "--remarks", "*genua*"};
    // The first opening may build the search index; that is not the search.
    if (Run(args) != 0) state.SkipWithError("brisval-cli failed");
    for (auto _ : state) {
        if (Run(args) != 0) state.SkipWithError("brisval-cli failed");
    }
}
BENCHMARK(BM_CliFindRemarks)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Sqlite3LikeRemarks(benchmark::State& state) {
    const std::vector<std::string> args = {
        "sqlite3", "-readonly", Logbook(),
        "SELECT ID, Zeit, Wind, See, Bemerkungen FROM Eintraege WHERE Bemerkungen LIKE '%genua%' ORDER BY Zeit"};
    for (auto _ : state) {
        if (Run(args) != 0) state.SkipWithError("sqlite3 failed");
    }
}
BENCHMARK(BM_Sqlite3LikeRemarks)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
