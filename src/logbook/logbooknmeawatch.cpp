// CLogbookNmeaWatch: automatic entries and the track.
//
// The decision rule (see OnNmeaData) runs on each new fix of an attached
// monitor whose time, or the computer's, moved on by kMinDecisionGapMs since
// the last run: other sentences change nothing it decides on, and a source
// repeating one fix in a flood must not turn each copy into database work.
// What always holds:
// - Nothing happens while the last entry is younger than the averaging period,
//   so two automatic entries are at least that far apart.
// - Averaging runs from the first significant change of course or speed until
//   an entry is written (steps back to 0); its state lives only in memory.
// - The update guard keeps nested calls (from message boxes) from writing, and
//   the lock flag keeps automatic entries away while the user edits.
// - NMEA values come typed from the first attached monitor that has them.
#include "logbooknmeawatch.h"

#include "logbookdoc.h"

#include "base/errors.h"
#include "nmea/nmeamondocmanager.h"
#include "logbookinternal.h"
#include "logbook/columns.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace logbook {
using nmea::CNmeaMonDoc;
using outside::CPosition;
using outside::CSystemTime;

namespace {

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

bool Detailed() { return base::GetLogLevel() >= 3; }

// Receivers give at most 10 to 20 fixes a second; more is a flood.
constexpr std::int64_t kMinDecisionGapMs = 100;

std::int64_t MinuteNumber(const CSystemTime& t) { return static_cast<std::int64_t>(std::floor(t.GetTime() / 60.0)); }

}  // namespace

CLogbookNmeaWatch::CLogbookNmeaWatch(CLogbookDoc& doc) : m_doc(doc) {
    m_averaging.start = doc.GetCreationTime();
    ReadSettings();
}

CLogbookNmeaWatch::~CLogbookNmeaWatch() { DetachAllMonitors(); }

void CLogbookNmeaWatch::ReadSettings() {
    if (!base::Application()) return;
    const base::CSettings& s = base::GetApplication().Settings();
    SetAutoEntryInterval(s.GetAutoEintraegeIntervall());
    m_autoPersistent = s.GetAutoEintraegePersistent();
    m_minMovementMetres = s.GetMinMovement4AutoLogEntry() * 1852.0;
    m_sogThreshold = s.GetMinSignificantSogChange();
    m_cogThreshold = s.GetMinSignificantCogChange();
    m_averagingPeriod = s.GetLogAveragingPeriod();
    m_averaging.start = detail::Now();
    m_settingsRead = true;
}

// ---- Monitors ----

namespace {

void Erase(std::vector<CNmeaMonDoc*>& list, CNmeaMonDoc* monitor) {
    list.erase(std::remove(list.begin(), list.end(), monitor), list.end());
}

bool Contains(const std::vector<CNmeaMonDoc*>& list, const CNmeaMonDoc* monitor) {
    return std::find(list.begin(), list.end(), monitor) != list.end();
}

// The settings row keeps the chosen sources in one text, one source a line
// (a source is a device path or an address and never holds a line break).
constexpr char kSourceSeparator = '\n';

}  // namespace

void CLogbookNmeaWatch::AttachMonitor(CNmeaMonDoc* monitor) {
    if (!monitor) return;
    m_monitors.push_back(monitor);
    monitor->AddObserver(this);
    // A monitor's count of fixes starts anew: decide on its first.
    m_decidedFixes = 0;
    m_decidedAtMs.reset();
    m_decidedFixTime.reset();
}

void CLogbookNmeaWatch::DetachMonitor(CNmeaMonDoc* monitor) {
    if (!monitor) return;
    monitor->RemoveObserver(this);
    Erase(m_monitors, monitor);
    Erase(m_openedMonitors, monitor);
}

void CLogbookNmeaWatch::DetachAllMonitors() {
    while (!m_monitors.empty()) DetachMonitor(m_monitors.front());
}

void CLogbookNmeaWatch::OnNmeaMonitorClosing(CNmeaMonDoc* monitor) {
    Erase(m_monitors, monitor);
    Erase(m_openedMonitors, monitor);
}

void CLogbookNmeaWatch::CloseOwnMonitors() {
    // Monitors the user opened stay.
    const std::vector<CNmeaMonDoc*> opened = m_openedMonitors;
    for (CNmeaMonDoc* own : opened) {
        DetachMonitor(own);
        nmea::CNmeaMonDocManager* monitors = nmea::CNmeaMonDocManager::Current();
        if (monitors && monitors->GetMonitorHooks().close) monitors->GetMonitorHooks().close(own);
    }
}

std::vector<std::string> CLogbookNmeaWatch::GetNmeaSources() {
    std::vector<std::string> sources;
    if (!m_doc.IsOpen()) return sources;
    const std::string text = m_doc.GetNmeaPort();
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find(kSourceSeparator, begin);
        if (end == std::string::npos) end = text.size();
        if (end > begin) sources.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return sources;
}

CNmeaMonDoc* CLogbookNmeaWatch::AttachToNmeaMonitor() {
    if (!base::Application()) return nullptr;
    base::IApplication& a = base::GetApplication();
    std::vector<std::string> sources = GetNmeaSources();
    if (sources.empty()) sources.push_back(a.Settings().GetDefaultPort());
    const auto monitorOn = [&a](const std::string& source) -> CNmeaMonDoc* {
        for (CNmeaMonDoc* m : nmea::CNmeaMonDocManager::Current()->GetMonitors()) {
            if (strcasecmp(m->GetPortName().c_str(), source.c_str()) == 0) return m;
        }
        return nullptr;
    };
    // The first monitor on each source; further monitors on the same source are not attached.
    const auto search = [&]() -> CNmeaMonDoc* {
        CNmeaMonDoc* first = nullptr;
        for (const std::string& source : sources) {
            CNmeaMonDoc* m = monitorOn(source);
            if (!m) continue;
            // Attached once: a monitor already in the list is not told twice.
            if (!Contains(m_monitors, m)) AttachMonitor(m);
            if (!first) first = m;
        }
        return first;
    };
    // Missing sources get a monitor first, so the monitors are attached in the order of the sources.
    const bool missing =
        std::any_of(sources.begin(), sources.end(), [&](const std::string& s) { return !monitorOn(s); });
    const auto& hooks = nmea::CNmeaMonDocManager::Current()->GetMonitorHooks();
    const bool tryOpening = missing && !m_retry && hooks.open;
    if (tryOpening) {
        for (const std::string& source : sources) {
            if (monitorOn(source)) continue;
            if (CNmeaMonDoc* opened = hooks.open(a.Settings().GetNmeaTemplate(0), source)) {
                if (!Contains(m_openedMonitors, opened)) m_openedMonitors.push_back(opened);
            }
        }
    }
    CNmeaMonDoc* found = search();
    if (tryOpening) m_retry = true;  // once per choice of sources
    // A monitor opened here that the logbook did not take is not the logbook's to close.
    for (CNmeaMonDoc* m : std::vector<CNmeaMonDoc*>(m_openedMonitors)) {
        if (!Contains(m_monitors, m)) Erase(m_openedMonitors, m);
    }
    return found;
}

void CLogbookNmeaWatch::ChooseNmeaMonitors(const std::vector<CNmeaMonDoc*>& chosen) {
    // A monitor the logbook opened for itself and that stays chosen still closes with the logbook.
    const std::vector<CNmeaMonDoc*> opened = m_openedMonitors;
    DetachAllMonitors();
    std::string sources;
    for (CNmeaMonDoc* m : chosen) {
        if (!m || Contains(m_monitors, m)) continue;
        AttachMonitor(m);
        if (Contains(opened, m)) m_openedMonitors.push_back(m);
        if (!sources.empty()) sources += kSourceSeparator;
        sources += m->GetPortName();
    }
    m_doc.SetNmeaPort(sources);
    try {
        if (const auto settings = m_doc.GetSettingsRecordset()) settings->Update();
    } catch (...) {
        base::Log("Exception while keeping the NMEA sources\n", 1);
    }
    // The last source chosen is also the default of the next new monitor.
    if (!m_monitors.empty() && base::Application())
        base::GetApplication().Settings().SetDefaultPort(m_monitors.back()->GetPortName());
}

nmea::NmeaSnapshot CLogbookNmeaWatch::Snapshot() const {
    nmea::NmeaSnapshot merged;
    for (const CNmeaMonDoc* m : m_monitors) merged.FillFrom(m->GetSnapshot());
    return merged;
}

namespace {

// Ship's time of a fix, else the computer's time.
CSystemTime EntryTime(const std::optional<CSystemTime>& fixTime) {
    if (fixTime) return *fixTime + base::GetApplication().GetShipTimeZoneOffsetMinutes() * 60.0;
    return detail::Now();
}

}  // namespace

bool CLogbookNmeaWatch::GetTimeForNewEntry(CSystemTime& time) const {
    time = EntryTime(Snapshot().fixTime);
    return true;
}

// ---- The decision rule ----

void CLogbookNmeaWatch::OnNmeaData(CNmeaMonDoc*) {
    if (!m_doc.IsOpen()) return;
    // At sea the notifications are the steadiest clock a running backup gets.
    m_doc.PollAutomaticBackup();
    std::uint64_t fixes = 0;
    for (const CNmeaMonDoc* m : m_monitors) fixes += m->GetFixCount();
    if (fixes == m_decidedFixes) return;
    const std::int64_t nowMs = base::GetClock()->MonotonicMs();
    // One reading of the monitors serves the whole decision and the track.
    const nmea::NmeaSnapshot now = Snapshot();
    const std::optional<CSystemTime>& fixTime = now.fixTime;
    const bool clockMoved = !m_decidedAtMs || nowMs < *m_decidedAtMs || nowMs - *m_decidedAtMs >= kMinDecisionGapMs;
    const bool fixMoved = fixTime && (!m_decidedFixTime || std::fabs(*fixTime - *m_decidedFixTime) * 1000.0 >=
                                                               static_cast<double>(kMinDecisionGapMs));
    if (!clockMoved && !fixMoved) return;
    m_decidedFixes = fixes;
    m_decidedAtMs = nowMs;
    if (fixTime) m_decidedFixTime = fixTime;

    const AutoEntrySettings rule = AutoEntryRule();
    AutoEntrySample sample;
    sample.now = EntryTime(fixTime);
    sample.computerNow = detail::Now();
    // The trip under way alone: another trip's entries on the same day say nothing about it.
    const int trip = m_doc.GetActiveTrip();
    const CLogbookDoc::TripLastEntry last = m_doc.GetLastEntryOfTrip(trip);
    sample.lastEntry = last.time;
    // In the ship's zone of now: when the clocks go back, an entry of the hour before
    // must not keep the rule quiet for the hour that repeats.
    if (last.zoneMinutes)
        sample.lastEntry = last.time + (base::GetApplication().GetShipTimeZoneOffsetMinutes() - *last.zoneMinutes) * 60.0;
    // Nothing else is read while the rule cannot go on.
    if (IsQuietPeriod(rule, sample.now, sample.lastEntry)) return;
    sample.activeTrip = trip != 0;
    if (sample.activeTrip && rule.interval != 0) {
        sample.sog = now.sog;
        sample.cog = now.cog;
        CPosition logged;
        if (now.position && m_doc.GetLastPositionOfTrip(trip, sample.now, logged)) {
            double bearing = 0.0, rangeToGps = 0.0;
            logged.GetBearingRange(*now.position, bearing, rangeToGps);
            sample.moved = rangeToGps >= m_minMovementMetres;
        }
        sample.lastSog = last.sog;
        sample.lastCog = last.cog;
    }

    const AveragingState before = m_averaging;
    const AutoEntryDecision decision = DecideAutoEntry(rule, sample, before);
    m_averaging = decision.state;
    if (decision.action == AutoEntryAction::Stop) return;
    LogAutoEntryDecision(sample, before, decision);
    switch (decision.action) {
    case AutoEntryAction::WriteChange:
        UpdateFromNmea(true, true);
        return;
    case AutoEntryAction::WriteInterval:
        // The skipper was asked about this minute's entry already and may have said no:
        // proposals switched off meanwhile must not write it behind his back.
        if (m_proposedMinute != MinuteNumber(sample.now)) UpdateFromNmea(true, true);
        break;
    case AutoEntryAction::ProposeInterval:
        m_proposedMinute = MinuteNumber(sample.now);
        UpdateFromNmea(false, true);
        break;
    case AutoEntryAction::Stop:  // handled above
    case AutoEntryAction::None: break;
    }
    if (sample.activeTrip && rule.interval != 0) RecordTrack(now);
}

void CLogbookNmeaWatch::RecordTrack(const nmea::NmeaSnapshot& now) {
    if (!now.position) return;
    const base::CSettings& settings = base::GetApplication().Settings();
    const outside::IniFile::OneLook look(settings.File());
    if (settings.GetTracking() && m_trackRecorder.IsDue(*now.position, settings.GetMinMovement4Tracking())) {
        m_doc.AddTrackPoint(*now.position);
        m_trackRecorder.Recorded(*now.position);
    }
}

AutoEntrySettings CLogbookNmeaWatch::AutoEntryRule() const {
    AutoEntrySettings s;
    s.interval = m_autoInterval;
    s.persistent = m_autoPersistent;
    s.sogThreshold = m_sogThreshold;
    s.cogThreshold = m_cogThreshold;
    s.averagingPeriod = m_averagingPeriod;
    return s;
}

void CLogbookNmeaWatch::LogAutoEntryDecision(const AutoEntrySample& sample, const AveragingState& before,
                                       const AutoEntryDecision& decision) {
    // The log shows 0 for a quantity without two values to compare.
    const double deltaCog = sample.lastCog && sample.cog ? AngleDifference(*sample.lastCog, *sample.cog) : 0.0;
    const double deltaSog = sample.lastSog && sample.sog ? *sample.lastSog - *sample.sog : 0.0;
    const auto averages = [&](const char* label, const AveragingState& a) {
        base::Log(Printf("%s -> DeltaCoG: %f, DeltaSoG: %f, m_AveageSoG: %f, m_AverageCoG: %f, m_nAverageSteps: %d\n",
                        label, deltaCog, deltaSog, a.sog, a.cog, a.steps),
                 3);
    };
    if (decision.averaging != AveragingStep::NotSignificant && Detailed())
        base::Log("Ask for Auto Entry Requirement at " + sample.now.ToIsoText() + ". Last Entry time was: " +
                     sample.lastEntry.ToIsoText() +
                     Printf(". Elapsed Time / AveragingTime: %f / % f\n", decision.elapsed, m_averagingPeriod),
                 3);
    switch (decision.averaging) {
    case AveragingStep::Settled:
        base::Log("Auto Entry for Course / Speed Change\n", 1);
        if (Detailed()) averages("Averaging I", before);
        return;
    case AveragingStep::FoldedAfterPeriod:
        if (Detailed()) averages("Averaging II", decision.state);
        break;
    case AveragingStep::FoldedWithinPeriod:
        if (Detailed()) averages("Averaging III", decision.state);
        break;
    case AveragingStep::NotSignificant:
    case AveragingStep::Started: break;
    }
    if (Detailed())
        base::Log(Printf("uiMinutes= %d, HasMovedEnough = %d, DeltaT = %f\n", sample.now.GetMinute(),
                        sample.moved ? 1 : 0, decision.elapsed),
                 3);
}

bool CLogbookNmeaWatch::UpdateFromNmea(bool write, bool notify) {
    base::Log(Printf("Info: Entered UpdateFromNmea, persistent = %d, autoupdate= %d\n", write ? 1 : 0, notify ? 1 : 0), 1);
    if (!Snapshot().position) {
        base::Log("Warning: Exit UpdateFromNmea bc. no Os position\n", 1);
        return false;
    }
    if (m_updateGuard) {
        base::Log("Warning: Exit UpdateFromNmea bc. recursive call detected\n", 1);
        return false;
    }
    // The entry's day follows from its time (made in the active trip when missing), so a
    // trip started moments ago gets its first entry without one written by hand.
    if (m_doc.GetActiveTrip() == 0) {
        base::Log("Warning: Exit UpdateFromNmea bc. no current day or trip\n", 1);
        return false;
    }
    m_updateGuard = true;
    try {
        if (m_doc.IsLocked()) {
            base::Log("Warning: Exit UpdateFromNmea bc. db locked\n", 1);
            m_updateGuard = false;
            return false;
        }
        if (!write) {
            m_doc.UpdateAllViews(nullptr, {LogbookChange::ConfirmAutoEntry});
        } else {
            const std::optional<EntryFields> fields = AutomaticEntryFields();
            if (!fields) throw base::FrameworkError("no position", -1);
            // The same operation as the skipper's: every rule of an entry applies.
            const OpResult saved = m_doc.WriteEntry(0, *fields, "SYSTEM", CLogbookDoc::Origin::Automatic);
            if (!saved) {
                // Said, not only logged: the window turns a full disk into one notice, a script's exit status fails.
                if (platform::Ui* ui = detail::GetUi()) ui->ShowText(saved.detail);
                throw base::FrameworkError(saved.detail, -1);
            }
        }
    } catch (...) {
        base::Log("Warning: Exit UpdateFromNmea bc. exception caught\n", 1);
        m_updateGuard = false;
        return false;
    }
    m_updateGuard = false;
    base::Log("Return true from UpdateFromNmea", 3);
    return true;
}

namespace {

// As the input pages keep a number: so many decimals.
std::optional<double> Rounded(const std::optional<double>& v, int decimals) {
    if (!v || !std::isfinite(*v)) return std::nullopt;
    const double scale = std::pow(10.0, decimals);
    return std::round(*v * scale) / scale;
}

std::string Whole(double v) {
    return Printf("%03.0f", v);
}

}  // namespace

std::optional<EntryFields> CLogbookNmeaWatch::AutomaticEntryFields() const {
    const nmea::NmeaSnapshot now = Snapshot();
    if (!now.position) return std::nullopt;
    EntryFields f;
    const CSystemTime t = EntryTime(now.fixTime);
    f.time = t;
    f.position = now.position->GetText();
    // The model's variation, as a skipper's entry takes it; the instruments' when the model has none.
    double variation = 0.0;
    if (m_doc.GetMagneticVariation(*now.position, t, variation) == 0) f.variation = Rounded(variation, 1);
    else f.variation = Rounded(now.variation, 1);
    f.sog = Rounded(now.sog, 2);
    f.cog = Rounded(now.cog, 0);
    f.stw = Rounded(now.waterSpeed, 2);
    f.log = Rounded(now.logNm, 1);
    // The heading is the course steered: true from a gyro, by compass (with its deviation) otherwise.
    // An empty one of the two follows from the other when the entry is written.
    f.trueCourse = Rounded(now.trueHeading, 0);
    f.magneticCourse = Rounded(now.sensorHeading, 0);
    f.deviation = Rounded(now.deviation, 1);
    if (const auto hpa = Rounded(now.pressureHpa, 0); hpa && *hpa >= 850.0 && *hpa <= 1150.0) f.pressure = hpa;
    if (now.trueWindAngle) {
        f.wind = Whole(*now.trueWindAngle);
        if (now.windSpeedKnots) *f.wind += "/" + Whole(*now.windSpeedKnots) + "kn";
    }
    return f;
}

}  // namespace logbook
