// The update hints of the logbook document and its views.
#pragma once

namespace logbook {

enum LogbookHint : int {
    HintEntryStored = 0,        // the document wrote an entry; views re-read the current entry
    HintFillFromNmea = 100,     // a new entry starts: fill it from the latest NMEA values
    HintConfirmAutoEntry = 101, // an automatic entry is due and waits for the user
    HintEntryDeleted = 104,
    HintDayDeleted = 105,
    HintTripDeleted = 106,
    HintColoursChanged = 200,
    HintRefreshGrid = 201,
    HintLoadCurrentEntry = 202,
    HintStartEdit = 203,
    HintIgnoreRowChanges = 204,
    HintWatchRowChanges = 205,
    HintEditAndSave = 206,
};

}  // namespace logbook
