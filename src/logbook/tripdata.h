// CTripData: what a trip holds, read for its export and its statistics on a
// read-only connection of its own, so nothing the logbook window does can be
// disturbed and the window's record sets are not loaded with a long track.
//
// Times. Entries and track points store ship's time ("YYYY-MM-DD HH:MM:SS").
// An entry also stores the zone it was written in (ZeitOffset, minutes east of
// UTC; NULL in older logbooks). A track point carries no zone: it takes the one
// of the latest entry at or before it, else of the first entry after it, else
// the fallback zone the caller gives (the computer's now). Inside this file a
// time is whole seconds of the ship's calendar counted like Unix time
// ("ship seconds"); UTC = ship seconds - 60 * zone minutes.
//
// Track points are streamed in time order and never held all at once: a trip
// recorded at one point a second for weeks has millions of them.
#pragma once

#include "outside/position.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Connection;
}

namespace logbook {

using ShipSeconds = std::int64_t;

// "YYYY-MM-DD HH:MM:SS" (or with 'T', or a date alone) as ship seconds.
std::optional<ShipSeconds> ParseShipTime(std::string_view text);
// Ship seconds and a zone as ISO 8601: "2024-06-01T10:00:00+02:00".
std::string IsoWithZone(ShipSeconds t, int zoneMinutes);
// Ship seconds taken back by the zone, as "2024-06-01T08:00:00Z".
std::string IsoUtc(ShipSeconds t, int zoneMinutes);
// Days since 1970-01-01 of a ship time: the ship's calendar day it falls on.
std::int64_t ShipDay(ShipSeconds t);
// ORDER BY terms for entries in the order they were written: by the instant of
// their time in its zone (no zone: as UTC), entries without a time last. With
// zones false (a logbook without the column) by their clock times.
std::string EntryOrderSql(bool zones);

struct TripDay {
    int id = 0;
    std::optional<ShipSeconds> date;
};

struct TripEntry {
    int id = 0;
    int day = 0;
    std::optional<ShipSeconds> time;
    std::optional<int> zoneMinutes;
    std::string positionText;
    std::optional<outside::CPosition> position;  // when the text reads as one
    std::optional<double> log, cog, sog, stw, trueCourse, magneticCourse, engineHours;
    std::optional<std::int64_t> engine;  // Maschine: 0 stopped, otherwise running (revolutions)
    std::string sails, wind, weather, remarks;
    bool edited = false;
};

struct TrackPoint {
    ShipSeconds time = 0;
    double latDeg = 0.0;
    double lonDeg = 0.0;
};

class CTripData {
public:
    // Opens the logbook file read-only; throws base::SourcedError when it cannot.
    explicit CTripData(const std::string& logbookPath);
    ~CTripData();
    CTripData(const CTripData&) = delete;
    CTripData& operator=(const CTripData&) = delete;

    // The trip's name, nullopt when there is no such trip.
    std::optional<std::string> TripName(int trip);
    std::vector<TripDay> Days(int trip);
    // In time order; entries without a time last.
    std::vector<TripEntry> Entries(int trip);
    // Calls visit for each point in time order and returns how many there were.
    std::int64_t ForEachTrackPoint(int trip, const std::function<void(const TrackPoint&)>& visit);
    std::int64_t CountTrackPoints(int trip);

    db::Connection& Connection() { return *m_connection; }

private:
    std::unique_ptr<db::Connection> m_connection;
};

// The zone of each track point (see the top of this file), walked forward in time.
class CZoneOfTime {
public:
    CZoneOfTime(const std::vector<TripEntry>& entries, int fallbackMinutes);
    // Times must not go backwards between calls.
    int At(ShipSeconds t);

private:
    std::vector<std::pair<ShipSeconds, int>> m_zones;
    std::size_t m_next = 0;
    int m_fallback;
};

}  // namespace logbook
