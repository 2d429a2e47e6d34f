#include "autoentryrule.h"

#include <algorithm>
#include <cmath>

namespace logbook {

double AngleDifference(double a, double b) {
    const double d1 = std::fmod(std::fmod(a - b, 360.0) + 360.0, 360.0);
    const double d2 = std::fmod(std::fmod(b - a, 360.0) + 360.0, 360.0);
    return std::min(d1, d2);
}

bool IsQuietPeriod(const AutoEntrySettings& settings, const outside::CSystemTime& now,
                   const outside::CSystemTime& lastEntry) {
    // Written as "not greater" so that an unreadable time (NaN) counts as quiet.
    return !(now - lastEntry > settings.averagingPeriod);
}

bool IsIntervalMinute(int interval, const outside::CSystemTime& t) {
    const int minute = t.GetMinute();
    switch (interval) {
    case 1: return minute % 15 == 0;
    case 2: return minute % 30 == 0;
    case 3: return minute == 0;
    case 4: return t.GetHour() % 2 == 0 && minute == 0;
    default: return false;
    }
}

AutoEntryDecision DecideAutoEntry(const AutoEntrySettings& settings, const AutoEntrySample& sample,
                                  const AveragingState& state) {
    AutoEntryDecision d;
    d.state = state;
    d.elapsed = sample.now - sample.lastEntry;
    if (IsQuietPeriod(settings, sample.now, sample.lastEntry)) return d;
    if (d.state.start > sample.now) d.state.start = sample.now;
    if (!sample.activeTrip || settings.interval == 0) return d;

    const bool significant =
        (sample.sog && (!sample.lastSog || std::fabs(*sample.lastSog - *sample.sog) > settings.sogThreshold)) ||
        (sample.cog && (!sample.lastCog || AngleDifference(*sample.lastCog, *sample.cog) > settings.cogThreshold));
    if (significant) {
        AveragingState& a = d.state;
        // A quantity the monitors do not give keeps its mean and does not keep the change from settling.
        const auto fold = [&] {
            const unsigned n = a.steps + 1u;
            if (sample.sog) a.sog = (a.steps * a.sog + *sample.sog) / n;
            if (sample.cog) a.cog = (a.steps * a.cog + *sample.cog) / n;
            a.steps = static_cast<std::uint16_t>(n);
        };
        if (a.steps == 0) {
            a.start = sample.computerNow;
            a.sog = sample.sog.value_or(0.0);
            a.cog = sample.cog.value_or(0.0);
            a.steps = 1;
            d.averaging = AveragingStep::Started;
        } else if (sample.now - a.start > settings.averagingPeriod && sample.moved) {
            if ((!sample.sog || std::fabs(*sample.sog - a.sog) < settings.sogThreshold / 4.0) &&
                (!sample.cog || AngleDifference(*sample.cog, a.cog) < settings.cogThreshold / 4.0)) {
                d.averaging = AveragingStep::Settled;
                d.action = AutoEntryAction::WriteChange;
                a.steps = 0;  // averaging ends with the attempt, written or not
                return d;
            }
            fold();
            d.averaging = AveragingStep::FoldedAfterPeriod;
        } else {
            fold();
            d.averaging = AveragingStep::FoldedWithinPeriod;
        }
    }
    d.action = AutoEntryAction::None;
    if (sample.moved && IsIntervalMinute(settings.interval, sample.now)) {
        d.action = settings.persistent ? AutoEntryAction::WriteInterval : AutoEntryAction::ProposeInterval;
    }
    return d;
}

}  // namespace logbook
