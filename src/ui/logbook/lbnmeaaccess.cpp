// The logbook windows reach the document's NMEA side only through here.
#include "lbnmeaaccess.h"

#include "logbook/logbookdoc.h"

namespace uilogbook {

std::vector<nmea::CNmeaMonDoc*> ObservedMonitors(logbook::CLogbookDoc& doc) { return doc.GetMonitors(); }
void AttachMonitor(logbook::CLogbookDoc& doc, nmea::CNmeaMonDoc* monitor) { doc.AttachMonitor(monitor); }
void DetachAllMonitors(logbook::CLogbookDoc& doc) { doc.DetachAllMonitors(); }

bool TimeForNewEntry(logbook::CLogbookDoc& doc, outside::CSystemTime& time) { return doc.GetTimeForNewEntry(time); }

int GetAutoEntryInterval(logbook::CLogbookDoc& doc) { return doc.GetAutoEntryInterval(); }
void SetAutoEntryInterval(logbook::CLogbookDoc& doc, int index) { doc.SetAutoEntryInterval(index); }
bool GetAutoEntryPersistent(logbook::CLogbookDoc& doc) { return doc.GetAutoEntryPersistent(); }
void SetAutoEntryPersistent(logbook::CLogbookDoc& doc, bool persistent) { doc.SetAutoEntryPersistent(persistent); }
double GetCogThreshold(logbook::CLogbookDoc& doc) { return doc.GetCogThreshold(); }
void SetCogThreshold(logbook::CLogbookDoc& doc, double degrees) { doc.SetCogThreshold(degrees); }
double GetSogThreshold(logbook::CLogbookDoc& doc) { return doc.GetSogThreshold(); }
void SetSogThreshold(logbook::CLogbookDoc& doc, double knots) { doc.SetSogThreshold(knots); }
void SetTrackingFlag(logbook::CLogbookDoc& doc, bool tracking) { doc.SetTrackingFlag(tracking); }

}  // namespace uilogbook
