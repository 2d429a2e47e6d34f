// The typed arguments and the result of the equipment document's writing
// operations. Windows fill these and hand them to the document, which
// validates them, writes the record sets and tells the views. An empty
// std::optional stores NULL; every member is written, so a caller that edits a
// record loads it first (LoadEquipment, LoadCrew, ...), changes one member and
// saves it.
#pragma once

#include "base/opresult.h"

#include "outside/systemtime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace equipment {

// A row of "Equipment".
struct EquipmentFields {
    std::string name;                                   // Name
    std::string name2;                                  // Name2
    std::optional<std::int64_t> checkCategory;          // CheckCategory: a CheckCategories.ID
    std::optional<std::int64_t> owner;                  // Owner: a Crew.ID
    std::string certificate;                            // Certificate
    std::optional<outside::CSystemTime> previousCheck;  // PreviousCheck
    std::optional<outside::CSystemTime> nextCheck;      // NextCheck
    std::optional<std::int64_t> checkResult;            // CheckResult: a CheckResults.Value, 0 ... 4
    std::string remarks;                                // Remarks
};

// Which member of EquipmentFields a grid edit changed; the check-planning
// rules depend on it.
enum class EquipmentField { Name, Name2, CheckCategory, Owner, Certificate, PreviousCheck, NextCheck, CheckResult, Remarks };

// A row of "Crew".
struct CrewFields {
    std::string firstName;
    std::string lastName;
    bool print = true;  // listed in the crew report
};

// A row of "Charts".
struct ChartFields {
    std::string number, title, comment;
    std::optional<outside::CSystemTime> correctionDate;
    std::string correctedUntil, meanLatitude, meanLongitude, scale;
};

// A row of "CheckCategories" in the current language.
struct CheckCategoryFields {
    std::int64_t id = 0;
    std::string name;
    std::int64_t length = 730;  // check period in days
    bool displayed = true;
    std::string testPlan;  // path of a test-plan document
};

// The result of the document's operations, shared with the other documents.
using Refusal = base::Refusal;
using OpResult = base::OpResult;

}  // namespace equipment
