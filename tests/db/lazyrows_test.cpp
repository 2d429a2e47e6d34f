// Record sets over more rows than the row cache holds: rows read when needed
// must behave as rows held all along.
#include "base/errors.h"
#include "db/connection.h"
#include "db/filter.h"
#include "db/recordset.h"
#include "db/rowstore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;
using db::Filter;
using db::Recordset;
using db::Value;

namespace {

// More rows than the cache keeps, so that walking them all evicts the first ones.
constexpr int kRows = static_cast<int>(db::RowStore::CacheRows(4)) + 2000;

class LazyRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir = fs::temp_directory_path() / ("brisval_lazy_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::create_directories(dir);
        conn = std::make_shared<db::Connection>();
        conn->Open((dir / "t.db").string(), db::Connection::Mode::Create);
        conn->ExecuteScript(
            "CREATE TABLE Eintraege (ID INTEGER PRIMARY KEY AUTOINCREMENT, Tag INTEGER, Zeit DATETIME,"
            " Bemerkungen TEXT);"
            "CREATE INDEX EintraegeZeit ON Eintraege (Zeit);");
        conn->Begin();
        db::Statement st(*conn, "INSERT INTO Eintraege (Tag, Zeit, Bemerkungen) VALUES (?, ?, ?)");
        for (int i = 1; i <= kRows; ++i) {
            // Times run backwards against the ids; every seventh day has no number.
            const outside::CSystemTime t = outside::CSystemTime(2020, 1, 1) + (kRows - i) * 600.0;
            st.BindAll({i % 7 == 0 ? Value() : Value(i / 50), t, i % 3 == 0 ? Value() : Value("Eintrag " + std::to_string(i))});
            st.Step();
            st.Reset();
        }
        conn->Commit();
    }
    void TearDown() override {
        conn->Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::shared_ptr<Recordset> Open(bool readOnly, bool lazy = false) {
        auto rs = std::make_shared<Recordset>();
        Recordset::Options o;
        o.readOnly = readOnly;
        o.lazy = lazy;
        o.sort = "Zeit";
        rs->Open(conn, "Eintraege", o);
        return rs;
    }
    static std::vector<std::int64_t> Ids(Recordset& rs) {
        std::vector<std::int64_t> ids;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) ids.push_back(rs.GetField("ID").AsInt());
        return ids;
    }
    // The ids the filter's own evaluation accepts, over every row read at once, in time order.
    std::vector<std::int64_t> Expected(const Filter& f) {
        const std::vector<std::string> names{"ID", "Tag", "Zeit", "Bemerkungen"};
        const auto compiled = f.Compile([&](const std::string& n) {
            for (size_t i = 0; i < names.size(); ++i)
                if (n == names[i]) return static_cast<int>(i);
            return -1;
        });
        std::vector<std::int64_t> ids;
        db::Statement st(*conn, "SELECT ID, Tag, Zeit, Bemerkungen FROM Eintraege ORDER BY Zeit, ID");
        while (st.Step()) {
            const std::vector<Value> row{st.Column(0), st.Column(1, db::ColumnType::Integer),
                                         st.Column(2, db::ColumnType::DateTime), st.Column(3)};
            if (compiled.Matches(row)) ids.push_back(row[0].AsInt());
        }
        return ids;
    }

    fs::path dir;
    std::shared_ptr<db::Connection> conn;
};

TEST_F(LazyRowsTest, FiltersOverRowsNeverReadMatchAsInMemory) {
    const Filter cases[] = {
        Filter::eq("Tag", 3),
        !Filter::eq("Tag", 3),  // rows without a day number pass a negated comparison
        Filter::isNull("Tag") || Filter::like("Bemerkungen", "%eintrag 12%"),
        !(Filter::gt("Tag", 10) && Filter::like("Bemerkungen", "%5")),
        Filter::eq("Tag", Value()),  // a comparison with NULL matches nothing
        Filter::range("Zeit", outside::CSystemTime(2020, 1, 10), outside::CSystemTime(2020, 1, 20)),
    };
    for (const Filter& f : cases) {
        auto rs = Open(false);
        rs->SetFilter(f);
        const auto expected = Expected(f);
        EXPECT_EQ(rs->RecordCount(), static_cast<long>(expected.size()));
        EXPECT_EQ(Ids(*rs), expected);
        // A find from the middle lands on the first match after the cursor.
        auto all = Open(true);
        all->SetAbsolutePosition(kRows / 2);
        const std::int64_t from = all->GetField("ID").AsInt();
        const auto everyone = Ids(*all);
        all->SetAbsolutePosition(kRows / 2);
        const bool found = all->Find(f);
        const auto start = std::find(everyone.begin(), everyone.end(), from) - everyone.begin();
        const auto first = std::find_if(everyone.begin() + start, everyone.end(), [&](std::int64_t id) {
            return std::find(expected.begin(), expected.end(), id) != expected.end();
        });
        ASSERT_EQ(found, first != everyone.end());
        if (found) EXPECT_EQ(all->GetField("ID").AsInt(), *first);
        else EXPECT_TRUE(all->IsEOF());
    }
}

TEST_F(LazyRowsTest, RowsChangedByOthersWhileEvicted) {
    auto reader = Open(false);
    auto snapshot = Open(true);
    auto writer = Open(false);
    // The writer moves the first row to the end and deletes the second; nobody holds them in memory.
    reader->MoveFirst();
    const std::int64_t moved = reader->GetField("ID").AsInt();
    reader->MoveNext();
    const std::int64_t gone = reader->GetField("ID").AsInt();
    const std::string oldText = reader->GetField("Bemerkungen").AsText();
    Ids(*reader);
    Ids(*snapshot);
    writer->MoveFirst();
    writer->SetField("Zeit", outside::CSystemTime(2030, 1, 1));
    writer->SetField("Bemerkungen", "verlegt");
    writer->Update();
    conn->Execute("DELETE FROM Eintraege WHERE ID = ?", {gone});

    EXPECT_EQ(reader->RecordCount(), kRows - 1);
    reader->MoveLast();
    EXPECT_EQ(reader->GetField("ID").AsInt(), moved);
    EXPECT_EQ(reader->GetField("Bemerkungen").AsText(), "verlegt");
    reader->MoveFirst();
    EXPECT_NE(reader->GetField("ID").AsInt(), gone);

    // The snapshot still has both rows, in their old places, with their old values.
    EXPECT_EQ(snapshot->RecordCount(), kRows);
    snapshot->MoveFirst();
    EXPECT_EQ(snapshot->GetField("ID").AsInt(), moved);
    EXPECT_NE(snapshot->GetField("Bemerkungen").AsText(), "verlegt");
    snapshot->MoveNext();
    EXPECT_EQ(snapshot->GetField("ID").AsInt(), gone);
    EXPECT_EQ(snapshot->GetField("Bemerkungen").AsText(), oldText);
    // Filters and finds on the snapshot judge rows as they were.
    snapshot->SetFilter(Filter::eq("Bemerkungen", "verlegt"));
    EXPECT_EQ(snapshot->RecordCount(), 0);
    snapshot->SetFilter(Filter::eq("ID", gone));
    EXPECT_EQ(snapshot->RecordCount(), 1);
    snapshot->SetFilter(Filter());
    snapshot->Requery();
    EXPECT_EQ(snapshot->RecordCount(), kRows - 1);
    snapshot->MoveLast();
    EXPECT_EQ(snapshot->GetField("Bemerkungen").AsText(), "verlegt");
}

TEST_F(LazyRowsTest, BookmarksAndClonesReachEvictedRows) {
    auto rs = Open(false);
    rs->SetAbsolutePosition(10);
    const auto mark = rs->GetBookmark();
    const Value text = rs->GetField("Bemerkungen");
    auto clone = rs->Clone(true);
    Ids(*rs);  // every row read once: the bookmarked one is evicted
    rs->SetBookmark(mark);
    EXPECT_EQ(rs->GetAbsolutePosition(), 10);
    EXPECT_EQ(rs->GetField("Bemerkungen"), text);
    rs->SetField("Bemerkungen", "geändert");
    rs->Update();
    // The read-only clone keeps its place and the row as it was.
    EXPECT_EQ(clone->GetAbsolutePosition(), 10);
    EXPECT_EQ(clone->GetField("Bemerkungen"), text);
    EXPECT_EQ(clone->RecordCount(), kRows);
    rs->Delete();
    EXPECT_THROW(rs->SetBookmark(mark), base::SourcedError);
    clone->SetBookmark(mark);
    EXPECT_EQ(clone->GetField("Bemerkungen"), text);

    // A clone of a record set whose rows are not read yet reads them itself.
    auto lazy = Open(true, true);
    auto lazyClone = lazy->Clone(true);
    EXPECT_EQ(lazyClone->RecordCount(), kRows - 1);
    EXPECT_EQ(Ids(*lazyClone), Ids(*lazy));
}

// A trigram table over the remarks that folds case, as the logbook keeps one:
// filters it answers alone read no row, and find what the patterns find, also
// after edits, deletes and inserts, and for a snapshot as its rows were.
TEST_F(LazyRowsTest, TextIndexAnswersAsThePatterns) {
    conn->ExecuteScript(
        "CREATE VIRTUAL TABLE T USING fts5(Bemerkungen, content='', tokenize='trigram case_sensitive 0');"
        "INSERT INTO T (rowid, Bemerkungen) SELECT ID, Bemerkungen FROM Eintraege;"
        "CREATE TRIGGER T_ai AFTER INSERT ON Eintraege BEGIN"
        " INSERT INTO T (rowid, Bemerkungen) VALUES (new.ID, new.Bemerkungen); END;"
        "CREATE TRIGGER T_ad AFTER DELETE ON Eintraege BEGIN"
        " INSERT INTO T (T, rowid, Bemerkungen) VALUES ('delete', old.ID, old.Bemerkungen); END;"
        "CREATE TRIGGER T_au AFTER UPDATE OF Bemerkungen ON Eintraege BEGIN"
        " INSERT INTO T (T, rowid, Bemerkungen) VALUES ('delete', old.ID, old.Bemerkungen);"
        " INSERT INTO T (rowid, Bemerkungen) VALUES (new.ID, new.Bemerkungen); END;");
    const Filter text = Filter::likeAny("Bemerkungen", {"%EINTRAG 12%", "%trag 4%"}, "T");
    // Times run backwards against the ids: this span holds the rows 1000 to 4500.
    const auto timeOf = [](int id) { return outside::CSystemTime(2020, 1, 1) + (kRows - id) * 600.0; };
    const Filter span = Filter::between("Zeit", timeOf(4500), timeOf(1000));
    const Filter cases[] = {
        text,
        text && span,
        Filter::likeAny("Bemerkungen", {"eintrag 1%", "%4_"}, "T"),  // candidates, checked
        text && Filter::eq("Tag", 2),                                  // another column: the database decides
    };
    auto snapshot = Open(true);
    std::vector<std::vector<std::int64_t>> before;
    for (const Filter& f : cases) before.push_back(Expected(f));

    auto rs = Open(false);
    auto check = [&] {
        for (const Filter& f : cases) {
            rs->SetFilter(f);
            EXPECT_EQ(Ids(*rs), Expected(f));
        }
    };
    check();
    ASSERT_GT(Expected(text && span).size(), 100u);
    rs->SetFilter(Filter());
    rs->SetBookmark(1201);
    rs->Delete();
    rs->SetBookmark(4123);  // out of the span
    rs->SetField("Zeit", timeOf(6000));
    rs->Update();
    rs->SetBookmark(4124);
    rs->SetField("Bemerkungen", "eintrag 1 geändert");
    rs->Update();
    rs->AddNew();
    rs->SetField("Zeit", timeOf(2000));
    rs->SetField("Bemerkungen", "Eintrag 12 nachgetragen");
    rs->Update();
    check();
    for (size_t i = 0; i < std::size(cases); ++i) {
        snapshot->SetFilter(cases[i]);
        EXPECT_EQ(Ids(*snapshot), before[i]) << i;
    }
}

}  // namespace
