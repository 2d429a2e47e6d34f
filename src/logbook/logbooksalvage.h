// A damaged logbook: kept beside itself before anything replaces it, and
// salvaged into a fresh logbook made from the template.
//
// The kept copy is "Logbuch.mdb.damaged-YYYYMMDD-HHMMSS" (local time of the
// computer) with its write-ahead log as "...-wal", so SQLite reads the pair as
// it read the original. Nothing replaces a logbook whose copy could not be made,
// nor one that another process has open.
#pragma once

#include "db/filesafety.h"
#include "outside/systemtime.h"

#include <string>
#include <vector>

namespace logbook {

// The tables a salvage copies, in the order it reports them.
const std::vector<std::string>& SalvagedTables();

// A database with tables, none of them a logbook's: another program's file.
// False for anything SQLite cannot read (that is a damaged logbook).
[[nodiscard]] bool IsForeignDatabase(const std::string& path);

std::string DamagedCopyPath(const std::string& path, const outside::CSystemTime& now);

// Copies the logbook (and its write-ahead log when there is one) to the damaged
// copy's name, a number added when that name is taken; an earlier copy of the
// very same file (and log) is reused instead. False when it failed.
[[nodiscard]] bool KeepDamagedCopy(const std::string& path, const outside::CSystemTime& now, std::string& keptAs);

struct SalvageReport {
    enum class Result { Done, KeepFailed, InUse, Failed, Healthy };
    Result result = Result::Failed;
    std::string keptAs;
    std::string error;
    std::vector<db::TableSalvage> tables;

    long long Rows(const std::string& table) const;
    // Every table read to its end.
    bool Complete() const;
};

// A logbook that SQLite reads whole is left alone (Healthy). Otherwise keeps
// the damaged file, copies every readable row into a fresh logbook from
// templatePath and puts that in place of path. The fresh logbook carries the
// template's schema version, or the damaged one's when that is newer.
[[nodiscard]] SalvageReport SalvageLogbook(const std::string& path, const std::string& templatePath, const outside::CSystemTime& now);

// Whether the file is a sound logbook: SQLite reads every page of it and it has
// a logbook's tables. False with the reason in words otherwise.
[[nodiscard]] bool CheckLogbookFile(const std::string& path, std::string& why);

// The restore's safety copy through SQLite's backup API (with what the log holds); false, logged, on failure.
[[nodiscard]] bool MakeSafetyCopy(const std::string& from, const std::string& to);

// Date and time of a file's last change in the computer's zone, "YYYY-MM-DD HH:MM (UTC+hh:mm)".
std::string FileTimeText(const std::string& path);

}  // namespace logbook
