// libFuzzer target of logbook files from elsewhere: a mutated small logbook is
// opened, read through record sets and salvaged. Whatever the file holds:
// - opening and reading end in rows or an error, never a crash, and a trigger
//   or view the file brings never runs (the file's bytes stay as they were);
// - a salvage keeps the file, byte for byte, under the damaged copy's name;
// - a completed salvage leaves a logbook that SQLite finds sound, that carries
//   no trigger or view of the damaged file, and whose tables hold the rows the
//   salvage reports.
// Run: see "Fuzzing" in README.md.
#include "db/connection.h"
#include "db/recordset.h"
#include "logbook/logbooksalvage.h"

#include "fuzzcheck.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of this process, and in it the empty logbook made from the template's SQL.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("brisval_fuzz_logbook_" + std::to_string(::getpid()));
        fs::remove_all(f);
        fs::create_directories(f / "work");
        db::Connection c;
        c.Open((f / "template.mdb").string(), db::Connection::Mode::Create);
        c.ExecuteScript(ReadAll(BRISVAL_SOURCE_DIR "/data/sql/logbook_1_9.sql"));
        c.ExecuteScript("PRAGMA journal_mode=DELETE");
        return f;
    }();
    return folder;
}

// Every row and field of a table through a record set, as the windows read them.
void ReadTable(const std::shared_ptr<db::Connection>& c, const char* table) {
    try {
        db::Recordset rs;
        db::Recordset::Options o;
        o.readOnly = true;
        rs.Open(c, table, o);
        int rows = 0;
        for (rs.MoveFirst(); !rs.IsEOF() && rows < 10000; rs.MoveNext(), ++rows)
            for (const std::string& name : rs.ColumnNames()) (void)rs.GetField(name);
    } catch (const std::exception&) {
        // A damaged or foreign file: an error is the right answer.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path work = Folder() / "work";
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string path = (work / "Logbuch.mdb").string();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));

    {
        auto c = std::make_shared<db::Connection>();
        try {
            c->Open(path, db::Connection::Mode::ReadOnly);
            db::Statement check(*c, "PRAGMA quick_check(5)");
            while (check.Step()) {
            }
        } catch (const std::exception&) {
        }
        if (c->IsOpen())
            for (const char* table : {"Settings", "Eintraege", "Tage", "Reisen", "History", "Track"}) ReadTable(c, table);
    }
    REQUIRE(ReadAll(path) == input, "reading changed the file");

    const logbook::SalvageReport report =
        logbook::SalvageLogbook(path, (Folder() / "template.mdb").string(), outside::CSystemTime(2024, 6, 1, 12, 0, 0));
    if (report.result == logbook::SalvageReport::Result::KeepFailed) return 0;
    // A sound logbook is left alone: nothing kept, nothing changed.
    if (report.result == logbook::SalvageReport::Result::Healthy) {
        REQUIRE(report.keptAs.empty() && ReadAll(path) == input, "a sound logbook was changed by the salvage");
        return 0;
    }
    REQUIRE(!report.keptAs.empty() && ReadAll(report.keptAs) == input, "the damaged file was not kept as it was");
    if (report.result != logbook::SalvageReport::Result::Done) return 0;

    db::Connection fresh;
    fresh.Open(path, db::Connection::Mode::ReadOnly);
    REQUIRE(fresh.ForeignSchema().empty(), "the salvaged logbook carries a trigger or view of the damaged one");
    REQUIRE(fresh.QueryValue("PRAGMA quick_check").AsText() == "ok", "the salvaged logbook is not sound");
    for (const db::TableSalvage& t : report.tables) {
        if (!t.found || t.table == "Settings") continue;
        const long long rows = fresh.QueryValue("SELECT count(*) FROM " + db::QuoteIdent(t.table)).AsInt();
        REQUIRE(rows == t.rows, "the salvage reports other rows than it wrote");
    }
    return 0;
}
