#include "openingpulse.h"

#include "db/connection.h"

#include <sqlite3.h>

#include <chrono>

namespace logbook {
namespace {

std::function<void()>& PulseFunction() {
    static std::function<void()> pulse;
    return pulse;
}

std::chrono::steady_clock::time_point& LastPulse() {
    static std::chrono::steady_clock::time_point last;
    return last;
}

// Virtual-machine steps between looks at the clock.
constexpr int kStepsPerLook = 20000;
constexpr auto kPulseGap = std::chrono::milliseconds(50);

int OnProgress(void*) {
    detail::OpeningPulseScope::Pulse();
    return 0;  // never interrupts
}

}  // namespace

void SetOpeningPulse(std::function<void()> pulse) {
    PulseFunction() = std::move(pulse);
    LastPulse() = std::chrono::steady_clock::now();
}

namespace detail {

OpeningPulseScope::OpeningPulseScope(db::Connection& connection)
    : m_connection(PulseFunction() ? &connection : nullptr) {
    if (!m_connection) return;
    sqlite3_progress_handler(m_connection->Handle(), kStepsPerLook, &OnProgress, nullptr);
    m_connection->SetPulse(&OpeningPulseScope::Pulse);
}

OpeningPulseScope::~OpeningPulseScope() {
    if (!m_connection) return;
    sqlite3_progress_handler(m_connection->Handle(), 0, nullptr, nullptr);
    m_connection->SetPulse({});
}

void OpeningPulseScope::Pulse() {
    const auto& pulse = PulseFunction();
    if (!pulse) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - LastPulse() < kPulseGap) return;
    LastPulse() = now;
    pulse();
}

}  // namespace detail
}  // namespace logbook
