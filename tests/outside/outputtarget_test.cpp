// OutputTarget: a file is replaced only by a committed whole, a link stays a
// link, "-" reaches standard output, and nothing is made where it cannot go.
#include "outside/outputtarget.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Returns the file's bytes unchanged, or an empty string when it cannot be opened.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class OutputTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brisval_output_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes the text to the target's work path rather than to the final name. The file appears
    // under that name only when Commit runs; otherwise the target goes out of scope without a
    // commit. A failed Open returns false and leaves its message in error.
    bool Write(const std::string& name, const std::string& text, bool commit, std::string& error) {
        outside::OutputTarget t;
        if (!t.Open(name, error)) return false;
        std::ofstream(t.WorkPath(), std::ios::binary) << text;
        return !commit || t.Commit(error);
    }
    // Counts everything in the test folder, so any work file left behind shows up as an extra
    // entry.
    std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }
    fs::path dir;
};

TEST_F(OutputTargetTest, ReplacesWholeOrNotAtAll) {
    const fs::path file = dir / "a.txt";
    std::ofstream(file) << "old";
    std::string error;
    // The target is dropped without a commit: the old content stays and no work file is left (one
    // entry).
    ASSERT_TRUE(Write(file.string(), "half", false, error)) << error;  // given up before the commit
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Entries(), 1u);
    ASSERT_TRUE(Write(file.string(), "new", true, error)) << error;
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Entries(), 1u);

    // The link is written through: its target gets the new text, and the link itself is not
    // replaced by a plain file.
    fs::create_symlink(file, dir / "link.txt");
    ASSERT_TRUE(Write((dir / "link.txt").string(), "through", true, error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(Read(file), "through");

    // A missing parent folder and a path that is a folder are both refused with their own
    // messages. The missing folder is not created, and the count stays at a.txt plus link.txt.
    EXPECT_FALSE(Write((dir / "none" / "b.txt").string(), "x", true, error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_FALSE(Write(dir.string(), "x", true, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "none"));
    EXPECT_EQ(Entries(), 2u);
}

}  // namespace
