// Clock: every time that matters to behaviour, so tests can set it.
#pragma once

#include "outside/systemtime.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;

    // Current local (ship's) time.
    virtual outside::CSystemTime Now() = 0;
    // Current UT.
    virtual outside::CSystemTime NowUtc() = 0;
    // Milliseconds of a steady clock; only differences mean anything.
    virtual std::int64_t MonotonicMs() = 0;

    // The system zone's offset from UTC in minutes (east positive); nullopt when it cannot be read.
    virtual std::optional<int> GetUtcOffsetMinutes() = 0;
    // Sets the system zone to a whole-hour offset from UTC; false when refused.
    virtual bool SetUtcOffsetHours(int hours) = 0;
    // Moves the computer's clock by a number of seconds without making the
    // caller wait for the system. `done` gets true when the system took the
    // change, false when it refused; it runs on the caller's thread, possibly
    // before this returns. A step relative to the clock stays right however
    // long the system takes to answer.
    virtual void StepSystemClock(double seconds, std::function<void(bool accepted)> done) = 0;
};

}  // namespace platform
