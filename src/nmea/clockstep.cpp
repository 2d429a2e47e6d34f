#include "clockstep.h"

#include "platform/clock.h"

#include <cctype>

namespace nmea {
namespace {

// Whether s begins with prefix (lower case), in any case: asked for every
// sentence, so nothing is copied.
bool StartsWith(const std::string& s, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i == s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool CClockStep::SourceMaySetClock(const std::string& source) {
    const std::string& s = source;
    // A data server passes on times it was given, late and from any of its sources.
    if (StartsWith(s, "file://") || StartsWith(s, "gpsd://") || StartsWith(s, "signalk://") ||
        StartsWith(s, "signalks://"))
        return false;
    if (StartsWith(s, "tcp://")) {
        const auto colon = s.rfind(':');
        if (colon != std::string::npos && s.compare(colon + 1, std::string::npos, "2947") == 0) return false;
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
