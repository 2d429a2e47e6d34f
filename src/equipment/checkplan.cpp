/*
 * Works out when an equipment item's next check is due and keeps its check dates consistent after
 * an edit. DueDate is the centre: an explicit next check wins, else the last check plus the period
 * the lookup gives for the item's category, else now. The highlighting and due-soon tests both
 * rest on DueDate. ApplyAfterEdit fills in the next check the same way, and ParseDate turns typed
 * text into a date for these fields.
 */
#include "equipment/checkplan.h"

#include <cctype>
#include <cstdio>

namespace equipment {

namespace {

// Midnight of t's day: the time of day is dropped.
outside::CSystemTime DateOf(const outside::CSystemTime& t) {
    return outside::CSystemTime(t.GetYear(), t.GetMonth(), t.GetDay());
}

// -1 means no period, either because there is no category or because there is no lookup; callers
// treat any negative result the same way.
std::int64_t PeriodOf(const EquipmentFields& row, const PeriodLookup& period) {
    if (!row.checkCategory || !period) return -1;
    return period(*row.checkCategory);
}

// Whole digits from text[i]; false when there are none.
bool Digits(const std::string& text, size_t& i, int& value, int maxDigits) {
    const size_t start = i;
    value = 0;
    // Stops after maxDigits, so 20240 read with a limit of 4 gives 2024 and leaves i on the 0.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < size_t(maxDigits)) {
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    return i > start;
}

}  // namespace

outside::CSystemTime DueDate(const EquipmentFields& row, const PeriodLookup& period, const outside::CSystemTime& now) {
    if (row.nextCheck) return *row.nextCheck;
    const std::int64_t days = PeriodOf(row, period);
    // E.g. a last check at midnight with a 365-day period is due 365 * kSecondsPerDay seconds
    // later.
    if (days >= 0 && row.previousCheck) return *row.previousCheck + static_cast<double>(days) * kSecondsPerDay;
    // No dates to go on: the item is due now, so such a row is always highlighted.
    return now;
}

bool IsHighlighted(const EquipmentFields& row, const PeriodLookup& period, const outside::CSystemTime& now) {
    // A recorded result other than in order highlights the row, whatever its dates.
    if (row.checkResult && *row.checkResult != kResultInOrder) return true;
    return now >= DueDate(row, period, now);
}

bool IsDueWithin(const EquipmentFields& row, const PeriodLookup& period, const outside::CSystemTime& now, int days) {
    // days counts ahead from now; 0 gives the same test as being due.
    return now + days * kSecondsPerDay >= DueDate(row, period, now);
}

void ApplyAfterEdit(EquipmentFields& row, EquipmentField changed, const PeriodLookup& period,
                    const outside::CSystemTime& now, bool previousCheckEntered) {
    if (changed == EquipmentField::CheckResult) {
        // A new result stamps today's date, unless the same edit entered a previous check and that
        // check is set.
        if (!previousCheckEntered || !row.previousCheck) row.previousCheck = DateOf(now);
        // An in-order result clears the next check, so the step below recomputes it from the new
        // previous check.
        if (row.checkResult && *row.checkResult == kResultInOrder) row.nextCheck.reset();
    }
    // Only an empty next check is filled in; one the user set stays as it is.
    if (!row.nextCheck && row.checkCategory && row.previousCheck) {
        const std::int64_t days = PeriodOf(row, period);
        if (days >= 0) row.nextCheck = *row.previousCheck + static_cast<double>(days) * kSecondsPerDay;
    }
}

DateParse ParseDate(const std::string& raw) {
    size_t b = raw.find_first_not_of(" \t");
    // Blank input is a valid empty date; any mismatch below returns a default DateParse.
    if (b == std::string::npos) return {true, std::nullopt};
    const size_t e = raw.find_last_not_of(" \t");
    const std::string text = raw.substr(b, e - b + 1);
    size_t i = 0;
    int a = 0, m = 0, c = 0;
    int year = 0, month = 0, day = 0;
    if (!Digits(text, i, a, 4)) return {};
    const size_t firstLen = i;
    // Year first with dashes, YYYY-MM-DD, needs exactly four digits before the first dash.
    if (i < text.size() && text[i] == '-' && firstLen == 4) {
        ++i;
        if (!Digits(text, i, m, 2) || i >= text.size() || text[i] != '-') return {};
        ++i;
        if (!Digits(text, i, c, 2)) return {};
        year = a, month = m, day = c;
    } else if (i < text.size() && text[i] == '.' && firstLen <= 2) {
        ++i;
        if (!Digits(text, i, m, 2) || i >= text.size() || text[i] != '.') return {};
        ++i;
        const size_t yStart = i;
        if (!Digits(text, i, c, 4)) return {};
        const size_t yLen = i - yStart;
        if (yLen == 2) c += 2000;
        else if (yLen != 4) return {};
        year = c, month = m, day = a;
    } else {
        return {};
    }
    int hour = 0, minute = 0, second = 0;
    if (i < text.size()) {
        // A time may follow after spaces or a T, as HH:MM with an optional :SS, and nothing may
        // come after it.
        if (text[i] != ' ' && text[i] != 'T') return {};
        while (i < text.size() && (text[i] == ' ' || text[i] == 'T')) ++i;
        if (!Digits(text, i, hour, 2) || i >= text.size() || text[i] != ':') return {};
        ++i;
        if (!Digits(text, i, minute, 2)) return {};
        if (i < text.size() && text[i] == ':') {
            ++i;
            if (!Digits(text, i, second, 2)) return {};
        }
        if (i != text.size() || hour > 23 || minute > 59 || second > 59) return {};
    }
    // Years outside 1900..9999 fail, and so do dates that IsValidDate refuses.
    if (year < 1900 || year > 9999 || !outside::CSystemTime::IsValidDate(year, month, day)) return {};
    return {true, outside::CSystemTime(year, month, day, hour, minute, second)};
}

}  // namespace equipment
