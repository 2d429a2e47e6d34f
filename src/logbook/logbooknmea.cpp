// CLogbookDoc as NMEA observer: automatic entries and the track.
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
// - NMEA values come from the first attached monitor that has them, as the
//   texts the monitor formats under the process locale, read back the same way.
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

void CLogbookDoc::ReadAutoEntrySettings() {
    if (!base::Application()) return;
    const base::CSettings& s = base::GetApplication().Settings();
    SetAutoEntryInterval(s.GetAutoEintraegeIntervall());
    m_autoPersistent = s.GetAutoEintraegePersistent();
    m_minMovementMetres = s.GetMinMovement4AutoLogEntry() * 1852.0;
    m_sogThreshold = s.GetMinSignificantSogChange();
    m_cogThreshold = s.GetMinSignificantCogChange();
    m_averagingPeriod = s.GetLogAveragingPeriod();
    m_averaging.start = detail::Now();
    m_autoSettingsRead = true;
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

void CLogbookDoc::AttachMonitor(CNmeaMonDoc* monitor) {
    if (!monitor) return;
    m_monitors.push_back(monitor);
    monitor->AddObserver(this);
    // A monitor's count of fixes starts anew: decide on its first.
    m_decidedFixes = 0;
    m_decidedAtMs.reset();
    m_decidedFixTime.reset();
}

void CLogbookDoc::DetachMonitor(CNmeaMonDoc* monitor) {
    if (!monitor) return;
    monitor->RemoveObserver(this);
    Erase(m_monitors, monitor);
    if (m_ownMonitor == monitor) m_ownMonitor = nullptr;
    Erase(m_openedMonitors, monitor);
}

void CLogbookDoc::DetachAllMonitors() {
    while (!m_monitors.empty()) DetachMonitor(m_monitors.front());
}

void CLogbookDoc::OnNmeaMonitorClosing(CNmeaMonDoc* monitor) {
    Erase(m_monitors, monitor);
    if (m_ownMonitor == monitor) m_ownMonitor = nullptr;
    Erase(m_openedMonitors, monitor);
}

std::vector<std::string> CLogbookDoc::GetNmeaSources() {
    std::vector<std::string> sources;
    if (!m_isOpen) return sources;
    const std::string text = GetNmeaPort();
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find(kSourceSeparator, begin);
        if (end == std::string::npos) end = text.size();
        if (end > begin) sources.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return sources;
}

CNmeaMonDoc* CLogbookDoc::AttachToNmeaMonitor() {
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
        if (first) m_ownMonitor = first;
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

void CLogbookDoc::ChooseNmeaMonitors(const std::vector<CNmeaMonDoc*>& chosen) {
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
    m_ownMonitor = m_monitors.empty() ? nullptr : m_monitors.front();
    SetNmeaPort(sources);
    try {
        if (m_settings) m_settings->Update();
    } catch (...) {
        Trace("SetNmeaPort");
    }
    // The last source chosen is also the default of the next new monitor.
    if (!m_monitors.empty() && base::Application())
        base::GetApplication().Settings().SetDefaultPort(m_monitors.back()->GetPortName());
}

bool CLogbookDoc::MonitorText(CNmeaMonDoc::Formatter item, std::string& text) const {
    for (const CNmeaMonDoc* m : m_monitors) {
        if ((m->*item)(text)) return true;
    }
    return false;
}

std::optional<double> CLogbookDoc::MonitorNumber(CNmeaMonDoc::Formatter item) const {
    std::string text;
    if (!MonitorText(item, text)) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool CLogbookDoc::MonitorPosition(CPosition& position) const {
    std::string text;
    if (!MonitorText(&CNmeaMonDoc::GetOsPosition, text)) return false;
    CPosition p;
    if (!p.SetByText(text)) return false;
    p.SetValid(true);
    position = p;
    return true;
}

bool CLogbookDoc::GetTimeForNewEntry(CSystemTime& time) {
    for (const CNmeaMonDoc* m : m_monitors) {
        CSystemTime fix(0.0);
        if (m->GetFixTime(fix)) {
            time = fix + base::GetApplication().GetShipTimeZoneOffsetMinutes() * 60.0;
            return true;
        }
    }
    time = detail::Now();
    return true;
}

// ---- The decision rule ----

void CLogbookDoc::OnNmeaData(CNmeaMonDoc*) {
    if (!m_isOpen) return;
    // At sea the notifications are the steadiest clock a running backup gets.
    m_autoBackup.Poll();
    std::uint64_t fixes = 0;
    for (const CNmeaMonDoc* m : m_monitors) fixes += m->GetFixCount();
    if (fixes == m_decidedFixes) return;
    const std::int64_t nowMs = base::GetClock()->MonotonicMs();
    std::optional<CSystemTime> fixTime;
    for (const CNmeaMonDoc* m : m_monitors) {
        if (CSystemTime t(0.0); m->GetFixTime(t)) {
            fixTime = t;
            break;
        }
    }
    const bool clockMoved = !m_decidedAtMs || nowMs < *m_decidedAtMs || nowMs - *m_decidedAtMs >= kMinDecisionGapMs;
    const bool fixMoved = fixTime && (!m_decidedFixTime || std::fabs(*fixTime - *m_decidedFixTime) * 1000.0 >=
                                                               static_cast<double>(kMinDecisionGapMs));
    if (!clockMoved && !fixMoved) return;
    m_decidedFixes = fixes;
    m_decidedAtMs = nowMs;
    if (fixTime) m_decidedFixTime = fixTime;

    const AutoEntrySettings rule = AutoEntryRule();
    AutoEntrySample sample;
    GetTimeForNewEntry(sample.now);
    sample.computerNow = detail::Now();
    // The trip under way alone: another trip's entries on the same day say nothing about it.
    const int trip = GetActiveTrip();
    const TripLastEntry last = GetLastEntryOfTrip(trip);
    sample.lastEntry = last.time;
    // Nothing else is read while the rule cannot go on.
    if (IsQuietPeriod(rule, sample.now, sample.lastEntry)) return;
    sample.activeTrip = trip != 0;
    CPosition gps;
    bool haveGps = false;
    if (sample.activeTrip && rule.interval != 0) {
        sample.sog = MonitorNumber(&CNmeaMonDoc::GetSoG);
        sample.cog = MonitorNumber(&CNmeaMonDoc::GetTrackDegreesTrue);
        haveGps = MonitorPosition(gps);
        CPosition logged;
        if (GetLastPositionOfTrip(trip, sample.now, logged) && haveGps) {
            double bearing = 0.0, rangeToGps = 0.0;
            logged.GetBearingRange(gps, bearing, rangeToGps);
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

    const base::CSettings& settings = base::GetApplication().Settings();
    const outside::IniFile::OneLook look(settings.File());
    if (settings.GetTracking() && haveGps && m_trackRecorder.IsDue(gps, settings.GetMinMovement4Tracking())) {
        CPosition current;
        if (MonitorPosition(current)) {
            AddTrackPoint(current);
            m_trackRecorder.Recorded(current);
        }
    }
}

AutoEntrySettings CLogbookDoc::AutoEntryRule() const {
    AutoEntrySettings s;
    s.interval = m_autoInterval;
    s.persistent = m_autoPersistent;
    s.sogThreshold = m_sogThreshold;
    s.cogThreshold = m_cogThreshold;
    s.averagingPeriod = m_averagingPeriod;
    return s;
}

void CLogbookDoc::LogAutoEntryDecision(const AutoEntrySample& sample, const AveragingState& before,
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

bool CLogbookDoc::UpdateFromNmea(bool write, bool notify) {
    base::Log(Printf("Info: Entered UpdateFromNmea, persistent = %d, autoupdate= %d\n", write ? 1 : 0, notify ? 1 : 0), 1);
    std::string position;
    if (!MonitorText(&CNmeaMonDoc::GetOsPosition, position)) {
        base::Log("Warning: Exit UpdateFromNmea bc. no Os position\n", 1);
        return false;
    }
    if (m_updateGuard) {
        base::Log("Warning: Exit UpdateFromNmea bc. recursive call detected\n", 1);
        return false;
    }
    // The entry's day follows from its time (made in the active trip when missing), so a
    // trip started moments ago gets its first entry without one written by hand.
    if (GetActiveTrip() == 0) {
        base::Log("Warning: Exit UpdateFromNmea bc. no current day or trip\n", 1);
        return false;
    }
    m_updateGuard = true;
    try {
        if (m_locked) {
            base::Log("Warning: Exit UpdateFromNmea bc. db locked\n", 1);
            m_updateGuard = false;
            return false;
        }
        if (!write) {
            UpdateAllViews(nullptr, {LogbookChange::ConfirmAutoEntry});
        } else {
            // The same operation as the skipper's: every rule of an entry applies.
            const OpResult saved = WriteEntry(0, AutomaticEntryFields(), "SYSTEM", Origin::Automatic);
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

EntryFields CLogbookDoc::AutomaticEntryFields() {
    EntryFields f;
    CSystemTime t;
    GetTimeForNewEntry(t);
    f.time = t;
    CPosition p;
    if (MonitorPosition(p)) {
        double variation = 0.0;
        if (GetMagneticVariation(p, t, variation) == 0) f.variation = variation;
    }
    if (std::string text; MonitorText(&CNmeaMonDoc::GetOsPosition, text)) f.position = text;
    f.sog = MonitorNumber(&CNmeaMonDoc::GetSoG);
    f.cog = MonitorNumber(&CNmeaMonDoc::GetTrackDegreesTrue);
    f.trueCourse = MonitorNumber(&CNmeaMonDoc::GetTrueHdg);
    std::string angle, speed;
    if (MonitorText(&CNmeaMonDoc::GetTrueWindAngle, angle)) {
        f.wind = angle;
        if (MonitorText(&CNmeaMonDoc::GetWindSpeedKnots, speed)) *f.wind += "/" + speed + "kn";
    }
    return f;
}

void CLogbookDoc::AddTrackPoint(const CPosition& position) {
    if (!m_isOpen || !m_tracking || !m_hasTrack) return;
    double lat = 0.0, lon = 0.0;
    position.GetLatLong(lat, lon);
    if (!position.GetValid() || !std::isfinite(lat) || !std::isfinite(lon)) return;
    try {
        // The point's time is the fix's, as an entry's is: a replay or a wrong computer
        // clock must not put the track beside its entries.
        CSystemTime when;
        GetTimeForNewEntry(when);
        // Only into a trip that exists: a point of no trip, or of a deleted one, would show in no list.
        m_connection->Execute(
            "INSERT INTO Track (Zeit, Reise, Latitude, Longitude) SELECT ?, ID, ?, ? FROM Reisen WHERE ID = ?",
            {db::Value(when), lat, lon, GetActiveTrip()});
    } catch (...) {
        Trace("AddTrackPoint");
        // A track that stops must say why when the disk is full; other failures of a point stay in the log.
        const base::ErrorInfo info = base::ClassifyException(std::current_exception(), nullptr);
        if (info.text.find("disk is full") != std::string::npos)
            if (platform::Ui* ui = detail::GetUi()) ui->ShowText(info.text);
    }
}

}  // namespace logbook
