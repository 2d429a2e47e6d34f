// Check planning: when a piece of equipment is due for its next check, whether
// its row is highlighted, and what an edit of one of its fields does to the
// dates. Pure functions of the row's fields, the category's period and the
// current time, so the grid, the status bar and the tests agree.
//
// Due date:   NextCheck when set; else PreviousCheck + period days when the row
//             has a category with a period of 0 days or more and a
//             PreviousCheck; else "now" (a row without a plan is always due).
// Highlight:  now >= due date, or a check result other than 1 ("in order").
//             A row without a result is highlighted only by its date.
// After edit: a new CheckResult sets PreviousCheck to today (00:00) and, when
//             the result is 1, empties NextCheck; then, whatever changed, an
//             empty NextCheck with a category and a PreviousCheck becomes
//             PreviousCheck + period days (period 0 or more).
#pragma once

#include "equipment/equipmentfields.h"

#include <functional>
#include <optional>
#include <string>

namespace equipment {

// The check result that means "in order".
constexpr std::int64_t kResultInOrder = 1;
constexpr double kSecondsPerDay = 86400.0;

// The period of a check category in days; -1 when unknown.
using PeriodLookup = std::function<std::int64_t(std::int64_t categoryId)>;

outside::CSystemTime DueDate(const EquipmentFields& row, const PeriodLookup& period, const outside::CSystemTime& now);
bool IsHighlighted(const EquipmentFields& row, const PeriodLookup& period, const outside::CSystemTime& now);
// Whether the row is due within days from now (0: due now), by its date alone.
bool IsDueWithin(const EquipmentFields& row, const PeriodLookup& period, const outside::CSystemTime& now, int days);

// A new check result dates the check today, unless the skipper has just entered
// the date of the check (previousCheckEntered): that date stays, so a check done
// long ago still shows as overdue.
void ApplyAfterEdit(EquipmentFields& row, EquipmentField changed, const PeriodLookup& period,
                    const outside::CSystemTime& now, bool previousCheckEntered = false);

// Reads a date typed by the skipper: "31.12.2026", "31.12.26", "2026-12-31",
// each optionally followed by " HH:MM" or " HH:MM:SS". Empty text gives an
// empty optional with ok true; text that is not a real date (31.02.2026,
// "tomorrow") gives ok false.
struct DateParse {
    bool ok = false;
    std::optional<outside::CSystemTime> date;
};
DateParse ParseDate(const std::string& text);

}  // namespace equipment
