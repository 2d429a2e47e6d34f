// The compact-and-repair command of the application, without its dialog: the
// dialog's choice comes in as clearSounds.
#pragma once

#include <functional>

namespace logbook {

class CLogbookDoc;

// Compacts the open logbook document, or, with none, a temporary document that
// is deleted afterwards, and then calls openLogbook (may be empty). The status
// bar shows text 30032 meanwhile; a failure shows message 30030. True on success.
bool RunCompactCommand(CLogbookDoc* openDocument, bool clearSounds, const std::function<void()>& openLogbook);

// The voice notes that compaction with clearSounds would delete: those of the
// open document, else of the logbook file in the data folder. -1 when the
// logbook cannot be read.
int CountVoiceNotes(CLogbookDoc* openDocument);

}  // namespace logbook
