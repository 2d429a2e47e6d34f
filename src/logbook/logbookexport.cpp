// CLogbookDoc: the export of a trip's track to a text file and the automatic
// backup after stored entries.
//
// Track file, one line per point in time order, in UTF-8 (the system's code page):
//   <time in the user's date and time format>, <N|S><degrees %f>°, <E|W><degrees %f>°
// The file is written beside its target and renamed over it when complete, so
// a failed export never leaves a half-written file under the target's name.
#include "logbookdoc.h"

#include "base/errors.h"
#include "logbookinternal.h"
#include "logbook/columns.h"
#include "outside/outputtarget.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace logbook {
namespace fs = std::filesystem;
using db::Value;
using outside::CSystemTime;

namespace {

// The user's date and time format: the short date, a blank and the locale's time.
std::string FormatUserDateTime(const CSystemTime& t, const std::string& shortDate) {
    std::string timeFormat = "%H:%M:%S";
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (!loc) loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (loc) {
        if (const char* f = nl_langinfo_l(T_FMT, loc); f && *f) timeFormat = f;
    }
    const std::string format = (shortDate.empty() ? std::string("%Y-%m-%d") : shortDate) + " " + timeFormat;
    const std::tm tm = t.GetTm();
    char buf[128];
    const size_t n = loc ? strftime_l(buf, sizeof buf, format.c_str(), &tm, loc) : 0;
    if (loc) freelocale(loc);
    return std::string(buf, n);
}

std::string TrackLine(const std::string& time, const outside::CPosition& p) {
    char buf[160];
    std::snprintf(buf, sizeof buf, ", %c%f\u00B0, %c%f\u00B0", p.GetLatPrefix(), std::fabs(p.GetLatitudeDeg()),
                  p.GetLonPrefix(), std::fabs(p.GetLongitudeDeg()));
    return time + buf + "\n";
}

}  // namespace

bool CLogbookDoc::ExportTrack(const std::string& path) {
    m_exportedPoints = 0;
    m_lastError.clear();  // stays empty when the trip has no track: nothing failed
    const int trip = GetCurrentTrip();
    db::Recordset track;
    try {
        db::Recordset::Options o;
        o.readOnly = true;
        o.sort = col::Zeit;
        o.where = db::Filter::eq(col::Reise, trip);
        track.Open(m_connection, tables::Track, o);
        if (track.RecordCount() == 0) return false;
    } catch (...) {
        ContextError("Exception while exporting the track");
        return false;
    }
    // No track point may arrive while the file is written.
    m_tracking = false;
    outside::OutputTarget target;
    std::FILE* f = nullptr;
    bool ok = false;
    try {
        std::string error;
        if (!target.Open(path, error)) throw base::FrameworkError("The track file cannot be written: " + error, 5);
        f = std::fopen(target.WorkPath().c_str(), "wb");
        if (!f) throw base::FrameworkError("The track file cannot be written: " + path, 5);
        long lines = 0;
        for (track.MoveFirst(); !track.IsEOF(); track.MoveNext()) {
            const outside::CPosition p(track.GetField("Latitude").AsDouble(), track.GetField("Longitude").AsDouble());
            const std::string line = TrackLine(FormatUserDateTime(track.GetField(col::Zeit).AsTime(), m_shortDateFormat), p);
            if (std::fwrite(line.data(), 1, line.size(), f) != line.size())
                throw base::FrameworkError("The track file cannot be written: " + path, 5);
            ++lines;
        }
        const bool closed = std::fclose(f) == 0;
        f = nullptr;
        if (!closed) throw base::FrameworkError("The track file cannot be written: " + path, 5);
        if (!target.Commit(error)) throw base::FrameworkError("The track file cannot be written: " + error, 5);
        m_exportedPoints = lines;
        ok = true;
    } catch (...) {
        if (f) std::fclose(f);
        ContextError("Exception while exporting the track");
    }
    m_tracking = base::GetApplication().Settings().GetTracking();
    return ok;
}

void CLogbookDoc::RunAutomaticBackup() {
    try {
        base::IApplication& a = base::GetApplication();
        a.EnsureDefaultBackupDir();
        const std::string folder = a.Settings().GetBackupLogbookDir();
        std::error_code ec;
        if (folder.empty() || !fs::is_directory(folder, ec)) {
            // Copying a large logbook for a program that can only fail is not worth it.
            base::Log("Automatic backup skipped: the backup folder \"" + folder + "\" does not exist\n", 1);
            return;
        }
        CAutoBackup::Job job;
        job.database = GetLogbookPath();
        job.program = a.Paths().GetBackupCommand();
        job.target = base::WithSlash(folder) + "logbook.gz";
        job.folder = folder;
        m_autoBackup.Request(job);
    } catch (...) {
        Trace("RunAutomaticBackup");
    }
}

void CLogbookDoc::PollAutomaticBackup() { m_autoBackup.Poll(); }

}  // namespace logbook
