// The alarm service: states and rules in alarmservice.h.
#include "base/alarmservice.h"

#include "base/application.h"
#include "platform/clock.h"

#include <algorithm>
#include <cassert>

namespace base {

const char* AlarmKindName(AlarmKind kind) {
    switch (kind) {
    case AlarmKind::Collision: return "ALARM_COLLISION";
    case AlarmKind::AnchorDrag: return "ALARM_ANCHOR_DRAG";
    case AlarmKind::AnchorFixLost: return "ALARM_ANCHOR_FIX_LOST";
    case AlarmKind::ShallowWater: return "ALARM_SHALLOW_WATER";
    case AlarmKind::PressureFall: return "ALARM_PRESSURE_FALL";
    }
    return "ALARM";
}

namespace {
std::string Describe(const Alarm& a) {
    std::string s = AlarmKindName(a.kind);
    if (!a.key.empty()) s += " " + a.key;
    for (const std::string& arg : a.args) s += " " + arg;
    return s;
}
}  // namespace

CAlarmService::CAlarmService(platform::Clock& clock) : m_clock(clock) {}

Alarm* CAlarmService::Find(AlarmKind kind, const std::string& key) {
    const auto it = std::find_if(m_alarms.begin(), m_alarms.end(),
                                 [&](const Alarm& a) { return a.kind == kind && a.key == key; });
    return it == m_alarms.end() ? nullptr : &*it;
}

const Alarm* CAlarmService::Find(AlarmKind kind, const std::string& key) const {
    return const_cast<CAlarmService*>(this)->Find(kind, key);
}

void CAlarmService::Raise(AlarmKind kind, const std::string& key, const std::string& textId,
                          std::vector<std::string> args) {
    if (Alarm* a = Find(kind, key)) {
        const bool changed = a->cleared || a->args != args || a->textId != textId;
        if (a->cleared) {
            a->cleared = false;
            a->raisedMs = m_clock.MonotonicMs();
            Log("Alarm raised again: " + Describe(*a) + "\n", 1);
        }
        a->textId = textId;
        a->args = std::move(args);
        if (changed) Changed();
        SoundIfDue();
        return;
    }
    m_alarms.push_back(Alarm{kind, key, textId, std::move(args), m_clock.MonotonicMs(), false, false});
    Log("Alarm raised: " + Describe(m_alarms.back()) + "\n", 1);
    // A new alarm sounds at once, whatever the last one did.
    m_lastSoundMs.reset();
    Changed();
    SoundIfDue();
}

void CAlarmService::Clear(AlarmKind kind, const std::string& key) {
    Alarm* a = Find(kind, key);
    if (!a || a->cleared) return;
    Log("Alarm condition passed: " + Describe(*a) + "\n", 1);
    if (a->acknowledged) {
        m_alarms.erase(m_alarms.begin() + (a - m_alarms.data()));
    } else {
        a->cleared = true;
    }
    Changed();
}

bool CAlarmService::IsRaised(AlarmKind kind, const std::string& key) const {
    const Alarm* a = Find(kind, key);
    return a && !a->cleared;
}

void CAlarmService::Acknowledge(AlarmKind kind, const std::string& key) {
    Alarm* a = Find(kind, key);
    if (!a || a->acknowledged) return;
    Log("Alarm acknowledged: " + Describe(*a) + "\n", 1);
    if (a->cleared) {
        m_alarms.erase(m_alarms.begin() + (a - m_alarms.data()));
    } else {
        a->acknowledged = true;
    }
    Changed();
}

void CAlarmService::AcknowledgeAll() {
    bool any = false;
    for (Alarm& a : m_alarms) {
        if (a.acknowledged) continue;
        Log("Alarm acknowledged: " + Describe(a) + "\n", 1);
        a.acknowledged = true;
        any = true;
    }
    m_alarms.erase(std::remove_if(m_alarms.begin(), m_alarms.end(), [](const Alarm& a) { return a.cleared; }),
                   m_alarms.end());
    if (any) Changed();
}

void CAlarmService::Silence(int minutes) {
    if (minutes <= 0) {
        if (!m_silencedUntil) return;
        m_silencedUntil.reset();
        Log("Alarm sound on again\n", 1);
    } else {
        m_silencedUntil = m_clock.MonotonicMs() + std::int64_t{minutes} * 60000;
        Log("Alarm sound silenced for " + std::to_string(minutes) + " min\n", 1);
    }
    Changed();
}

std::optional<std::int64_t> CAlarmService::SilencedUntilMs() const {
    if (!IsSilenced()) return std::nullopt;
    return m_silencedUntil;
}

bool CAlarmService::IsSilenced() const { return m_silencedUntil && m_clock.MonotonicMs() < *m_silencedUntil; }

bool CAlarmService::HasUnacknowledged() const {
    return std::any_of(m_alarms.begin(), m_alarms.end(), [](const Alarm& a) { return !a.acknowledged; });
}

void CAlarmService::Tick() {
    if (m_silencedUntil && !IsSilenced()) {
        m_silencedUntil.reset();
        Changed();
    }
    SoundIfDue();
}

void CAlarmService::SoundIfDue() {
    Check();
    const bool waiting = std::any_of(m_alarms.begin(), m_alarms.end(),
                                     [](const Alarm& a) { return !a.acknowledged && !a.cleared; });
    if (!waiting || IsSilenced()) return;
    const std::int64_t now = m_clock.MonotonicMs();
    if (m_lastSoundMs && now - *m_lastSoundMs < kRepeatMs) return;
    m_lastSoundMs = now;
    if (m_play) m_play();
}

void CAlarmService::Changed() {
    Check();
    m_listeners.Notify();
}

void CAlarmService::Check() const {
#ifndef NDEBUG
    for (std::size_t i = 0; i < m_alarms.size(); ++i) {
        // One alarm per kind and key; an acknowledged one that passed is gone.
        assert(!(m_alarms[i].acknowledged && m_alarms[i].cleared));
        for (std::size_t j = i + 1; j < m_alarms.size(); ++j)
            assert(!(m_alarms[i].kind == m_alarms[j].kind && m_alarms[i].key == m_alarms[j].key));
    }
#endif
}

}  // namespace base
