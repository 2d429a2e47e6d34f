#include "tripdata.h"

#include "db/connection.h"
#include "db/value.h"
#include "outside/civildays.h"

#include <algorithm>
#include <cstdio>

namespace logbook {
namespace {

bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// "YYYY-MM-DDTHH:MM:SS" by hand: a GPX file holds one per track point, a million in a long trip.
std::string Iso(ShipSeconds t) {
    const std::int64_t days = ShipDay(t);
    const auto rest = static_cast<int>(t - days * 86400);
    int y = 0, m = 0, d = 0;
    outside::CivilFromDays(days, y, m, d);
    if (y < 0 || y > 9999) y = 0;  // no such logbook; keeps the text in its shape
    char buf[19];
    const auto two = [&buf](int at, int v) {
        buf[at] = static_cast<char>('0' + v / 10);
        buf[at + 1] = static_cast<char>('0' + v % 10);
    };
    two(0, y / 100);
    two(2, y % 100);
    buf[4] = '-';
    two(5, m);
    buf[7] = '-';
    two(8, d);
    buf[10] = 'T';
    two(11, rest / 3600);
    buf[13] = ':';
    two(14, rest / 60 % 60);
    buf[16] = ':';
    two(17, rest % 60);
    return std::string(buf, sizeof buf);
}

std::optional<double> Number(const db::Value& v) {
    if (v.IsNull()) return std::nullopt;
    return v.AsDouble();
}

}  // namespace

std::optional<ShipSeconds> ParseShipTime(std::string_view s) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d))
        return std::nullopt;
    if (s.size() > 10) {
        if ((s[10] != ' ' && s[10] != 'T') || !Digits(s, 11, 2, h) || s.size() < 16 || s[13] != ':' ||
            !Digits(s, 14, 2, mi))
            return std::nullopt;
        if (s.size() >= 19 && s[16] == ':' && !Digits(s, 17, 2, sec)) return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60) return std::nullopt;
    return outside::DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + sec;
}

std::int64_t ShipDay(ShipSeconds t) { return (t >= 0 ? t : t - 86399) / 86400; }

std::string EntryOrderSql(bool zones) {
    return zones ? "Zeit IS NULL, datetime(Zeit, (-coalesce(ZeitOffset, 0)) || ' minutes'), Zeit, ID"
                 : "Zeit IS NULL, Zeit, ID";
}

std::string IsoWithZone(ShipSeconds t, int zoneMinutes) {
    char zone[16];
    const int a = zoneMinutes < 0 ? -zoneMinutes : zoneMinutes;
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", zoneMinutes < 0 ? '-' : '+', a / 60, a % 60);
    return Iso(t) + zone;
}

std::string IsoUtc(ShipSeconds t, int zoneMinutes) { return Iso(t - 60LL * zoneMinutes) + "Z"; }

CTripData::CTripData(const std::string& logbookPath) : m_connection(std::make_unique<db::Connection>()) {
    m_connection->Open(logbookPath, db::Connection::Mode::ReadOnly);
}

CTripData::~CTripData() = default;

std::optional<std::string> CTripData::TripName(int trip) {
    db::Statement s(*m_connection, "SELECT Reise FROM Reisen WHERE ID = ?");
    s.Bind(1, db::Value(trip));
    if (!s.Step()) return std::nullopt;
    return s.Column(0).AsText();
}

std::vector<TripDay> CTripData::Days(int trip) {
    std::vector<TripDay> days;
    db::Statement s(*m_connection, "SELECT ID, Datum FROM Tage WHERE Reise = ? ORDER BY Datum, ID");
    s.Bind(1, db::Value(trip));
    while (s.Step()) days.push_back({static_cast<int>(s.Column(0).AsInt()), ParseShipTime(s.Column(1).AsText())});
    return days;
}

std::vector<TripEntry> CTripData::Entries(int trip) {
    const bool zones = m_connection->ColumnExists("Eintraege", "ZeitOffset");
    std::vector<TripEntry> entries;
    db::Statement s(*m_connection,
                    std::string("SELECT ID, Tag, Zeit, ") + (zones ? "ZeitOffset" : "NULL") +
                        ", Position, Logge, KueG, FueG, FdW, RwK, MgK, Motorstunden, Maschine, Segel, Wind, Wetter, "
                        "Bemerkungen, Bearbeitet FROM Eintraege WHERE Tag IN (SELECT ID FROM Tage WHERE Reise = ?) "
                        "ORDER BY " + EntryOrderSql(zones));
    s.Bind(1, db::Value(trip));
    while (s.Step()) {
        TripEntry e;
        e.id = static_cast<int>(s.Column(0).AsInt());
        e.day = static_cast<int>(s.Column(1).AsInt());
        e.time = ParseShipTime(s.Column(2).AsText());
        if (const db::Value z = s.Column(3); !z.IsNull()) e.zoneMinutes = static_cast<int>(z.AsInt());
        e.positionText = s.Column(4).AsText();
        if (outside::CPosition p; !e.positionText.empty() && p.SetByText(e.positionText) && p.GetValid()) e.position = p;
        e.log = Number(s.Column(5));
        e.cog = Number(s.Column(6));
        e.sog = Number(s.Column(7));
        e.stw = Number(s.Column(8));
        e.trueCourse = Number(s.Column(9));
        e.magneticCourse = Number(s.Column(10));
        e.engineHours = Number(s.Column(11));
        if (const db::Value v = s.Column(12); !v.IsNull()) e.engine = v.AsInt();
        e.sails = s.Column(13).AsText();
        e.wind = s.Column(14).AsText();
        e.weather = s.Column(15).AsText();
        e.remarks = s.Column(16).AsText();
        e.edited = s.Column(17).AsInt() != 0;
        entries.push_back(std::move(e));
    }
    return entries;
}

std::int64_t CTripData::ForEachTrackPoint(int trip, const std::function<void(const TrackPoint&)>& visit) {
    // Latitude and Longitude are stored in radians. SQLite reads the time (as if it
    // were UTC, which gives ship seconds): no text per row for a million rows.
    constexpr double kDeg = 57.29577951308232;
    db::Statement s(*m_connection,
                    "SELECT CAST(strftime('%s', Zeit) AS INTEGER), Latitude, Longitude FROM Track "
                    "WHERE Reise = ? ORDER BY Zeit, rowid");
    s.Bind(1, db::Value(trip));
    std::int64_t n = 0;
    while (s.Step()) {
        const db::Value time = s.Column(0), lat = s.Column(1), lon = s.Column(2);
        if (time.IsNull() || lat.IsNull() || lon.IsNull()) continue;  // unreadable time or no position
        const TrackPoint p{time.AsInt(), lat.AsDouble() * kDeg, lon.AsDouble() * kDeg};
        if (!(p.latDeg >= -90.0 && p.latDeg <= 90.0 && p.lonDeg >= -540.0 && p.lonDeg <= 540.0)) continue;
        ++n;
        visit(p);
    }
    return n;
}

std::int64_t CTripData::CountTrackPoints(int trip) {
    return m_connection->QueryValue("SELECT COUNT(*) FROM Track WHERE Reise = ?", {db::Value(trip)}).AsInt();
}

CZoneOfTime::CZoneOfTime(const std::vector<TripEntry>& entries, int fallbackMinutes) : m_fallback(fallbackMinutes) {
    for (const TripEntry& e : entries)
        if (e.time && e.zoneMinutes) m_zones.emplace_back(*e.time, *e.zoneMinutes);
    std::stable_sort(m_zones.begin(), m_zones.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

int CZoneOfTime::At(ShipSeconds t) {
    if (m_zones.empty()) return m_fallback;
    while (m_next < m_zones.size() && m_zones[m_next].first <= t) ++m_next;
    return m_next == 0 ? m_zones.front().second : m_zones[m_next - 1].second;
}

}  // namespace logbook
