// CLogbookDoc: the quantities derived from the entries: the day of a time, the
// end of a day, dead reckoning, the day's run, the last course, speed and time,
// and the magnetic variation.
//
// Days are found by calendar date, comparing times as times: the user's date
// format plays no part, so the search works under every locale.
// The searches over entries walk the read-only entries (time order) from the
// newest row backwards; they stop at the first row that answers.
#include "logbookdoc.h"

#include "base/errors.h"
#include "logbookinternal.h"
#include "outside/geomag.h"
#include "logbook/columns.h"

#include <cmath>

namespace logbook {
using db::Filter;
using db::Value;
using detail::IdOf;
using outside::CPosition;
using outside::CSystemTime;

namespace {

// The position of the current row, when it has one that reads.
bool RowPosition(db::Recordset& rs, CPosition& pos) {
    const Value v = rs.GetField(col::Position);
    if (v.IsNull()) return false;
    CPosition p;
    if (!p.SetByText(v.AsText())) return false;
    p.SetValid(true);
    pos = p;
    return true;
}

double RangeNm(const CPosition& a, const CPosition& b) {
    double bearing = 0.0, range = 0.0;
    a.GetBearingRange(b, bearing, range);
    return range * detail::kNmPerMetre;
}

long long MinuteOf(const CSystemTime& t) { return static_cast<long long>(std::floor(t.GetTime() / 60.0)); }

}  // namespace

int CLogbookDoc::FindDay(const CSystemTime& dayReference) {
    try {
        const CSystemTime date = detail::DateOf(dayReference);
        // Days may have been made through the days record set since the last search.
        m_daysRO->Requery();
        m_daysRO->SetFilter(Filter::range(col::Datum, Value(date), Value(date + detail::kSecondsPerDay)));
        int id = 0;
        if (m_daysRO->RecordCount() > 0) {
            m_daysRO->MoveFirst();
            id = IdOf(m_daysRO->GetField(col::ID));
        }
        m_daysRO->SetFilter(Filter());
        return id;
    } catch (...) {
        try {
            m_daysRO->SetFilter(Filter());
        } catch (...) {
            base::LogContextError("The days' filter could not be cleared after a failed search",
                                  base::ClassifyException(std::current_exception(), detail::GetUi()));
        }
        OperationError("LoogbookDoc::FindDay");
        return 0;
    }
}

CSystemTime CLogbookDoc::GetDayEndTime(int dayId) {
    const int hour = detail::EndOfDayHour();
    CSystemTime datum = CSystemTime::NoTime();
    try {
        if (m_isOpen) datum = m_connection->QueryValue("SELECT Datum FROM Tage WHERE ID = ?", {dayId}).AsTime();
    } catch (...) {
        datum = CSystemTime::NoTime();
    }
    if (datum.IsNoTime()) datum = detail::Now();
    CSystemTime end = detail::DateOf(datum);
    if (hour == 0) end += detail::kSecondsPerDay;
    end.SetTime(hour, 0, 0.0);
    return end;
}

int CLogbookDoc::FindEntry(const CSystemTime& from, const CSystemTime& to) {
    try {
        const Value id = m_connection->QueryValue(
            "SELECT ID FROM Eintraege WHERE Zeit >= ? AND Zeit <= ? ORDER BY Zeit, ID LIMIT 1", {Value(from), Value(to)});
        return IdOf(id);
    } catch (...) {
        OperationError("Finding Entry by date/time");
        return 0;
    }
}

bool CLogbookDoc::DeadReckon(const CSystemTime& when, CPosition& position, bool project) {
    try {
        db::Recordset& rs = *m_entriesRO;
        const long long minute = MinuteOf(when);
        for (rs.MoveLast(); !rs.IsBOF() && rs.HasCurrent(); rs.MovePrevious()) {
            const CSystemTime zeit = rs.GetField(col::Zeit).AsTime();
            if (zeit.IsNoTime()) continue;
            CPosition base;
            if (!project) {
                if (zeit <= when && RowPosition(rs, base)) {
                    position = base;
                    return true;
                }
                continue;
            }
            // An entry logged within the same minute stands for the position at that time.
            if (MinuteOf(zeit) == minute && RowPosition(rs, base)) {
                position = base;
                return true;
            }
            if (zeit > when || !RowPosition(rs, base)) continue;
            const Value kueg = rs.GetField(col::KueG);
            const Value fueg = rs.GetField(col::FueG);
            const Value rwk = rs.GetField(col::RwK);
            const Value fdw = rs.GetField(col::FdW);
            const double elapsed = when - zeit;
            double bearing = 0.0, metres = 0.0;
            if (!kueg.IsNull() && !fueg.IsNull()) {
                bearing = kueg.AsDouble() * detail::kRadPerDeg;
                const double sog = fueg.AsDouble();
                metres = sog < 0.1 ? 0.0 : sog * detail::kMetresPerSecondPerKnot * elapsed;
            } else if (!rwk.IsNull() && !fdw.IsNull()) {
                bearing = rwk.AsDouble() * detail::kRadPerDeg;
                metres = fdw.AsDouble() * detail::kMetresPerSecondPerKnot * elapsed;
            } else {
                continue;
            }
            position = metres == 0.0 ? base : base.GetPosition(bearing, metres);
            position.SetValid(true);
            return true;
        }
        return false;
    } catch (...) {
        OperationError("Determine dead reckoned position");
        return false;
    }
}

namespace {

// While it lives, the read-only entries show one trip's entries only.
class TripEntriesScope {
public:
    TripEntriesScope(db::Recordset& entries, db::Connection& conn, int trip) : m_entries(entries) {
        if (trip <= 0) return;
        std::vector<Filter> days;
        db::Statement s(conn, "SELECT ID FROM Tage WHERE Reise = ?");
        s.Bind(1, Value(trip));
        while (s.Step()) days.push_back(Filter::eq(col::Tag, s.Column(0)));
        // A trip without days has no entries: a filter no row meets.
        if (days.empty()) days.push_back(Filter::eq(col::ID, Value(-1)));
        m_entries.SetFilter(Filter::anyOf(std::move(days)));
        m_active = true;
    }
    ~TripEntriesScope() {
        if (!m_active) return;
        try {
            m_entries.SetFilter(Filter());
        } catch (...) {
            base::LogContextError("The entries' filter could not be cleared after a day's run",
                                  base::ClassifyException(std::current_exception(), detail::GetUi()));
        }
    }
    TripEntriesScope(const TripEntriesScope&) = delete;
    TripEntriesScope& operator=(const TripEntriesScope&) = delete;

private:
    db::Recordset& m_entries;
    bool m_active = false;
};

}  // namespace

std::optional<double> CLogbookDoc::LogDistance(int trip, const CSystemTime& from, const CSystemTime& to) {
    // The reading at or before from opens the span (a trip's first day: its first reading);
    // a log that was reset starts counting again.
    std::vector<double> readings;
    db::Statement s(*m_connection,
                    "SELECT Zeit, Logge FROM Eintraege WHERE Tag IN (SELECT ID FROM Tage WHERE Reise = ?) "
                    "AND Logge IS NOT NULL AND Zeit IS NOT NULL ORDER BY Zeit, ID");
    s.Bind(1, Value(trip));
    while (s.Step()) {
        const CSystemTime t = s.Column(0).AsTime();
        if (!to.IsNoTime() && t > to) break;
        if (!from.IsNoTime() && !(t > from)) readings.clear();
        readings.push_back(s.Column(1).AsDouble());
    }
    if (readings.size() < 2) return std::nullopt;
    double nm = 0.0;
    for (std::size_t i = 1; i < readings.size(); ++i)
        if (readings[i] > readings[i - 1]) nm += readings[i] - readings[i - 1];
    return nm;
}

std::optional<double> CLogbookDoc::TrackDistance(int trip, const CSystemTime& from, const CSystemTime& to) {
    if (!m_hasTrack) return std::nullopt;
    std::string sql = "SELECT Latitude, Longitude FROM Track WHERE Reise = ?";
    std::vector<Value> params{Value(trip)};
    if (!from.IsNoTime()) sql += " AND Zeit >= ?", params.emplace_back(from);
    if (!to.IsNoTime()) sql += " AND Zeit <= ?", params.emplace_back(to);
    db::Statement s(*m_connection, sql + " ORDER BY Zeit, rowid");
    s.BindAll(params);
    std::optional<CPosition> previous;
    double nm = 0.0;
    int points = 0;
    while (s.Step()) {
        if (s.Column(0).IsNull() || s.Column(1).IsNull()) continue;
        CPosition p(s.Column(0).AsDouble(), s.Column(1).AsDouble());
        p.SetValid(true);
        if (previous) nm += RangeNm(*previous, p);
        previous = p;
        ++points;
    }
    if (points < 2) return std::nullopt;
    return nm;
}

bool CLogbookDoc::CalcEtmal(const CSystemTime& end, CPosition& endPosition, double& result, bool projectStart,
                            bool projectEnd, int trip) {
    result = 0.0;
    m_etmalProblem = EtmalProblem::Failed;
    m_etmalSource = EtmalSource::Positions;
    try {
        const CSystemTime start = end - detail::kSecondsPerDay;
        TripEntriesScope only(*m_entriesRO, *m_connection, trip);
        if (trip > 0) {
            // Entries written by hand carry the log; a trip logged by the GPS alone has its track.
            std::optional<double> run = LogDistance(trip, start, end);
            m_etmalSource = EtmalSource::Log;
            if (!run) {
                run = TrackDistance(trip, start, end);
                m_etmalSource = EtmalSource::Track;
            }
            if (run) {
                if (!endPosition.GetValid()) {
                    CPosition e;
                    if (DeadReckon(end, e, projectEnd)) endPosition = e;
                }
                result = *run;
                m_etmalProblem = EtmalProblem::None;
                return true;
            }
            m_etmalSource = EtmalSource::Positions;
        }
        CPosition e;
        if (endPosition.GetValid()) {
            e = endPosition;
        } else {
            if (!DeadReckon(end, e, projectEnd)) {
                m_etmalProblem = EtmalProblem::NoEndPosition;
                return false;
            }
            endPosition = e;
        }
        // Without a position a day before, the run counts from the first one logged
        // since (the first day of a trip, a day sail).
        CPosition begin;
        const bool haveBegin = DeadReckon(start, begin, projectStart);

        db::Recordset& rs = *m_entriesRO;
        rs.MoveLast();
        while (!rs.IsBOF() && rs.HasCurrent() && rs.GetField(col::Zeit).AsTime() > end) rs.MovePrevious();
        double sum = 0.0;
        int legs = 0;
        for (; !rs.IsBOF() && rs.HasCurrent(); rs.MovePrevious()) {
            if (!(rs.GetField(col::Zeit).AsTime() > start)) break;
            CPosition p;
            if (!RowPosition(rs, p)) continue;
            sum += RangeNm(p, e);
            e = p;
            ++legs;
        }
        if (haveBegin) {
            sum += RangeNm(begin, e);
        } else if (legs == 0) {
            m_etmalProblem = EtmalProblem::NoStartPosition;
            return false;
        }
        result = sum;
        m_etmalProblem = EtmalProblem::None;
        return true;
    } catch (...) {
        OperationError("Calculate Etmal to given time");
        return false;
    }
}

std::optional<double> CLogbookDoc::LastEntryNumber(const char* column, const char* context) {
    try {
        m_entriesRO->MoveLast();
        if (!m_entriesRO->HasCurrent()) return std::nullopt;
        const Value v = m_entriesRO->GetField(column);
        if (v.IsNull()) return std::nullopt;
        return v.AsDouble();
    } catch (...) {
        OperationError(context);
        return std::nullopt;
    }
}

std::optional<double> CLogbookDoc::GetLastSog() { return LastEntryNumber(col::FueG, "Retrieving last Sog"); }
std::optional<double> CLogbookDoc::GetLastCog() { return LastEntryNumber(col::KueG, "Retrieving last Cog"); }

CSystemTime CLogbookDoc::GetLastEntryTime() {
    try {
        m_entriesRO->MoveLast();
        const CSystemTime t = m_entriesRO->HasCurrent() ? m_entriesRO->GetField(col::Zeit).AsTime() : CSystemTime::NoTime();
        if (t.IsNoTime()) base::Log("Warning: No last entry found for GetLastEntryTime\n", 1);
        return t;
    } catch (...) {
        OperationError("Retrieving last Sog");
        return CSystemTime::NoTime();
    }
}

CLogbookDoc::TripLastEntry CLogbookDoc::GetLastEntryOfTrip(int trip) {
    TripLastEntry last;
    try {
        db::Statement s(*m_connection,
                        "SELECT Zeit, FueG, KueG, ZeitOffset FROM Eintraege WHERE Tag IN (SELECT ID FROM Tage WHERE Reise = ?) "
                        "AND Zeit IS NOT NULL ORDER BY julianday(Zeit) - coalesce(ZeitOffset, 0) / 1440.0 DESC, ID DESC LIMIT 1");
        s.Bind(1, Value(trip));
        if (s.Step()) {
            last.time = s.Column(0).AsTime();
            if (!s.Column(1).IsNull()) last.sog = s.Column(1).AsDouble();
            if (!s.Column(2).IsNull()) last.cog = s.Column(2).AsDouble();
            if (!s.Column(3).IsNull()) last.zoneMinutes = static_cast<int>(s.Column(3).AsInt());
        }
    } catch (...) {
        OperationError("Retrieving last Sog");
    }
    return last;
}

bool CLogbookDoc::GetLastPositionOfTrip(int trip, const CSystemTime& when, CPosition& position) {
    try {
        db::Statement s(*m_connection,
                        "SELECT Position FROM Eintraege WHERE Tag IN (SELECT ID FROM Tage WHERE Reise = ?) "
                        "AND Zeit <= ? AND Position IS NOT NULL ORDER BY Zeit DESC, ID DESC");
        s.Bind(1, Value(trip));
        s.Bind(2, Value(when));
        while (s.Step()) {
            CPosition p;
            if (!p.SetByText(s.Column(0).AsText())) continue;
            p.SetValid(true);
            position = p;
            return true;
        }
    } catch (...) {
        OperationError("Determine dead reckoned position");
    }
    return false;
}

int CLogbookDoc::GetMagneticVariation(const CPosition& position, const CSystemTime& when, double& variation) {
    if (!m_geoMag) {
        m_geoMag = std::make_unique<outside::CGeoMag>(base::GetApplication().Paths().GetGeoMagModelPath());
    }
    if (!m_geoMag->IsLoaded()) {
        base::Log("The geomagnetic model cannot be read: " + m_geoMag->GetLastError() + "\n", 1);
        m_geoMag.reset();  // read again next time: the file may come back
        return kGeoMagFailed;
    }
    if (!m_geoMag->ComputeField(static_cast<double>(when.GetYear()), position.GetLatitude() * detail::kDegPerRad,
                                position.GetLongitude() * detail::kDegPerRad, 0.0)) {
        base::Log("The geomagnetic model gives no field: " + m_geoMag->GetLastError() + "\n", 1);
        return kGeoMagFailed;
    }
    const double declination = m_geoMag->GetDeclination();
    // Near the magnetic poles the declination can exceed 90 degrees; the caller decides
    // whether to use it, and needs the value for that.
    variation = declination;
    return std::fabs(declination) > 90.0 ? 1 : 0;
}

}  // namespace logbook
