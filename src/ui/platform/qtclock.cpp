/*
 * Implements the clock service on Linux. Local time, UTC and the UTC offset are read from the
 * running system, and monotonic milliseconds come from a timer started at construction. Zone
 * changes are made through the timedate1 service on the system bus and block until it answers. A
 * clock step is sent without waiting, and its outcome reaches the caller's callback from the event
 * loop.
 */
#include "qtclock.h"

#include <QDBusInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDateTime>
#include <QTimer>

namespace uiplatform {
namespace {
// Blocks until the service answers. It is true only for a method return, and false both when the
// interface cannot be reached and when the call is refused with an error reply.
bool CallTimedated(const char* method, const QVariantList& args) {
    QDBusInterface timedated(QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
                             QStringLiteral("org.freedesktop.timedate1"), QDBusConnection::systemBus());
    if (!timedated.isValid()) return false;
    const QDBusMessage reply = timedated.callWithArgumentList(QDBus::Block, QString::fromLatin1(method), args);
    return reply.type() == QDBusMessage::ReplyMessage;
}
}  // namespace

// Started here, so MonotonicMs counts from construction and never goes back when the wall clock is
// stepped.
QtClock::QtClock() { m_steady.start(); }

outside::CSystemTime QtClock::Now() { return outside::CSystemTime::CurrentLocal(); }
outside::CSystemTime QtClock::NowUtc() { return outside::CSystemTime::CurrentUtc(); }
std::int64_t QtClock::MonotonicMs() { return m_steady.elapsed(); }

std::optional<int> QtClock::GetUtcOffsetMinutes() {
    const QDateTime now = QDateTime::currentDateTime();
    if (!now.isValid()) return std::nullopt;
    // offsetFromUtc is in seconds: 7200 gives 120, and 19800 gives 330.
    return now.offsetFromUtc() / 60;
}

QString QtClock::ZoneNameForOffset(int hours) {
    if (hours == 0) return QStringLiteral("Etc/UTC");
    // For -5 the name is "Etc/GMT+5", and for 3 it is "Etc/GMT-3".
    return QStringLiteral("Etc/GMT%1%2").arg(hours > 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(std::abs(hours));
}

bool QtClock::SetUtcOffsetHours(int hours) {
    // Offsets outside -12..14 are refused before any bus call.
    if (hours < -12 || hours > 14) return false;
    // An unknown offset (nullopt) never equals a number, so it goes on to the call. An offset
    // already in place succeeds without one.
    if (GetUtcOffsetMinutes() == hours * 60) return true;
    return CallTimedated("SetTimezone", {ZoneNameForOffset(hours), false});
}

void QtClock::StepSystemClock(double seconds, std::function<void(bool)> done) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        // Answered from the event loop, as a reply from the bus would be.
        QTimer::singleShot(0, [done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    // SetTime takes microseconds, so a step of 1.5 s is sent as 1500000. The cast drops any
    // fraction of a microsecond.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
    // Relative to the clock, not interactive: no password prompt the skipper did not ask for.
    call << QVariant::fromValue(static_cast<qlonglong>(seconds * 1e6)) << true << false;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // The watcher is its own context, so the handler goes with it. done hears true only for a
    // reply without error.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* w) {
                         const bool accepted = !w->isError();
                         w->deleteLater();
                         if (done) done(accepted);
                     });
}

}  // namespace uiplatform
