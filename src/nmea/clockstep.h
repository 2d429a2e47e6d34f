// CClockStep: the requests to set the computer's clock from GPS time, shared
// by every monitor of the program (one instance, held by the monitor manager).
//
// What always holds:
// - At most one request is with the system at a time; sentences that arrive
//   while it answers ask nothing.
// - After the system refused (as it does while network time is active), no
//   request goes out for an hour of monotonic time, and the refusal is logged
//   once, by the caller's refusal handler.
// - Recorded logs and gpsd never set the clock (SourceMaySetClock): a replay
//   would move it to the day of the recording, and gpsd feeds the system clock
//   through its own channel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Clock;
}

namespace nmea {

class CClockStep {
public:
    static constexpr std::int64_t kQuietAfterRefusalMs = 3600 * 1000;

    // False for "file://" replays, for gpsd ("gpsd://", or TCP to its port 2947) and for
    // Signal K servers ("signalk://", "signalks://").
    static bool SourceMaySetClock(const std::string& source);

    // Whether a request may go out now: none pending, no refusal within the hour.
    bool MayAsk(platform::Clock& clock) const;
    // Asks the clock to move by `seconds`; onRefused runs once if the system says no.
    void Ask(platform::Clock& clock, double seconds, std::function<void()> onRefused);

private:
    struct State {
        bool pending = false;
        std::optional<std::int64_t> refusedAtMs;
    };
    // Shared with the answer, which may come after this object is gone.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace nmea
