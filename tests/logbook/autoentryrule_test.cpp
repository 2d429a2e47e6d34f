// The automatic-entry rule on its own: time, speed, course and movement in,
// a decision and the next averaging state out.
#include "logbook/autoentryrule.h"

#include <gtest/gtest.h>

namespace {

using logbook::AutoEntryAction;
using logbook::AveragingStep;
using outside::CSystemTime;

const CSystemTime kLast(2024, 6, 1, 10, 0, 0);

logbook::AutoEntrySample At(const CSystemTime& now, double sog, double cog) {
    logbook::AutoEntrySample s;
    s.now = now;
    s.computerNow = now;
    s.lastEntry = kLast;
    s.activeTrip = true;
    s.sog = sog;
    s.cog = cog;
    s.lastSog = 6.0;
    s.lastCog = 90.0;
    return s;
}

TEST(AutoEntryRule, AngleDifferenceGoesTheShortWayRound) {
    EXPECT_DOUBLE_EQ(logbook::AngleDifference(350, 10), 20);
    EXPECT_DOUBLE_EQ(logbook::AngleDifference(10, 350), 20);
    EXPECT_DOUBLE_EQ(logbook::AngleDifference(0, 180), 180);
    EXPECT_DOUBLE_EQ(logbook::AngleDifference(90, 90), 0);
}

TEST(AutoEntryRule, NothingWhileQuietWithoutTripOrWithoutInterval) {
    logbook::AutoEntrySettings rule;  // interval 1, period 120 s
    struct Case {
        const char* what;
        CSystemTime now;
        bool trip;
        int interval;
    };
    const Case cases[] = {
        {"last entry 90 s ago", {2024, 6, 1, 10, 1, 30}, true, 1},
        {"exactly one period", {2024, 6, 1, 10, 2, 0}, true, 1},
        {"no active trip", {2024, 6, 1, 10, 15, 0}, false, 1},
        {"interval 0", {2024, 6, 1, 10, 15, 0}, true, 0},
    };
    for (const Case& c : cases) {
        rule.interval = c.interval;
        auto sample = At(c.now, 3.0, 90.0);  // a significant speed change too
        sample.activeTrip = c.trip;
        const auto d = logbook::DecideAutoEntry(rule, sample, {});
        EXPECT_EQ(d.action, AutoEntryAction::Stop) << c.what;
        EXPECT_EQ(d.state.steps, 0) << c.what;
    }
    EXPECT_TRUE(logbook::IsQuietPeriod(rule, {2024, 6, 1, 10, 1, 30}, kLast));
    EXPECT_FALSE(logbook::IsQuietPeriod(rule, {2024, 6, 1, 10, 2, 1}, kLast));
}

TEST(AutoEntryRule, SpeedChangeAveragesThenWritesOnceSettled) {
    logbook::AutoEntrySettings rule;
    rule.interval = 3;  // no interval minute in the way
    logbook::AveragingState state;
    // 6 -> 3 knots starts averaging.
    auto d = logbook::DecideAutoEntry(rule, At({2024, 6, 1, 10, 5, 0}, 3.0, 90.0), state);
    EXPECT_EQ(d.averaging, AveragingStep::Started);
    EXPECT_EQ(d.action, AutoEntryAction::None);
    EXPECT_EQ(d.state.steps, 1);
    state = d.state;
    // Within the period the sample is folded in.
    d = logbook::DecideAutoEntry(rule, At({2024, 6, 1, 10, 6, 0}, 3.4, 92.0), state);
    EXPECT_EQ(d.averaging, AveragingStep::FoldedWithinPeriod);
    EXPECT_EQ(d.state.steps, 2);
    EXPECT_DOUBLE_EQ(d.state.sog, 3.2);
    EXPECT_DOUBLE_EQ(d.state.cog, 91.0);
    state = d.state;
    // After the period but not moved: still folding.
    auto still = At({2024, 6, 1, 10, 8, 0}, 3.2, 91.0);
    still.moved = false;
    d = logbook::DecideAutoEntry(rule, still, state);
    EXPECT_EQ(d.averaging, AveragingStep::FoldedWithinPeriod);
    EXPECT_EQ(d.action, AutoEntryAction::None);
    state = d.state;
    // After the period, unsettled (1.7 knots off the mean): folded after the period.
    d = logbook::DecideAutoEntry(rule, At({2024, 6, 1, 10, 8, 10}, 1.5, 91.0), state);
    EXPECT_EQ(d.averaging, AveragingStep::FoldedAfterPeriod);
    EXPECT_EQ(d.action, AutoEntryAction::None);
    state = d.state;
    // Settled within a quarter of the thresholds: the change entry, averaging ends.
    d = logbook::DecideAutoEntry(rule, At({2024, 6, 1, 10, 8, 20}, state.sog + 0.4, state.cog + 7.0), state);
    EXPECT_EQ(d.averaging, AveragingStep::Settled);
    EXPECT_EQ(d.action, AutoEntryAction::WriteChange);
    EXPECT_EQ(d.state.steps, 0);
}

TEST(AutoEntryRule, IntervalEntriesAtTheirMinutesWhenMoved) {
    struct Case {
        int interval;
        CSystemTime now;
        bool due;
    };
    const Case cases[] = {
        {1, {2024, 6, 1, 10, 15, 0}, true},  {1, {2024, 6, 1, 10, 16, 0}, false},
        {2, {2024, 6, 1, 10, 30, 0}, true},  {2, {2024, 6, 1, 10, 45, 0}, false},
        {3, {2024, 6, 1, 11, 0, 0}, true},   {3, {2024, 6, 1, 11, 30, 0}, false},
        {4, {2024, 6, 1, 12, 0, 0}, true},   {4, {2024, 6, 1, 11, 0, 0}, false},
        {4, {2024, 6, 2, 0, 0, 30}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logbook::IsIntervalMinute(c.interval, c.now), c.due) << c.interval << " " << c.now.ToIsoText();
        for (const bool persistent : {true, false}) {
            logbook::AutoEntrySettings rule;
            rule.interval = c.interval;
            rule.persistent = persistent;
            auto sample = At(c.now, 6.0, 90.0);  // no change of course or speed
            auto d = logbook::DecideAutoEntry(rule, sample, {});
            const auto want = !c.due ? AutoEntryAction::None
                                     : persistent ? AutoEntryAction::WriteInterval : AutoEntryAction::ProposeInterval;
            EXPECT_EQ(d.action, want) << c.interval << " " << c.now.ToIsoText();
            sample.moved = false;
            EXPECT_EQ(logbook::DecideAutoEntry(rule, sample, {}).action, AutoEntryAction::None);
        }
    }
}

TEST(AutoEntryRule, AveragingStartNeverLiesAfterTheFix) {
    logbook::AutoEntrySettings rule;
    logbook::AveragingState state;
    state.start = CSystemTime(2024, 6, 1, 12, 0, 0);  // the computer's clock ahead of the fixes
    state.steps = 2;
    state.sog = 3.0;
    state.cog = 90.0;
    const auto d = logbook::DecideAutoEntry(rule, At({2024, 6, 1, 10, 5, 0}, 6.0, 90.0), state);
    EXPECT_EQ(d.state.start.ToIsoText(), CSystemTime(2024, 6, 1, 10, 5, 0).ToIsoText());
}

}  // namespace

// "No value" is not 0: a missing speed or course is no change, and a value
// where the last entry has none is one (the logbook lacks it).
TEST(AutoEntryRule, MissingValuesAreNoZeros) {
    const logbook::AutoEntrySettings rule;  // thresholds 2 kn, 30 degrees
    const CSystemTime now(2024, 6, 1, 10, 5, 0);
    struct Case {
        const char* what;
        std::optional<double> sog, cog, lastSog, lastCog;
        AveragingStep expected;
    };
    const Case cases[] = {
        {"monitors give nothing, last entry 6 kn / 90", std::nullopt, std::nullopt, 6.0, 90.0, AveragingStep::NotSignificant},
        {"only a course, unchanged", std::nullopt, 95.0, 6.0, 90.0, AveragingStep::NotSignificant},
        {"0.5 kn where the last entry has no speed", 0.5, 90.0, std::nullopt, 90.0, AveragingStep::Started},
        {"a course where the last entry has none", 6.0, 90.0, 6.0, std::nullopt, AveragingStep::Started},
        {"both present, within the thresholds", 6.5, 100.0, 6.0, 90.0, AveragingStep::NotSignificant},
    };
    for (const Case& c : cases) {
        auto sample = At(now, 0.0, 0.0);
        sample.sog = c.sog;
        sample.cog = c.cog;
        sample.lastSog = c.lastSog;
        sample.lastCog = c.lastCog;
        EXPECT_EQ(logbook::DecideAutoEntry(rule, sample, {}).averaging, c.expected) << c.what;
    }
}
