// CLogbookDoc: writing entries (the skipper's and the automatic ones through
// one operation), their history and voice notes, deleting entries, and reading
// single records by ID for the windows.
//
// What always holds for a write: it runs in one transaction, writes each row
// once, and either everything it says is in the file or nothing is. The
// document's record sets follow the file; no write goes through a cursor, so
// wherever a window or a dialog has left them, the row written is the one named.
#include "logbookdoc.h"

#include "base/errors.h"
#include "courses.h"
#include "logbookinternal.h"
#include "platform/sound.h"
#include "rowwrite.h"
#include "logbook/columns.h"

namespace logbook {
using db::Filter;
using db::Value;
using detail::IdOf;

namespace {

// The entry columns a history row keeps; Sound and Bearbeitet stay with the entry.
const char* const kArchivedColumns[] = {
    col::Tag,         col::Zeit,         col::Position, col::Logge,   col::KueG,          col::Strom,    col::Abtrift,
    col::RwK,         col::Mw,           col::Dev,      col::MgK,     col::FdW,           col::FueG,     col::Bewoelkung,
    col::Wind,        col::Wetter,       col::Bemerkungen, col::Eintragszeit, col::Benutzer, col::See,   col::Luftdruck,
    col::Maschine,    col::Segel,        col::Wetterbericht, col::Bild, col::Motorstunden, col::Diesel, col::MotorBemerkungen};

// The engine value of an entry runs from 0 to 10000.
constexpr std::int64_t kEngineMax = 10000;

Value TextOrNull(const std::optional<std::string>& v) { return v ? Value(*v) : Value(); }
Value NumberOrNull(const std::optional<double>& v) { return v ? Value(*v) : Value(); }

std::optional<std::string> TextOf(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    return v.AsText();
}
std::optional<double> NumberOf(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    return v.AsDouble();
}

// Clears the busy flag on every way out of an operation.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

void CLogbookDoc::ArchiveEntries(const std::string& where, const std::vector<Value>& params) {
    std::string columns;
    for (const char* c : kArchivedColumns) columns += std::string(", ") + db::QuoteIdent(c);
    if (m_hasZoneColumns) columns += ", ZeitOffset";
    m_connection->Execute("INSERT INTO History (Aktuell" + columns + ") SELECT ID" + columns + " FROM Eintraege WHERE " +
                              where + " ORDER BY Zeit, ID",
                          params);
}

int CLogbookDoc::FindOrMakeDay(const outside::CSystemTime& entryTime, int trip) {
    // The day of an entry is the calendar date of its own time, in the zone it was written in.
    const outside::CSystemTime date = detail::DateOf(entryTime);
    // A day belongs to one trip: a second trip on the same date gets a day of its own,
    // and an entry outside any trip never lands in a trip's day. A day without a trip
    // is taken (it joins the trip) before a new one is made.
    const Value found = m_connection->QueryValue(
        "SELECT ID FROM Tage WHERE Datum >= ? AND Datum < ? AND (Reise IS NULL OR Reise = ?) "
        "ORDER BY Reise IS NULL, Datum, ID LIMIT 1",
        {Value(date), Value(date + detail::kSecondsPerDay), trip > 0 ? Value(trip) : Value()});
    if (!found.IsNull()) return IdOf(found);
    outside::CSystemTime reference = date;
    reference.SetTime(detail::EndOfDayHour(), 0, 0.0);
    detail::RowWrite day(*m_connection, tables::Tage);
    day.Set(col::Datum, Value(reference));
    day.Set(col::Reise, trip > 0 ? Value(trip) : Value());
    return static_cast<int>(day.Insert());
}

void CLogbookDoc::AfterWrite() {
    try {
        m_entriesRO->Requery();
        m_daysRO->Requery();
    } catch (...) {
        Trace("Requery after a write");
    }
    try {
        // Written; a failure to write through to the main file loses nothing (the log keeps it).
        m_connection->Flush();
    } catch (...) {
        Trace("Flush after a write");
    }
}

void CLogbookDoc::AfterFailedWrite() {
    for (auto* rs : {&m_settings, &m_entries, &m_entriesRO, &m_daysRO, &m_days, &m_trips}) {
        try {
            if (*rs && (*rs)->GetEditMode() != db::Recordset::EditMode::None) (*rs)->CancelUpdate();
            if (*rs) (*rs)->Requery();
        } catch (...) {
            Trace("Requery after a failed write");
        }
    }
    // Read again from their first rows: back to the current entry, its day and trip.
    if (m_entries && m_settings) SelectEntry(GetCurrentEntry());
}

int CLogbookDoc::EntryAfter(const Value& zeit, std::int64_t id) {
    Value next = m_connection->QueryValue(
        "SELECT ID FROM Eintraege WHERE Zeit > ? OR (Zeit = ? AND ID > ?) ORDER BY Zeit, ID LIMIT 1", {zeit, zeit, id});
    if (next.IsNull()) next = m_connection->QueryValue("SELECT ID FROM Eintraege ORDER BY Zeit DESC, ID DESC LIMIT 1");
    return IdOf(next);
}

OpResult CLogbookDoc::SaveEntry(int entryId, const EntryFields& fields, const std::string& user) {
    return WriteEntry(entryId, fields, user, Origin::Skipper);
}

OpResult CLogbookDoc::WriteEntry(int entryId, const EntryFields& given, const std::string& user, Origin origin) {
    if (!m_isOpen || !m_entries) return Refuse(Refusal::NotOpen, "the logbook is not open");
    if (!given.time) return Refuse(Refusal::NoTime, col::Zeit);
    // 23:59 belongs to the automatic end-of-day entry.
    if (entryId == 0 && origin == Origin::Skipper && given.time->GetHour() == 23 && given.time->GetMinute() == 59)
        return Refuse(Refusal::ReservedTime, col::Zeit);
    if (given.engine && (*given.engine < 0 || *given.engine > kEngineMax)) return Refuse(Refusal::OutOfRange, col::Maschine);
    EntryFields fields = given;
    const CourseFill fill = FillCourses(fields.trueCourse, fields.magneticCourse, fields.variation, fields.deviation);
    if (fill.mgk) fields.magneticCourse = fill.mgk;
    if (fill.rwk) fields.trueCourse = fill.rwk;

    BusyScope busy(m_busy);
    int id = entryId;
    std::vector<std::string> written;
    try {
        const int active = GetActiveTrip();
        db::Transaction transaction(*m_connection);
        // A missing day is made in the trip the entry belongs to: an edited entry
        // stays in its own trip, whichever trip is under way.
        int trip = active;
        if (entryId != 0) {
            const Value day = m_connection->QueryValue("SELECT COALESCE(Tag, 0) FROM Eintraege WHERE ID = ?", {entryId});
            if (day.IsNull()) return Refuse(Refusal::NoSuchRecord, "the entry is gone");
            if (IdOf(day) != 0) trip = IdOf(m_connection->QueryValue("SELECT Reise FROM Tage WHERE ID = ?", {day}));
            ArchiveEntries("ID = ?", {entryId});
        }
        const int day = FindOrMakeDay(*fields.time, trip);
        // A day without a trip joins the one under way; a day of another trip stays in it.
        if (active > 0)
            m_connection->Execute("UPDATE Tage SET Reise = ? WHERE ID = ? AND Reise IS NULL", {active, day});

        detail::RowWrite row(*m_connection, tables::Eintraege);
        row.Set(col::Zeit, Value(*fields.time));
        row.Set(col::Position, TextOrNull(fields.position));
        const std::pair<const char*, const std::optional<double>*> numbers[] = {
            {col::Logge, &fields.log},        {col::KueG, &fields.cog},           {col::FueG, &fields.sog},
            {col::FdW, &fields.stw},          {col::RwK, &fields.trueCourse},     {col::MgK, &fields.magneticCourse},
            {col::Mw, &fields.variation},     {col::Dev, &fields.deviation},      {col::Abtrift, &fields.leeway},
            {col::Luftdruck, &fields.pressure}, {col::Motorstunden, &fields.engineHours}};
        for (const auto& [column, v] : numbers) row.Set(column, NumberOrNull(*v));
        const std::pair<const char*, const std::optional<std::string>*> texts[] = {
            {col::Strom, &fields.current},     {col::Wind, &fields.wind},            {col::Wetter, &fields.weather},
            {col::See, &fields.sea},           {col::Bewoelkung, &fields.clouds},    {col::Segel, &fields.sails},
            {col::Bemerkungen, &fields.remarks}, {col::Diesel, &fields.diesel},      {col::MotorBemerkungen, &fields.engineRemarks},
            {col::Wetterbericht, &fields.weatherReport}, {col::Bild, &fields.picture}};
        for (const auto& [column, v] : texts) row.Set(column, TextOrNull(*v));
        row.Set(col::Maschine, fields.engine ? Value(*fields.engine) : Value());
        row.Set(col::Tag, day);
        row.Set(col::Benutzer, user.empty() ? base::GetApplication().GetUserName() : user);
        row.Set(col::Eintragszeit, Value(detail::Now()));
        if (entryId != 0) {
            row.Set(col::Bearbeitet, true);
            if (!row.Update(entryId)) return Refuse(Refusal::NoSuchRecord, "the entry is gone");
        } else {
            // A new entry's time is written in the zone the computer has now; later
            // changes of the zone must not relabel it.
            const auto offset = detail::ZoneOffsetMinutes();
            if (m_hasZoneColumns && offset) row.Set(col::ZeitOffset, *offset);
            id = static_cast<int>(row.Insert());
        }
        if (entryId != 0) written = row.Columns();
        transaction.Commit();
    } catch (...) {
        return Failed("SaveEntry");
    }
    AfterWrite();
    SelectEntry(id);
    // A stored entry is written at once, and so is the entry it makes current.
    FlushCurrentEntry();
    RunAutomaticBackup();
    UpdateAllViews(nullptr, {LogbookChange::EntryStored, id, std::move(written)});
    return OpResult::Done(id);
}

OpResult CLogbookDoc::DeleteEntry(int entryId) {
    if (!m_isOpen || !m_entries) return Refuse(Refusal::NotOpen, "the logbook is not open");
    BusyScope busy(m_busy);
    int next = 0;
    try {
        db::Transaction transaction(*m_connection);
        const Value zeit = m_connection->QueryValue("SELECT Zeit FROM Eintraege WHERE ID = ?", {entryId});
        if (m_connection->QueryValue("SELECT count(*) FROM Eintraege WHERE ID = ?", {entryId}).AsInt() == 0)
            return Refuse(Refusal::NoSuchRecord, "the entry is gone");
        ArchiveEntries("ID = ?", {entryId});
        m_connection->Execute("DELETE FROM Eintraege WHERE ID = ?", {entryId});
        next = EntryAfter(zeit, entryId);
        transaction.Commit();
    } catch (...) {
        return Failed("DeleteCurrentEntry");
    }
    AfterDeleting(next);
    UpdateAllViews(nullptr, {LogbookChange::EntryDeleted, entryId});
    return OpResult::Done(entryId);
}

OpResult CLogbookDoc::MoveEntryToDay(int entryId, int dayId) {
    if (!m_isOpen) return Refuse(Refusal::NotOpen, "the logbook is not open");
    BusyScope busy(m_busy);
    try {
        db::Transaction transaction(*m_connection);
        if (m_connection->QueryValue("SELECT count(*) FROM Tage WHERE ID = ?", {dayId}).AsInt() == 0)
            return Refuse(Refusal::NoSuchRecord, "the day is gone");
        if (m_connection->Execute("UPDATE Eintraege SET Tag = ? WHERE ID = ?", {dayId, entryId}) == 0)
            return Refuse(Refusal::NoSuchRecord, "the entry is gone");
        transaction.Commit();
    } catch (...) {
        return Failed("AssignEntryToDay");
    }
    AfterWrite();
    UpdateAllViews(nullptr, {LogbookChange::EntryStored, entryId, {col::Tag}});
    return OpResult::Done(entryId);
}

OpResult CLogbookDoc::StoreSound(int entryId, const db::Bytes& wav) {
    if (!m_isOpen) return Refuse(Refusal::NotOpen, "the logbook is not open");
    BusyScope busy(m_busy);
    try {
        if (m_connection->Execute("UPDATE Eintraege SET Sound = ? WHERE ID = ?", {Value(wav), entryId}) == 0)
            return Refuse(Refusal::NoSuchRecord, "the entry is gone");
    } catch (...) {
        return Failed("StoreSound");
    }
    AfterWrite();
    return OpResult::Done(entryId);
}

OpResult CLogbookDoc::DeleteSound(int entryId) {
    if (!m_isOpen) return Refuse(Refusal::NotOpen, "the logbook is not open");
    BusyScope busy(m_busy);
    try {
        if (m_connection->Execute("UPDATE Eintraege SET Sound = NULL WHERE ID = ?", {entryId}) == 0)
            return Refuse(Refusal::NoSuchRecord, "the entry is gone");
    } catch (...) {
        return Failed("DeleteSound");
    }
    AfterWrite();
    return OpResult::Done(entryId);
}

bool CLogbookDoc::PlaySound(int entryId, platform::Sound& player) {
    try {
        auto entry = ReadEntry(entryId);
        if (!entry->HasCurrent()) return false;
        const db::Bytes wav = entry->ReadBlob(col::Sound);
        if (wav.empty()) return false;
        return player.Play(wav);
    } catch (...) {
        LastErrorWithText(30785);
        return false;
    }
}

namespace {

std::shared_ptr<db::Recordset> OneRow(const std::shared_ptr<db::Connection>& conn, const std::string& table, int id) {
    auto rs = std::make_shared<db::Recordset>();
    db::Recordset::Options o;
    o.readOnly = true;
    o.where = Filter::eq(col::ID, id);
    rs->Open(conn, table, o);
    rs->MoveFirst();
    return rs;
}

}  // namespace

std::shared_ptr<db::Recordset> CLogbookDoc::ReadEntry(int entryId) { return OneRow(m_connection, tables::Eintraege, entryId); }
std::shared_ptr<db::Recordset> CLogbookDoc::ReadDay(int dayId) { return OneRow(m_connection, tables::Tage, dayId); }
std::shared_ptr<db::Recordset> CLogbookDoc::ReadTrip(int tripId) { return OneRow(m_connection, tables::Reisen, tripId); }

std::optional<EntryFields> CLogbookDoc::LoadEntry(int entryId) {
    try {
        auto rs = ReadEntry(entryId);
        if (!rs->HasCurrent()) return std::nullopt;
        EntryFields f;
        const Value zeit = rs->GetField(col::Zeit);
        if (!zeit.IsNull()) f.time = zeit.AsTime();
        f.position = TextOf(rs->GetField(col::Position));
        const std::pair<const char*, std::optional<double>*> numbers[] = {
            {col::Logge, &f.log},        {col::KueG, &f.cog},           {col::FueG, &f.sog},
            {col::FdW, &f.stw},          {col::RwK, &f.trueCourse},     {col::MgK, &f.magneticCourse},
            {col::Mw, &f.variation},     {col::Dev, &f.deviation},      {col::Abtrift, &f.leeway},
            {col::Luftdruck, &f.pressure}, {col::Motorstunden, &f.engineHours}};
        for (const auto& [column, v] : numbers) *v = NumberOf(rs->GetField(column));
        const std::pair<const char*, std::optional<std::string>*> texts[] = {
            {col::Strom, &f.current},     {col::Wind, &f.wind},            {col::Wetter, &f.weather},
            {col::See, &f.sea},           {col::Bewoelkung, &f.clouds},    {col::Segel, &f.sails},
            {col::Bemerkungen, &f.remarks}, {col::Diesel, &f.diesel},      {col::MotorBemerkungen, &f.engineRemarks},
            {col::Wetterbericht, &f.weatherReport}, {col::Bild, &f.picture}};
        for (const auto& [column, v] : texts) *v = TextOf(rs->GetField(column));
        const Value engine = rs->GetField(col::Maschine);
        if (!engine.IsNull()) f.engine = engine.AsInt();
        return f;
    } catch (...) {
        Trace("LoadEntry");
        return std::nullopt;
    }
}

int CLogbookDoc::DayOfEntry(int entryId) {
    try {
        return IdOf(m_connection->QueryValue("SELECT Tag FROM Eintraege WHERE ID = ?", {entryId}));
    } catch (...) {
        Trace("DayOfEntry");
        return 0;
    }
}

int CLogbookDoc::TripOfDay(int dayId) {
    try {
        return IdOf(m_connection->QueryValue("SELECT Reise FROM Tage WHERE ID = ?", {dayId}));
    } catch (...) {
        Trace("TripOfDay");
        return 0;
    }
}

std::shared_ptr<db::Recordset> CLogbookDoc::OpenHistoryForEntry(int entryId) {
    auto rs = std::make_shared<db::Recordset>();
    try {
        db::Recordset::Options o;
        o.readOnly = true;
        o.where = Filter::eq(col::Aktuell, entryId);
        rs->Open(m_connection, tables::History, o);
    } catch (...) {
        const base::ErrorInfo info = base::ClassifyException(std::current_exception(), detail::GetUi());
        base::Log("Exception while opening History for entry " + std::to_string(entryId) + "\n\tErrordesc.: " +
                     info.text + "\n",
                 1);
        rs = std::make_shared<db::Recordset>();
    }
    return rs;
}

}  // namespace logbook
