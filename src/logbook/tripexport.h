// Export of one trip for other programs.
//
// GPX 1.1 (UTF-8):
//   metadata   name: the trip's name
//   wpt        one per entry with a position: lat/lon (degrees, WGS 84), time
//              (UTC), name (ship's time of the entry), desc (log, courses,
//              speeds, wind, weather, remarks); entries without a position are
//              left out and counted
//   trk        the trip's track, one trkseg per ship's day, trkpt with time (UTC)
//
// CSV (RFC 4180: comma, fields with comma, quote or line break in quotes,
// CRLF; UTF-8 with a header row): one row per entry in time order with every
// column of the entry. Zeit and Eintragszeit in ISO 8601 with the zone the
// entry was written in; Position as the logbook shows it, followed by
// Latitude and Longitude in signed decimal degrees; the voice note (Sound) as
// its size in bytes.
//
// The file is written beside its target and renamed over it when complete:
// a failed export leaves the target as it was and nothing else behind.
#pragma once

#include <cstdint>
#include <string>

namespace logbook {

enum class TripExportFormat { Gpx, Csv };

struct TripExportResult {
    bool ok = false;
    std::string error;  // why not, for the skipper, when !ok
    std::int64_t trackPoints = 0;
    int trackDays = 0;  // track segments
    int entries = 0;    // written
    int entriesWithoutPosition = 0;  // GPX: left out
};

// Writes trip of the logbook file at logbookPath to path. fallbackZoneMinutes
// is the zone of times whose zone the logbook does not know (the computer's).
TripExportResult ExportTrip(const std::string& logbookPath, int trip, TripExportFormat format,
                            const std::string& path, int fallbackZoneMinutes);

// Text as XML character data or attribute value: escaped, invalid UTF-8 and
// characters XML forbids replaced by U+FFFD.
std::string XmlText(const std::string& text);
// One RFC 4180 field. Text a spreadsheet would take for a formula (it begins
// with =, +, -, @, tab or carriage return and is not a plain number) gets an
// apostrophe before it, which spreadsheets show as text.
std::string CsvField(const std::string& text);

}  // namespace logbook
