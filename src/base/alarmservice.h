// CAlarmService: the one place every watch (collision, anchor, shallow water,
// barometer) raises its alarms, so they look, sound and are logged alike.
//
// An alarm is named by its kind and a key (an MMSI for collisions, empty for
// the others). States of one alarm:
//
//   (none) --Raise--> active --Acknowledge--> acknowledged --Clear--> (none)
//                       |                                      ^
//                       +--Clear--> cleared, still shown ------+ (Acknowledge)
//
// What always holds:
// - An alarm stays in the list until the skipper acknowledged it, even when its
//   condition has passed: an alarm missed while below deck is still seen.
// - An acknowledged alarm whose condition still holds does not sound again;
//   once cleared, the same condition raises a new alarm.
// - The sound plays while an active, unacknowledged alarm is in the list and
//   the service is not silenced, at most once every kRepeatMs.
// - Every raise, clear, acknowledgement and silence is written to the
//   diagnostic log at level 1 (written whenever logging is on).
// - Times come from the Clock (monotonic), so tests can set them.
#pragma once

#include "base/listeners.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Clock;
}

namespace base {

enum class AlarmKind { Collision, AnchorDrag, AnchorFixLost, ShallowWater, PressureFall };

// The kind's name in the log and its text id in the translation files.
const char* AlarmKindName(AlarmKind kind);

struct Alarm {
    AlarmKind kind;
    std::string key;
    // The text id (translation files) and its arguments.
    std::string textId;
    std::vector<std::string> args;
    std::int64_t raisedMs = 0;
    bool acknowledged = false;
    // The condition has passed; shown until acknowledged.
    bool cleared = false;
};

class CAlarmService {
public:
    static constexpr std::int64_t kRepeatMs = 5000;

    explicit CAlarmService(platform::Clock& clock);

    // Raises an alarm, or updates the text of the one of this kind and key.
    void Raise(AlarmKind kind, const std::string& key, const std::string& textId, std::vector<std::string> args = {});
    // The condition has passed.
    void Clear(AlarmKind kind, const std::string& key = {});
    bool IsRaised(AlarmKind kind, const std::string& key = {}) const;
    void Acknowledge(AlarmKind kind, const std::string& key = {});
    void AcknowledgeAll();
    // No sound for the given minutes (0 ends the silence); alarms stay shown.
    void Silence(int minutes);
    std::optional<std::int64_t> SilencedUntilMs() const;
    bool IsSilenced() const;

    // Alarms to be shown: active, cleared but unacknowledged, and acknowledged ones still raised.
    const std::vector<Alarm>& Alarms() const { return m_alarms; }
    // True while an unacknowledged alarm waits.
    bool HasUnacknowledged() const;

    // Called by a timer: plays the sound when it is due.
    void Tick();
    // The sound player (the program's alarm sound) and who is told of changes.
    void SetSoundPlayer(std::function<void()> play) { m_play = std::move(play); }
    int AddListener(std::function<void()> changed) { return m_listeners.Add(std::move(changed)); }
    void RemoveListener(int id) { m_listeners.Remove(id); }

private:
    Alarm* Find(AlarmKind kind, const std::string& key);
    const Alarm* Find(AlarmKind kind, const std::string& key) const;
    void Changed();
    void SoundIfDue();
    void Check() const;

    platform::Clock& m_clock;
    std::vector<Alarm> m_alarms;
    std::optional<std::int64_t> m_silencedUntil;
    std::optional<std::int64_t> m_lastSoundMs;
    std::function<void()> m_play;
    CListeners m_listeners;
};

}  // namespace base
