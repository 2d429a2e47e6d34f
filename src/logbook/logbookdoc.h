// CLogbookDoc: the logbook document over "Logbuch.mdb" in the data folder.
//
// It opens (and upgrades) the logbook, keeps its nine record sets and the
// notions all logbook views navigate by: the active trip (Settings.CurrentTrip),
// the current trip (current row of the trips), the current day (Tag of the
// current entry row) and the current entry (Settings.CurrentEntry, kept in step
// with the current row of the entries).
//
// States: created (locked, not open) -> open (lock cleared) -> closed during
// compaction, restore or upgrade and reopened. Every operation catches its
// failures, reports them as the error convention of the program says, returns
// its neutral value and never leaves the busy flag set.
//
// The user's short date format is kept here and used explicitly; the process
// locale is never changed. Automatic entries and track points come from its
// CLogbookNmeaWatch, through WriteEntry and AddTrackPoint like any other writer.
#pragma once

#include "base/document.h"
#include "db/databasedoc.h"
#include "db/recordset.h"
#include "logbook/autobackup.h"
#include "logbook/autoentryrule.h"
#include "logbook/logbookfields.h"
#include "logbook/logbookhints.h"
#include "outside/versioncompare.h"
#include "outside/position.h"
#include "outside/systemtime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace outside {
class CGeoMag;
}
namespace platform {
class Sound;
}

namespace logbook {

// What the search dialog hands to the entry filter; an empty text adds no condition.
// Texts are patterns: '*' and '%' stand for any text, '?' and '_' for one character.
struct EntryCriteria {
    outside::CSystemTime from{0.0};
    outside::CSystemTime to{0.0};
    // to names a date: entries up to the end of that day are found, not only those at 00:00.
    bool toWholeDay = false;
    std::string fullText;  // alternatives separated by '|', matched against the remarks
    std::string sea;
    std::string wind;
};

// The views of the logbook listen for its hints.
using ILogbookView = base::IViewListener<LogbookHint>;

class CLogbookNmeaWatch;

class CLogbookDoc : public db::CDatabaseDoc, public base::CViewList<LogbookHint> {
public:
    CLogbookDoc();
    ~CLogbookDoc() override;

    // The automatic entries and the track: what watches the attached NMEA monitors.
    CLogbookNmeaWatch& NmeaWatch() { return *m_nmeaWatch; }
    const CLogbookNmeaWatch& NmeaWatch() const { return *m_nmeaWatch; }
    // Appends a point to the active trip's track (nothing without one, or while tracking is off).
    void AddTrackPoint(const outside::CPosition& position);

    // ---- Opening, schema version and upgrade ----
    bool OnNewDocument() override;
    // The schema version of the logbook in the data folder; empty when it cannot be read or is NULL.
    std::string GetDbVersion();
    // Upgrades the open logbook from oldVersion to 1.9; 0 or a result code.
    int DbReorg(const std::string& oldVersion);

    // Opens the logbook file and its record sets. A failure is returned, not
    // shown: message 30784 with the error text (30865 when the template could
    // not be copied), for whoever asked for the opening to tell the skipper.
    OpResult OpenConnection();
    void CloseConnection();
    bool IsOpen() const { return m_isOpen; }
    // A logbook of a later program version: opened read-only, never converted or compacted.
    bool IsReadOnlyLogbook() const { return m_readOnly; }
    // Versions compare as numbers ("1.10" is newer); the chain of this program ends at 1.9.
    static bool IsNewerVersion(const std::string& version) { return outside::CompareVersions(version, "1.9") > 0; }
    // Builds the window title from the document name, the data folder and the
    // active trip's name; the argument is not used.
    void SetTitle(const std::string& ignored = std::string()) override;
    // The document name of the user's language that begins the title.
    void SetDocumentName(const std::string& name) { m_documentName = name; }
    void OnCloseDocument() override;

    // ---- Trips, days, entries (IDs; 0 means none) ----
    int GetActiveTrip();
    void SetActiveTrip(int id);
    int GetCurrentTrip();
    // Makes the trip current and its first entry the current entry.
    void SetCurrentTrip(int tripId);
    int GetCurrentDay();
    void SetCurrentDay(int dayId);
    int GetCurrentEntry();
    // Selections come in bursts (the list scrolled by keyboard): the settings row
    // is written at once after a quiet spell, otherwise the newest id waits for
    // FlushCurrentEntry (the main window's timer calls it twice a second) or the closing.
    void SetCurrentEntry(int id);
    // Writes a current entry still waiting; true when nothing waits any more.
    bool FlushCurrentEntry();
    static constexpr std::int64_t kCurrentEntryQuietMs = 2000;
    void SelectEntry(int id);
    void SelectDay(int dayId);
    void SelectDayAndEntry(int dayId);
    void SelectTrip(int tripId);
    void MoveToNextDay();
    void MoveToNextTrip();
    void MoveToNextEntry();
    void SyncDayAndTrip();

    const std::string& GetLastError() const { return m_lastError; }
    int GetLastErrorCode() const { return m_lastErrorCode; }
    void SetLockFlag(bool locked) { m_locked = locked; }
    bool IsLocked() const { return m_locked; }
    bool IsBusy() const { return m_busy; }
    bool GetTrackingFlag() const { return m_tracking; }
    void SetTrackingFlag(bool tracking) { m_tracking = tracking; }
    // The user's short date format (strftime form), read at opening.
    const std::string& GetShortDateFormat() const { return m_shortDateFormat; }
    const outside::CSystemTime& GetCreationTime() const { return m_creationTime; }

    std::shared_ptr<db::Recordset> GetEntries() const { return m_entries; }
    std::shared_ptr<db::Recordset> GetSettingsRecordset() const { return m_settings; }
    std::shared_ptr<db::Recordset> GetDays() const { return m_days; }
    std::shared_ptr<db::Recordset> GetTrips() const { return m_trips; }
    std::shared_ptr<db::Recordset> GetTrack() const { return m_track; }
    std::shared_ptr<db::Recordset> GetHistory() const { return m_history; }
    std::shared_ptr<db::Recordset> GetEntriesReadOnly() const { return m_entriesRO; }
    std::shared_ptr<db::Recordset> GetDaysReadOnly() const { return m_daysRO; }
    // A read-only clone of the entries, to filter without moving the current entry.
    std::shared_ptr<db::Recordset> CloneEntries();
    // Read-only snapshots of the days and trips as the file holds them now, for the lists of
    // the dialogs: record sets of their own over the file, not clones of the document's.
    std::shared_ptr<db::Recordset> CloneDays();
    std::shared_ptr<db::Recordset> CloneTrips();

    std::string GetNmeaPort();
    // The NMEA sources the watch attaches, one a line, kept in the settings row; a new
    // choice lets the watch open a missing monitor once more.
    void SetNmeaPort(const std::string& port);

    // ---- Typed operations (logbookoperations.cpp, logbookentries.cpp) ----
    // The only way windows, pages, the command line and the automatic entries
    // change trips, days and entries. Each names its record by ID, validates,
    // writes in one transaction (each row once; all of it or nothing), then
    // sends its hint, and reports failure only in its result.
    // Starts a trip and makes it the active one; the first ship's name given becomes
    // the default ship's name (it names the equipment database too).
    OpResult StartTrip(const TripFields& fields);
    OpResult SaveTrip(int tripId, const TripFields& fields);
    // Ends the active trip: no trip is active any more; by default its totals are
    // recomputed from its days first.
    OpResult EndTrip(TripTotals totals = TripTotals::Recompute);
    OpResult SaveDay(int dayId, const DayFields& fields);
    // Writes entry entryId, or a new entry when entryId is 0, into the day of its
    // time: an edited entry's old version goes to the history first. A day that
    // is missing is made in the entry's own trip (a new entry's: the active one).
    // An empty MgK or RwK follows from the other course. An empty user is the
    // current user name. The entry written becomes the current entry.
    OpResult SaveEntry(int entryId, const EntryFields& fields, const std::string& user = std::string());
    // SaveEntry for either writer: automatic entries may be written at 23:59, the skipper's new ones not.
    enum class Origin { Skipper, Automatic };
    OpResult WriteEntry(int entryId, const EntryFields& fields, const std::string& user, Origin origin);
    // Deletes after archiving; the entry that followed becomes current.
    OpResult DeleteEntry(int entryId);
    // Deletes the day with its entries (archived first).
    OpResult DeleteDay(int dayId);
    // Deletes the trip with its days and entries (archived first); the trip
    // under way is ended first, so nothing is written into it afterwards.
    OpResult DeleteTrip(int tripId);
    // Puts an entry into another day without changing what it says.
    OpResult MoveEntryToDay(int entryId, int dayId);
    OpResult StoreSound(int entryId, const db::Bytes& wav);
    OpResult DeleteSound(int entryId);
    bool PlaySound(int entryId, platform::Sound& player);

    // ---- Reading records by ID: read-only, never the document's cursors ----
    // A record set holding only this row (empty when it is gone).
    std::shared_ptr<db::Recordset> ReadEntry(int entryId);
    std::shared_ptr<db::Recordset> ReadDay(int dayId);
    std::shared_ptr<db::Recordset> ReadTrip(int tripId);
    // The entry's fields as SaveEntry takes them; empty when the entry is gone.
    std::optional<EntryFields> LoadEntry(int entryId);
    // The day of an entry and the trip of a day; 0 for none.
    int DayOfEntry(int entryId);
    int TripOfDay(int dayId);
    // The history rows of one entry, read-only; empty when they cannot be read.
    std::shared_ptr<db::Recordset> OpenHistoryForEntry(int entryId);

    // ---- Derived values ----
    // The day whose date is the calendar date of dayReference, 0 when none.
    int FindDay(const outside::CSystemTime& dayReference);
    // The end of day dayId (its date with the end-of-day clock); today's when it cannot be read.
    outside::CSystemTime GetDayEndTime(int dayId);
    int FindEntry(const outside::CSystemTime& from, const outside::CSystemTime& to);
    bool DeadReckon(const outside::CSystemTime& when, outside::CPosition& position, bool project);
    // The day's run up to end. With a trip, only that trip's data count, and the run
    // is taken, in this order, from the log readings of its entries, from its track,
    // or from the legs between the positions of its entries; a trip's first day
    // counts from its first reading. Without a trip (0), from the legs over all entries.
    bool CalcEtmal(const outside::CSystemTime& end, outside::CPosition& endPosition, double& result, bool projectStart,
                   bool projectEnd, int trip = 0);
    // Why the last CalcEtmal gave no run.
    enum class EtmalProblem { None, NoEndPosition, NoStartPosition, Failed };
    EtmalProblem GetEtmalProblem() const { return m_etmalProblem; }
    // Where the last run came from.
    enum class EtmalSource { Positions, Log, Track };
    EtmalSource GetEtmalSource() const { return m_etmalSource; }
    // A trip's distance without days' runs: the rises of its log readings, else the
    // length of its track between from and to (either may be "no time"); empty when neither has two readings.
    std::optional<double> LogDistance(int trip, const outside::CSystemTime& from, const outside::CSystemTime& to);
    std::optional<double> TrackDistance(int trip, const outside::CSystemTime& from, const outside::CSystemTime& to);
    // FueG and KueG of the last entry in time order; empty when it has none or they cannot be read.
    std::optional<double> GetLastSog();
    std::optional<double> GetLastCog();
    outside::CSystemTime GetLastEntryTime();
    // The last entry of one trip in time order; automatic entries decide on the trip
    // under way alone, so an earlier trip's entries (a replay of the same day) cannot
    // silence them.
    struct TripLastEntry {
        outside::CSystemTime time = outside::CSystemTime::NoTime();  // the ship's time it was written in
        std::optional<int> zoneMinutes;                              // that time's offset from UTC, when kept
        std::optional<double> sog, cog;
    };
    TripLastEntry GetLastEntryOfTrip(int trip);
    // The last position logged in the trip at or before when; false when there is none.
    bool GetLastPositionOfTrip(int trip, const outside::CSystemTime& when, outside::CPosition& position);
    // 0 with the variation (degrees, east positive); 1 for a declination beyond 90 degrees
    // (the variation holds it); kGeoMagFailed when the model cannot be read or computed.
    static constexpr int kGeoMagFailed = 100;
    int GetMagneticVariation(const outside::CPosition& position, const outside::CSystemTime& when, double& variation);

    // ---- Filters and print marks ----
    db::Filter BuildEntryFilter(const EntryCriteria& criteria);
    bool ApplyEntryFilter(db::Recordset& entries, const EntryCriteria& criteria);
    // The later of the document's opening and the last day marked printed (2), so
    // "since the last printout" starts after every day a confirmed printout covered.
    void SavePrintedUntil();
    outside::CSystemTime GetPrintedUntil();
    outside::CSystemTime GetNextPrintDate();
    outside::CSystemTime GetFirstEntryDate();
    // Over the days in date order; -1 on failure.
    int CountDays(const db::Filter& filter);
    // Print marks of a day: NULL or 0 not printed, 1 on its way to the printer, 2 printed.
    // MarkDaysBeingPrinted sets 1 on the days of the filter not yet printed; MarkDays
    // then settles only those: 2 after a confirmed printout, 0 otherwise.
    [[nodiscard]] bool MarkDaysBeingPrinted(const db::Filter& filter);
    [[nodiscard]] bool MarkDays(const db::Filter& filter, int printed);

    // ---- Track export and backup ----
    // Writes the track of the current trip; false when nothing was written.
    [[nodiscard]] bool ExportTrack(const std::string& path);
    // Number of lines the last successful ExportTrack wrote.
    long GetExportedPointCount() const { return m_exportedPoints; }
    void RunAutomaticBackup();
    // Starts the backup program once its snapshot is ready and tidies up after it;
    // the main frame's timer calls it, and so does every stored entry.
    void PollAutomaticBackup();
    CAutoBackup& GetAutoBackup() { return m_autoBackup; }

    // ---- Maintenance ----
    [[nodiscard]] bool CompactDatabase(bool clearSounds);
    // The last compaction was refused because another program had the logbook open.
    bool WasRefusedInUse() const { return m_refusedInUse; }
    [[nodiscard]] bool ClearAllSounds();
    [[nodiscard]] bool RecalcTripTotals(int tripId);
    bool RecalcActiveTripTotals() { return RecalcTripTotals(GetActiveTrip()); }
    bool RecalcMissingTripTotals();

    // Paths of the logbook files.
    static std::string GetDataDir();
    static std::string GetLogbookPath();
    static std::string GetTemplatePath();

private:
    // Foreign: a database without any of the logbook's tables.
    enum class VersionRead { Ok, Damaged, Foreign };
    // With problem, a read failure is handed back there instead of shown.
    std::string ReadDbVersion(VersionRead& state, std::string* problem = nullptr);
    // Empty when SQLite reads every page of the logbook; else what it found.
    std::string CheckIntegrity();
    // The question about a logbook that cannot be opened completely, and the skipper's choice:
    // salvage, restore (both keep the damaged file first) or leave it as it is.
    bool RecoverDamagedLogbook(const std::string& problem);
    void OpenRecordsets();
    void CloseRecordsets();
    // Logbooks written before entries kept their zone gain the column "ZeitOffset"
    // (entries and history) when they are opened; their old entries stay NULL.
    void AddZoneColumns();
    // Track points were keyed by their local time, so a repeated hour (the end of
    // summer time) lost its points; the key goes, the time keeps an index.
    void AllowRepeatedTrackTimes();
    // Inside a transaction: the day of trip (0: no trip) on a time's calendar date,
    // made when there is none; a day without a trip may be taken.
    int FindOrMakeDay(const outside::CSystemTime& entryTime, int trip);
    // Inside a transaction: copies the entries matching "where" into the history.
    void ArchiveEntries(const std::string& where, const std::vector<db::Value>& params);
    // After a committed write: snapshots read again, the file written through.
    void AfterWrite();
    // After deleting: the current entry, or when it went the entry next (0: the last one).
    void AfterDeleting(int next);
    // Inside a transaction: Settings.CurrentTrip (NULL for 0), and a trip's totals from its days.
    void WriteActiveTrip(int id);
    void WriteTripTotals(int tripId);
    // After a failed write: the record sets read the file again.
    void AfterFailedWrite();
    // The entry that follows a place in time order, else the last one; 0 when none.
    int EntryAfter(const db::Value& zeit, std::int64_t id);
    [[nodiscard]] bool CopyTemplateIfMissing(bool whenReadOnly);
    // The error convention: trace, operation error with context, context error.
    void Trace(const std::string& operation);
    void OperationError(const std::string& context);
    void LastErrorWithText(int messageId);
    // Context errors of the filter and export code.
    void ContextError(const std::string& context);
    void SetBusy(bool busy) { m_busy = busy; }
    OpResult WriteTrip(int tripId, const TripFields& fields);
    // A database failure of a typed operation, as a result.
    OpResult Failed(const char* context);
    // A refusal, kept as the last error and logged.
    OpResult Refuse(Refusal why, const std::string& detail);
    std::optional<double> LastEntryNumber(const char* column, const char* context);
    // The entry time of a row as a time ("no time" when NULL).
    static outside::CSystemTime TimeOf(const db::Value& v) { return v.AsTime(); }

    bool m_isOpen = false;
    bool m_readOnly = false;
    bool m_refusedInUse = false;
    bool m_hasZoneColumns = false;
    bool m_hasTextIndex = false;  // the remarks' full-text table answers searches
    bool m_hasTrack = false;      // the logbook has its "Track" table
    EtmalProblem m_etmalProblem = EtmalProblem::None;
    EtmalSource m_etmalSource = EtmalSource::Positions;
    bool m_locked = true;
    bool m_busy = false;
    bool m_tracking = true;
    std::string m_lastError;
    std::string m_documentName = "Logbook";
    int m_lastErrorCode = 0;
    std::string m_shortDateFormat;
    outside::CSystemTime m_creationTime;
    long m_exportedPoints = 0;
    CAutoBackup m_autoBackup;
    std::unique_ptr<outside::CGeoMag> m_geoMag;

    std::unique_ptr<CLogbookNmeaWatch> m_nmeaWatch;
    // The current entry as the settings row holds it, and when it was last written.
    void SetCurrentEntry(int id, db::ReadBurst& burst);
    void WriteCurrentEntry(bool now);
    void RememberStoredCurrentEntry();
    std::optional<int> m_storedCurrentEntry;
    std::optional<std::int64_t> m_currentEntryWrittenMs;
    bool m_currentEntryWaiting = false;

    std::shared_ptr<db::Recordset> m_entries;
    std::shared_ptr<db::Recordset> m_track;
    std::shared_ptr<db::Recordset> m_entriesRO;
    std::shared_ptr<db::Recordset> m_daysRO;
    std::shared_ptr<db::Recordset> m_history;
    std::shared_ptr<db::Recordset> m_historyView;
    std::shared_ptr<db::Recordset> m_settings;
    std::shared_ptr<db::Recordset> m_days;
    std::shared_ptr<db::Recordset> m_trips;
};

// The user locale's short date format (at most 40 characters), read without
// touching the process locale.
std::string ReadUserShortDateFormat();

}  // namespace logbook
