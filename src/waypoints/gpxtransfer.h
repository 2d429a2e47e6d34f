// Importing a GPX file into a waypoint list and exporting the list, with the
// skipper's part: the problems of a file named by line, the choice between
// nothing and the valid waypoints, and the count of what was written.
#pragma once

#include <cstddef>
#include <string>

namespace platform { class Ui; }

namespace waypoints {

class CGpsWptDoc;
struct GpxRead;

struct TransferOutcome {
    bool written = false;      // something was imported, or the file written
    std::size_t count = 0;     // waypoints imported or exported
    std::size_t skipped = 0;   // waypoints of the file not imported, or rows without a position not exported
};

// The problems of a read file, one line each (at most maxLines, then "and n more").
std::string DescribeProblems(const GpxRead& read, platform::Ui& ui, std::size_t maxLines = 8);

// Reads path and adds its waypoints as new rows. A file with problems shows
// them; when some waypoints are valid the skipper chooses between importing
// those and importing nothing (the default, as is Escape).
TransferOutcome ImportGpxFile(CGpsWptDoc& doc, const std::string& path, platform::Ui& ui);

// Writes every waypoint with a position to path.
TransferOutcome ExportGpxFile(CGpsWptDoc& doc, const std::string& path, platform::Ui& ui);

}  // namespace waypoints
