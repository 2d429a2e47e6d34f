#include "base/errors.h"
#include "db/connection.h"
#include "db/filter.h"
#include "db/recordset.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using db::Filter;
using db::Recordset;
using db::Value;
using outside::CSystemTime;

namespace {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir = fs::temp_directory_path() / ("brisval_db_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::create_directories(dir);
        path = (dir / "t.db").string();
        conn = std::make_shared<db::Connection>();
        conn->Open(path, db::Connection::Mode::Create);
        conn->ExecuteScript(
            "CREATE TABLE Eintraege (ID INTEGER PRIMARY KEY AUTOINCREMENT, Tag INTEGER, Zeit DATETIME,"
            " Logge FLOAT, Strecke DOUBLE, Bemerkungen TEXT, Bearbeitet BOOLEAN DEFAULT 0, Sound BLOB);"
            "CREATE TABLE Settings (CurrentEntry INTEGER, DbVersion VARCHAR(5));"
            "INSERT INTO Settings VALUES (NULL, '1.9');");
        Add(1, "2024-05-02 10:00:00", "Kurs 270");
        Add(1, "2024-05-01 09:00:00", "Ablegen");
        Add(2, "2024-05-03 12:00:00", nullptr);
        Add(2, "2024-05-02 23:30:00", "50% Genua");
    }
    void TearDown() override {
        conn->Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Add(int tag, const char* zeit, const char* remark) {
        conn->Execute("INSERT INTO Eintraege (Tag, Zeit, Bemerkungen) VALUES (?, ?, ?)",
                      {tag, zeit, remark ? Value(remark) : Value()});
    }
    std::shared_ptr<Recordset> Entries(bool readOnly = false, const std::string& sort = "Zeit") {
        auto rs = std::make_shared<Recordset>();
        Recordset::Options o;
        o.readOnly = readOnly;
        o.sort = sort;
        rs->Open(conn, "Eintraege", o);
        return rs;
    }
    std::vector<std::int64_t> Ids(Recordset& rs) {
        std::vector<std::int64_t> ids;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) ids.push_back(rs.GetField("ID").AsInt());
        return ids;
    }

    fs::path dir;
    std::string path;
    std::shared_ptr<db::Connection> conn;
};

TEST(FilterLike, MatchesAsSqlLikeDoes) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"Genua ausgerollt", "%genua%", true},  {"Genua", "G_nua", true},       {"Genua", "G_a", false},
        {"Böe 30kn", "B_e%", true},             {"50% Genua", "50\\%%", true},  {"5000 Genua", "50\\%%", false},
        {"O'Brien", "%'%", true},               {"abc", "", false},             {"", "%", true},
        {"a_b", "a\\_b", true},                 {"axb", "a\\_b", false},        {"aaaaaaaaaaaaaaaaaaaaab", "%a%a%a%a%c", false},
        // Plain text between two '%': the substring search.
        {"Wind nimmt ZU", "%zu%", true},        {"zu", "%zu%", true},           {"z", "%zu%", false},
        {"Wind nimmt zo", "%zu%", false},       {"Kurs 270", "%s 2%", true},    {"zz_u", "%z_u%", true},
        {"Sturmböe", "%böe%", true},            {"", "%x%", false},             {"ab%c", "%b\\%c%", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Filter::LikeMatch(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
    EXPECT_TRUE(Filter::LikeMatch("100%_\\", Filter::LikeLiteral("100%_\\")));
    EXPECT_FALSE(Filter::LikeMatch("100x", Filter::LikeLiteral("100%")));
}

TEST_F(DbTest, SortsMovesAndReportsBofEof) {
    auto rs = Entries();
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(Ids(*rs), (std::vector<std::int64_t>{2, 1, 4, 3}));
    rs->MoveFirst();
    EXPECT_FALSE(rs->IsBOF());
    rs->MovePrevious();
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_THROW(rs->GetField("ID"), base::SourcedError);
    rs->MoveLast();
    EXPECT_EQ(rs->GetField("ID").AsInt(), 3);
    EXPECT_TRUE(rs->GetField("Bemerkungen").IsNull());
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_THROW(rs->MoveNext(), base::SourcedError);

    rs->SetSort("");
    EXPECT_EQ(Ids(*rs), (std::vector<std::int64_t>{1, 2, 3, 4}));

    Recordset none;
    Recordset::Options o;
    o.where = Filter::eq("Tag", 99);
    none.Open(conn, "Eintraege", o);
    EXPECT_TRUE(none.IsBOF());
    EXPECT_TRUE(none.IsEOF());
    EXPECT_EQ(none.RecordCount(), 0);
}

TEST_F(DbTest, FiltersAndFindsByTypedValues) {
    auto rs = Entries();
    // Dates compare as dates: the whole calendar day of 2 May.
    rs->SetFilter(Filter::range("Zeit", CSystemTime(2024, 5, 2), CSystemTime(2024, 5, 3)));
    EXPECT_EQ(Ids(*rs), (std::vector<std::int64_t>{1, 4}));
    rs->SetFilter(Filter::eq("Tag", 2) && (Filter::like("Bemerkungen", "%genua%") || Filter::isNull("Bemerkungen")));
    EXPECT_EQ(Ids(*rs), (std::vector<std::int64_t>{4, 3}));
    rs->SetFilter(Filter());
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_THROW(rs->SetFilter(Filter::eq("NoSuchColumn", 1)), base::SourcedError);
    EXPECT_EQ(rs->RecordCount(), 4);

    rs->MoveFirst();
    ASSERT_TRUE(rs->Find(Filter::eq("Tag", 2)));
    EXPECT_EQ(rs->GetField("ID").AsInt(), 4);
    ASSERT_TRUE(rs->Find(Filter::eq("Tag", 2)));  // the current row counts
    EXPECT_EQ(rs->GetField("ID").AsInt(), 4);
    rs->MoveNext();
    ASSERT_TRUE(rs->Find(Filter::eq("Tag", 2)));
    EXPECT_EQ(rs->GetField("ID").AsInt(), 3);
    rs->MoveFirst();
    EXPECT_FALSE(rs->Find(Filter::eq("ID", 77)));
    EXPECT_TRUE(rs->IsEOF());

    // A condition with a quote is a bound value, not a piece of SQL.
    Recordset q;
    Recordset::Options o;
    o.where = Filter::eq("Bemerkungen", "x' OR '1'='1");
    q.Open(conn, "Eintraege", o);
    EXPECT_EQ(q.RecordCount(), 0);
}

TEST_F(DbTest, EditsAreWrittenThroughByKey) {
    auto rs = Entries();
    auto snapshot = Entries(true);
    rs->AddNew();
    rs->SetField("Tag", 3);
    rs->SetField("Zeit", CSystemTime(2024, 4, 30, 7, 0, 0));
    rs->SetField("Logge", 12.34);
    rs->SetField("Strecke", 12.34);
    rs->Update();
    const auto id = rs->GetField("ID").AsInt();
    EXPECT_EQ(id, 5);
    EXPECT_EQ(rs->GetField("Tag").AsInt(), 3);
    EXPECT_EQ(Ids(*rs).front(), 5);  // sorted in by time
    EXPECT_EQ(conn->QueryValue("SELECT Zeit FROM Eintraege WHERE ID = 5").AsText(), "2024-04-30 07:00:00");
    // Single-precision columns hold float values, double columns the full value.
    EXPECT_EQ(conn->QueryValue("SELECT Logge FROM Eintraege WHERE ID = 5").AsDouble(), static_cast<double>(12.34f));
    EXPECT_EQ(conn->QueryValue("SELECT Strecke FROM Eintraege WHERE ID = 5").AsDouble(), 12.34);
    EXPECT_EQ(snapshot->RecordCount(), 4);
    snapshot->Requery();
    EXPECT_EQ(snapshot->RecordCount(), 5);

    rs->MoveFirst();
    rs->MoveNext();  // ID 2
    rs->SetField("Bemerkungen", Value());
    rs->SetField("Bearbeitet", true);
    rs->Update();
    EXPECT_TRUE(conn->QueryValue("SELECT Bemerkungen FROM Eintraege WHERE ID = 2").IsNull());
    EXPECT_EQ(conn->QueryValue("SELECT Bearbeitet FROM Eintraege WHERE ID = 2").AsInt(), 1);

    rs->SetField("Tag", 9);
    rs->CancelUpdate();
    EXPECT_EQ(rs->GetField("Tag").AsInt(), 1);

    rs->Delete();
    EXPECT_FALSE(rs->HasCurrent());
    EXPECT_EQ(conn->QueryValue("SELECT count(*) FROM Eintraege WHERE ID = 2").AsInt(), 0);
    rs->MoveNext();  // the row after the deleted one
    EXPECT_EQ(rs->GetField("ID").AsInt(), 1);

    // Moving on stores a pending edit.
    rs->SetField("Tag", 7);
    rs->MoveFirst();
    EXPECT_EQ(conn->QueryValue("SELECT Tag FROM Eintraege WHERE ID = 1").AsInt(), 7);

    // Rows changed by a statement reach a dynamic record set; a read-only one waits for Requery.
    auto ro = Entries(true);
    conn->Execute("UPDATE Eintraege SET Tag = 42 WHERE ID = 3");
    rs->MoveLast();
    EXPECT_EQ(rs->GetField("Tag").AsInt(), 42);
    ro->MoveLast();
    EXPECT_EQ(ro->GetField("Tag").AsInt(), 2);
    ro->Requery();
    ro->MoveLast();
    EXPECT_EQ(ro->GetField("Tag").AsInt(), 42);
    EXPECT_THROW(ro->SetField("Tag", 1), base::SourcedError);
}

TEST_F(DbTest, BookmarkAndCloneKeepTheirOwnPosition) {
    auto rs = Entries();
    rs->MoveFirst();
    rs->MoveNext();
    const auto mark = rs->GetBookmark();
    auto clone = rs->Clone(true);
    EXPECT_EQ(clone->GetField("ID").AsInt(), 1);
    clone->MoveLast();
    EXPECT_EQ(rs->GetField("ID").AsInt(), 1);
    rs->MoveLast();
    rs->SetBookmark(mark);
    EXPECT_EQ(rs->GetField("ID").AsInt(), 1);
    clone->SetFilter(Filter::eq("Tag", 1));
    EXPECT_EQ(clone->RecordCount(), 2);
    EXPECT_EQ(rs->RecordCount(), 4);
}

TEST_F(DbTest, LargeBinaryIsReadOnDemand) {
    conn->Execute("UPDATE Eintraege SET Sound = ? WHERE ID = 1", {db::Bytes{1, 2, 3, 0, 5}});
    auto rs = Entries();
    rs->MoveFirst();
    rs->Find(Filter::eq("ID", 1));
    const Value held = rs->GetField("Sound");
    EXPECT_EQ(held.GetKind(), Value::Kind::Deferred);
    EXPECT_EQ(held.BlobSize(), 5);
    EXPECT_EQ(rs->ReadBlob("Sound"), (db::Bytes{1, 2, 3, 0, 5}));
    rs->SetField("Sound", db::Bytes{9, 9});
    rs->Update();
    EXPECT_EQ(rs->ReadBlob("Sound"), (db::Bytes{9, 9}));
    rs->SetField("Sound", Value());
    rs->Update();
    EXPECT_TRUE(rs->GetField("Sound").IsNull());
    EXPECT_TRUE(rs->ReadBlob("Sound").empty());
}

TEST_F(DbTest, SchemaChangesReachOpenRecordSets) {
    auto rs = Entries();
    conn->Begin();
    conn->AddColumn("Eintraege", "Segel", "VARCHAR(50)");
    rs->Requery();
    EXPECT_TRUE(rs->HasColumn("Segel"));
    rs->SetField("Segel", "Groß");
    rs->Update();
    conn->Rollback();
    rs->Requery();
    EXPECT_FALSE(rs->HasColumn("Segel"));
    EXPECT_EQ(rs->RecordCount(), 4);

    conn->RenameColumn("Eintraege", "Bemerkungen", "Remarks");
    rs->Requery();
    EXPECT_TRUE(rs->HasColumn("Remarks"));
    EXPECT_THROW(conn->AddColumn("Eintraege", "Remarks", "TEXT"), base::SourcedError);
}

TEST_F(DbTest, CompactionAndSnapshotsAreDatabases) {
    const std::string vac = (dir / "vac.db").string();
    const std::string snap = (dir / "snap.db").string();
    conn->VacuumInto(vac);
    conn->BackupTo(snap);
    for (const auto& p : {vac, snap}) {
        db::Connection c;
        c.Open(p, db::Connection::Mode::ReadOnly);
        EXPECT_EQ(c.QueryValue("SELECT count(*) FROM Eintraege").AsInt(), 4) << p;
    }
    EXPECT_THROW(conn->VacuumInto(vac), base::SourcedError);  // never over an existing file
}

// Reads in a burst share one transaction, which ends with the burst: another
// connection's write is seen after it, and nothing stays locked.
TEST_F(DbTest, ReadBurstEndsItsTransaction) {
    auto inTransaction = [&] { return sqlite3_get_autocommit(conn->Handle()) == 0; };
    auto rs = Entries();
    db::Connection other;
    other.Open(path);
    {
        db::ReadBurst burst(conn.get());
        EXPECT_EQ(rs->RecordCount(), 4);
        EXPECT_TRUE(inTransaction());
        burst.End();
        EXPECT_FALSE(inTransaction());
        other.Execute("INSERT INTO Eintraege (Tag, Zeit) VALUES (3, '2024-05-04 08:00:00')");
    }
    EXPECT_EQ(conn->QueryValue("SELECT count(*) FROM Eintraege").AsInt(), 5);
    // Inside a transaction of its own the burst leaves that transaction alone.
    conn->Begin();
    { db::ReadBurst burst(conn.get()); }
    EXPECT_TRUE(inTransaction());
    conn->Commit();
    db::ReadBurst none(nullptr);
    {
        db::ReadBurst burst(conn.get());
        rs->MoveFirst();
    }
    EXPECT_FALSE(inTransaction());
    other.Close();
}

TEST_F(DbTest, FailuresCarrySourceMessageAndCode) {
    const std::string junk = (dir / "junk.mdb").string();
    std::ofstream(junk) << std::string(4096, 'x');
    db::Connection c;
    try {
        c.Open(junk);
        FAIL() << "a text file opened as a database";
    } catch (const base::SourcedError& e) {
        EXPECT_EQ(e.Source(), "SQLite");
        EXPECT_EQ(e.Code(), 26);  // not a database
        EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos);
    }
    EXPECT_FALSE(c.IsOpen());
    try {
        conn->Execute("INSERT INTO NoTable VALUES (1)");
        FAIL();
    } catch (const base::SourcedError& e) {
        EXPECT_EQ(e.Code(), 1);
        EXPECT_NE(std::string(e.what()).find("NoTable"), std::string::npos);
    }
    db::Connection missing;
    EXPECT_THROW(missing.Open((dir / "none.mdb").string()), base::SourcedError);
    EXPECT_FALSE(fs::exists(dir / "none.mdb"));
}

}  // namespace

namespace {

// Where Find leaves the cursor, and whether it found a row.
std::pair<bool, long> FindFrom(Recordset& rs, long start, const Filter& f) {
    rs.SetAbsolutePosition(start);
    const bool found = rs.Find(f);
    return {found, rs.GetAbsolutePosition()};
}

}  // namespace

// A find by the key answers as a search through the table does: from the
// cursor on, inside the filter, in a snapshot after a delete, and where the
// key is not the rowid.
TEST_F(DbTest, FindByKeyAnswersAsTheTableSearch) {
    conn->ExecuteScript("CREATE TABLE Keyed (ID INT PRIMARY KEY, Name TEXT);"
                        "INSERT INTO Keyed VALUES (3, 'c'), (1, 'a'), (2, 'b');");
    auto dynamic = Entries();
    auto snapshot = Entries(true);
    conn->Execute("DELETE FROM Eintraege WHERE ID = 2");  // the snapshot still holds it
    auto filtered = Entries();
    filtered->SetFilter(Filter::eq("Tag", 2));
    auto keyed = std::make_shared<Recordset>();
    keyed->Open(conn, "Keyed");
    struct Case {
        const char* name;
        std::shared_ptr<Recordset> rs;
    };
    for (const Case& c : {Case{"dynamic", dynamic}, Case{"snapshot", snapshot}, Case{"filtered", filtered},
                          Case{"keyed", keyed}}) {
        const long count = c.rs->RecordCount();
        for (long start = 0; start <= count; ++start) {
            for (std::int64_t id : {1, 2, 3, 4, 99}) {
                const auto byKey = FindFrom(*c.rs, start, Filter::eq("ID", id));
                const auto bySearch = FindFrom(*c.rs, start, Filter::between("ID", id, id));
                EXPECT_EQ(byKey, bySearch) << c.name << " from " << start << " id " << id;
            }
        }
    }
    snapshot->MoveFirst();
    ASSERT_TRUE(snapshot->Find(Filter::eq("ID", 2)));
    EXPECT_EQ(snapshot->GetField("Bemerkungen").AsText(), "Ablegen");
    keyed->MoveFirst();
    ASSERT_TRUE(keyed->Find(Filter::eq("ID", 1)));
    EXPECT_EQ(keyed->GetField("Name").AsText(), "a");
}
