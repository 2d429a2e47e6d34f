// CLogbookDoc: compaction, clearing of voice notes and trip totals.
#include "logbookdoc.h"
#include "logbookinternal.h"
#include "rowwrite.h"

#include "base/application.h"
#include "base/paths.h"
#include "base/settings.h"
#include "base/errors.h"
#include "base/tempfiles.h"
#include "db/filesafety.h"
#include "outside/fileutil.h"
#include "platform/ui.h"
#include "logbook/columns.h"

#include <filesystem>

namespace logbook {
namespace fs = std::filesystem;
using db::Filter;
using db::Value;


bool CLogbookDoc::ClearAllSounds() {
    try {
        if (!m_entries->HasColumn(col::Sound)) return true;
        m_connection->Execute("UPDATE Eintraege SET Sound = NULL WHERE Sound IS NOT NULL");
        return true;
    } catch (...) {
        LastErrorWithText(30785);
        return false;
    }
}

void CLogbookDoc::WriteTripTotals(int tripId) {
    // A day without a run (the first of a trip, a harbour day not closed) would
    // pull the average down as if the boat had stood still.
    const Value sum = m_connection->QueryValue("SELECT COALESCE(sum(Etmal), 0) FROM Tage WHERE Reise = ?", {tripId});
    Value average =
        m_connection->QueryValue("SELECT avg(Etmal) FROM Tage WHERE Reise = ? AND Etmal IS NOT NULL", {tripId});
    double total = sum.AsDouble(0.0);
    if (average.IsNull()) {
        // No day was closed with a run (a day sail): the log readings tell the distance,
        // and where the entries carry none, the track does.
        const outside::CSystemTime open = outside::CSystemTime::NoTime();
        std::optional<double> distance = LogDistance(tripId, open, open);
        if (!distance) distance = TrackDistance(tripId, open, open);
        if (distance) {
            total = *distance;
            const Value days = m_connection->QueryValue("SELECT count(*) FROM Tage WHERE Reise = ?", {tripId});
            if (days.AsInt(0) > 0) average = Value(total / static_cast<double>(days.AsInt()));
        }
    }
    detail::RowWrite row(*m_connection, tables::Reisen);
    row.Set(col::GesamtStrecke, Value(total));
    row.Set(col::Durchschnitts_Etmal, average.IsNull() ? Value() : Value(average.AsDouble()));
    row.Update(tripId);
}

bool CLogbookDoc::RecalcTripTotals(int tripId) {
    try {
        db::Transaction transaction(*m_connection);
        WriteTripTotals(tripId);
        transaction.Commit();
        AfterWrite();
        return true;
    } catch (...) {
        LastErrorWithText(30796);
        AfterFailedWrite();
        return false;
    }
}

bool CLogbookDoc::RecalcMissingTripTotals() {
    try {
        std::vector<int> missing;
        auto trips = m_trips->Clone(true);
        for (trips->MoveFirst(); !trips->IsEOF(); trips->MoveNext()) {
            if (trips->GetField(col::GesamtStrecke).IsNull()) missing.push_back(static_cast<int>(trips->GetField(col::ID).AsInt()));
        }
        bool ok = true;
        for (int id : missing) ok = RecalcTripTotals(id) && ok;
        return ok;
    } catch (...) {
        LastErrorWithText(30785);
        return false;
    }
}

bool CLogbookDoc::CompactDatabase(bool clearSounds) {
    const bool wasOpen = m_isOpen;
    m_refusedInUse = false;
    m_lastError.clear();
    m_lastErrorCode = 0;
    if (outside::IsReadOnlyFile(GetLogbookPath())) {
        // Nothing may change in a logbook that cannot be written back.
        base::LogContextError("Exception while compacting database",
                             {5, "The logbook cannot be written: " + GetLogbookPath()});
        return false;
    }
    if (m_readOnly || (!wasOpen && IsNewerVersion(GetDbVersion()))) {
        // A later program's logbook may hold what this one does not know how to keep.
        base::LogContextError("Exception while compacting database",
                             {5, "The logbook was written by a later version of the program: " + GetLogbookPath()});
        return false;
    }
    if (!wasOpen && !OpenConnection()) return false;
    RecalcMissingTripTotals();
    m_busy = true;
    CloseConnection();
    const std::string path = GetLogbookPath();
    std::string temp;
    // The compacted copy is a whole second logbook: it never stays behind, and
    // one left by a killed run is removed at the next start.
    auto dropTemp = [&temp] {
        std::error_code ec;
        if (!temp.empty())
            for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(temp + s, ec);
    };
    try {
        temp = base::NewTempPath(GetDataDir(), "compact", ".mdb");
        if (db::IsOpenElsewhere(path)) {
            m_refusedInUse = true;
            throw base::FrameworkError("Another program has the logbook open: " + path, 5);
        }
        {
            db::Connection source;
            source.Open(path);
            source.VacuumInto(temp);
            source.Close();
        }
        if (clearSounds) {
            // Only the copy loses its voice notes: a compaction that fails keeps them all.
            db::Connection copy;
            copy.Open(temp);
            if (copy.ColumnExists(tables::Eintraege, col::Sound)) {
                copy.Execute("UPDATE Eintraege SET Sound = NULL WHERE Sound IS NOT NULL");
                copy.Execute("VACUUM");
            }
            copy.Close();
        }
        if (!db::ReplaceDatabaseFile(temp, path)) throw base::FrameworkError("The compacted logbook cannot be copied to " + path, 5);
        dropTemp();
    } catch (...) {
        const base::ErrorInfo info = base::ClassifyException(std::current_exception(), detail::GetUi());
        base::LogContextError("Exception while compacting database", info);
        // Kept for the message: the skipper hears what failed, not only that something did.
        m_lastError = info.text;
        m_lastErrorCode = info.code;
        dropTemp();
        m_busy = false;
        // The compaction's failure is what the caller reports; a failed reopening is logged beside it.
        if (wasOpen && !OpenConnection()) base::Log("The logbook could not be reopened after the failed compaction\n", 1);
        return false;
    }
    m_busy = false;
    if (wasOpen) return OpenConnection().Ok();
    return true;
}

}  // namespace logbook
