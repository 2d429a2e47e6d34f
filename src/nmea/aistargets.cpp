// AIS targets and their approach to the own ship (see aistargets.h).
#include "nmea/aistargets.h"

#include <algorithm>
#include <cmath>

namespace nmea {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;

// Velocity east and north in knots; nothing moves without speed and course.
void Velocity(const Motion& m, double& east, double& north) {
    const double sog = m.sogKnots.value_or(0.0);
    const double cog = m.cogDeg.value_or(0.0) * kRad;
    east = m.cogDeg ? sog * std::sin(cog) : 0.0;
    north = m.cogDeg ? sog * std::cos(cog) : 0.0;
}
}  // namespace

Approach ComputeApproach(const Motion& own, const Motion& target) {
    // The longitude difference is wrapped into -180..180 so that a target across the antimeridian
    // comes out close: own at 179.9 and target at -179.9 give -359.8, which becomes 0.2.
    double dLon = target.lonDeg - own.lonDeg;
    if (dLon > 180.0) dLon -= 360.0;
    if (dLon < -180.0) dLon += 360.0;
    const double meanLat = (own.latDeg + target.latDeg) / 2.0 * kRad;
    // x is east and y is north in nautical miles, one minute of latitude being one mile; longitude
    // minutes are shortened by the cosine of the mean latitude, so at 60 degrees one degree of
    // longitude counts as 30 miles.
    const double x = dLon * 60.0 * std::cos(meanLat);
    const double y = (target.latDeg - own.latDeg) * 60.0;
    Approach a;
    a.distanceNm = std::hypot(x, y);
    // atan2(x, y) measures clockwise from north in -180..180; adding 360 and taking fmod maps it
    // to 0..360, so due west (x=-1, y=0) gives -90 and then 270.
    a.bearingDeg = std::fmod(std::atan2(x, y) / kRad + 360.0, 360.0);
    double oe = 0, on = 0, te = 0, tn = 0;
    Velocity(own, oe, on);
    Velocity(target, te, tn);
    // This is the target's velocity relative to the own ship, in knots, east and north.
    const double vx = te - oe, vy = tn - on;
    const double v2 = vx * vx + vy * vy;
    // Below a hundredth of a knot of relative speed the distance does not change in any time that matters.
    if (v2 < 1e-4) return a;
    // The time that minimises |p + v t| is where its derivative is zero, t = -(p·v)/|v|². For
    // example, a target 6 miles north closing at 12 knots southward gives -(6 × -12)/144 = 0.5 h,
    // which is 30 minutes, with a CPA of 0.
    const double tHours = -(x * vx + y * vy) / v2;
    a.tcpaMin = tHours * 60.0;
    a.cpaNm = std::hypot(x + vx * tHours, y + vy * tHours);
    return a;
}

void CAisTargets::Update(const AisMessage& m, std::int64_t nowMs) {
    // Messages from the own transponder and MMSI 0 never create or touch a target.
    if (m.own || m.mmsi == 0) return;
    auto it = m_targets.find(m.mmsi);
    if (it == m_targets.end()) {
        // Eviction happens before the insert, so the map never holds more than kMaxTargets.
        if (m_targets.size() >= kMaxTargets) DropOldest();
        it = m_targets.emplace(m.mmsi, AisTarget{}).first;
        it->second.mmsi = m.mmsi;
    }
    AisTarget& t = it->second;
    t.lastHeardMs = nowMs;
    // Position reports replace every motion field, empty ones included, so a report without a
    // course clears the old course. Status changes only when the message carries one.
    switch (m.type) {
    case 1:
    case 2:
    case 3:
    case 18:
    case 19:
    case 4:
    case 21:
        t.type = m.type;
        t.latDeg = m.latDeg;
        t.lonDeg = m.lonDeg;
        t.sogKnots = m.speedKnots;
        t.cogDeg = m.courseDeg;
        t.headingDeg = m.headingDeg;
        if (m.status) t.status = m.status;
        break;
    default: break;
    }
    // Static fields change only when the message carries them, so a type 5 or 24 message updates
    // the name without clearing the position.
    if (m.shipname) t.name = m.shipname;
    if (m.callsign) t.callsign = m.callsign;
    if (m.shiptype) t.shiptype = m.shiptype;
}

bool CAisTargets::Expire(std::int64_t nowMs, std::int64_t timeoutMs) {
    const std::size_t before = m_targets.size();
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        // A target is dropped only when its silence is strictly longer than the timeout.
        if (nowMs - it->second.lastHeardMs > timeoutMs) {
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
    return m_targets.size() != before;
}

const AisTarget* CAisTargets::Find(std::uint32_t mmsi) const {
    const auto it = m_targets.find(mmsi);
    return it == m_targets.end() ? nullptr : &it->second;
}

void CAisTargets::DropOldest() {
    // This is a linear scan over all targets on each eviction.
    const auto oldest = std::min_element(m_targets.begin(), m_targets.end(), [](const auto& a, const auto& b) {
        return a.second.lastHeardMs < b.second.lastHeardMs;
    });
    if (oldest != m_targets.end()) m_targets.erase(oldest);
}

std::vector<AisTargetRow> CAisTargets::Rows(const std::optional<Motion>& own, std::int64_t nowMs) const {
    std::vector<AisTargetRow> rows;
    rows.reserve(m_targets.size());
    for (const auto& entry : m_targets) {
        const AisTarget& t = entry.second;
        AisTargetRow r;
        // The row points into the map, so it stays valid only until that target is erased by
        // Expire or DropOldest.
        r.target = &t;
        r.ageMs = nowMs - t.lastHeardMs;
        // The target's motion comes from its COG and SOG; its heading plays no part in the
        // approach.
        if (own && t.latDeg && t.lonDeg) r.approach = ComputeApproach(*own, Motion{*t.latDeg, *t.lonDeg, t.sogKnots, t.cogDeg});
        rows.push_back(r);
    }
    // Rank: 0 approaching (by TCPA), 1 others with a position (by distance), 2 without (by MMSI).
    const auto rank = [](const AisTargetRow& r) {
        if (!r.approach) return 2;
        // A TCPA of exactly 0 counts as approaching. A past closest point, or no relative motion
        // (empty TCPA), ranks 1.
        return r.approach->tcpaMin && *r.approach->tcpaMin >= 0.0 ? 0 : 1;
    };
    std::sort(rows.begin(), rows.end(), [&rank](const AisTargetRow& a, const AisTargetRow& b) {
        const int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        if (ra == 0 && *a.approach->tcpaMin != *b.approach->tcpaMin) return *a.approach->tcpaMin < *b.approach->tcpaMin;
        if (ra <= 1 && a.approach->distanceNm != b.approach->distanceNm) return a.approach->distanceNm < b.approach->distanceNm;
        // MMSI is the last tie-break, so equal keys still give a fixed order.
        return a.target->mmsi < b.target->mmsi;
    });
    return rows;
}

}  // namespace nmea
