// A real application over temporary folders with a logbook in its data folder,
// made from the template or from one of the SQL fixtures of older versions.
#pragma once

#include "apptestfixture.h"
#include "db/connection.h"
#include "hintlog.h"
#include "logbook/logbookdoc.h"

#include <fstream>
#include <sstream>

class LogbookTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dataDir = app->Paths().GetDataDir();
        std::filesystem::create_directories(dataDir);
        std::filesystem::create_directories(app->Paths().GetSettingsDir());
        logbookPath = dataDir + "Logbuch.mdb";
    }

    // Builds "Logbuch.mdb" from tests/data/logbook/<name>.sql, then runs extra SQL.
    void MakeLogbookFromFixture(const std::string& name, const std::string& extraSql = "") {
        std::ifstream in(std::string(BRISVAL_TEST_DATA_DIR) + "/logbook/" + name + ".sql");
        std::stringstream sql;
        sql << in.rdbuf();
        ASSERT_FALSE(sql.str().empty()) << name;
        RunSql(sql.str() + extraSql, true);
    }
    // Copies the template and runs extra SQL on it.
    void MakeLogbookFromTemplate(const std::string& extraSql = "") {
        std::filesystem::copy_file(programDir + "Data/Std/Logbuch.mdb", logbookPath,
                                   std::filesystem::copy_options::overwrite_existing);
        if (!extraSql.empty()) RunSql(extraSql, false);
    }
    void RunSql(const std::string& sql, bool create) {
        db::Connection c;
        c.Open(logbookPath, create ? db::Connection::Mode::Create : db::Connection::Mode::ReadWrite);
        c.ExecuteScript(sql);
    }
    db::Value Query(const std::string& sql, const std::string& path = "") {
        db::Connection c;
        c.Open(path.empty() ? logbookPath : path, db::Connection::Mode::ReadOnly);
        return c.QueryValue(sql);
    }
    std::vector<std::string> Columns(const std::string& table, const std::string& path = "") {
        db::Connection c;
        c.Open(path.empty() ? logbookPath : path, db::Connection::Mode::ReadOnly);
        std::vector<std::string> names;
        for (const auto& col : c.GetColumns(table)) names.push_back(col.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string LogText() const { return ReadFile(app->Paths().GetLogPath()); }

    std::string dataDir;
    std::string logbookPath;
};

using LogbookHintLog = support::HintLog<logbook::LogbookHint>;

// A document open on a logbook made from the template and extra SQL, its hints
// recorded; closed when the test ends.
class OpenLogbookTest : public LogbookTest {
protected:
    void OpenLogbook(const std::string& sql) {
        MakeLogbookFromTemplate(sql);
        app->Settings().SetBackupLogbookDir(dataDir);
        ASSERT_TRUE(doc.OnNewDocument());
        doc.AddListener(&hints);
    }
    void TearDown() override {
        doc.RemoveListener(&hints);
        doc.OnCloseDocument();
        LogbookTest::TearDown();
    }
    long long Count(const std::string& sql) { return Query(sql).AsInt(-1); }

    logbook::CLogbookDoc doc;
    LogbookHintLog hints;
};
