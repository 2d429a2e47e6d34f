#include "clockstep.h"

#include "platform/clock.h"

#include <algorithm>
#include <cctype>

namespace nmea {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool CClockStep::SourceMaySetClock(const std::string& source) {
    const std::string s = Lower(source);
    // A data server passes on times it was given, late and from any of its sources.
    if (StartsWith(s, "file://") || StartsWith(s, "gpsd://") || StartsWith(s, "signalk://") ||
        StartsWith(s, "signalks://"))
        return false;
    if (StartsWith(s, "tcp://")) {
        const auto colon = s.rfind(':');
        if (colon != std::string::npos && s.substr(colon + 1) == "2947") return false;
    }
    return true;
}

bool CClockStep::MayAsk(platform::Clock& clock) const {
    if (m_state->pending) return false;
    return !m_state->refusedAtMs || clock.MonotonicMs() - *m_state->refusedAtMs >= kQuietAfterRefusalMs;
}

void CClockStep::Ask(platform::Clock& clock, double seconds, std::function<void()> onRefused) {
    m_state->pending = true;
    const std::weak_ptr<State> weak = m_state;
    platform::Clock* c = &clock;
    clock.StepSystemClock(seconds, [weak, c, onRefused = std::move(onRefused)](bool accepted) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) return;
        state->pending = false;
        if (accepted) {
            state->refusedAtMs.reset();
            return;
        }
        state->refusedAtMs = c->MonotonicMs();
        if (onRefused) onRefused();
    });
}

}  // namespace nmea
