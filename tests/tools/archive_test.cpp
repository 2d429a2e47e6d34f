#include "runprogram.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <cstring>

extern char** environ;
namespace fs = std::filesystem;

namespace {

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
    return support::RunProgram(support::BuiltProgram(program), args).status;
}

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brisval_archive_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string P(const std::string& name) const { return (dir / name).string(); }
    static std::string Read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    fs::path dir;
};

TEST_F(ArchiveTest, RoundTripGivesTheSameBytes) {
    std::mt19937 rng(7);
    std::string random(300000, '\0');
    for (auto& c : random) c = static_cast<char>(rng());
    const std::vector<std::pair<std::string, std::string>> files = {
        {"empty", ""}, {"random", random}, {"logbook", Read(std::string(BRISVAL_STAGE_DIR) + "/Data/Std/Logbuch.mdb")}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        Write(P(name), bytes);
        ASSERT_EQ(RunProgram("brisval-compress", {"-z", P(name), P(name + ".cab")}), 0);
        ASSERT_EQ(RunProgram("brisval-expand", {P(name + ".cab"), P(name + ".back")}), 0);
        EXPECT_TRUE(Read(P(name + ".back")) == bytes);
        EXPECT_FALSE(fs::exists(P(name + ".back.part")));
    }
}

TEST_F(ArchiveTest, ForeignOrDamagedArchivesAreRefused) {
    Write(P("data"), std::string(100000, 'x') + "end");
    ASSERT_EQ(RunProgram("brisval-compress", {"-z", P("data"), P("data.cab")}), 0);
    const std::string cab = Read(P("data.cab"));
    std::string flipped = cab;
    flipped[cab.size() / 2] ^= 0x40;
    std::string wrongCrc = cab;
    wrongCrc[17] ^= 1;
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"foreign", "PK\x03\x04 not ours"}, {"truncated", cab.substr(0, cab.size() - 5)},
        {"flipped", flipped},               {"wrong checksum", wrongCrc},
        {"trailing bytes", cab + "junk"},   {"header only", cab.substr(0, 20)}};
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        Write(P("bad.cab"), bytes);
        Write(P("target"), "keep me");
        EXPECT_EQ(RunProgram("brisval-expand", {P("bad.cab"), P("target")}), 1);
        EXPECT_EQ(Read(P("target")), "keep me");
        EXPECT_FALSE(fs::exists(P("target.part")));
    }
}

// Runs a program that may write at most fileLimit bytes into any file; -1 when it was stopped for more.
int RunWithFileLimit(const std::string& program, std::vector<std::string> args, rlim_t fileLimit) {
    const std::string path = std::string(BRISVAL_BIN_DIR) + "/" + program;
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit limit{fileLimit, fileLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ArchiveTest, ForgedSizeStopsWithinOneBuffer) {
    // A header that states 10 bytes before a stream of 64 MiB of zeros.
    std::string cab(20, '\0');
    std::memcpy(cab.data(), "BRVZIP1\n", 8);
    cab[8] = 10;
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, 9), Z_OK);
    const std::vector<unsigned char> zeros(1 << 20, 0);
    std::vector<unsigned char> out(1 << 16);
    for (int mib = 0; mib < 64; ++mib) {
        z.next_in = const_cast<unsigned char*>(zeros.data());
        z.avail_in = static_cast<uInt>(zeros.size());
        const int flush = mib == 63 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            cab.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    Write(P("forged.cab"), cab);
    Write(P("target"), "keep me");
    // Ten bytes plus one 64 KiB buffer is all it may write; a little room for rounding.
    EXPECT_EQ(RunWithFileLimit("brisval-expand", {P("forged.cab"), P("target")}, 10 + (1 << 16) + 4096), 1);
    EXPECT_EQ(Read(P("target")), "keep me");
    EXPECT_FALSE(fs::exists(P("target.part")));
}

TEST_F(ArchiveTest, ArchivesAreStandardGzipAndEarlierOnesStillExpand) {
    const std::string logbook = Read(std::string(BRISVAL_STAGE_DIR) + "/Data/Std/Logbuch.mdb");
    Write(P("Logbuch.mdb"), logbook);
    ASSERT_EQ(RunProgram("brisval-compress", {"-z", P("Logbuch.mdb"), P("logbook.gz")}), 0);
    EXPECT_EQ(support::RunProgram("gzip", {"-t", P("logbook.gz")}).status, 0);
    const support::ProgramRun zcat = support::RunProgram("zcat", {P("logbook.gz")});
    EXPECT_EQ(zcat.status, 0);
    EXPECT_TRUE(zcat.out == logbook);
    // What gzip itself wrote expands too.
    ASSERT_EQ(support::RunProgram("gzip", {"-k", "-9", P("Logbuch.mdb")}).status, 0);
    ASSERT_EQ(RunProgram("brisval-expand", {P("Logbuch.mdb.gz"), P("from-gzip")}), 0);
    EXPECT_TRUE(Read(P("from-gzip")) == logbook);
    // An archive of the earlier format: header, size, checksum, one zlib stream.
    std::string old(20, '\0');
    std::memcpy(old.data(), "BRVZIP1\n", 8);
    for (int i = 0; i < 8; ++i) old[8 + i] = static_cast<char>((logbook.size() >> (8 * i)) & 0xff);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(logbook.data()), static_cast<uInt>(logbook.size()));
    for (int i = 0; i < 4; ++i) old[16 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(logbook.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(logbook.data()),
                        static_cast<uLong>(logbook.size()), 9),
              Z_OK);
    old.append(reinterpret_cast<const char*>(packed.data()), packedSize);
    Write(P("old.cab"), old);
    ASSERT_EQ(RunProgram("brisval-expand", {P("old.cab"), P("from-old")}), 0);
    EXPECT_TRUE(Read(P("from-old")) == logbook);
}

TEST_F(ArchiveTest, APlantedLinkAtThePartFileIsNeverFollowed) {
    Write(P("data"), "logbook");
    Write(P("victim"), "not yours");
    for (const std::vector<std::string>& run :
         {std::vector<std::string>{"brisval-compress", "-z", P("data"), P("out.gz")},
          std::vector<std::string>{"brisval-expand", P("out.gz"), P("back")}}) {
        const std::string target = run.back();
        fs::create_symlink(P("victim"), target + ".part");
        ASSERT_EQ(RunProgram(run[0], std::vector<std::string>(run.begin() + 1, run.end())), 0) << run[0];
        EXPECT_EQ(Read(P("victim")), "not yours");
        EXPECT_FALSE(fs::is_symlink(target));
        // Whatever was planted there is left alone: the work file has a name of its own.
        EXPECT_TRUE(fs::is_symlink(target + ".part"));
    }
    EXPECT_EQ(Read(P("back")), "logbook");
}

support::ProgramRun RunOnFullDisk(const std::string& program, const std::vector<std::string>& args, rlim_t limit) {
    return support::RunProgramOnFullDisk(support::BuiltProgram(program), args, limit);
}

TEST_F(ArchiveTest, AFullDiskFailsCleanlyAndIsCalledSo) {
    std::mt19937 rng(3);
    std::string random(400000, '\0');
    for (auto& c : random) c = static_cast<char>(rng());
    Write(P("data"), random);
    ASSERT_EQ(RunProgram("brisval-compress", {"-z", P("data"), P("good.gz")}), 0);
    Write(P("old.gz"), "the earlier archive");
    Write(P("target"), "keep me");

    const support::ProgramRun compress = RunOnFullDisk("brisval-compress", {"-z", P("data"), P("old.gz")}, 100000);
    EXPECT_EQ(compress.status, 1);
    EXPECT_NE(compress.err.find("the disk is full"), std::string::npos) << compress.err;
    EXPECT_EQ(Read(P("old.gz")), "the earlier archive");

    const support::ProgramRun expand = RunOnFullDisk("brisval-expand", {P("good.gz"), P("target")}, 100000);
    EXPECT_EQ(expand.status, 1);
    EXPECT_NE(expand.err.find("the disk is full"), std::string::npos) << expand.err;
    EXPECT_EQ(expand.err.find("damaged"), std::string::npos) << expand.err;  // the archive is good
    EXPECT_EQ(Read(P("target")), "keep me");
    EXPECT_FALSE(fs::exists(P("target.part")));
    EXPECT_FALSE(fs::exists(P("old.gz.part")));
}

TEST_F(ArchiveTest, AnArchiveStatingMoreThanTheDiskHoldsWritesNothing) {
    std::string cab(20, '\0');
    std::memcpy(cab.data(), "BRVZIP1\n", 8);
    cab[15] = 0x40;  // 2^62 bytes
    cab += std::string(1000, '\0');
    Write(P("huge.cab"), cab);
    Write(P("target"), "keep me");
    const support::ProgramRun run = RunOnFullDisk("brisval-expand", {P("huge.cab"), P("target")}, 4096);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the disk is full"), std::string::npos) << run.err;
    EXPECT_EQ(Read(P("target")), "keep me");
    EXPECT_FALSE(fs::exists(P("target.part")));
}

TEST_F(ArchiveTest, MissingFilesAndFoldersFailCleanly) {
    Write(P("data"), "abc");
    EXPECT_EQ(RunProgram("brisval-compress", {"-z", P("none"), P("x.cab")}), 1);
    EXPECT_FALSE(fs::exists(P("x.cab")));
    EXPECT_EQ(RunProgram("brisval-compress", {"-z", P("data"), P("no/such/folder/x.cab")}), 1);
    EXPECT_EQ(RunProgram("brisval-expand", {P("none.cab"), P("y")}), 1);
    EXPECT_EQ(RunProgram("brisval-compress", {P("data"), P("x.cab")}), 2);
    EXPECT_EQ(RunProgram("brisval-expand", {P("data")}), 2);
}

}  // namespace
