// Case folding of the searches: the fold equals SQLite's full-text fold for
// every character (so the index and LIKE find the same texts), and LIKE on the
// program's connections and in memory fold every letter of the logbook's
// languages, with ASCII as before.
#include "db/connection.h"
#include "db/filter.h"
#include "db/textfold.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return s;
}

class TextFoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() / ("brisval_fold_" + std::to_string(::getpid()) + ".db")).string();
        std::filesystem::remove(path);
        c.Open(path, db::Connection::Mode::Create);
    }
    void TearDown() override {
        c.Close();
        std::filesystem::remove(path);
    }
    std::string path;
    db::Connection c;
};

// Words as a skipper writes them, and patterns as they are typed, in both cases.
struct Row {
    const char* text;
    const char* pattern;
    bool match;
};
const Row kRows[] = {
    {"Ölwechsel gemacht", "%ölwechsel%", true},
    {"ölwechsel gemacht", "%ÖLWECHSEL%", true},
    {"ÜBERGABE an Crew", "%übergabe%", true},
    {"Schlüsselübergabe", "%ÜBERGABE", true},
    {"Äußere Ansteuerung", "äußere%", true},
    {"STRASSE", "%straße%", false},  // folding is not spelling: ß is no SS
    {"GROẞE Welle", "%große%", true},  // the capital sharp s
    {"große Welle", "%GROẞE%", true},
    {"Île de Ré", "%îLE DE RÉ%", true},
    {"Ålesund, Øresund", "%ålesund, øresund%", true},
    {"ÆRØSKØBING", "%ærøskøbing%", true},
    {"Genua gerefft", "%GENUA%", true},
    {"Genua gerefft", "%genau%", false},
    {"Wind SW 5", "wind sw _", true},
    {"Wind SW 5", "wind sw __", false},
    {"100% Drehzahl", "%100\\%%", true},
    {"100 Drehzahl", "%100\\%%", false},
    {"Ölzeug", "_lzeug", true},  // one character, not one byte
    {"Ölzeug", "__lzeug", false},
    {"Schären", "%SCHAREN%", false},  // no letter loses its accent
};

TEST_F(TextFoldTest, LikeFoldsEveryLetterInSqlAndInMemory) {
    db::Statement like(c, "SELECT ? LIKE ? ESCAPE '\\'");
    for (const Row& r : kRows) {
        SCOPED_TRACE(std::string(r.text) + " / " + r.pattern);
        EXPECT_EQ(db::Filter::LikeMatch(r.text, r.pattern), r.match);
        like.Reset();
        like.BindAll({db::Value(std::string(r.text)), db::Value(std::string(r.pattern))});
        ASSERT_TRUE(like.Step());
        EXPECT_EQ(like.Column(0).AsInt(), r.match ? 1 : 0);
    }
    // LIKE without ESCAPE, and NULL, as SQLite's own.
    EXPECT_EQ(c.QueryValue("SELECT 'Ärmel' LIKE 'ä%'").AsInt(), 1);
    EXPECT_TRUE(c.QueryValue("SELECT NULL LIKE 'a'").IsNull());
    EXPECT_THROW(c.QueryValue("SELECT 'a' LIKE 'a' ESCAPE 'xy'"), std::exception);
}

// The full-text table folds on its own; LIKE must fold exactly so, or an
// index that names its hits without reading them back would add or lose some.
TEST_F(TextFoldTest, TheFoldIsTheFullTextTablesForEveryCharacter) {
    c.ExecuteScript(
        "CREATE VIRTUAL TABLE T USING fts5(x, tokenize='trigram case_sensitive 0');"
        "CREATE VIRTUAL TABLE V USING fts5vocab(T, 'instance');");
    db::Statement insert(c, "INSERT INTO T (rowid, x) VALUES (?, ?)");
    c.Begin();
    for (char32_t ch = 1; ch < 0x20000; ++ch) {
        if ((ch >= 0xD800 && ch < 0xE000) || ch == 0xFFFE || ch == 0xFFFF) continue;  // no characters: SQLite reads them as U+FFFD
        insert.Reset();
        insert.BindAll({db::Value(static_cast<std::int64_t>(ch)), db::Value("##" + Utf8(ch))});
        insert.Step();
    }
    c.Commit();
    db::Statement terms(c, "SELECT doc, unicode(substr(term, 3)) FROM V");
    long compared = 0, folded = 0;
    while (terms.Step()) {
        const auto ch = static_cast<char32_t>(terms.Column(0).AsInt());
        const auto fts = static_cast<char32_t>(terms.Column(1).AsInt());
        if (ch < 0x80) continue;  // '#' and ASCII are checked by the table above
        ++compared;
        if (fts != ch) ++folded;
        EXPECT_EQ(static_cast<std::uint32_t>(db::FoldCase(ch)), static_cast<std::uint32_t>(fts)) << "U+" << std::hex << static_cast<std::uint32_t>(ch);
    }
    EXPECT_GT(compared, 60000);
    EXPECT_GT(folded, 900);
    EXPECT_EQ(db::FoldCase("ÄÖÜẞ Kiel"), "äöüß kiel");
}

}  // namespace
