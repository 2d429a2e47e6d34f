// What the logbook windows need of the logbook's NMEA observer side: the
// monitors that feed the logbook, the time for a new entry, the automatic-
// entry settings held by the document, and its tracking flag. The windows go
// through these functions only, so the observer side is wired in one place.
#pragma once

#include "outside/systemtime.h"

#include <vector>

namespace logbook {
class CLogbookDoc;
}
namespace nmea {
class CNmeaMonDoc;
}

namespace uilogbook {

std::vector<nmea::CNmeaMonDoc*> ObservedMonitors(logbook::CLogbookDoc& doc);
void AttachMonitor(logbook::CLogbookDoc& doc, nmea::CNmeaMonDoc* monitor);
void DetachAllMonitors(logbook::CLogbookDoc& doc);
// The fix time of the first monitor that has one in ship's time, else the computer's time.
bool TimeForNewEntry(logbook::CLogbookDoc& doc, outside::CSystemTime& time);

int GetAutoEntryInterval(logbook::CLogbookDoc& doc);
void SetAutoEntryInterval(logbook::CLogbookDoc& doc, int interval);
bool GetAutoEntryPersistent(logbook::CLogbookDoc& doc);
void SetAutoEntryPersistent(logbook::CLogbookDoc& doc, bool persistent);
// Thresholds of automatic entries; -1 for none.
double GetCogThreshold(logbook::CLogbookDoc& doc);
void SetCogThreshold(logbook::CLogbookDoc& doc, double degrees);
double GetSogThreshold(logbook::CLogbookDoc& doc);
void SetSogThreshold(logbook::CLogbookDoc& doc, double knots);
void SetTrackingFlag(logbook::CLogbookDoc& doc, bool on);

}  // namespace uilogbook
