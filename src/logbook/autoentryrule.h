// The automatic-entry rule: from one NMEA notification (time, speed, course,
// whether the boat moved) and the averaging state, the decision whether an
// entry is due. No database, no monitors, no clock: the logbook document
// gathers the inputs, applies the decision and keeps the state.
//
// The rule, in order:
//  1. Nothing at all (not even a track point) while the last entry is no older
//     than the averaging period, without an active trip, or with interval 0.
//  2. A significant change of course or speed since the last entry starts
//     averaging (steps 1, averages = the sample). Later significant samples are
//     folded into plain arithmetic means; once the averaging period has passed
//     since it began, the boat has moved and speed and course have settled
//     within a quarter of their thresholds of the means, the change entry is
//     due and averaging ends (steps 0). A change entry ends the round: no
//     interval entry, no track point.
//  3. Otherwise, when the boat moved and the interval's minute has come
//     (1 every quarter hour, 2 half hour, 3 full hour, 4 even full hour), an
//     interval entry is due: written at once when persistent, else proposed.
// Courses are degrees, speeds knots, times seconds of ship's time.
#pragma once

#include "outside/systemtime.h"

#include <cstdint>
#include <optional>

namespace logbook {

struct AutoEntrySettings {
    int interval = 1;           // 0 none ... 4 every even full hour
    bool persistent = false;    // interval entries written without asking
    double sogThreshold = 2.0;  // knots
    double cogThreshold = 30.0; // degrees
    double averagingPeriod = 120.0;  // seconds
};

// One notification as the rule sees it.
struct AutoEntrySample {
    outside::CSystemTime now{0.0};        // ship's time of the fix
    outside::CSystemTime computerNow{0.0};  // the computer's clock, where averaging starts
    outside::CSystemTime lastEntry{0.0};  // time of the last entry ("no time" when none)
    bool activeTrip = false;
    // Empty when the monitors have none, or the last entry has none. A value the
    // monitors give where the last entry has none counts as a change (the
    // logbook lacks it); a value the monitors do not give is no change at all.
    std::optional<double> sog, cog;
    std::optional<double> lastSog, lastCog;
    bool moved = true;                    // at least the minimum movement from the last logged position
};

// Averaging of course and speed after a significant change; lives in memory only.
struct AveragingState {
    outside::CSystemTime start{0.0};
    std::uint16_t steps = 0;  // 0: not averaging
    double sog = 0.0, cog = 0.0;
};

enum class AutoEntryAction {
    Stop,            // rule 1: nothing this round
    WriteChange,     // the settled change entry is due; no track point this round
    WriteInterval,   // an interval entry is due and is written
    ProposeInterval, // an interval entry is due and waits for the skipper
    None,            // no entry; a track point may follow
};

// What happened to the averaging in this round, for the log.
enum class AveragingStep { NotSignificant, Started, Settled, FoldedAfterPeriod, FoldedWithinPeriod };

struct AutoEntryDecision {
    AutoEntryAction action = AutoEntryAction::Stop;
    AveragingStep averaging = AveragingStep::NotSignificant;
    AveragingState state;  // the averaging state after this round
    double elapsed = 0.0;  // seconds since the last entry
};

// Rule 1's first test: the last entry is no older than the averaging period
// (an unreadable time counts as no older).
bool IsQuietPeriod(const AutoEntrySettings& settings, const outside::CSystemTime& now,
                   const outside::CSystemTime& lastEntry);

// The smaller of the two ways round between two courses, in degrees (350 and 10 differ by 20).
double AngleDifference(double a, double b);

AutoEntryDecision DecideAutoEntry(const AutoEntrySettings& settings, const AutoEntrySample& sample,
                                  const AveragingState& state);

// Whether minute and hour of t are those of the interval's entries.
bool IsIntervalMinute(int interval, const outside::CSystemTime& t);

}  // namespace logbook
