// brisval-cli logbook export-track and compact, run as a script would run them.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;
namespace fs = std::filesystem;

namespace {

int RunCli(std::vector<std::string> args, const std::string& out) {
    const std::string path = std::string(BRISVAL_BIN_DIR) + "/brisval-cli";
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Sql(const std::string& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
}

std::string Scalar(const std::string& db, const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    std::string v;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        if (const auto* t = sqlite3_column_text(st, 0)) v = reinterpret_cast<const char*>(t);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return v;
}

TEST(CliLogbookTest, ExportTrackAndCompact) {
    const fs::path dir = fs::temp_directory_path() / ("brisval_cli_logbook_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    setenv("BRISVAL_HOME", (dir / "home").c_str(), 1);
    const std::string data = (dir / "data").string();
    const std::string out = (dir / "out.txt").string();
    ASSERT_EQ(RunCli({"logbook", "info", "--data", data}, out), 0);  // makes the logbook from the template
    const std::string db = data + "/Logbuch.mdb";
    Sql(db, "INSERT INTO Reisen (ID, Reise) VALUES (1, 'A'), (2, 'B');"
            "INSERT INTO Track VALUES ('2024-06-01 10:00:00', 1, 0.95, 0.18), ('2024-06-01 09:00:00', 1, -0.5, -0.2),"
            " ('2024-06-01 09:30:00', 2, 0.1, 0.1);"
            "INSERT INTO Eintraege (ID, Sound) VALUES (1, x'0102');");

    const std::string track = (dir / "track.txt").string();
    ASSERT_EQ(RunCli({"logbook", "export-track", "--data", data, "--trip", "1", track}, out), 0);
    EXPECT_NE(Read(out).find("2 track points written"), std::string::npos) << Read(out);
    const std::string text = Read(track);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_NE(text.find("09:00:00, S28.647890\xB0, W11.459156\xB0\n"), std::string::npos) << text;
    EXPECT_EQ(RunCli({"logbook", "export-track", "--data", data, "--trip", "1", (dir / "no/t.txt").string()}, out), 1);
    EXPECT_FALSE(fs::exists(dir / "no"));
    EXPECT_EQ(RunCli({"logbook", "export-track", "--data", data, "--trip", "9", track}, out), 1);
    EXPECT_EQ(RunCli({"logbook", "export-track", "--data", data, "--trip", "x", track}, out), 2);

    ASSERT_EQ(RunCli({"logbook", "compact", "--data", data}, out), 0);
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Eintraege WHERE Sound IS NOT NULL"), "1");
    ASSERT_EQ(RunCli({"logbook", "compact", "--data", data, "--clear-sounds"}, out), 0);
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Eintraege WHERE Sound IS NOT NULL"), "0");
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM Track"), "3");

    fs::permissions(db, fs::perms::owner_read);
    EXPECT_EQ(RunCli({"logbook", "compact", "--data", data}, out), 1);
    fs::permissions(db, fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(dir);
}

}  // namespace
