// CWatchKeeper: the watches a skipper can leave running (AIS collision, anchor,
// shallow water, barometer), fed by the open monitors and raising their alarms
// in the one alarm service. It belongs to the program, not to a window: the
// watches go on with the logbook and their own windows closed.
//
// Per sentence (OnNmeaData) it takes what is new: an AIS message, the own
// ship's fix and motion, the depth, the pressure. Once a second (Tick) it drops
// lost targets and decides the alarms:
// - Collision, per target: CPA <= the CPA limit and 0 <= TCPA <= the TCPA limit.
// - Anchor drag: the fix lies farther from the anchor than the radius.
// - Anchor fix lost: no fix for the set time while the watch is on.
// - Shallow water: the depth (below the keel where known, else below the
//   transducer) under the limit; no limit, no alarm.
// - Pressure fall: 3 hPa or more in three hours.
#pragma once

#include "base/listeners.h"
#include "nmea/aistargets.h"
#include "nmea/anchorwatch.h"
#include "nmea/barograph.h"
#include "nmea/nmeaobserver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace base {
class CAlarmService;
}
namespace platform {
class Clock;
}

namespace nmea {

struct WatchLimits {
    double cpaNm = 0.5;
    double tcpaMin = 12.0;
    std::optional<double> shallowM;  // empty: no shallow-water alarm
    int fixLostS = 60;
    int aisTimeoutMin = 6;
};

// The own ship as the monitors last told it.
struct OwnShip {
    Motion motion;
    std::int64_t fixMs = 0;  // monotonic time of the fix
};

class CWatchKeeper : public CNmeaObserver {
public:
    // Keeps "anchorwatch.dat" and "barograph.dat" in the given folder (empty: nothing kept).
    CWatchKeeper(base::CAlarmService& alarms, platform::Clock& clock, const std::string& folder);
    ~CWatchKeeper() override;

    void Attach(CNmeaMonDoc* monitor);
    void Detach(CNmeaMonDoc* monitor);
    // Attaches to every monitor of the list it is not attached to yet.
    void AttachAll(const std::vector<CNmeaMonDoc*>& monitors);

    void SetLimits(const WatchLimits& limits);
    const WatchLimits& Limits() const { return m_limits; }

    void OnNmeaMonitorClosing(CNmeaMonDoc* monitor) override;
    void OnNmeaData(CNmeaMonDoc* monitor) override;
    void Tick();

    const CAisTargets& Targets() const { return m_targets; }
    // The keeper's monotonic time, against which targets age.
    std::int64_t NowMs() const;
    // The own ship while its fix is fresh.
    std::optional<Motion> OwnMotion() const;
    std::optional<double> Depth() const { return m_depthM; }
    CAnchorWatch& Anchor() { return m_anchor; }
    const CAnchorWatch& Anchor() const { return m_anchor; }
    // Drops the anchor at the own ship's position; false without a fix.
    bool DropAnchorHere(double radiusM);
    bool DropAnchorAt(double latDeg, double lonDeg, double radiusM);
    void WeighAnchor();
    // Distance from the anchor of the last fix, while the watch is on.
    std::optional<double> AnchorDistanceM() const;
    CBarograph& Barograph() { return m_barograph; }

    // Told after every Tick and whenever the anchor watch changes, for the windows.
    int AddListener(std::function<void()> changed) { return m_listeners.Add(std::move(changed)); }
    void RemoveListener(int id) { m_listeners.Remove(id); }

private:
    void CheckCollisions(std::int64_t now);
    void CheckAnchor(std::int64_t now);
    void CheckShallow();
    void CheckPressure();
    void Changed();

    base::CAlarmService& m_alarms;
    platform::Clock& m_clock;
    WatchLimits m_limits;
    std::vector<CNmeaMonDoc*> m_monitors;
    CAisTargets m_targets;
    std::optional<OwnShip> m_own;
    std::optional<double> m_depthM;
    CAnchorWatch m_anchor;
    CBarograph m_barograph;
    std::vector<std::uint32_t> m_collisionKeys;
    base::CListeners m_listeners;
};

}  // namespace nmea
