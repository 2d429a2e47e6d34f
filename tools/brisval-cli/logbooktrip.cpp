// brisval-cli logbook export / stats: one trip as GPX or CSV for other
// programs, and the trip's statistics (with --json one JSON object; values the
// trip has no data for are null).
#include "commands.h"
#include "consoleservices.h"

#include "logbook/logbookdoc.h"
#include "logbook/tripexport.h"
#include "logbook/tripstatistics.h"
#include "outside/jsontext.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace cli {
namespace {

// Both usage helpers return 2, the status for unreadable arguments.
int ExportUsage() {
    std::cerr << Text("CLI_USAGE_EXPORT");
    return 2;
}

int StatsUsage() {
    std::cerr << Text("CLI_USAGE_STATS");
    return 2;
}

// Only whole text that is an integer of 1 or more is a trip: "12" passes, while "12a" fails the
// end check, "0" and "-3" fail the bound, and a value too large for int fails on ec.
std::optional<int> TripId(const std::string& text) {
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 1) return std::nullopt;
    return v;
}

// A missing value becomes the JSON literal null; otherwise the value is printed in fixed notation
// with the given decimals, so 2.5 with 3 decimals gives "2.500".
std::string Json(const std::optional<double>& v, int decimals) {
    if (!v) return "null";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, *v, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

// This overload takes a value; a missing value shows as "-", otherwise it is Json's number plus
// the unit, so 12.34 with 1 decimal and " nm" gives "12.3 nm".
std::string Text(const std::optional<double>& v, int decimals, const char* unit) {
    return v ? Json(v, decimals) + unit : std::string("-");
}

}  // namespace

// Unlike print, every argument from index 0 is examined. The first argument not starting with "--"
// is the file, so "-" is accepted; a second such argument ends in the usage text.
int LogbookExport(const Args& args) {
    std::string dataDir, format, file;
    std::optional<int> trip;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--data" && hasValue) {
            dataDir = args[++i];
        } else if (args[i] == "--trip" && hasValue) {
            if (!(trip = TripId(args[++i]))) return ExportUsage();
        } else if (args[i] == "--format" && hasValue) {
            format = args[++i];
        } else if (file.empty() && !args[i].starts_with("--")) {
            file = args[i];
        } else {
            return ExportUsage();
        }
    }
    // --trip, a file and a format are all required, and the format matches only the exact
    // lower-case words gpx or csv.
    if (!trip || file.empty() || (format != "gpx" && format != "csv")) return ExportUsage();

    ConsoleSession session(dataDir);
    logbook::CLogbookDoc doc;  // brings an older logbook up to date first
    if (!session.OpenLogbook(doc) || !OutputWritable(file)) return 1;
    // The export reads the logbook from its path, not through doc, and uses a UTC offset of 0 when
    // the clock gives none.
    const auto r = logbook::ExportTrip(logbook::CLogbookDoc::GetLogbookPath(), *trip,
                                       format == "gpx" ? logbook::TripExportFormat::Gpx : logbook::TripExportFormat::Csv,
                                       file, session.clock.GetUtcOffsetMinutes().value_or(0));
    if (!r.ok) {
        Error("CLI_TRIP_NOT_EXPORTED", {r.error});
        return 1;
    }
    Say("CLI_TRIP_EXPORTED", {std::to_string(r.entries), std::to_string(r.trackPoints), file});
    // Entries without a position are reported only for GPX; this note and the empty-trip notes
    // below still end with status 0.
    if (format == "gpx" && r.entriesWithoutPosition > 0)
        Say("CLI_ENTRIES_WITHOUT_POSITION", {std::to_string(r.entriesWithoutPosition)});
    if (r.entries == 0 && r.entriesWithoutPosition == 0) Say("CLI_TRIP_NO_ENTRIES");
    if (r.trackPoints == 0) Say("CLI_TRIP_NO_TRACK");
    return 0;
}

int LogbookStats(const Args& args) {
    std::string dataDir;
    std::optional<int> trip;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--data" && hasValue) {
            dataDir = args[++i];
        } else if (args[i] == "--trip" && hasValue) {
            if (!(trip = TripId(args[++i]))) return StatsUsage();
        } else if (args[i] == "--json") {
            json = true;
        } else {
            return StatsUsage();
        }
    }
    if (!trip) return StatsUsage();

    ConsoleSession session(dataDir);
    logbook::CLogbookDoc doc;
    if (!session.OpenLogbook(doc)) return 1;
    std::optional<logbook::TripStatistics> st;
    // A logbook that throws while the statistics are read fails with status 1; an empty result
    // means the trip id does not exist.
    try {
        st = logbook::ComputeTripStatistics(logbook::CLogbookDoc::GetLogbookPath(), *trip);
    } catch (const std::exception& e) {
        Error("CLI_LOGBOOK_UNREADABLE", {e.what()});
        return 1;
    }
    if (!st) {
        Error("CLI_NO_TRIP", {std::to_string(*trip)});
        return 1;
    }
    // Turns a fraction into a percentage, so 0.25 becomes 25; a missing value stays missing.
    const auto share = [](const std::optional<double>& v) { return v ? std::optional<double>(*v * 100.0) : v; };
    // JSON keeps the shares as fractions with 4 decimals, while the text lines show percentages
    // with no decimals. The temporary strings whose c_str is passed to printf live until the end
    // of the whole call.
    if (json) {
        std::printf(
            "{\"trip\":%d,\"name\":%s,\"days\":%d,\"entries\":%d,\"edited_entries\":%d,\"track_points\":%lld,"
            "\"time_at_sea_hours\":%s,\"distance_over_ground_nm\":%s,\"distance_through_water_nm\":%s,"
            "\"average_sog_kn\":%s,\"greatest_sog_kn\":%s,\"engine_hours\":%s,\"share_under_engine\":%s,"
            "\"share_under_sail\":%s,\"nights_at_sea\":%s}\n",
            *trip, outside::JsonString(st->name).c_str(), st->days, st->entries, st->editedEntries,
            static_cast<long long>(st->trackPoints), Json(st->timeAtSeaHours, 3).c_str(),
            Json(st->distanceOverGroundNm, 3).c_str(), Json(st->distanceThroughWaterNm, 3).c_str(),
            Json(st->averageSogKn, 3).c_str(), Json(st->greatestSogKn, 3).c_str(), Json(st->engineHours, 3).c_str(),
            Json(st->shareUnderEngine, 4).c_str(), Json(st->shareUnderSail, 4).c_str(),
            st->nightsAtSea ? std::to_string(*st->nightsAtSea).c_str() : "null");
        return 0;
    }
    std::printf("trip %d: %s\n", *trip, st->name.c_str());
    std::printf("days %d, entries %d (%d edited), track points %lld\n", st->days, st->entries, st->editedEntries,
                static_cast<long long>(st->trackPoints));
    std::printf("time at sea %s, nights at sea %s\n", Text(st->timeAtSeaHours, 1, " h").c_str(),
                st->nightsAtSea ? std::to_string(*st->nightsAtSea).c_str() : "-");
    std::printf("distance over ground %s, through the water %s\n", Text(st->distanceOverGroundNm, 1, " nm").c_str(),
                Text(st->distanceThroughWaterNm, 1, " nm").c_str());
    std::printf("speed over ground average %s, greatest %s\n", Text(st->averageSogKn, 1, " kn").c_str(),
                Text(st->greatestSogKn, 1, " kn").c_str());
    std::printf("engine hours %s, under engine %s, under sail %s\n", Text(st->engineHours, 1, " h").c_str(),
                Text(share(st->shareUnderEngine), 0, " %").c_str(), Text(share(st->shareUnderSail), 0, " %").c_str());
    // These one-argument Text calls look up message texts; the local Text overload needs a value,
    // decimals and a unit.
    if (st->trackPoints == 0) std::printf("%s\n", Text("CLI_TRIP_NO_TRACK").c_str());
    if (st->entries == 0) std::printf("%s\n", Text("CLI_TRIP_NO_ENTRIES").c_str());
    return 0;
}

}  // namespace cli
