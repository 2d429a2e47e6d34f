// CAisTargets: the AIS targets heard, with their closest point of approach to
// the own ship, for the AIS window and the collision alarm.
//
// CPA and TCPA are worked on a plane tangent at the own ship (east and north in
// nautical miles, longitudes shortened by the cosine of the mean latitude),
// with both vessels holding course and speed over ground. Within the ranges AIS
// reaches (tens of miles) the error of the plane is far below what the GPS and
// the targets' reports allow.
//
// What always holds:
// - One target per MMSI; !AIVDO messages (the own ship's transponder) are no target.
// - A target not heard for longer than the timeout is dropped at the next Expire().
// - At most kMaxTargets are kept; beyond that the one heard longest ago gives way,
//   so a flood of made-up MMSIs cannot eat the memory.
#pragma once

#include "nmea/ais.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nmea {

// Position, course and speed of a vessel.
struct Motion {
    double latDeg = 0.0;
    double lonDeg = 0.0;
    std::optional<double> sogKnots;
    std::optional<double> cogDeg;
};

struct Approach {
    double distanceNm = 0.0;
    double bearingDeg = 0.0;  // true, from the own ship to the target
    // Empty when the two do not move relative to each other.
    std::optional<double> cpaNm;
    std::optional<double> tcpaMin;  // negative: the closest point lies behind
};

// Distance, bearing, CPA and TCPA of a target from the own ship.
Approach ComputeApproach(const Motion& own, const Motion& target);

struct AisTarget {
    std::uint32_t mmsi = 0;
    std::optional<std::string> name, callsign;
    std::optional<int> shiptype;
    std::optional<double> latDeg, lonDeg, sogKnots, cogDeg, headingDeg;
    std::optional<int> status;
    int type = 0;  // the last position report's message type
    std::int64_t lastHeardMs = 0;
};

// A row of the AIS window.
struct AisTargetRow {
    const AisTarget* target = nullptr;
    std::optional<Approach> approach;  // empty without own or target position
    std::int64_t ageMs = 0;
};

class CAisTargets {
public:
    static constexpr std::size_t kMaxTargets = 10000;
    static constexpr std::int64_t kDefaultTimeoutMs = 6 * 60 * 1000;

    void Update(const AisMessage& m, std::int64_t nowMs);
    // Drops the targets not heard within the timeout; true when any was dropped.
    bool Expire(std::int64_t nowMs, std::int64_t timeoutMs = kDefaultTimeoutMs);
    std::size_t Size() const { return m_targets.size(); }
    const AisTarget* Find(std::uint32_t mmsi) const;

    // Rows sorted for the watch: approaching targets by TCPA, then the rest by distance,
    // then those without a position.
    std::vector<AisTargetRow> Rows(const std::optional<Motion>& own, std::int64_t nowMs) const;

private:
    void DropOldest();
    std::unordered_map<std::uint32_t, AisTarget> m_targets;
};

}  // namespace nmea
