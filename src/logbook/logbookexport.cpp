// CLogbookDoc: the export of a trip's track to a text file and the automatic
// backup after stored entries.
//
// Track file, one line per point in time order, in the 8-bit Latin-1 code page:
//   <time in the user's date and time format>, <N|S><degrees %f>°, <E|W><degrees %f>°
// The file is written beside its target and renamed over it when complete, so
// a failed export never leaves a half-written file under the target's name.
#include "logbookdoc.h"

#include "base/errors.h"
#include "logbookinternal.h"
#include "logbook/columns.h"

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

// UTF-8 to Latin-1; characters beyond it become '?'.
std::string ToLatin1(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else if ((c >> 5) == 6 && i + 1 < utf8.size()) {
            const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            out.push_back(code <= 0xFF ? static_cast<char>(code) : '?');
            i += 2;
        } else {
            out.push_back('?');
            ++i;
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) >> 6) == 2) ++i;
        }
    }
    return out;
}

std::string TrackLine(const std::string& time, const outside::CPosition& p) {
    char buf[160];
    std::snprintf(buf, sizeof buf, ", %c%f\xB0, %c%f\xB0", p.GetLatPrefix(), std::fabs(p.GetLatitudeDeg()),
                  p.GetLonPrefix(), std::fabs(p.GetLongitudeDeg()));
    return ToLatin1(time) + buf + "\n";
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
    const std::string part = path + ".part";
    std::FILE* f = nullptr;
    bool ok = false;
    try {
        f = std::fopen(part.c_str(), "wb");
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
        std::error_code ec;
        fs::rename(part, path, ec);
        if (ec) throw base::FrameworkError("The track file cannot be written: " + path + ": " + ec.message(), 5);
        m_exportedPoints = lines;
        ok = true;
    } catch (...) {
        if (f) std::fclose(f);
        std::error_code ec;
        fs::remove(part, ec);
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
