// The running watches and their alarms (rules in watchkeeper.h).
#include "nmea/watchkeeper.h"

#include "base/alarmservice.h"
#include "base/paths.h"
#include "nmea/nmeamondoc.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nmea {
namespace {

std::string Fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Folder(const std::string& folder, const char* name) {
    return folder.empty() ? std::string() : base::WithSlash(folder) + name;
}

}  // namespace

CWatchKeeper::CWatchKeeper(base::CAlarmService& alarms, platform::Clock& clock, const std::string& folder)
    : m_alarms(alarms),
      m_clock(clock),
      m_anchor(Folder(folder, "anchorwatch.dat")),
      m_barograph(Folder(folder, "barograph.dat")) {
    m_anchor.Load();
    m_barograph.Load();
}

CWatchKeeper::~CWatchKeeper() {
    for (CNmeaMonDoc* m : m_monitors) m->RemoveObserver(this);
    m_barograph.Flush();
    m_anchor.Flush();
}

void CWatchKeeper::Attach(CNmeaMonDoc* monitor) {
    if (std::find(m_monitors.begin(), m_monitors.end(), monitor) != m_monitors.end()) return;
    m_monitors.push_back(monitor);
    monitor->AddObserver(this);
}

void CWatchKeeper::Detach(CNmeaMonDoc* monitor) {
    const auto it = std::find(m_monitors.begin(), m_monitors.end(), monitor);
    if (it == m_monitors.end()) return;
    m_monitors.erase(it);
    monitor->RemoveObserver(this);
}

void CWatchKeeper::AttachAll(const std::vector<CNmeaMonDoc*>& monitors) {
    for (CNmeaMonDoc* m : monitors) Attach(m);
}

void CWatchKeeper::OnNmeaMonitorClosing(CNmeaMonDoc* monitor) {
    m_monitors.erase(std::remove(m_monitors.begin(), m_monitors.end(), monitor), m_monitors.end());
}

void CWatchKeeper::SetLimits(const WatchLimits& limits) {
    m_limits = limits;
    Tick();
}

void CWatchKeeper::OnNmeaData(CNmeaMonDoc* monitor) {
    const NMEA0183& parser = monitor->GetParser();
    const RESPONSE* updated = parser.LastUpdated();
    if (!updated) return;
    const std::int64_t now = m_clock.MonotonicMs();
    if (updated == &parser.Vdm()) {
        if (const auto& m = parser.Vdm().GetMessage()) m_targets.Update(*m, now);
        return;
    }
    if (updated == &parser.Gll() || updated == &parser.Gga() || updated == &parser.Rmc()) {
        if (const auto fix = monitor->GetFixDegrees()) {
            m_own = OwnShip{Motion{fix->first, fix->second, monitor->GetSpeedOverGroundKnots(),
                                   monitor->GetCourseOverGroundDegrees()},
                            now};
            if (m_anchor.IsOn()) {
                m_anchor.OnFix(fix->first, fix->second, m_clock.NowUtc().GetTime());
                CheckAnchor(now);
            }
        }
        return;
    }
    if (updated == &parser.Vtg() && m_own) {
        m_own->motion.sogKnots = monitor->GetSpeedOverGroundKnots();
        m_own->motion.cogDeg = monitor->GetCourseOverGroundDegrees();
        return;
    }
    if (updated == &parser.Dbt() || updated == &parser.Dpt()) {
        CheckShallow();
        return;
    }
    if (updated == &parser.Xdr() || updated == &parser.Mda() || updated == &parser.Mmb()) {
        if (const auto hpa = monitor->GetPressureHectopascals()) {
            m_barograph.Add(m_clock.NowUtc().GetTime(), *hpa);
            CheckPressure();
        }
    }
}

std::int64_t CWatchKeeper::NowMs() const { return m_clock.MonotonicMs(); }

std::optional<Motion> CWatchKeeper::OwnMotion() const {
    if (!m_own || m_clock.MonotonicMs() - m_own->fixMs >= CNmeaMonDoc::MaxDataAge) return std::nullopt;
    return m_own->motion;
}

void CWatchKeeper::Tick() {
    const std::int64_t now = m_clock.MonotonicMs();
    m_targets.Expire(now, std::int64_t{m_limits.aisTimeoutMin} * 60000);
    CheckCollisions(now);
    CheckAnchor(now);
    // A depth not heard again for a while is no longer the depth.
    CheckShallow();
    CheckPressure();
    m_alarms.Tick();
    Changed();
}

void CWatchKeeper::CheckCollisions(std::int64_t now) {
    std::vector<std::uint32_t> raised;
    for (const AisTargetRow& row : m_targets.Rows(OwnMotion(), now)) {
        const Approach* a = row.approach ? &*row.approach : nullptr;
        if (!a || !a->cpaNm || !a->tcpaMin) continue;
        if (*a->cpaNm > m_limits.cpaNm || *a->tcpaMin < 0.0 || *a->tcpaMin > m_limits.tcpaMin) continue;
        const AisTarget& t = *row.target;
        const std::string who = t.name ? *t.name : std::to_string(t.mmsi);
        m_alarms.Raise(base::AlarmKind::Collision, std::to_string(t.mmsi), "ALARM_COLLISION",
                       {who, Fixed(*a->cpaNm, 2), Fixed(*a->tcpaMin, 0)});
        raised.push_back(t.mmsi);
    }
    for (const std::uint32_t mmsi : m_collisionKeys) {
        if (std::find(raised.begin(), raised.end(), mmsi) == raised.end())
            m_alarms.Clear(base::AlarmKind::Collision, std::to_string(mmsi));
    }
    m_collisionKeys = std::move(raised);
}

void CWatchKeeper::CheckAnchor(std::int64_t now) {
    if (!m_anchor.IsOn()) {
        m_alarms.Clear(base::AlarmKind::AnchorDrag);
        m_alarms.Clear(base::AlarmKind::AnchorFixLost);
        return;
    }
    const std::int64_t sinceFix = m_own ? now - m_own->fixMs : std::int64_t{1} << 40;
    if (sinceFix > std::int64_t{m_limits.fixLostS} * 1000) {
        m_alarms.Raise(base::AlarmKind::AnchorFixLost, "", "ALARM_ANCHOR_FIX_LOST", {std::to_string(m_limits.fixLostS)});
    } else {
        m_alarms.Clear(base::AlarmKind::AnchorFixLost);
    }
    const auto d = AnchorDistanceM();
    if (d && *d > m_anchor.RadiusM()) {
        m_alarms.Raise(base::AlarmKind::AnchorDrag, "", "ALARM_ANCHOR_DRAG", {Fixed(*d, 0), Fixed(m_anchor.RadiusM(), 0)});
    } else if (d) {
        m_alarms.Clear(base::AlarmKind::AnchorDrag);
    }
}

std::optional<double> CWatchKeeper::AnchorDistanceM() const {
    if (!m_own) return std::nullopt;
    return m_anchor.DistanceM(m_own->motion.latDeg, m_own->motion.lonDeg);
}

bool CWatchKeeper::DropAnchorHere(double radiusM) {
    const auto own = OwnMotion();
    return own && DropAnchorAt(own->latDeg, own->lonDeg, radiusM);
}

bool CWatchKeeper::DropAnchorAt(double latDeg, double lonDeg, double radiusM) {
    if (!m_anchor.Drop(latDeg, lonDeg, radiusM, m_clock.NowUtc().GetTime())) return false;
    if (const auto own = OwnMotion()) m_anchor.OnFix(own->latDeg, own->lonDeg, m_clock.NowUtc().GetTime());
    CheckAnchor(m_clock.MonotonicMs());
    Changed();
    return true;
}

void CWatchKeeper::WeighAnchor() {
    m_anchor.Weigh();
    CheckAnchor(m_clock.MonotonicMs());
    Changed();
}

void CWatchKeeper::CheckShallow() {
    // The depth counts while the sentence that gave it is fresh.
    bool fresh = false;
    for (const CNmeaMonDoc* m : m_monitors) {
        const auto keel = m->GetDepthBelowKeelMetres();
        const auto d = keel ? keel : m->GetDepthBelowTransducerMetres();
        if (d) {
            m_depthM = d;
            fresh = true;
            break;
        }
    }
    if (!fresh) m_depthM.reset();
    if (m_limits.shallowM && m_depthM && *m_depthM < *m_limits.shallowM) {
        m_alarms.Raise(base::AlarmKind::ShallowWater, "", "ALARM_SHALLOW_WATER",
                       {Fixed(*m_depthM, 1), Fixed(*m_limits.shallowM, 1)});
    } else {
        m_alarms.Clear(base::AlarmKind::ShallowWater);
    }
}

void CWatchKeeper::CheckPressure() {
    if (m_barograph.FallAlarm()) {
        m_alarms.Raise(base::AlarmKind::PressureFall, "", "ALARM_PRESSURE_FALL", {Fixed(*m_barograph.Tendency(), 1)});
    } else {
        m_alarms.Clear(base::AlarmKind::PressureFall);
    }
}

void CWatchKeeper::Changed() { m_listeners.Notify(); }

}  // namespace nmea
