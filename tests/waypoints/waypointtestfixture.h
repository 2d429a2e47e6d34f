// A real application over temporary folders and waypoint files made from the
// standard waypoint database.
#pragma once

#include "apptestfixture.h"
#include "base/paths.h"
#include "db/connection.h"
#include "waypoints/gpswptdoc.h"

#include <filesystem>

// Each test gets AppTest's application with the standard files seeded, and dir and stdPath are set
// before the test body runs.
class WaypointTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app->SeedStandardFiles();
        dir = app->Paths().GetWaypointDir();
        stdPath = app->Paths().GetStdWaypointDbPath();
    }
    // Copies the standard database to path, creating missing parent folders and replacing any
    // existing file, then runs extraSql on the copy; an empty extraSql leaves the copy unchanged.
    void MakeDatabase(const std::string& path, const std::string& extraSql = "") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(stdPath, path, std::filesystem::copy_options::overwrite_existing);
        if (!extraSql.empty()) {
            db::Connection c;
            c.Open(path);
            c.ExecuteScript(extraSql);
        }
    }
    // Opens the database read-only, so a check made through the query cannot change the file under
    // test.
    db::Value Query(const std::string& path, const std::string& sql) {
        db::Connection c;
        c.Open(path, db::Connection::Mode::ReadOnly);
        return c.QueryValue(sql);
    }
    // True when any text shown through the test UI contains part.
    bool ShownTextHas(const std::string& part) const {
        for (const auto& t : ui.shownTexts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // Used as a prefix, as in dir + "list.mdb".
    std::string dir;
    std::string stdPath;
};
