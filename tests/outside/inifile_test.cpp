/*
 * Tests IniFile against a real file in a temporary folder. It checks defaults for a missing file,
 * case-insensitive section and key lookup, lenient number parsing, writes that keep the other
 * lines and their line endings, and refused writes. It also checks that each read looks at the
 * file on disk rather than at a remembered copy; the exception is a OneLook scope, which reads the
 * disk once until the object writes again.
 */
#include "outside/inifile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using outside::IniFile;

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run in parallel out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("brisval_ini_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "Brisval.Ini").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Content() const {
        // Binary mode keeps the "\r\n" pairs, so the comparisons see exactly the bytes that were
        // written.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::string path;
};

TEST_F(IniFileTest, MissingFileYieldsDefaults) {
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("General", "Language", "x", 260), "x");
    EXPECT_EQ(ini.ReadInt("General", "Debug", 7), 7);
    EXPECT_TRUE(ini.ReadBool("General", "Tracking", true));
    // The default is given as text and is parsed like a stored value, so the decimal comma in
    // "0,1" yields 0.1.
    EXPECT_DOUBLE_EQ(ini.ReadReal("Logbook", "MinMovement4AutoLogEntry", "0,1"), 0.1);
}

TEST_F(IniFileTest, ReadsKeyByKeyWithoutCaching) {
    // The section and key are written in lower case and the value is quoted and padded with
    // spaces; the reads below still find "German", so lookup ignores case and the quotes and the
    // spaces around "=" are stripped.
    std::ofstream(path) << "[general]\r\nlanguage = \"German\"\r\nDebug=3abc\r\nBad=x\r\n[Logbook]\r\nMin=0,25\r\nMax=1.5e1\r\n";
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("General", "Language", "", 260), "German");
    // The size counts a terminator as a C buffer would, so 4 leaves room for three characters.
    EXPECT_EQ(ini.ReadString("General", "Language", "", 4), "Ger");  // cut to the buffer
    // A number is read from its leading digits, so "3abc" gives 3. "x" has no digits and gives 0,
    // not the default 9, because the key exists.
    EXPECT_EQ(ini.ReadInt("General", "Debug", 0), 3);
    EXPECT_EQ(ini.ReadInt("General", "Bad", 9), 0);
    // A key that exists but is not a number counts as false, even when the default is true.
    EXPECT_FALSE(ini.ReadBool("General", "Bad", true));
    // A decimal comma and an exponent are both accepted.
    EXPECT_DOUBLE_EQ(ini.ReadReal("Logbook", "Min", "0"), 0.25);
    EXPECT_DOUBLE_EQ(ini.ReadReal("Logbook", "Max", "0"), 15.0);
    EXPECT_FALSE(ini.Read("Logbook", "Language"));  // keys belong to their section

    // The file is rewritten after the object was made; the next read shows the new value.
    std::ofstream(path) << "[General]\nLanguage=English\n";  // changed behind its back
    EXPECT_EQ(ini.ReadString("General", "Language", "", 260), "English");
}

TEST_F(IniFileTest, WritesKeepOtherLinesAndUseADecimalPoint) {
    std::ofstream(path) << "; comment\r\n[General]\r\nLanguage=German\r\n\r\n[Logbook]\r\nA=1\r\n";
    IniFile ini(path);
    // New keys go at the end of their section, before its blank line. The last argument sets the
    // decimals: 30.0 with 1 gives "30.0", and 2.5 with 6 gives "2.500000".
    ASSERT_TRUE(ini.WriteReal("Logbook", "MinSignificantCogChange", 30.0, 1));
    ASSERT_TRUE(ini.WriteReal("Logbook", "MinSignificantSogChange", 2.5, 6));
    ASSERT_TRUE(ini.WriteBool("General", "Tracking", false));
    // The existing "Language" line is replaced in place and takes the key's spelling from this
    // call. "Tracking", added earlier, stays below it.
    ASSERT_TRUE(ini.WriteInt("General", "language", 5));  // replaces, whatever the case
    // A missing section is added at the end of the file, after a blank line, and uses the file's
    // "\r\n" endings.
    ASSERT_TRUE(ini.WriteString("NmeaData", "DefaultPort", "/dev/ttyUSB0"));
    EXPECT_EQ(Content(),
              "; comment\r\n[General]\r\nlanguage=5\r\nTracking=0\r\n\r\n[Logbook]\r\nA=1\r\n"
              "MinSignificantCogChange=30.0\r\nMinSignificantSogChange=2.500000\r\n\r\n[NmeaData]\r\n"
              "DefaultPort=/dev/ttyUSB0\r\n");
}

TEST_F(IniFileTest, WriteFailsCleanlyOnReadOnlyFileOrMissingFolder) {
    std::ofstream(path) << "[General]\nA=1\n";
    ::chmod(path.c_str(), 0444);
    IniFile ini(path);
    // A write to a file with mode 0444 is refused, and the old value can still be read afterwards.
    EXPECT_FALSE(ini.WriteString("General", "A", "2"));
    EXPECT_EQ(ini.ReadString("General", "A", "", 10), "1");
}

TEST_F(IniFileTest, WriteIntoMissingFolderFails) {
    IniFile ini((dir / "no" / "such.ini").string());
    EXPECT_FALSE(ini.WriteString("General", "A", "2"));
}

TEST_F(IniFileTest, ReadsFollowTheFileOnDisk) {
    IniFile ini(path);
    IniFile other(path);
    ASSERT_TRUE(ini.WriteString("Logbook", "AutoLogInterval", "10"));
    EXPECT_EQ(ini.ReadInt("Logbook", "AutoLogInterval", 0), 10);
    // Written through another object, then by another program (same size, a new file).
    ASSERT_TRUE(other.WriteString("Logbook", "AutoLogInterval", "20"));
    EXPECT_EQ(ini.ReadInt("Logbook", "AutoLogInterval", 0), 20);
    {
        std::ofstream out(path + ".new", std::ios::binary);
        out << "[Logbook]\r\nAutoLogInterval=30\r\n";
    }
    // A file replaced by rename shows up too, so the reads must notice a replacement even when the
    // size stays the same.
    fs::rename(path + ".new", path);
    EXPECT_EQ(ini.ReadInt("Logbook", "AutoLogInterval", 0), 30);
    // Changed in place by an editor.
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "[Logbook]\nAutoLogInterval=400\n";
    }
    EXPECT_EQ(ini.ReadInt("Logbook", "AutoLogInterval", 0), 400);
    // With the file gone, reads return their defaults again.
    fs::remove(path);
    EXPECT_EQ(ini.ReadInt("Logbook", "AutoLogInterval", 5), 5);

    // Settings read together look at the disk once; their own writes still show.
    ASSERT_TRUE(ini.WriteString("Logbook", "AutoLogInterval", "1"));
    {
        // While the OneLook lives, reads use one snapshot: the outside change two lines down stays
        // unseen. The object's own write then makes it read the disk again, so the read after the
        // write sees the outside value 2 as well. Once the scope ends, reads look at the disk each
        // time (333).
        const IniFile::OneLook look(ini);
        EXPECT_EQ(ini.ReadInt("Logbook", "AutoLogInterval", 0), 1);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "[Logbook]\nAutoLogInterval=2\n";
        EXPECT_EQ(ini.ReadInt("Logbook", "AutoLogInterval", 0), 1);
        ASSERT_TRUE(ini.WriteString("Logbook", "Tracking", "0"));
        EXPECT_EQ(ini.ReadInt("Logbook", "AutoLogInterval", 0), 2);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "[Logbook]\nAutoLogInterval=333\n";
    EXPECT_EQ(ini.ReadInt("Logbook", "AutoLogInterval", 0), 333);
}
