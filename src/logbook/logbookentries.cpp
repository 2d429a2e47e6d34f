// CLogbookDoc: writing entries, their history and voice notes, and deleting
// entries, days and trips. The busy flag is set while the document itself
// changes rows and is cleared on every way out.
#include "logbookdoc.h"

#include "base/errors.h"
#include "logbookinternal.h"
#include "platform/sound.h"
#include "logbook/columns.h"

namespace logbook {
using db::Filter;
using db::Value;
using detail::GetUi;
using detail::IdOf;

namespace {

// The entry columns a history row keeps; Sound and Bearbeitet stay with the entry.
const char* const kArchivedColumns[] = {
    col::Tag,         col::Zeit,         col::Position, col::Logge,   col::KueG,          col::Strom,    col::Abtrift,
    col::RwK,         col::Mw,           col::Dev,      col::MgK,     col::FdW,           col::FueG,     col::Bewoelkung,
    col::Wind,        col::Wetter,       col::Bemerkungen, col::Eintragszeit, col::Benutzer, col::See,   col::Luftdruck,
    col::Maschine,    col::Segel,        col::Wetterbericht, col::Bild, col::Motorstunden, col::Diesel, col::MotorBemerkungen};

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

int CLogbookDoc::AddNewEntry() {
    BusyScope busy(m_busy);
    try {
        m_entries->AddNew();
        // A new entry's time is written in the zone the computer has now; later
        // changes of the zone must not relabel it.
        const auto offset = detail::ZoneOffsetMinutes();
        if (m_hasZoneColumns && offset) m_entries->SetField(col::ZeitOffset, *offset);
        return 0;
    } catch (...) {
        LastErrorWithText(30785);
        return -1;
    }
}

int CLogbookDoc::UpdateEntry(const std::string& user) {
    BusyScope busy(m_busy);
    try {
        const std::string who = user.empty() ? base::GetApplication().GetUserName() : user;
        m_entries->SetField(col::Benutzer, who);
        m_entries->SetField(col::Eintragszeit, Value(detail::Now()));
        // An entry without a time cannot be found in its day or in the list: refused.
        const Value zeit = m_entries->GetField(col::Zeit);
        if (zeit.IsNull()) throw base::FrameworkError("The entry has no time", -1);
        int day = IdOf(m_entries->GetField(col::Tag));
        if (day == 0) {
            day = FindOrMakeDay(zeit.AsTime(), std::nullopt);
            m_entries->SetField(col::Tag, day);
        }
        const int trip = GetActiveTrip();
        if (day != 0) SelectDay(day);
        // A day without a trip joins the active one; a day of an earlier trip stays in it
        // when one of its entries is edited later, and no active trip detaches nothing.
        if (trip > 0 && m_days->HasCurrent() && IdOf(m_days->GetField(col::Reise)) == 0) {
            m_days->SetField(col::Reise, trip);
            m_days->Update();
        }
        m_entries->Update();
        m_entriesRO->Requery();
        const int id = IdOf(m_entries->GetField(col::ID));
        SetCurrentEntry(id);
        // A stored entry is written at once, and so is the entry it makes current.
        FlushCurrentEntry();
        m_connection->Flush();
        RunAutomaticBackup();
        UpdateAllViews(nullptr, {LogbookChange::EntryStored, id});
        return 0;
    } catch (...) {
        OperationError("UpdateEntry");
        return -1;
    }
}

int CLogbookDoc::FindOrMakeDay(const outside::CSystemTime& entryTime,
                               const std::optional<outside::CSystemTime>& boundary) {
    // The day of an entry is the calendar date of its own time, in the zone it was written in.
    outside::CSystemTime reference = detail::DateOf(entryTime);
    if (boundary) {
        reference.SetTime(boundary->GetHour(), boundary->GetMinute(), static_cast<int>(boundary->GetSecond()));
    } else {
        reference.SetTime(detail::EndOfDayHour(), 0, 0.0);
    }
    int id = FindDay(reference);
    if (id == 0) {
        const int trip = GetActiveTrip();
        m_days->AddNew();
        m_days->SetField(col::Datum, Value(reference));
        m_days->SetField(col::Reise, trip > 0 ? Value(trip) : Value());
        m_days->Update();
        id = IdOf(m_days->GetField(col::ID));
        m_connection->Flush();
        m_daysRO->Requery();
    }
    if (id == 0) throw base::FrameworkError("No day for the entry", -1);
    return id;
}

bool CLogbookDoc::AssignEntryToDay(const outside::CSystemTime& entryTime,
                                   const std::optional<outside::CSystemTime>& boundary) {
    BusyScope busy(m_busy);
    try {
        const int id = FindOrMakeDay(entryTime, boundary);
        m_entries->SetField(col::Tag, id);
        m_entries->Update();
        return true;
    } catch (...) {
        const base::ErrorInfo info = base::ClassifyException(std::current_exception(), GetUi());
        m_lastErrorCode = info.code;
        m_lastError = info.text;
        base::Log("Exception while assigning an entry to its day\n\tErrordesc.: " + info.text + "\n", 1);
        if (platform::Ui* ui = GetUi()) ui->ShowMessage(30789, {info.text});
        return false;
    }
}

int CLogbookDoc::ArchiveEntry(db::Recordset& entries) {
    try {
        const int id = IdOf(entries.GetField(col::ID));
        std::string columns;
        for (const char* c : kArchivedColumns) columns += std::string(", ") + db::QuoteIdent(c);
        if (m_hasZoneColumns) columns += ", ZeitOffset";
        // One statement: the copy and its Aktuell arrive together or not at all.
        const std::string sql = "INSERT INTO History (Aktuell" + columns + ") SELECT ID" + columns +
                                " FROM Eintraege WHERE ID = ?";
        if (!ExecuteStatement(sql, {id})) throw base::FrameworkError("The entry could not be archived", -1);
        return 0;
    } catch (...) {
        LastErrorWithText(30785);
        return -1;
    }
}

int CLogbookDoc::MarkEntryEdited() {
    BusyScope busy(m_busy);
    try {
        const int rc = ArchiveEntry(*m_entries);
        if (rc != 0) return rc;
        m_entries->SetField(col::Bearbeitet, true);
        m_entries->Update();
        return 0;
    } catch (...) {
        LastErrorWithText(30785);
        return -1;
    }
}

bool CLogbookDoc::StoreSound(const db::Bytes& wav) {
    BusyScope busy(m_busy);
    try {
        m_entries->SetField(col::Sound, Value(wav));
        m_entries->Update();
        return true;
    } catch (...) {
        m_entries->CancelUpdate();
        LastErrorWithText(30785);
        return false;
    }
}

bool CLogbookDoc::DeleteSound() {
    BusyScope busy(m_busy);
    try {
        m_entries->SetField(col::Sound, Value());
        m_entries->Update();
        return true;
    } catch (...) {
        m_entries->CancelUpdate();
        LastErrorWithText(30785);
        return false;
    }
}

bool CLogbookDoc::PlaySound(platform::Sound& player) {
    try {
        const db::Bytes wav = m_entries->ReadBlob(col::Sound);
        if (wav.empty()) return false;
        return player.Play(wav);
    } catch (...) {
        LastErrorWithText(30785);
        return false;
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
        const base::ErrorInfo info = base::ClassifyException(std::current_exception(), GetUi());
        base::Log("Exception while opening History for entry " + std::to_string(entryId) + "\n\tErrordesc.: " +
                     info.text + "\n",
                 1);
        rs = std::make_shared<db::Recordset>();
    }
    return rs;
}

int CLogbookDoc::DeleteEntry(db::Recordset& entries, bool flush) {
    BusyScope busy(m_busy);
    try {
        const int rc = ArchiveEntry(entries);
        if (rc != 0) return rc;
        const int id = IdOf(entries.GetField(col::ID));
        entries.Delete();
        if (flush) {
            m_connection->Flush();
            m_entriesRO->Requery();
            if (entries.RecordCount() == 0) SetCurrentEntry(0);
            UpdateAllViews(nullptr, {LogbookChange::EntryDeleted, id});
        }
        return 0;
    } catch (...) {
        OperationError("DeleteCurrentEntry");
        return m_lastErrorCode != 0 ? m_lastErrorCode : -1;
    }
}

int CLogbookDoc::DeleteCurrentEntry() { return DeleteEntry(*m_entries, true); }

int CLogbookDoc::DeleteDay(db::Recordset& days, db::Recordset& entries, bool flush) {
    BusyScope busy(m_busy);
    const Filter kept = entries.GetFilter();
    try {
        const int dayId = IdOf(days.GetField(col::ID));
        entries.SetFilter(Filter::eq(col::Tag, dayId));
        for (entries.MoveFirst(); !entries.IsEOF(); entries.MoveNext()) {
            const int rc = DeleteEntry(entries, false);
            m_busy = true;  // the nested deletion cleared it
            if (rc != 0) throw base::FrameworkError("An entry of the day could not be deleted", rc);
        }
        entries.SetFilter(kept);
        days.Delete();
        if (flush) {
            m_connection->Flush();
            m_entriesRO->Requery();
            m_daysRO->Requery();
            UpdateAllViews(nullptr, {LogbookChange::DayDeleted, dayId});
        }
        return 0;
    } catch (...) {
        try {
            entries.SetFilter(kept);
        } catch (...) {
            base::LogContextError("The entries' filter could not be restored after a failed delete",
                                  base::ClassifyException(std::current_exception(), detail::GetUi()));
        }
        OperationError("DeleteCurrentEntry");
        return m_lastErrorCode != 0 ? m_lastErrorCode : -1;
    }
}

int CLogbookDoc::DeleteTrip() {
    BusyScope busy(m_busy);
    try {
        const int tripId = IdOf(m_trips->GetField(col::ID));
        m_days->SetFilter(Filter::eq(col::Reise, tripId));
        for (m_days->MoveFirst(); !m_days->IsEOF(); m_days->MoveNext()) {
            const int rc = DeleteDay(*m_days, *m_entries, false);
            m_busy = true;
            if (rc != 0) throw base::FrameworkError("A day of the trip could not be deleted", rc);
        }
        m_days->SetFilter(Filter());
        m_trips->Delete();
        m_connection->Flush();
        m_entriesRO->Requery();
        m_daysRO->Requery();
        if (m_entries->RecordCount() == 0) SetCurrentEntry(0);
        SetTitle();  // the trip under way may be the one that went
        UpdateAllViews(nullptr, {LogbookChange::TripDeleted, tripId});
        return 0;
    } catch (...) {
        try {
            m_days->SetFilter(Filter());
        } catch (...) {
            base::LogContextError("The days' filter could not be cleared after a failed delete",
                                  base::ClassifyException(std::current_exception(), detail::GetUi()));
        }
        OperationError("DeleteCurrentEntry");
        return m_lastErrorCode != 0 ? m_lastErrorCode : -1;
    }
}

}  // namespace logbook
