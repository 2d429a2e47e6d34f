// The upgrade chain on a bare connection, without the logbook document.
#include "logbooktestfixture.h"

#include "logbook/schemaupgrader.h"

namespace {

class SchemaUpgraderTest : public LogbookTest {
protected:
    long long ColumnCount(const std::string& table, const std::string& column) {
        return Query("SELECT count(*) FROM pragma_table_info('" + table + "') WHERE name = '" + column + "'").AsInt();
    }
};

TEST_F(SchemaUpgraderTest, RunsTheStepsAboveTheStoredVersionAndWritesTheVersionLast) {
    struct Case {
        const char* fixture;
        const char* stored;
    };
    for (const Case& c : {Case{"logbook_0_9", "0.9"}, Case{"logbook_1_2", "1.2"}, Case{"logbook_1_6", "1.6"}}) {
        SCOPED_TRACE(c.fixture);
        std::filesystem::remove(logbookPath);
        MakeLogbookFromFixture(c.fixture);
        {
            db::Connection conn;
            conn.Open(logbookPath);
            EXPECT_EQ(logbook::CSchemaUpgrader(conn).Run(c.stored), 0);
        }
        EXPECT_EQ(Query("SELECT DbVersion FROM Settings").AsText(), "1.9");
        EXPECT_EQ(ColumnCount("Eintraege", "MotorBemerkungen"), 1);
        EXPECT_EQ(ColumnCount("Tage", "VentileCheck"), 1);
        EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master WHERE name = 'Track'").AsInt(), 1);
        // Entries with an earlier version in the history are marked edited.
        EXPECT_EQ(Query("SELECT group_concat(ID) FROM (SELECT ID FROM Eintraege WHERE Bearbeitet ORDER BY ID)").AsText(),
                  "2,4");
    }
}

TEST_F(SchemaUpgraderTest, AFailedStepReportsItsCodeAndALaterVersionStays) {
    // A 1.8 logbook that has its track table already: the 1.9 step fails.
    MakeLogbookFromFixture("logbook_1_6", "CREATE TABLE Track (Zeit DATETIME);");
    base::SetLogLevel(1);
    {
        db::Connection conn;
        conn.Open(logbookPath);
        conn.Begin();
        EXPECT_EQ(logbook::CSchemaUpgrader(conn).Run("1.6"), 7);
        conn.Rollback();
    }
    EXPECT_NE(LogText().find("Exception while updating to version 1.9"), std::string::npos);
    EXPECT_EQ(Query("SELECT DbVersion FROM Settings").AsText(), "1.6");
    EXPECT_EQ(ColumnCount("Eintraege", "MotorBemerkungen"), 0);

    // A logbook of a later version is left at its version.
    RunSql("DROP TABLE Track; UPDATE Settings SET DbVersion = '2.0';", false);
    {
        db::Connection conn;
        conn.Open(logbookPath);
        EXPECT_EQ(logbook::CSchemaUpgrader(conn).Run("2.0"), 0);
    }
    EXPECT_EQ(Query("SELECT DbVersion FROM Settings").AsText(), "2.0");
    // Versions are numbers: 1.10 comes after 1.9, never before it.
    RunSql("UPDATE Settings SET DbVersion = '1.10';", false);
    {
        db::Connection conn;
        conn.Open(logbookPath);
        EXPECT_EQ(logbook::CSchemaUpgrader(conn).Run("1.10"), 0);
    }
    EXPECT_EQ(Query("SELECT DbVersion FROM Settings").AsText(), "1.10");
    EXPECT_TRUE(logbook::CLogbookDoc::IsNewerVersion("1.10"));
    EXPECT_FALSE(logbook::CLogbookDoc::IsNewerVersion("1.9"));
    EXPECT_FALSE(logbook::CLogbookDoc::IsNewerVersion("1.09"));
}

}  // namespace
