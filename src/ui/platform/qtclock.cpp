#include "qtclock.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QDateTime>

namespace uiplatform {
namespace {
bool CallTimedated(const char* method, const QVariantList& args) {
    QDBusInterface timedated(QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
                             QStringLiteral("org.freedesktop.timedate1"), QDBusConnection::systemBus());
    if (!timedated.isValid()) return false;
    const QDBusMessage reply = timedated.callWithArgumentList(QDBus::Block, QString::fromLatin1(method), args);
    return reply.type() == QDBusMessage::ReplyMessage;
}
}  // namespace

QtClock::QtClock() { m_steady.start(); }

outside::CSystemTime QtClock::Now() { return outside::CSystemTime::CurrentLocal(); }
outside::CSystemTime QtClock::NowUtc() { return outside::CSystemTime::CurrentUtc(); }
std::int64_t QtClock::MonotonicMs() { return m_steady.elapsed(); }

std::optional<int> QtClock::GetUtcOffsetMinutes() {
    const QDateTime now = QDateTime::currentDateTime();
    if (!now.isValid()) return std::nullopt;
    return now.offsetFromUtc() / 60;
}

QString QtClock::ZoneNameForOffset(int hours) {
    if (hours == 0) return QStringLiteral("Etc/UTC");
    return QStringLiteral("Etc/GMT%1%2").arg(hours > 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(std::abs(hours));
}

bool QtClock::SetUtcOffsetHours(int hours) {
    if (hours < -12 || hours > 14) return false;
    if (GetUtcOffsetMinutes() == hours * 60) return true;
    return CallTimedated("SetTimezone", {ZoneNameForOffset(hours), false});
}

bool QtClock::SetSystemTimeUtc(const outside::CSystemTime& utc) {
    const auto usec = static_cast<qlonglong>(utc.GetUnixTime() * 1e6);
    return CallTimedated("SetTime", {QVariant::fromValue(usec), false, false});
}

}  // namespace uiplatform
