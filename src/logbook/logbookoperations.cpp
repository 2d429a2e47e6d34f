// CLogbookDoc: the typed operations on trips and days (entries are in
// logbookentries.cpp). Each names its record by ID, validates its fields,
// writes in one transaction, tells the views and answers with an OpResult; a
// refused or failed operation leaves the logbook as it was.
#include "logbookdoc.h"

#include "base/errors.h"
#include "courses.h"
#include "logbookinternal.h"
#include "logbook/logbooknmeawatch.h"
#include "rowwrite.h"
#include "logbook/columns.h"

#include <cmath>

namespace logbook {
using db::Filter;
using db::Value;
using detail::IdOf;

namespace {

// The limits the trip data take (GesamtStrecke, "Durchschnitts Etmal").
constexpr double kTripNumberMax = 99999.0;
// The limits of a day's run and its distance to go.
constexpr double kDayNumberMax = 30000.0;
// The engine value of an entry runs from 0 to 10000.
constexpr std::int64_t kEngineMax = 10000;

bool Within(const std::optional<double>& v, double low, double high) {
    return !v || (std::isfinite(*v) && *v >= low && *v <= high);
}

Value TextOrNull(const std::optional<std::string>& v) { return v ? Value(*v) : Value(); }
Value NumberOrNull(const std::optional<double>& v) { return v ? Value(*v) : Value(); }

}  // namespace

OpResult CLogbookDoc::Failed(const char* context) {
    // The skipper reads message 30785 with the database's text; the log also gets where.
    LastErrorWithText(30785);
    base::Log(std::string("Failed: ") + context + "\n", 1);
    const OpResult failed = OpResult::Refused(Refusal::Database, m_lastError);
    // The transaction is gone; the record sets read what the file still holds.
    AfterFailedWrite();
    return failed;
}

OpResult CLogbookDoc::Refuse(Refusal why, const std::string& detail) {
    m_lastErrorCode = -1;
    m_lastError = detail;
    base::Log(std::string("Refused: ") + detail + "\n", 1);
    return OpResult::Refused(why, detail);
}

OpResult CLogbookDoc::WriteTrip(int tripId, const TripFields& fields) {
    const bool start = tripId == 0;
    if (!m_isOpen || !m_trips) return Refuse(Refusal::NotOpen, "the logbook is not open");
    if (!Within(fields.totalNm, 0.0, kTripNumberMax)) return Refuse(Refusal::OutOfRange, col::GesamtStrecke);
    if (!Within(fields.averageRunNm, 0.0, kTripNumberMax)) return Refuse(Refusal::OutOfRange, col::Durchschnitts_Etmal);
    int id = tripId;
    std::vector<std::string> written;
    try {
        db::Transaction transaction(*m_connection);
        detail::RowWrite row(*m_connection, tables::Reisen);
        row.Set(col::Reise, fields.name);
        row.Set(col::Bemerkungen, fields.remarks);
        row.Set(col::Reisebericht, fields.report);
        row.Set(col::Schiffsname, fields.shipsName);
        if (fields.totalNm) row.Set(col::GesamtStrecke, *fields.totalNm);
        if (fields.averageRunNm) row.Set(col::Durchschnitts_Etmal, *fields.averageRunNm);
        if (start) {
            id = static_cast<int>(row.Insert());
            // The new trip is the one under way, in the same transaction.
            WriteActiveTrip(id);
        } else if (!row.Update(tripId)) {
            return Refuse(Refusal::NoSuchRecord, "the trip is gone");
        } else {
            written = row.Columns();
        }
        transaction.Commit();
    } catch (...) {
        return Failed(start ? "StartTrip" : "SaveTrip");
    }
    AfterWrite();
    if (base::Application()) {
        // The name also names the equipment database: only the first one is taken.
        const base::CSettings& settings = base::GetApplication().Settings();
        if (settings.GetDefaultShipsName().empty()) settings.SetDefaultShipsName(fields.shipsName);
    }
    if (start) {
        SelectTrip(id);
        if (m_nmeaWatch) m_nmeaWatch->ResetTrack();
    }
    SetTitle();  // a trip started or renamed under way names the window
    UpdateAllViews(nullptr, {LogbookChange::TripSaved, id, std::move(written)});
    return OpResult::Done(id);
}

OpResult CLogbookDoc::StartTrip(const TripFields& fields) { return WriteTrip(0, fields); }

OpResult CLogbookDoc::SaveTrip(int tripId, const TripFields& fields) {
    if (tripId <= 0) return Refuse(Refusal::NoSuchRecord, "no trip");
    return WriteTrip(tripId, fields);
}

OpResult CLogbookDoc::EndTrip(TripTotals totals) {
    if (!m_isOpen) return Refuse(Refusal::NotOpen, "the logbook is not open");
    const int trip = GetActiveTrip();
    if (trip == 0) return Refuse(Refusal::NoActiveTrip, "no trip is under way");
    try {
        db::Transaction transaction(*m_connection);
        if (totals == TripTotals::Recompute) WriteTripTotals(trip);
        WriteActiveTrip(0);
        transaction.Commit();
    } catch (...) {
        return Failed("EndTrip");
    }
    AfterWrite();
    SetTitle();
    std::vector<std::string> written;
    if (totals == TripTotals::Recompute) written = {col::GesamtStrecke, col::Durchschnitts_Etmal};
    UpdateAllViews(nullptr, {LogbookChange::TripSaved, trip, std::move(written)});
    return OpResult::Done(trip);
}

OpResult CLogbookDoc::SaveDay(int dayId, const DayFields& fields) {
    if (!m_isOpen || !m_days) return Refuse(Refusal::NotOpen, "the logbook is not open");
    if (!Within(fields.runNm, 0.0, kDayNumberMax)) return Refuse(Refusal::OutOfRange, col::Etmal);
    if (!Within(fields.toGoNm, 0.0, kDayNumberMax)) return Refuse(Refusal::OutOfRange, col::Strecke_bis_Ziel);
    std::vector<std::string> written;
    try {
        db::Transaction transaction(*m_connection);
        detail::RowWrite row(*m_connection, tables::Tage);
        if (fields.datum) row.Set(col::Datum, Value(*fields.datum));
        row.Set(col::Etmal, NumberOrNull(fields.runNm));
        row.Set(col::Strecke_bis_Ziel, NumberOrNull(fields.toGoNm));
        const std::pair<const char*, const std::string*> texts[] = {
            {col::Diesel, &fields.diesel},         {col::Wasser, &fields.water},  {col::BilgeCheck, &fields.bilge},
            {col::LichtCheck, &fields.lights},     {col::OelCheck, &fields.oil},  {col::BatterieCheck, &fields.battery},
            {col::GasCheck, &fields.gas},          {col::VentileCheck, &fields.valves}};
        for (const auto& [column, text] : texts) row.Set(column, *text);
        row.Set(col::EndDayPosition, TextOrNull(fields.endPosition));
        row.Set(col::Remark, TextOrNull(fields.remark));
        if (!row.Update(dayId)) return Refuse(Refusal::NoSuchRecord, "the day is gone");
        written = row.Columns();
        transaction.Commit();
    } catch (...) {
        return Failed("SaveDay");
    }
    AfterWrite();
    UpdateAllViews(nullptr, {LogbookChange::DaySaved, dayId, std::move(written)});
    return OpResult::Done(dayId);
}

OpResult CLogbookDoc::DeleteDay(int dayId) {
    if (!m_isOpen) return Refuse(Refusal::NotOpen, "the logbook is not open");
    int next = 0;
    try {
        db::Transaction transaction(*m_connection);
        if (m_connection->QueryValue("SELECT count(*) FROM Tage WHERE ID = ?", {dayId}).AsInt() == 0)
            return Refuse(Refusal::NoSuchRecord, "the day is gone");
        const Value last = m_connection->QueryValue("SELECT max(Zeit) FROM Eintraege WHERE Tag = ?", {dayId});
        ArchiveEntries("Tag = ?", {dayId});
        m_connection->Execute("DELETE FROM Eintraege WHERE Tag = ?", {dayId});
        m_connection->Execute("DELETE FROM Tage WHERE ID = ?", {dayId});
        next = last.IsNull() ? 0 : EntryAfter(last, 0);
        transaction.Commit();
    } catch (...) {
        return Failed("DeleteCurrentEntry");
    }
    AfterDeleting(next);
    UpdateAllViews(nullptr, {LogbookChange::DayDeleted, dayId});
    return OpResult::Done(dayId);
}

OpResult CLogbookDoc::DeleteTrip(int tripId) {
    if (!m_isOpen) return Refuse(Refusal::NotOpen, "the logbook is not open");
    int next = 0;
    try {
        db::Transaction transaction(*m_connection);
        if (m_connection->QueryValue("SELECT count(*) FROM Reisen WHERE ID = ?", {tripId}).AsInt() == 0)
            return Refuse(Refusal::NoSuchRecord, "the trip is gone");
        // The trip under way ends first: no entry, day or track point may follow it.
        if (GetActiveTrip() == tripId) WriteActiveTrip(0);
        const std::string ofTrip = "Tag IN (SELECT ID FROM Tage WHERE Reise = ?)";
        const Value last = m_connection->QueryValue("SELECT max(Zeit) FROM Eintraege WHERE " + ofTrip, {tripId});
        ArchiveEntries(ofTrip, {tripId});
        m_connection->Execute("DELETE FROM Eintraege WHERE " + ofTrip, {tripId});
        m_connection->Execute("DELETE FROM Tage WHERE Reise = ?", {tripId});
        // Its track would otherwise stay behind where no trip shows it.
        if (m_hasTrack) m_connection->Execute("DELETE FROM Track WHERE Reise = ?", {tripId});
        m_connection->Execute("DELETE FROM Reisen WHERE ID = ?", {tripId});
        next = last.IsNull() ? 0 : EntryAfter(last, 0);
        transaction.Commit();
    } catch (...) {
        return Failed("DeleteCurrentEntry");
    }
    AfterDeleting(next);
    SetTitle();  // the trip under way may be the one that went
    UpdateAllViews(nullptr, {LogbookChange::TripDeleted, tripId});
    return OpResult::Done(tripId);
}

void CLogbookDoc::WriteActiveTrip(int id) {
    m_settings->SetField(col::CurrentTrip, id < 1 ? Value() : Value(id));
    m_settings->Update();
}

void CLogbookDoc::AfterDeleting(int next) {
    AfterWrite();
    // The current entry stays when it is still there; else the one that followed the deleted rows.
    const int current = IdOf(m_settings->GetField(col::CurrentEntry));
    if (current != 0 && m_connection->QueryValue("SELECT count(*) FROM Eintraege WHERE ID = ?", {current}).AsInt() > 0)
        next = current;
    if (next == 0) next = EntryAfter(Value(), 0);
    if (next != 0) {
        SelectEntry(next);
    } else {
        SetCurrentEntry(0);
    }
}

void CLogbookDoc::AddTrackPoint(const outside::CPosition& position) {
    if (!m_isOpen || !m_tracking || !m_hasTrack) return;
    double lat = 0.0, lon = 0.0;
    position.GetLatLong(lat, lon);
    if (!position.GetValid() || !std::isfinite(lat) || !std::isfinite(lon)) return;
    try {
        // The point's time is the fix's, as an entry's is: a replay or a wrong computer
        // clock must not put the track beside its entries.
        outside::CSystemTime when = detail::Now();
        if (m_nmeaWatch) m_nmeaWatch->GetTimeForNewEntry(when);
        // Only into a trip that exists: a point of no trip, or of a deleted one, would show in no list.
        m_connection->Execute(
            "INSERT INTO Track (Zeit, Reise, Latitude, Longitude) SELECT ?, ID, ?, ? FROM Reisen WHERE ID = ?",
            {db::Value(when), lat, lon, GetActiveTrip()});
    } catch (...) {
        Trace("AddTrackPoint");
        // A track that stops must say why when the disk is full; other failures of a point stay in the log.
        const base::ErrorInfo info = base::ClassifyException(std::current_exception(), nullptr);
        if (info.text.find("disk is full") != std::string::npos)
            if (platform::Ui* ui = detail::GetUi()) ui->ShowText(info.text);
    }
}

}  // namespace logbook
