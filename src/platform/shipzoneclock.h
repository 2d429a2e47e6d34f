// ShipZoneClock: the program's clock, the computer's clock seen through the
// ship's zone. When the program keeps a ship's zone of its own (the system
// refused to change the computer's zone, or the change is not visible yet),
// local time and the zone offset are UT plus that zone; otherwise they are the
// computer's. The computer's zone and clock change only through the inner clock
// and only when the skipper asks.
#pragma once

#include "platform/clock.h"

namespace platform {

class ShipZoneClock : public Clock {
public:
    explicit ShipZoneClock(Clock* inner = nullptr) : m_inner(inner) {}

    void SetInner(Clock* inner) { m_inner = inner; }
    Clock* Inner() const { return m_inner; }
    // Minutes east of UTC, or nullopt to follow the computer's zone.
    void SetShipZoneMinutes(std::optional<int> minutes) { m_own = minutes; }
    std::optional<int> GetShipZoneMinutes() const { return m_own; }

    outside::CSystemTime Now() override { return m_own ? m_inner->NowUtc() + *m_own * 60.0 : m_inner->Now(); }
    outside::CSystemTime NowUtc() override { return m_inner->NowUtc(); }
    std::int64_t MonotonicMs() override { return m_inner->MonotonicMs(); }
    std::optional<int> GetUtcOffsetMinutes() override { return m_own ? m_own : m_inner->GetUtcOffsetMinutes(); }
    // The computer's zone; the program's own zone is set with SetShipZoneMinutes.
    bool SetUtcOffsetHours(int hours) override { return m_inner->SetUtcOffsetHours(hours); }
    void StepSystemClock(double seconds, std::function<void(bool)> done) override {
        m_inner->StepSystemClock(seconds, std::move(done));
    }

private:
    Clock* m_inner;
    std::optional<int> m_own;
};

}  // namespace platform
