// The update hints of the logbook document and its views: what changed and
// which record. The numbers are those the logbook has always used for its
// hints, kept so that a log or a test that names them still reads the same.
// Views switch over LogbookChange without a default, and the build checks
// with -Wswitch-enum that a new hint is answered by every view. The logbook
// window's two panes talk to each other by signals, not through the document.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace logbook {

enum class LogbookChange : int {
    EntryStored = 0,         // the document wrote an entry; views re-read the current entry
    FillFromNmea = 100,      // a new entry starts: fill it from the latest NMEA values
    ConfirmAutoEntry = 101,  // an automatic entry is due and waits for the user
    EntryDeleted = 104,
    DayDeleted = 105,
    TripDeleted = 106,
    TripSaved = 107,         // a trip was started, edited or ended; record: the trip
    DaySaved = 108,          // a day's data were saved; record: the day
    ColoursChanged = 200,
};

struct LogbookHint {
    LogbookHint() = default;
    LogbookHint(LogbookChange c, std::int64_t r = 0, std::vector<std::string> f = {})
        : change(c), record(r), fields(std::move(f)) {}

    LogbookChange change = LogbookChange::EntryStored;
    std::int64_t record = 0;  // the ID the hint is about, 0 for none
    // The columns written (EntryStored, DaySaved, TripSaved); empty for a new,
    // deleted or otherwise wholly changed record.
    std::vector<std::string> fields;
};

}  // namespace logbook
