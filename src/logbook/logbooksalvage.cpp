#include "logbooksalvage.h"

#include "base/application.h"
#include "base/errors.h"
#include "outside/fileutil.h"
#include "db/connection.h"
#include "outside/versioncompare.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <ctime>
#include <filesystem>

namespace logbook {
namespace fs = std::filesystem;

const std::vector<std::string>& SalvagedTables() {
    static const std::vector<std::string> tables = {"Eintraege", "History", "Tage", "Reisen", "Settings", "Track"};
    return tables;
}

bool IsForeignDatabase(const std::string& path) {
    try {
        db::Connection probe;
        probe.Open(path, db::Connection::Mode::ReadOnly);
        for (const char* table : {"Settings", "Eintraege", "Tage", "Reisen"})
            if (probe.TableExists(table)) return false;
        return probe.QueryValue("SELECT count(*) FROM sqlite_master WHERE type = 'table'").AsInt() > 0;
    } catch (...) {
        return false;
    }
}

std::string DamagedCopyPath(const std::string& path, const outside::CSystemTime& now) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.GetYear(), now.GetMonth(), now.GetDay(),
                  now.GetHour(), now.GetMinute(), static_cast<int>(now.GetSecond()));
    return path + ".damaged-" + stamp;
}

namespace {
bool SameContent(const std::string& a, const std::string& b) {
    std::error_code ec;
    const bool hasA = fs::exists(a, ec), hasB = fs::exists(b, ec);
    if (hasA != hasB) return false;
    if (!hasA) return true;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    std::vector<char> ba(1 << 16), bb(1 << 16);
    while (fa && fb) {
        fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
        fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
        if (fa.gcount() != fb.gcount() || std::memcmp(ba.data(), bb.data(), static_cast<std::size_t>(fa.gcount())) != 0)
            return false;
    }
    return !fa.bad() && !fb.bad();
}
}  // namespace

bool KeepDamagedCopy(const std::string& path, const outside::CSystemTime& now, std::string& keptAs) {
    std::error_code ec;
    // The same damage needs one copy only: a second attempt reuses the first one's.
    const std::string prefix = fs::path(path).filename().string() + ".damaged-";
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() < 4 || name.compare(name.size() - 4, 4, "-wal") == 0 ||
            name.compare(name.size() - 4, 4, "-shm") == 0)
            continue;
        const std::string other = e.path().string();
        if (SameContent(path, other) && SameContent(path + "-wal", other + "-wal")) {
            keptAs = other;
            base::Log("The damaged logbook is kept already as " + keptAs + "\n", 1);
            return true;
        }
    }
    const std::string first = DamagedCopyPath(path, now);
    keptAs = first;
    for (int n = 2; fs::exists(keptAs, ec) || fs::exists(keptAs + "-wal", ec); ++n) {
        if (n > 99) return false;
        keptAs = first + "-" + std::to_string(n);
    }
    if (!fs::copy_file(path, keptAs, fs::copy_options::none, ec) || ec || !outside::SyncFile(keptAs)) {
        fs::remove(keptAs, ec);
        return false;
    }
    if (fs::exists(path + "-wal", ec)) {
        if (!fs::copy_file(path + "-wal", keptAs + "-wal", fs::copy_options::none, ec) || ec ||
            !outside::SyncFile(keptAs + "-wal")) {
            fs::remove(keptAs + "-wal", ec);
            fs::remove(keptAs, ec);
            return false;
        }
    }
    base::Log("The damaged logbook was kept as " + keptAs + "\n", 1);
    return true;
}

long long SalvageReport::Rows(const std::string& table) const {
    for (const auto& t : tables)
        if (t.table == table) return t.rows;
    return 0;
}

bool SalvageReport::Complete() const {
    for (const auto& t : tables)
        if (!t.complete) return false;
    return true;
}

namespace {

std::string VersionOf(const std::string& path) {
    try {
        db::Connection c;
        c.Open(path, db::Connection::Mode::ReadOnly);
        const db::Value v = c.QueryValue("SELECT DbVersion FROM Settings LIMIT 1");
        return v.IsNull() ? std::string() : v.AsText();
    } catch (...) {
        return std::string();
    }
}

}  // namespace

SalvageReport SalvageLogbook(const std::string& path, const std::string& templatePath, const outside::CSystemTime& now) {
    SalvageReport report;
    // A sound logbook has nothing to salvage: replacing it could only lose what a salvage does not copy.
    if (std::string why; CheckLogbookFile(path, why)) {
        report.result = SalvageReport::Result::Healthy;
        report.error = "the logbook is not damaged";
        return report;
    }
    if (!KeepDamagedCopy(path, now, report.keptAs)) {
        report.result = SalvageReport::Result::KeepFailed;
        report.error = "the damaged logbook could not be copied beside itself";
        return report;
    }
    if (db::IsOpenElsewhere(path)) {
        report.result = SalvageReport::Result::InUse;
        report.error = "another program has the logbook open";
        return report;
    }
    const std::string fresh = path + ".salvage";
    std::error_code ec;
    auto dropFresh = [&] {
        for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(fresh + s, ec);
    };
    dropFresh();
    try {
        if (!fs::copy_file(templatePath, fresh, fs::copy_options::none, ec) || ec)
            throw base::FrameworkError("The empty logbook " + templatePath + " could not be copied to " + fresh, 5);
        fs::permissions(fresh, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        const std::string templateVersion = VersionOf(fresh);
        // The kept copy is read, never the file that is about to be replaced.
        report.tables = db::SalvageTables(report.keptAs, fresh, SalvagedTables(), {"Settings"});
        long long saved = 0;
        for (const auto& t : report.tables) saved += t.table == "Settings" ? 0 : t.rows;
        // An empty logbook in place of the damaged one would only look like a salvage.
        if (saved == 0) throw base::FrameworkError("No entry, day, trip or track point of the damaged logbook could be read", 5);
        const std::string damagedVersion = VersionOf(report.keptAs);
        {
            db::Connection c;
            c.Open(fresh);
            const std::string version = outside::CompareVersions(damagedVersion, templateVersion) > 0 ? damagedVersion : templateVersion;
            // The rows now have the template's columns: an older version must not be upgraded again.
            c.Execute("UPDATE Settings SET DbVersion = ?", {version});
            c.Close();
        }
        if (fs::exists(fresh + "-wal", ec) && fs::file_size(fresh + "-wal", ec) > 0)
            throw base::FrameworkError("The salvaged logbook " + fresh + " was not written completely", 5);
        if (!db::ReplaceDatabaseFile(fresh, path))
            throw base::FrameworkError("The salvaged logbook could not be put in place of " + path, 5);
    } catch (...) {
        report.error = base::ClassifyException(std::current_exception(), nullptr).text;
        report.result = SalvageReport::Result::Failed;
        dropFresh();
        return report;
    }
    dropFresh();
    fs::remove(report.keptAs + "-shm", ec);  // left by reading the copy
    std::string counts;
    for (const auto& t : report.tables) {
        counts += " " + t.table + "=" + std::to_string(t.rows);
        if (!t.complete)
            counts += "(" + std::to_string(t.partialRows) + " partly, " + std::to_string(t.lostCells) +
                      " unreadable rows, " + std::to_string(t.lostPages) + " unreadable pages)";
        for (const auto& c : t.extraColumns) counts += " [column " + t.table + "." + c + " not copied]";
    }
    base::Log("Logbook salvaged:" + counts + "\n", 1);
    report.result = SalvageReport::Result::Done;
    return report;
}

bool CheckLogbookFile(const std::string& path, std::string& why) {
    try {
        db::Connection c;
        c.Open(path, db::Connection::Mode::ReadOnly);
        const std::string check = c.QueryValue("PRAGMA quick_check").AsText();
        if (check != "ok") {
            why = "the file is damaged (" + check + ")";
            return false;
        }
        for (const char* table : {"Settings", "Eintraege", "Tage", "Reisen"}) {
            if (!c.TableExists(table)) {
                why = std::string("the file holds no logbook (no table ") + table + ")";
                return false;
            }
        }
        // A trigger or view this program did not make is never run; only a salvage leaves it behind.
        if (const auto foreign = c.ForeignSchema(); !foreign.empty()) {
            why = "the file carries what this program did not make:";
            for (const auto& name : foreign) why += " " + name;
            return false;
        }
        return true;
    } catch (...) {
        why = base::ClassifyException(std::current_exception(), nullptr).text;
        return false;
    }
}

bool MakeSafetyCopy(const std::string& from, const std::string& to) {
    try {
        db::CopyConsistently(from, to);
        return true;
    } catch (...) {
        base::LogContextError("Backup before restore", base::ClassifyException(std::current_exception(), nullptr));
        return false;
    }
}

std::string FileTimeText(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::string();
    std::tm tm{};
    if (!localtime_r(&st.st_mtime, &tm)) return std::string();
    char text[64];
    const long offset = tm.tm_gmtoff / 60;
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d (UTC%c%02ld:%02ld)", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, offset < 0 ? '-' : '+', std::labs(offset) / 60,
                  std::labs(offset) % 60);
    return text;
}

}  // namespace logbook
