// CLogbookNmeaWatch: the logbook's eye on the NMEA monitors. It observes the
// attached monitors, decides when an automatic entry is due (averaging the
// speed and course of a settling change, or at the interval's minutes) and
// when the track gets a point, and writes both through the logbook document's
// own operations, so an automatic entry obeys every rule a skipper's does.
//
// The document owns its watch: the averaging and the chosen monitors live as
// long as that logbook document, and the monitors it opened close with it.
// Values come typed from the monitors (CNmeaMonDoc::GetSnapshot), item by item
// from the first attached monitor that has it; "no value" stays empty.
#pragma once

#include "logbook/autoentryrule.h"
#include "logbook/logbookfields.h"
#include "logbook/trackrecorder.h"
#include "nmea/nmeamondoc.h"
#include "nmea/nmeaobserver.h"
#include "outside/systemtime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace logbook {

class CLogbookDoc;

class CLogbookNmeaWatch : public nmea::CNmeaObserver {
public:
    explicit CLogbookNmeaWatch(CLogbookDoc& doc);
    ~CLogbookNmeaWatch() override;
    CLogbookNmeaWatch(const CLogbookNmeaWatch&) = delete;
    CLogbookNmeaWatch& operator=(const CLogbookNmeaWatch&) = delete;

    void OnNmeaMonitorClosing(nmea::CNmeaMonDoc* monitor) override;
    // The decision rule: an entry after a settled change of course or speed, or
    // at the interval's minutes, and a track point whenever the boat has moved enough.
    void OnNmeaData(nmea::CNmeaMonDoc* monitor) override;

    void AttachMonitor(nmea::CNmeaMonDoc* monitor);
    void DetachMonitor(nmea::CNmeaMonDoc* monitor);
    void DetachAllMonitors();
    const std::vector<nmea::CNmeaMonDoc*>& GetMonitors() const { return m_monitors; }
    // Attaches the monitors on the logbook's sources: once the logbook is open,
    // those chosen in its settings row, else the default source. A source
    // without a monitor gets one opened (once per choice of sources). Returns
    // the first monitor found.
    nmea::CNmeaMonDoc* AttachToNmeaMonitor();
    // The skipper's choice of monitors: attaches exactly these, in this order,
    // and keeps their sources in the settings row for the next start.
    void ChooseNmeaMonitors(const std::vector<nmea::CNmeaMonDoc*>& chosen);
    // The sources kept in the settings row, in the order they were chosen.
    std::vector<std::string> GetNmeaSources();
    // The logbook's sources were chosen anew: a missing monitor may be opened once more.
    void AllowRetry() { m_retry = false; }
    // Detaches and closes the monitors the logbook opened for itself.
    void CloseOwnMonitors();

    // What the attached monitors know now, each item from the first that has it.
    nmea::NmeaSnapshot Snapshot() const;
    // The fix time of the first monitor that has one, in ship's time; else the computer's time.
    bool GetTimeForNewEntry(outside::CSystemTime& time) const;
    // A new trip's track begins with its first fix, wherever the last trip's ended.
    void ResetTrack() { m_trackRecorder.Reset(); }
    // The entry a skipper would write from what the monitors show now, rounded
    // as the input pages round; empty when they give no position.
    std::optional<EntryFields> AutomaticEntryFields() const;
    // Writes the automatic entry (write) or asks the views to propose it.
    bool UpdateFromNmea(bool write, bool notify);

    void ReadSettings();
    bool SettingsRead() const { return m_settingsRead; }
    int GetAutoEntryInterval() const { return m_autoInterval; }
    void SetAutoEntryInterval(int index) { m_autoInterval = index < 0 || index > 4 ? 0 : index; }
    bool GetAutoEntryPersistent() const { return m_autoPersistent; }
    void SetAutoEntryPersistent(bool persistent) { m_autoPersistent = persistent; }
    double GetMinMovementNm() const { return m_minMovementMetres / 1852.0; }
    void SetMinMovementNm(double nm) { m_minMovementMetres = nm * 1852.0; }
    double GetSogThreshold() const { return m_sogThreshold; }
    void SetSogThreshold(double knots) { m_sogThreshold = knots; }
    double GetCogThreshold() const { return m_cogThreshold; }
    void SetCogThreshold(double degrees) { m_cogThreshold = degrees; }
    double GetAveragingPeriod() const { return m_averagingPeriod; }
    void SetAveragingPeriod(double seconds) { m_averagingPeriod = seconds; }
    int GetAverageSteps() const { return m_averaging.steps; }

private:
    AutoEntrySettings AutoEntryRule() const;
    void LogAutoEntryDecision(const AutoEntrySample& sample, const AveragingState& before,
                              const AutoEntryDecision& decision);
    void RecordTrack(const nmea::NmeaSnapshot& now);

    CLogbookDoc& m_doc;
    std::vector<nmea::CNmeaMonDoc*> m_monitors;
    std::vector<nmea::CNmeaMonDoc*> m_openedMonitors;  // opened by the logbook for itself
    bool m_retry = false;  // monitors were opened once for the sources chosen
    // The fixes of the attached monitors at the last decision, and when it ran.
    std::uint64_t m_decidedFixes = 0;
    std::optional<std::int64_t> m_decidedAtMs;
    std::optional<outside::CSystemTime> m_decidedFixTime;
    bool m_settingsRead = false;
    int m_autoInterval = 1;
    bool m_autoPersistent = false;
    double m_minMovementMetres = 0.1 * 1852.0;
    double m_sogThreshold = 2.0;
    double m_cogThreshold = 30.0;
    double m_averagingPeriod = 120.0;
    AveragingState m_averaging;
    bool m_updateGuard = false;
    // The minute whose interval entry was last proposed to the skipper.
    std::optional<std::int64_t> m_proposedMinute;
    CTrackRecorder m_trackRecorder;
};

}  // namespace logbook
