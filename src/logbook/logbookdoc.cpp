// CLogbookDoc: connection, record sets and navigation by trip, day and entry.
#include "logbookdoc.h"
#include "logbookinternal.h"
#include "logbooknmeawatch.h"
#include "logbooksalvage.h"
#include "logbooktextindex.h"
#include "openingpulse.h"

#include "base/application.h"
#include "base/paths.h"
#include "base/settings.h"
#include "db/databasefiledoc.h"
#include "nmea/nmeamondocmanager.h"
#include "base/errors.h"
#include "outside/fileutil.h"
#include "outside/geomag.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "logbook/columns.h"

#include <langinfo.h>
#include <locale.h>

#include <chrono>
#include <filesystem>

namespace logbook {
namespace fs = std::filesystem;
using db::Filter;
using db::Value;

namespace {

// Opening a database for writing switches it to write-ahead logging; a file of
// some other program must not be changed by being taken for the logbook.
void RefuseForeignFile(const std::string& path) {
    if (IsForeignDatabase(path)) throw base::FrameworkError("The file is not a logbook: " + path, 5);
}

int IdOf(const Value& v) { return static_cast<int>(v.AsInt(0)); }

std::int64_t MonotonicMs() {
    if (base::Application() && base::GetApplication().GetClock()) return base::GetApplication().GetClock()->MonotonicMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::string ReadUserShortDateFormat() {
    std::string format;
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (!loc) loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (loc) {
        if (const char* f = nl_langinfo_l(D_FMT, loc)) format = f;
        freelocale(loc);
    }
    if (format.size() > 40) format.resize(40);
    return format;
}

CLogbookDoc::CLogbookDoc() {
    if (base::Application() && base::GetApplication().GetClock()) {
        m_creationTime = base::GetApplication().GetClock()->Now();
    } else {
        m_creationTime = outside::CSystemTime::CurrentLocal();
    }
    m_nmeaWatch = std::make_unique<CLogbookNmeaWatch>(*this);
}

CLogbookDoc::~CLogbookDoc() {
    m_nmeaWatch.reset();
    CloseConnection();
}

std::string CLogbookDoc::GetDataDir() { return base::WithSlash(base::GetApplication().Paths().GetDataDir()); }
std::string CLogbookDoc::GetLogbookPath() { return GetDataDir() + "Logbuch.mdb"; }
std::string CLogbookDoc::GetTemplatePath() { return base::GetApplication().Paths().GetStdDataDir() + "Logbuch.mdb"; }

void CLogbookDoc::Trace(const std::string& operation) {
    base::LogTraceError(operation, base::ClassifyException(std::current_exception(), detail::GetUi()));
}

void CLogbookDoc::OperationError(const std::string& context) {
    const base::ErrorInfo info = base::ClassifyException(std::current_exception(), detail::GetUi());
    m_lastErrorCode = info.code;
    m_lastError = base::MakeOperationError(detail::GetUi(), context, info);
}

void CLogbookDoc::LastErrorWithText(int messageId) {
    const base::ErrorInfo info = base::ClassifyException(std::current_exception(), detail::GetUi());
    m_lastErrorCode = info.code;
    platform::Ui* ui = detail::GetUi();
    m_lastError = ui ? ui->FormatMessage(messageId, {info.text}) : info.text;
    base::Log(m_lastError, 1);
}

bool CLogbookDoc::CopyTemplateIfMissing(bool whenReadOnly) {
    const std::string path = GetLogbookPath();
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (exists && !(whenReadOnly && outside::IsReadOnlyFile(path))) return true;
    fs::create_directories(GetDataDir(), ec);
    // Never over an existing file: a read-only logbook stays as it is, and the copy fails.
    const bool copied = !exists && fs::copy_file(GetTemplatePath(), path, fs::copy_options::none, ec) && !ec;
    if (copied) {
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        return true;
    }
    return false;
}

void CLogbookDoc::OpenRecordsets() {
    using Opt = db::Recordset::Options;
    auto make = [] { return std::make_shared<db::Recordset>(); };
    auto opt = [](bool readOnly, const std::string& sort, bool lazy = false) {
        Opt o;
        o.readOnly = readOnly;
        o.sort = sort;
        o.lazy = lazy;
        return o;
    };
    base::Log("Creating ADO table object for settings\n", 1);
    base::Log("Setting Cursor location of Settings table\n", 1);
    m_settings = make();
    m_settings->Open(m_connection, tables::Settings, opt(false, ""));
    base::Log("Moving to first Settings record\n", 1);
    m_settings->MoveFirst();

    base::Log("Creating ADO table object for entries\n", 1);
    base::Log("Setting Cursor Location of Entries table\n", 1);
    base::Log("Setting Update Criteria Prop of Entries table\n", 1);
    base::Log("Opening Entries table\n", 1);
    // Entries written in different zones stand in the order they were written in,
    // not by their clock times (a logbook without zones keeps the order of its times).
    Opt byInstant = opt(false, col::Zeit);
    byInstant.zone = col::ZeitOffset;
    m_entries = make();
    m_entries->Open(m_connection, tables::Eintraege, byInstant);
    byInstant.readOnly = true;
    m_entriesRO = make();
    m_entriesRO->Open(m_connection, tables::Eintraege, byInstant);
    m_daysRO = make();
    m_daysRO->Open(m_connection, tables::Tage, opt(true, col::Datum));
    base::Log("Opening History table\n", 1);
    // Nothing reads the history until an entry is archived: its rows are read then.
    m_history = make();
    // Logbooks before 1.2 have no Eintragszeit in the history.
    const std::string historySort = m_connection->ColumnExists(tables::History, col::Eintragszeit) ? col::Eintragszeit : "";
    m_history->Open(m_connection, tables::History, opt(false, historySort, true));
    base::Log("Opening History View table\n", 1);
    m_historyView = make();
    m_historyView->Open(m_connection, tables::History, opt(true, historySort, true));
    base::Log("Opening Track table\n", 1);
    m_track = make();
    try {
        // Track points are only appended here; exports read them with a query of their own.
        m_track->Open(m_connection, tables::Track, opt(false, col::Zeit, true));
    } catch (...) {
        m_track.reset();
        base::Log("Failed to open Track table\n", 1);
    }
    base::Log("Opening Days table\n", 1);
    m_days = make();
    m_days->Open(m_connection, tables::Tage, opt(false, col::Datum));
    base::Log("Opening Trips table\n", 1);
    m_trips = make();
    m_trips->Open(m_connection, tables::Reisen, opt(false, ""));
}

void CLogbookDoc::AddZoneColumns() {
    m_hasZoneColumns = false;
    try {
        if (m_readOnly) {
            m_hasZoneColumns = m_connection->ColumnExists(tables::Eintraege, col::ZeitOffset);
            return;
        }
        for (const char* table : {tables::Eintraege, tables::History}) {
            if (!m_connection->ColumnExists(table, col::ZeitOffset)) m_connection->AddColumn(table, col::ZeitOffset, "INTEGER");
        }
        m_hasZoneColumns = true;
    } catch (...) {
        // A logbook that cannot be written is still read; its new entries just carry no zone.
        Trace("AddZoneColumns");
    }
}

void CLogbookDoc::AllowRepeatedTrackTimes() {
    try {
        if (m_readOnly || !m_connection->TableExists(tables::Track)) return;
        const bool keyedByTime =
            m_connection->QueryValue("SELECT count(*) FROM pragma_table_info('Track') WHERE name = 'Zeit' AND pk > 0").AsInt() > 0;
        if (!keyedByTime) return;
        db::Transaction transaction(*m_connection);
        m_connection->Execute(
            "CREATE TABLE Track_repeatable (Zeit DATETIME, Reise INTEGER, Latitude FLOAT, Longitude FLOAT)");
        m_connection->Execute(
            "INSERT INTO Track_repeatable (Zeit, Reise, Latitude, Longitude) "
            "SELECT Zeit, Reise, Latitude, Longitude FROM Track ORDER BY Zeit");
        m_connection->Execute("DROP TABLE Track");
        m_connection->Execute("ALTER TABLE Track_repeatable RENAME TO Track");
        m_connection->Execute("CREATE INDEX IF NOT EXISTS Track_Zeit ON Track (Zeit)");
        transaction.Commit();
        base::Log("The track table now takes repeated times\n", 1);
    } catch (...) {
        // The old table still holds every point it had; only repeated times stay refused.
        Trace("AllowRepeatedTrackTimes");
    }
}

void CLogbookDoc::RememberStoredCurrentEntry() {
    m_storedCurrentEntry.reset();
    m_currentEntryWrittenMs.reset();
    m_currentEntryWaiting = false;
    if (!m_settings->HasCurrent()) return;  // GetCurrentEntry says so
    const Value v = m_settings->GetField(col::CurrentEntry);
    if (!v.IsNull()) m_storedCurrentEntry = IdOf(v);
}

void CLogbookDoc::CloseRecordsets() {
    for (auto* rs : {&m_settings, &m_entries, &m_entriesRO, &m_daysRO, &m_days, &m_trips, &m_history, &m_historyView,
                     &m_track}) {
        if (*rs) (*rs)->Close();
        rs->reset();
    }
}

OpResult CLogbookDoc::OpenConnection() {
    m_lastErrorCode = 0;
    m_tracking = base::GetApplication().Settings().GetTracking();
    if (!m_nmeaWatch->SettingsRead()) m_nmeaWatch->ReadSettings();
    platform::Ui* ui = detail::GetUi();
    try {
        if (!m_isOpen) {
            if (!CopyTemplateIfMissing(false)) {
                base::Log("The logbook template cannot be copied to " + GetLogbookPath() + "\n", 1);
                return OpResult::Failed("The logbook template cannot be copied to " + GetLogbookPath(), 30865, {});
            }
            const std::string path = GetLogbookPath();
            RefuseForeignFile(path);
            base::Log("Opening connection with " + path + "\n", 1);
            m_connection->Open(path, m_readOnly ? db::Connection::Mode::ReadOnly : db::Connection::Mode::ReadWrite);
            if (const std::string foreign = db::ForeignSchemaProblem(*m_connection); !foreign.empty())
                throw base::FrameworkError(foreign, 5);
            const detail::OpeningPulseScope pulse(*m_connection);
            AddZoneColumns();
            AllowRepeatedTrackTimes();
            m_hasTextIndex = detail::EnsureSearchStructures(*m_connection, m_readOnly);
            detail::OpeningPulseScope::Pulse();
            OpenRecordsets();
            m_hasTrack = m_track != nullptr;
            RememberStoredCurrentEntry();
            SelectEntry(GetCurrentEntry());
        }
        m_shortDateFormat = ReadUserShortDateFormat();
        m_isOpen = true;
        base::Log("Enter SetupEventHandling\n", 1);
    } catch (...) {
        const base::ErrorInfo info = base::ClassifyException(std::current_exception(), ui, 30784);
        m_lastErrorCode = info.code;
        base::Log("OpenConnection failed: " + info.text + "\n", 1);
        // A half-open logbook would hold the file while it is restored or copied.
        CloseRecordsets();
        m_connection->Close();
        m_isOpen = false;
        return OpResult::Failed(info.text, 30784, {info.text});
    }
    base::Log("OpenConnection completed successfully\n", 1);
    m_locked = false;
    return OpResult::Done(0, 0);
}

void CLogbookDoc::CloseConnection() {
    // A backup copy still being read from the file must be finished before the file is let go.
    m_autoBackup.Finish();
    if (!m_isOpen && !m_connection->IsOpen()) return;
    // Scrolling just before closing: the newest selection is kept.
    if (m_isOpen) FlushCurrentEntry();
    try {
        CloseRecordsets();
        m_connection->Close();
    } catch (...) {
        base::LogContextError("Exception while closing database connection",
                             base::ClassifyException(std::current_exception(), detail::GetUi()));
    }
    m_isOpen = false;
}

void CLogbookDoc::OnCloseDocument() {
    // The monitors the logbook opened for itself go with it.
    m_nmeaWatch->CloseOwnMonitors();
    CloseConnection();
    CDatabaseDoc::OnCloseDocument();
}

void CLogbookDoc::SetTitle(const std::string&) {
    std::string title = m_documentName + " - " + GetDataDir();
    try {
        // The trip under way, whichever trip the dialogs have moved to.
        const int active = m_isOpen ? GetActiveTrip() : 0;
        // NULL only when the trip is gone (a trip without a name gives an empty text).
        const Value name =
            active > 0 ? m_connection->QueryValue("SELECT COALESCE(Reise, '') FROM Reisen WHERE ID = ?", {Value(active)})
                       : Value();
        if (!name.IsNull()) {
            platform::Ui* ui = detail::GetUi();
            const std::string word = ui ? ui->FormatMessage(30044) : std::string("Trip");
            title += " - " + word + ": \"" + name.AsText() + "\"";
        }
    } catch (...) {
        platform::Ui* ui = detail::GetUi();
        const base::ErrorInfo info = base::ClassifyException(std::current_exception(), ui, 30784);
        base::Log(ui ? ui->FormatMessage(30784, {info.text}) : info.text, 1);
    }
    CDatabaseDoc::SetTitle(title);
}

int CLogbookDoc::GetActiveTrip() {
    try {
        return IdOf(m_settings->GetField(col::CurrentTrip));
    } catch (...) {
        Trace("GetActiveTrip");
        return 0;
    }
}

void CLogbookDoc::SetActiveTrip(int id) {
    try {
        m_settings->SetField(col::CurrentTrip, id < 1 ? Value() : Value(id));
        m_settings->Update();
    } catch (...) {
        Trace("SetActiveTrip");
    }
    SetTitle();
}

int CLogbookDoc::GetCurrentTrip() {
    try {
        return IdOf(m_trips->GetField(col::ID));
    } catch (...) {
        Trace("GetCurrentTrip");
        return 0;
    }
}

void CLogbookDoc::SetCurrentTrip(int tripId) {
    try {
        SelectTrip(tripId);
        // The trip's first entry in time order becomes the current entry.
        const Value first = m_connection->QueryValue(
            "SELECT e.ID FROM Eintraege e JOIN Tage t ON e.Tag = t.ID WHERE t.Reise = ? ORDER BY e.Zeit, e.ID LIMIT 1",
            {tripId});
        if (!first.IsNull()) SelectEntry(IdOf(first));
        SelectTrip(tripId);
    } catch (...) {
        Trace("SetCurrentTrip");
    }
}

int CLogbookDoc::GetCurrentDay() {
    try {
        return IdOf(m_entries->GetField(col::Tag));
    } catch (...) {
        Trace("GetCurrentDay");
        return 0;
    }
}

void CLogbookDoc::SetCurrentDay(int dayId) {
    try {
        m_entries->MoveFirst();
        m_entries->Find(Filter::eq(col::Tag, dayId));
    } catch (...) {
        Trace("SetCurrentDay");
    }
}

int CLogbookDoc::GetCurrentEntry() {
    try {
        const Value v = m_settings->GetField(col::CurrentEntry);
        if (!v.IsNull()) return IdOf(v);
        if (m_entries->RecordCount() > 0) {
            m_entries->MoveFirst();
            const int first = IdOf(m_entries->GetField(col::ID));
            SetCurrentEntry(first);
            return first;
        }
        return 0;
    } catch (...) {
        Trace("OnRstEvent");
        return 0;
    }
}

void CLogbookDoc::SetCurrentEntry(int id) {
    db::ReadBurst burst(m_connection.get());
    SetCurrentEntry(id, burst);
}

void CLogbookDoc::SetCurrentEntry(int id, db::ReadBurst& burst) {
    int day = 0;
    try {
        if (id == 0) {
            // The logbook has become empty: no burst to wait for.
            m_settings->SetField(col::CurrentEntry, 0);
            burst.End();
            WriteCurrentEntry(true);
            return;
        }
        day = GetCurrentDay();
        if (day == 0) return;
        m_settings->SetField(col::CurrentEntry, id);
        SelectDay(day);
        if (m_days->HasCurrent()) {
            const Value trip = m_days->GetField(col::Reise);
            if (!trip.IsNull()) SelectTrip(IdOf(trip));
        }
        burst.End();
        WriteCurrentEntry(false);
    } catch (...) {
        base::Log("Entry ID is " + std::to_string(id) + ", current day is " + std::to_string(day) + "\n", 1);
        OperationError("Set current Entry");
    }
}

void CLogbookDoc::WriteCurrentEntry(bool now) {
    const Value v = m_settings->GetField(col::CurrentEntry);
    const std::optional<int> id = v.IsNull() ? std::nullopt : std::optional<int>(IdOf(v));
    if (id == m_storedCurrentEntry) {
        m_currentEntryWaiting = false;
        return;
    }
    const std::int64_t at = MonotonicMs();
    const bool quiet = !m_currentEntryWrittenMs || at < *m_currentEntryWrittenMs ||
                       at - *m_currentEntryWrittenMs >= kCurrentEntryQuietMs;
    if (!now && !quiet) {
        m_currentEntryWaiting = true;
        return;
    }
    m_settings->Update();
    m_storedCurrentEntry = id;
    m_currentEntryWrittenMs = at;
    m_currentEntryWaiting = false;
}

bool CLogbookDoc::FlushCurrentEntry() {
    if (!m_currentEntryWaiting || !m_settings) return true;
    try {
        WriteCurrentEntry(true);
        return true;
    } catch (...) {
        Trace("FlushCurrentEntry");
        return false;
    }
}

void CLogbookDoc::SelectEntry(int id) {
    try {
        // The entry, its day and its trip are read under one lock of the file.
        m_entries->MoveFirst();
        db::ReadBurst burst(m_connection.get());
        if (!m_entries->Find(Filter::eq(col::ID, id))) m_entries->MoveFirst();
        SetCurrentEntry(id, burst);
    } catch (...) {
        Trace("OnRstEvent");
    }
}

void CLogbookDoc::SelectDay(int dayId) {
    try {
        m_days->MoveFirst();
        m_days->Find(Filter::eq(col::ID, dayId));
    } catch (...) {
        Trace("OnRstEvent");
    }
}

void CLogbookDoc::SelectDayAndEntry(int dayId) {
    try {
        SelectDay(dayId);
        m_entries->MoveFirst();
        if (m_entries->Find(Filter::eq(col::Tag, dayId))) SetCurrentEntry(IdOf(m_entries->GetField(col::ID)));
    } catch (...) {
        Trace("OnRstEvent");
    }
}

void CLogbookDoc::SelectTrip(int tripId) {
    try {
        m_trips->MoveFirst();
        m_trips->Find(Filter::eq(col::ID, tripId));
    } catch (...) {
        Trace("OnRstEvent");
    }
}

void CLogbookDoc::MoveToNextDay() {
    try {
        if (m_days->RecordCount() == 0) return;
        if (!m_days->IsEOF()) m_days->MoveNext();
        if (m_days->IsEOF()) m_days->MoveLast();
        SelectDayAndEntry(IdOf(m_days->GetField(col::ID)));
    } catch (...) {
        OperationError("MoveToNextDay");
    }
}

void CLogbookDoc::MoveToNextTrip() {
    try {
        if (m_trips->RecordCount() == 0) return;
        if (!m_trips->IsEOF()) m_trips->MoveNext();
        if (m_trips->IsEOF()) m_trips->MoveLast();
        SelectTrip(IdOf(m_trips->GetField(col::ID)));
    } catch (...) {
        OperationError("MoveToNextTrip");
    }
}

void CLogbookDoc::MoveToNextEntry() {
    try {
        if (m_entries->IsBOF() && m_entries->RecordCount() > 0) {
            m_entries->MoveFirst();
        } else if (!m_entries->IsEOF()) {
            m_entries->MoveNext();
        }
        if (m_entries->IsEOF()) m_entries->MoveLast();
        if (m_entries->RecordCount() > 0) SetCurrentEntry(IdOf(m_entries->GetField(col::ID)));
    } catch (...) {
        OperationError("DeleteCurrentEntry");
    }
}

void CLogbookDoc::SyncDayAndTrip() {
    try {
        SelectDay(GetCurrentDay());
        if (m_days->HasCurrent()) SelectTrip(IdOf(m_days->GetField(col::Reise)));
    } catch (...) {
        Trace("OnRstEvent");
    }
}

std::shared_ptr<db::Recordset> CLogbookDoc::CloneEntries() { return m_entries ? m_entries->Clone(true) : nullptr; }
namespace {

// A read-only record set of its own over a table as the file holds it now.
std::shared_ptr<db::Recordset> Snapshot(const std::shared_ptr<db::Connection>& conn, const char* table, const char* sort) {
    auto rs = std::make_shared<db::Recordset>();
    db::Recordset::Options o;
    o.readOnly = true;
    o.sort = sort;
    rs->Open(conn, table, o);
    return rs;
}

}  // namespace

std::shared_ptr<db::Recordset> CLogbookDoc::CloneDays() {
    return m_isOpen ? Snapshot(m_connection, tables::Tage, col::Datum) : nullptr;
}
std::shared_ptr<db::Recordset> CLogbookDoc::CloneTrips() { return m_isOpen ? Snapshot(m_connection, tables::Reisen, "") : nullptr; }

std::string CLogbookDoc::GetNmeaPort() {
    try {
        return m_settings->GetField(col::NmeaPort).AsText();
    } catch (...) {
        Trace("GetCurrentNmeaPort");
        return base::GetApplication().Settings().GetDefaultPort();
    }
}

void CLogbookDoc::SetNmeaPort(const std::string& port) {
    m_nmeaWatch->AllowRetry();
    try {
        m_settings->SetField(col::NmeaPort, port.empty() ? Value() : Value(port));
    } catch (...) {
        Trace("SetNmeaPort");
    }
}

}  // namespace logbook
