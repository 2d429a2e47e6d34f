// CSchemaUpgrader: the chain of steps that brings a logbook's schema from any
// older version to the current one, on an open connection and nothing else.
//
// Versions compare as numbers ("0.9" < "1.0" < ... < "1.9" < "1.10"); every step whose
// version lies above the stored one runs, in order, and the version is
// written last (in the first row of "Settings"). A logbook of a later version
// keeps its version. The caller owns the transaction and the backup copy: on a
// failure it rolls back, so a failed upgrade changes nothing.
//
// Result codes (logged with their context): 0 done, 3 the version column
// could not be added, 5 the edited marks of a 0.9 logbook could not be set,
// 7 a version step failed, 8 the new version could not be written.
#pragma once

#include <string>

namespace db {
class Connection;
}

namespace logbook {

class CSchemaUpgrader {
public:
    static constexpr const char* kCurrentVersion = "1.9";

    explicit CSchemaUpgrader(db::Connection& connection) : m_c(connection) {}
    int Run(const std::string& storedVersion);

private:
    int UpgradeFrom09();
    db::Connection& m_c;
};

}  // namespace logbook
