// NOT WIRED YET: the logbook document has no observer side so far (monitor
// list, automatic-entry settings, tracking flag setter). Until it has, the
// logbook observes no monitor, the automatic-entry settings are those of the
// settings file and are not changed by the windows, and the time for a new
// entry is the computer's time. Each function names the document operation
// it is to call.
#include "lbnmeaaccess.h"

#include "app/brisvalapp.h"
#include "logbook/logbookdoc.h"
#include "platform/clock.h"

namespace uilogbook {

// CLogbookDoc monitor list (AttachMonitor / DetachMonitor / DetachAllMonitors).
std::vector<nmea::CNmeaMonDoc*> ObservedMonitors(logbook::CLogbookDoc&) { return {}; }
void AttachMonitor(logbook::CLogbookDoc&, nmea::CNmeaMonDoc*) {}
void DetachAllMonitors(logbook::CLogbookDoc&) {}

// CLogbookDoc::GetTimeForNewEntry; without monitors it is the computer's time.
bool TimeForNewEntry(logbook::CLogbookDoc&, outside::CSystemTime& time) {
    platform::Clock* clock = app::GetApp().GetClock();
    time = clock ? clock->Now() : outside::CSystemTime::CurrentLocal();
    return true;
}

// CLogbookDoc interval index, persistent flag and thresholds (read from the settings at creation).
int GetAutoEntryInterval(logbook::CLogbookDoc&) { return app::GetApp().Settings().GetAutoEintraegeIntervall(); }
void SetAutoEntryInterval(logbook::CLogbookDoc&, int) {}
bool GetAutoEntryPersistent(logbook::CLogbookDoc&) { return app::GetApp().Settings().GetAutoEintraegePersistent(); }
void SetAutoEntryPersistent(logbook::CLogbookDoc&, bool) {}
double GetCogThreshold(logbook::CLogbookDoc&) { return app::GetApp().Settings().GetMinSignificantCogChange(); }
void SetCogThreshold(logbook::CLogbookDoc&, double) {}
double GetSogThreshold(logbook::CLogbookDoc&) { return app::GetApp().Settings().GetMinSignificantSogChange(); }
void SetSogThreshold(logbook::CLogbookDoc&, double) {}
// CLogbookDoc tracking flag setter.
void SetTrackingFlag(logbook::CLogbookDoc&, bool) {}

}  // namespace uilogbook
