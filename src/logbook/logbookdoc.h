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
// locale is never changed.
#pragma once

#include "db/databasedoc.h"
#include "db/recordset.h"
#include "logbook/logbookhints.h"
#include "outside/systemtime.h"

#include <memory>
#include <string>

namespace logbook {

class CLogbookDoc : public db::CDatabaseDoc {
public:
    CLogbookDoc();
    ~CLogbookDoc() override;

    // ---- Opening, schema version and upgrade ----
    bool OnNewDocument() override;
    // The schema version of the logbook in the data folder; empty when it cannot be read or is NULL.
    std::string GetDbVersion();
    // Upgrades the open logbook from oldVersion to 1.9; 0 or a result code.
    int DbReorg(const std::string& oldVersion);

    bool OpenConnection();
    void CloseConnection();
    bool IsOpen() const { return m_isOpen; }
    // Builds the window title; the argument is not used.
    void SetTitle(const std::string& ignored = std::string()) override;
    void OnCloseDocument() override;

    // ---- Trips, days, entries (IDs; 0 means none) ----
    int GetActiveTrip();
    void SetActiveTrip(int id);
    int GetCurrentTrip();
    void SetCurrentTrip(int tripId);
    int GetCurrentDay();
    void SetCurrentDay(int dayId);
    int GetCurrentEntry();
    void SetCurrentEntry(int id);
    void SelectEntry(int id);
    void SelectDay(int dayId);
    void SelectDayAndEntry(int dayId);
    void SelectTrip(int tripId);
    void MoveToNextDay();
    void MoveToNextTrip();
    void MoveToNextEntry();
    void SyncDayAndTrip();
    void StepBackDayRow();

    const std::string& GetLastError() const { return m_lastError; }
    int GetLastErrorCode() const { return m_lastErrorCode; }
    void SetLockFlag(bool locked) { m_locked = locked; }
    bool IsLocked() const { return m_locked; }
    bool IsBusy() const { return m_busy; }
    bool GetTrackingFlag() const { return m_tracking; }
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

    std::string GetNmeaPort();
    void SetNmeaPort(const std::string& port);

    // ---- Maintenance ----
    bool CompactDatabase(bool clearSounds);
    bool ClearAllSounds();
    bool RecalcTripTotals(int tripId);
    bool RecalcActiveTripTotals() { return RecalcTripTotals(GetActiveTrip()); }
    bool RecalcMissingTripTotals();

    // Paths of the logbook files.
    static std::string GetDataDir();
    static std::string GetLogbookPath();
    static std::string GetTemplatePath();

private:
    enum class VersionRead { Ok, Damaged };
    std::string ReadDbVersion(VersionRead& state);
    int RunUpgradeSteps(const std::string& v);
    void OpenRecordsets();
    void CloseRecordsets();
    bool CopyTemplateIfMissing(bool whenReadOnly);
    // The error convention: trace, operation error with context, context error.
    void Trace(const std::string& operation);
    void OperationError(const std::string& context);
    void LastErrorWithText(int messageId);

    bool m_isOpen = false;
    bool m_locked = true;
    bool m_busy = false;
    bool m_tracking = true;
    std::string m_lastError;
    int m_lastErrorCode = 0;
    std::string m_shortDateFormat;
    outside::CSystemTime m_creationTime;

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
