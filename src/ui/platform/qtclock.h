// QtClock: the Clock service on Linux. The zone and the clock are changed
// through systemd-timedated over the system D-Bus; a refusal changes nothing.
// The clock step does not wait for the answer: asking for authorisation can
// take seconds, and the window must go on drawing meanwhile.
#pragma once

#include "platform/clock.h"

#include <QElapsedTimer>

namespace uiplatform {

class QtClock : public platform::Clock {
public:
    QtClock();
    outside::CSystemTime Now() override;
    outside::CSystemTime NowUtc() override;
    std::int64_t MonotonicMs() override;
    std::optional<int> GetUtcOffsetMinutes() override;
    bool SetUtcOffsetHours(int hours) override;
    void StepSystemClock(double seconds, std::function<void(bool)> done) override;

    // "Etc/GMT-2" for UTC+2: the tz database inverts the sign of these names.
    static QString ZoneNameForOffset(int hours);

private:
    QElapsedTimer m_steady;
};

}  // namespace uiplatform
