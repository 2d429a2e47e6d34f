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

bool CLogbookDoc::CalcEtmal(const CSystemTime& end, CPosition& endPosition, double& result, bool projectStart,
                            bool projectEnd) {
    result = 0.0;
    m_etmalProblem = EtmalProblem::Failed;
    try {
        const CSystemTime start = end - detail::kSecondsPerDay;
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
        CPosition begin;
        if (!DeadReckon(start, begin, projectStart)) {
            m_etmalProblem = EtmalProblem::NoStartPosition;
            return false;
        }

        db::Recordset& rs = *m_entriesRO;
        rs.MoveLast();
        while (!rs.IsBOF() && rs.HasCurrent() && rs.GetField(col::Zeit).AsTime() > end) rs.MovePrevious();
        double sum = 0.0;
        for (; !rs.IsBOF() && rs.HasCurrent(); rs.MovePrevious()) {
            if (!(rs.GetField(col::Zeit).AsTime() > start)) break;
            CPosition p;
            if (!RowPosition(rs, p)) continue;
            sum += RangeNm(p, e);
            e = p;
        }
        sum += RangeNm(begin, e);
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
                        "SELECT Zeit, FueG, KueG FROM Eintraege WHERE Tag IN (SELECT ID FROM Tage WHERE Reise = ?) "
                        "AND Zeit IS NOT NULL ORDER BY Zeit DESC, ID DESC LIMIT 1");
        s.Bind(1, Value(trip));
        if (s.Step()) {
            last.time = s.Column(0).AsTime();
            if (!s.Column(1).IsNull()) last.sog = s.Column(1).AsDouble();
            if (!s.Column(2).IsNull()) last.cog = s.Column(2).AsDouble();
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
