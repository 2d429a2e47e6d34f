#include "tripstatistics.h"

#include "db/connection.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace logbook {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
// Mean Earth radius (IUGG R1, 6 371 008.8 m) in nautical miles.
constexpr double kEarthRadiusNm = 6371008.8 / 1852.0;

// Beaufort force to knots: the middle of each force's range (WMO code 1100).
constexpr double kBeaufortKnots[] = {0.5, 2, 5, 8.5, 13.5, 19, 24.5, 30.5, 37, 44, 51.5, 59.5, 68};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The number that ends right before position end in s (blanks skipped).
std::optional<double> NumberBefore(const std::string& s, std::size_t end) {
    while (end > 0 && s[end - 1] == ' ') --end;
    std::size_t start = end;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(s[start - 1])) || s[start - 1] == '.' || s[start - 1] == ','))
        --start;
    if (start == end) return std::nullopt;
    std::string number = s.substr(start, end - start);
    std::replace(number.begin(), number.end(), ',', '.');
    char* stop = nullptr;
    const double v = std::strtod(number.c_str(), &stop);
    if (stop == number.c_str()) return std::nullopt;
    return v;
}

}  // namespace

double DistanceNm(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg) {
    const double p1 = lat1Deg * kRad, p2 = lat2Deg * kRad;
    const double dp = p2 - p1, dl = (lon2Deg - lon1Deg) * kRad;
    const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2.0 * kEarthRadiusNm * std::asin(std::min(1.0, std::sqrt(a)));
}

std::optional<double> WindKnots(const std::string& text) {
    const std::string s = Lower(text);
    for (const char* unit : {"kn", "kt"}) {
        if (const auto at = s.find(unit); at != std::string::npos) return NumberBefore(s, at);
    }
    for (const char* unit : {"bft", "bf"}) {
        if (const auto at = s.find(unit); at != std::string::npos) {
            const auto force = NumberBefore(s, at);
            if (!force || *force < 0 || *force > 12) return std::nullopt;
            return kBeaufortKnots[static_cast<int>(std::lround(*force))];
        }
    }
    return std::nullopt;
}

std::optional<TripStatistics> ComputeTripStatistics(const std::string& logbookPath, int trip) {
    CTripData data(logbookPath);
    const auto name = data.TripName(trip);
    if (!name) return std::nullopt;
    data.Connection().Execute("BEGIN");  // one snapshot
    TripStatistics st;
    st.name = *name;
    st.days = static_cast<int>(data.Days(trip).size());
    const std::vector<TripEntry> entries = data.Entries(trip);

    const auto widen = [&st](ShipSeconds t) {
        st.first = st.first ? std::min(*st.first, t) : t;
        st.last = st.last ? std::max(*st.last, t) : t;
    };

    // Entries.
    const TripEntry* previous = nullptr;
    std::optional<double> lastLog, lastHours;
    double logNm = 0, hours = 0, engineSeconds = 0, sailSeconds = 0, spanSeconds = 0;
    bool anyLogRise = false, anyHoursPair = false;
    for (const TripEntry& e : entries) {
        ++st.entries;
        if (e.edited) ++st.editedEntries;
        if (!st.zoneMinutes) st.zoneMinutes = e.zoneMinutes;
        if (!e.time) continue;
        widen(*e.time);
        if (e.log) {
            if (lastLog) {
                anyLogRise = true;
                if (*e.log > *lastLog) {
                    logNm += *e.log - *lastLog;
                    st.logNmPerDay[ShipDay(*e.time)] += *e.log - *lastLog;
                }
            }
            lastLog = e.log;
        }
        if (e.engineHours) {
            if (lastHours) {
                anyHoursPair = true;
                if (*e.engineHours > *lastHours) hours += *e.engineHours - *lastHours;
            }
            lastHours = e.engineHours;
        }
        if (previous) {
            // Entries stand in the order of their instants; the time between them is theirs too.
            const auto instant = [](const TripEntry& x) { return *x.time - 60 * x.zoneMinutes.value_or(0); };
            const double dt = static_cast<double>(instant(e) - instant(*previous));
            spanSeconds += dt;
            if (previous->engine && *previous->engine > 0) {
                engineSeconds += dt;
            } else if (!previous->sails.empty()) {
                sailSeconds += dt;
            }
        }
        previous = &e;
        if (const auto wind = WindKnots(e.wind)) st.windSeries.push_back({static_cast<double>(*e.time), *wind});
    }
    if (anyLogRise) st.distanceThroughWaterNm = logNm;
    if (anyHoursPair) st.engineHours = hours;
    if (spanSeconds > 0) {
        st.shareUnderEngine = engineSeconds / spanSeconds;
        st.shareUnderSail = sailSeconds / spanSeconds;
    }

    // Track, in one pass, without knowing its length first (counting would read it twice):
    // the picture keeps every n-th point and doubles n whenever it holds twice what is drawn;
    // speed is summed per minute and those minutes merged into the chart's points at the end.
    std::int64_t every = 1;
    std::optional<TrackPoint> prev;
    double unwrap = 0.0;  // keeps longitudes continuous across the date line
    double seaSeconds = 0, seaNm = 0, totalNm = 0, greatest = -1;
    int nights = 0;
    std::vector<TrackPoint> kept;
    struct Stretch {
        ShipSeconds t;
        double nm;  // distance at sea up to this point
    };
    std::deque<Stretch> window;
    struct Minute {
        std::int64_t minute;
        double nm, seconds;
        ShipSeconds last;
    };
    std::vector<Minute> minutes;
    std::int64_t index = 0;
    data.ForEachTrackPoint(trip, [&](const TrackPoint& raw) {
        TrackPoint p = raw;
        if (prev) {
            double lon = p.lonDeg + unwrap;
            while (lon - prev->lonDeg > 180.0) lon -= 360.0, unwrap -= 360.0;
            while (lon - prev->lonDeg < -180.0) lon += 360.0, unwrap += 360.0;
            p.lonDeg = lon;
            const double nm = DistanceNm(prev->latDeg, prev->lonDeg, p.latDeg, p.lonDeg);
            const std::int64_t dt = p.time - prev->time;
            totalNm += nm;
            st.trackNmPerDay[ShipDay(p.time)] += nm;
            if (dt <= TripStatistics::kSeaGapSeconds) {
                seaSeconds += static_cast<double>(dt);
                seaNm += nm;
                nights += static_cast<int>(ShipDay(p.time) - ShipDay(prev->time));
                const std::int64_t minute = p.time / 60;
                if (minutes.empty() || minutes.back().minute != minute) minutes.push_back({minute, 0.0, 0.0, p.time});
                minutes.back().nm += nm;
                minutes.back().seconds += static_cast<double>(dt);
                minutes.back().last = p.time;
            } else {
                window.clear();
            }
        }
        window.push_back({p.time, seaNm});
        while (window.size() > 1 && p.time - window[1].t >= TripStatistics::kSpeedWindowSeconds) window.pop_front();
        if (window.size() > 1 && p.time - window.front().t >= TripStatistics::kSpeedWindowSeconds) {
            greatest = std::max(greatest, (seaNm - window.front().nm) * 3600.0 / static_cast<double>(p.time - window.front().t));
        }
        if (index % every == 0) {
            kept.push_back(p);
            if (kept.size() >= 2 * TripStatistics::kMaxChartPoints) {
                // Keep the points at multiples of the doubled step.
                std::size_t w = 0;
                for (std::size_t r = 0; r < kept.size(); r += 2) kept[w++] = kept[r];
                kept.resize(w);
                every *= 2;
            }
        }
        prev = p;
        ++index;
    });
    st.trackPoints = index;
    if (index > 0) {
        while (kept.size() >= TripStatistics::kMaxChartPoints) {
            std::size_t w = 0;
            for (std::size_t r = 0; r < kept.size(); r += 2) kept[w++] = kept[r];
            kept.resize(w);
            every *= 2;
        }
        if ((index - 1) % every != 0) kept.push_back(*prev);  // the track ends where the boat did
        st.distanceOverGroundNm = totalNm;
        st.timeAtSeaHours = seaSeconds / 3600.0;
        st.nightsAtSea = nights;
        if (seaSeconds > 0) st.averageSogKn = seaNm * 3600.0 / seaSeconds;
        if (greatest >= 0) st.greatestSogKn = greatest;
        widen(kept.front().time);
        widen(prev->time);
        const std::size_t group = (minutes.size() + TripStatistics::kMaxChartPoints - 1) / TripStatistics::kMaxChartPoints;
        for (std::size_t g = 0; g < minutes.size(); g += group) {
            double nm = 0, seconds = 0;
            const std::size_t end = std::min(minutes.size(), g + group);
            for (std::size_t m = g; m < end; ++m) nm += minutes[m].nm, seconds += minutes[m].seconds;
            if (seconds > 0) st.sogSeries.push_back({static_cast<double>(minutes[end - 1].last), nm * 3600.0 / seconds});
        }
    } else {
        // No track: what the entries say.
        for (const TripEntry& e : entries) {
            if (!e.time || !e.sog) continue;
            st.sogSeries.push_back({static_cast<double>(*e.time), *e.sog});
            st.greatestSogKn = std::max(st.greatestSogKn.value_or(0.0), *e.sog);
        }
    }

    // The picture of the track: projected around the middle of what is drawn.
    double minLat = 90, maxLat = -90, minLon = 1e9, maxLon = -1e9;
    const auto extend = [&](double lat, double lon) {
        minLat = std::min(minLat, lat), maxLat = std::max(maxLat, lat);
        minLon = std::min(minLon, lon), maxLon = std::max(maxLon, lon);
    };
    for (const TrackPoint& p : kept) extend(p.latDeg, p.lonDeg);
    const double refLon = kept.empty() ? 0.0 : kept.front().lonDeg;
    std::vector<std::pair<double, double>> marks;
    for (const TripEntry& e : entries) {
        if (!e.position) continue;
        double lon = e.position->GetLongitudeDeg();
        if (!kept.empty()) {
            while (lon - refLon > 180.0) lon -= 360.0;
            while (lon - refLon < -180.0) lon += 360.0;
        }
        marks.emplace_back(e.position->GetLatitudeDeg(), lon);
        extend(marks.back().first, lon);
    }
    if (minLat <= maxLat) {
        const double lat0 = (minLat + maxLat) / 2, lon0 = (minLon + maxLon) / 2;
        const double east = 60.0 * std::cos(lat0 * kRad);
        for (const TrackPoint& p : kept) st.track.push_back({(p.lonDeg - lon0) * east, (p.latDeg - lat0) * 60.0});
        for (const auto& [lat, lon] : marks) st.entryMarks.push_back({(lon - lon0) * east, (lat - lat0) * 60.0});
    }
    data.Connection().Execute("COMMIT");
    return st;
}

}  // namespace logbook
