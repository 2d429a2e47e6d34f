// Database files are untrusted input: defensive mode, no extensions, no views,
// and no trigger runs that the program did not declare as its own.
#include "db/connection.h"

#include "../support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kOwn = "CREATE TRIGGER own_log AFTER INSERT ON T BEGIN INSERT INTO Log (v) VALUES (new.v); END";

class UntrustedTest : public ::testing::Test {
protected:
    void SetUp() override { Make(); }
    void Make() {
        db::DeclareOwnTrigger("own_log", kOwn);
        std::filesystem::remove(path);
        db::Connection c;
        c.Open(path, db::Connection::Mode::Create);
        c.ExecuteScript("CREATE TABLE T (v); CREATE TABLE Log (v); CREATE TABLE Keep (v);"
                        "INSERT INTO Keep VALUES (1), (2), (3);");
        c.Execute(kOwn);
    }
    long long Count(db::Connection& c, const char* table) {
        return c.QueryValue(std::string("SELECT count(*) FROM ") + table).AsInt();
    }

    support::TempFolder folder{"brisval_untrusted"};
    std::string path = folder / "f.db";
};

TEST_F(UntrustedTest, TheProgramsOwnTriggerRunsAndNothingElseIsForeign) {
    db::Connection c;
    c.Open(path);
    EXPECT_TRUE(c.ForeignSchema().empty());
    c.Execute("INSERT INTO T VALUES (7)");
    EXPECT_EQ(Count(c, "Log"), 1);
}

TEST_F(UntrustedTest, AForeignTriggerOrViewNeverRunsAndIsNamed) {
    struct Case {
        const char* what;
        const char* sql;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"a trigger of its own", "CREATE TRIGGER wipe AFTER INSERT ON T BEGIN DELETE FROM Keep; END",
         {"trigger wipe"}},
        // The program's name with another definition is not the program's.
        {"a look-alike", "DROP TRIGGER own_log; CREATE TRIGGER own_log AFTER INSERT ON T BEGIN DELETE FROM Keep; END",
         {"trigger own_log"}},
        {"a view", "CREATE VIEW v AS SELECT * FROM Keep", {"view v"}},
    };
    for (const Case& k : cases) {
        Make();
        {
            db::Connection w;
            w.Open(path);
            w.ExecuteScript(k.sql);
        }
        for (auto mode : {db::Connection::Mode::ReadWrite, db::Connection::Mode::ReadOnly}) {
            db::Connection c;
            c.Open(path, mode);
            EXPECT_EQ(c.ForeignSchema(), k.named) << k.what;
            if (mode == db::Connection::Mode::ReadWrite) {
                c.Execute("INSERT INTO T VALUES (7)");
                EXPECT_EQ(Count(c, "Keep"), 3) << k.what;
                EXPECT_EQ(Count(c, "Log"), 0) << k.what;  // no trigger at all runs on such a file
            }
            if (k.named[0] == "view v") EXPECT_THROW(c.QueryValue("SELECT count(*) FROM v"), std::exception);
        }
    }
}

TEST_F(UntrustedTest, DefensiveWithoutExtensionsAndTheSchemaTrustedOnlyWhenChecked) {
    db::Connection c;
    c.Open(path, db::Connection::Mode::ReadOnly);
    EXPECT_EQ(c.QueryValue("PRAGMA trusted_schema").AsInt(), 0);
    EXPECT_THROW(c.QueryValue("SELECT load_extension('/nonexistent/x')"), std::exception);
    db::Connection w;
    w.Open(path);
    w.Execute("PRAGMA writable_schema = ON");
    EXPECT_THROW(w.Execute("UPDATE sqlite_master SET sql = 'x' WHERE name = 'T'"), std::exception);
    EXPECT_THROW(w.QueryValue("SELECT load_extension('/nonexistent/x')"), std::exception);
}

}  // namespace
