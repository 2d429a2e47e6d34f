// brisval-cli logbook ...: the logbook of the data folder, opened as the program opens it.
//   info [--create]             schema version, counts, active trip, current entry;
//                               --create makes a new logbook where there is none
//   export-track --trip ID FILE the track file of a trip, as the trip dialog writes it
//   compact [--clear-sounds]    compaction as the compact command runs it
//   salvage                     every readable row into a fresh logbook; the damaged file kept
//   trip start --name NAME [--from PLACE] [--to PLACE]
//                               starts a trip and makes it the active one
//   trip end                    ends the active trip and computes its totals
#include "commands.h"
#include "consoleservices.h"

#include "app/brisvalapp.h"
#include "db/recordset.h"
#include "logbook/compactcommand.h"
#include "logbook/logbookdoc.h"
#include "logbook/logbooksalvage.h"

#include <cstdlib>
#include <filesystem>

#include <cstdio>
#include <iostream>

namespace cli {
namespace {

int Usage() {
    std::cerr << Text("CLI_USAGE_LOGBOOK");
    return 2;
}

// Returns -1 when the table is absent, which Info uses to tell "no table" from "empty". The name
// is quoted with QuoteIdent because it becomes part of the SQL text.
long long Count(logbook::CLogbookDoc& doc, const char* table) {
    auto conn = doc.GetConnection();
    if (!conn->TableExists(table)) return -1;
    return conn->QueryValue(std::string("SELECT count(*) FROM ") + db::QuoteIdent(table)).AsInt();
}

// Only the track table's absence is printed in words; for the other tables a missing one shows as
// -1.
int Info(logbook::CLogbookDoc& doc) {
    std::printf("schema version: %s\n", doc.GetDbVersion().c_str());
    std::printf("trips: %lld\n", Count(doc, "Reisen"));
    std::printf("days: %lld\n", Count(doc, "Tage"));
    std::printf("entries: %lld\n", Count(doc, "Eintraege"));
    std::printf("history rows: %lld\n", Count(doc, "History"));
    const long long track = Count(doc, "Track");
    if (track < 0) {
        std::printf("track points: no track table\n");
    } else {
        std::printf("track points: %lld\n", track);
    }
    // A value of 0 or below means no active trip. Its name is then read from Reisen by ID.
    const int active = doc.GetActiveTrip();
    if (active > 0) {
        const auto name = doc.GetConnection()->QueryValue("SELECT Reise FROM Reisen WHERE ID = ?", {active});
        std::printf("active trip: %d \"%s\"\n", active, name.AsText().c_str());
    } else {
        std::printf("active trip: none\n");
    }
    const int entry = doc.GetCurrentEntry();
    if (entry > 0) {
        // A current entry whose row is gone yields a null value, shown as "(no such entry)" rather
        // than an empty time.
        const auto when = doc.GetConnection()->QueryValue("SELECT Zeit FROM Eintraege WHERE ID = ?", {entry});
        std::printf("current entry: %d %s\n", entry, when.IsNull() ? "(no such entry)" : when.AsText().c_str());
    } else {
        std::printf("current entry: none\n");
    }
    return 0;
}

// The trip ID is checked first, so a wrong ID gets its own error instead of looking like an empty
// track.
int ExportTrack(logbook::CLogbookDoc& doc, int trip, const std::string& file) {
    const long long exists =
        doc.GetConnection()->QueryValue("SELECT count(*) FROM Reisen WHERE ID = ?", {trip}).AsInt();
    if (exists == 0) {
        Error("CLI_NO_TRIP", {std::to_string(trip)});
        return 1;
    }
    // The export writes the selected trip, so the trip must be selected before it runs.
    doc.SelectTrip(trip);
    if (!doc.ExportTrack(file)) {
        // A failure with an error text means the file was not written, which exits with 1. A
        // failure without one means the trip has no points, which is reported as a status and
        // exits with 0.
        if (!doc.GetLastError().empty()) {
            Error("CLI_TRACK_NOT_WRITTEN", {file, doc.GetLastError()});
            return 1;
        }
        Say("CLI_TRACK_EMPTY", {std::to_string(trip)});
        return 0;
    }
    Say("CLI_TRACK_WRITTEN", {std::to_string(doc.GetExportedPointCount()), file});
    return 0;
}

// Works on the file path rather than an opened document, so a file too damaged to open can still
// be salvaged. The clock's time goes to SalvageLogbook.
int Salvage(platform::Clock& clock) {
    const std::string path = logbook::CLogbookDoc::GetLogbookPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Error("CLI_NO_LOGBOOK_FILE", {path});
        return 1;
    }
    // A database that is not a logbook is refused before anything is copied or kept.
    if (logbook::IsForeignDatabase(path)) {
        Error("CLI_NOT_A_LOGBOOK", {path});
        return 1;
    }
    const logbook::SalvageReport report =
        logbook::SalvageLogbook(path, logbook::CLogbookDoc::GetTemplatePath(), clock.Now());
    using Result = logbook::SalvageReport::Result;
    // A healthy file has nothing to salvage, which is reported as a failure with exit status 1.
    if (report.result == Result::Healthy) {
        Error("CLI_SALVAGE_HEALTHY", {path});
        return 1;
    }
    // For any result other than Done, the kept copy is named only if one was made.
    if (report.result != Result::Done) {
        Error("CLI_SALVAGE_FAILED", {path, report.error});
        if (!report.keptAs.empty()) Error("CLI_SALVAGE_COPY_KEPT", {report.keptAs});
        return 1;
    }
    // These are English labels for the known table names. Any other table prints under its own
    // name.
    static const std::pair<const char*, const char*> labels[] = {
        {"Eintraege", "entries"}, {"History", "history rows"}, {"Tage", "days"},
        {"Reisen", "trips"},      {"Settings", "settings rows"}, {"Track", "track points"}};
    std::printf("salvaged %s into a fresh logbook:\n", path.c_str());
    for (const auto& t : report.tables) {
        const char* label = t.table.c_str();
        for (const auto& [table, text] : labels)
            if (t.table == table) label = text;
        // A table that could not be read at all says so. A table read only in part also lists what
        // was lost and the columns that were not copied.
        std::printf("  %s: %lld%s\n", label, t.rows,
                    !t.found ? " (table unreadable)" : t.complete ? "" : " (unreadable parts skipped)");
        if (t.found && !t.complete)
            std::printf("    lost: %lld unreadable rows, %lld unreadable pages; %lld rows saved without their later columns\n",
                        t.lostCells, t.lostPages, t.partialRows);
        for (const auto& column : t.extraColumns)
            std::printf("    column %s is not one of this program's and was not copied\n", column.c_str());
    }
    std::printf("the damaged file is kept as %s\n", report.keptAs.c_str());
    return 0;
}

// Each refusal gets its own message, with the detail added for those that carry one. A value
// outside the switch falls through to the bare detail.
std::string RefusalText(const logbook::OpResult& result) {
    switch (result.refusal) {
    case logbook::Refusal::None: return Text("CLI_REFUSAL_NONE");
    case logbook::Refusal::NotOpen: return Text("CLI_REFUSAL_NOT_OPEN");
    case logbook::Refusal::NoActiveTrip: return Text("CLI_REFUSAL_NO_ACTIVE_TRIP");
    case logbook::Refusal::NoSuchRecord: return Text("CLI_REFUSAL_NO_RECORD");
    case logbook::Refusal::NoTime: return Text("CLI_REFUSAL_NO_TIME");
    case logbook::Refusal::ReservedTime: return Text("CLI_REFUSAL_RESERVED_TIME");
    case logbook::Refusal::OutOfRange: return Text("CLI_REFUSAL_OUT_OF_RANGE", {result.detail});
    case logbook::Refusal::IdInUse: return Text("CLI_REFUSAL_ID_IN_USE");
    case logbook::Refusal::TooLong: return Text("CLI_REFUSAL_TOO_LONG", {result.detail});
    case logbook::Refusal::BadText: return Text("CLI_REFUSAL_BAD_TEXT", {result.detail});
    case logbook::Refusal::Database: return Text("CLI_REFUSAL_DATABASE", {result.detail});
    }
    return result.detail;
}

// The trip's remark says where it goes, as a skipper would write it.
std::string Route(const std::string& from, const std::string& to) {
    // ("Kiel", "") gives "from Kiel", ("", "Kiel") gives "to Kiel", and two empty places give an
    // empty remark.
    if (from.empty()) return to.empty() ? std::string() : "to " + to;
    return to.empty() ? "from " + from : "from " + from + " to " + to;
}

int Trip(ConsoleSession& session, const Args& args) {
    // args: start|end and their options; the data folder is already taken out.
    if (args.empty()) return Usage();
    const std::string what = args[0];
    std::string name, from, to;
    bool haveName = false;
    // Options are accepted only after "start", and each one needs a following value. Anything
    // after "end" is a usage error.
    for (size_t i = 1; i < args.size(); ++i) {
        if (what == "start" && i + 1 < args.size() && args[i] == "--name") {
            name = args[++i];
            haveName = true;
        } else if (what == "start" && i + 1 < args.size() && args[i] == "--from") {
            from = args[++i];
        } else if (what == "start" && i + 1 < args.size() && args[i] == "--to") {
            to = args[++i];
        } else {
            return Usage();
        }
    }
    // A start needs a non-empty name. An empty --name counts as no name.
    if ((what != "start" && what != "end") || (what == "start" && (!haveName || name.empty()))) return Usage();

    // Starting a logbook is what starting the first trip does; ending one needs one.
    logbook::CLogbookDoc doc;
    // Only "start" may create a missing logbook.
    if (!session.OpenLogbook(doc, what == "start")) return 1;
    if (what == "end") {
        const logbook::OpResult ended = doc.EndTrip();
        if (!ended) {
            Error("CLI_TRIP_NOT_ENDED", {RefusalText(ended)});
            return 1;
        }
        // The total distance is read after EndTrip, which computes it. A null value prints as 0.0,
        // and 12.345 prints as "12.3".
        const auto total = doc.GetConnection()->QueryValue("SELECT GesamtStrecke FROM Reisen WHERE ID = ?", {ended.id});
        char distance[32];
        std::snprintf(distance, sizeof distance, "%.1f", total.AsDouble(0.0));
        Say("CLI_TRIP_ENDED", {std::to_string(ended.id), distance});
        return 0;
    }
    // A script that starts a trip while one is under way has lost track: nothing is changed.
    if (const int active = doc.GetActiveTrip(); active != 0) {
        Error("CLI_TRIP_UNDER_WAY", {std::to_string(active)});
        return 1;
    }
    logbook::TripFields fields;
    fields.name = name;
    fields.remarks = Route(from, to);
    // The ship's name is the default one from the program's settings.
    fields.shipsName = app::GetApp().Settings().GetDefaultShipsName();
    const logbook::OpResult started = doc.StartTrip(fields);
    if (!started) {
        Error("CLI_TRIP_NOT_STARTED", {RefusalText(started)});
        return 1;
    }
    Say("CLI_TRIP_STARTED", {std::to_string(started.id), name});
    return 0;
}

}  // namespace

// The subcommands are dispatched first. print, backup and restore get the whole list because they
// read args[0] themselves, while find, export and stats get the list without the subcommand.
int Logbook(const Args& args) {
    if (args.empty()) return Usage();
    if (args[0] == "print") return LogbookPrint(args);
    const std::string sub = args[0];
    if (sub == "find") return LogbookFind(Args(args.begin() + 1, args.end()));
    if (sub == "export") return LogbookExport(Args(args.begin() + 1, args.end()));
    if (sub == "stats") return LogbookStats(Args(args.begin() + 1, args.end()));
    if (sub == "backup" || sub == "restore") return LogbookArchive(args);
    std::string dataDir;
    std::string tripText;
    bool clearSounds = false;
    bool create = false;
    Args rest;
    // An option is taken only for the subcommand it belongs to. Anything else lands in rest, where
    // it is either the positional file or, for trip, the trip's own arguments.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size()) {
            dataDir = args[++i];
        } else if (args[i] == "--trip" && i + 1 < args.size() && sub == "export-track") {
            tripText = args[++i];
        } else if (args[i] == "--clear-sounds" && sub == "compact") {
            clearSounds = true;
        } else if (args[i] == "--create" && sub == "info") {
            create = true;
        } else {
            rest.push_back(args[i]);
        }
    }
    // Changing trips needs --data given explicitly, so the usual folder is never changed by
    // default.
    if (sub == "trip" && dataDir.empty()) return Usage();
    int trip = 0;
    if (sub == "trip") {
        if (rest.empty()) return Usage();
    } else if (sub == "export-track") {
        char* end = nullptr;
        const long v = std::strtol(tripText.c_str(), &end, 10);
        // The ID must be all digits of a whole number from 1 to 2147483647, the int maximum: "12x"
        // and "0" are refused. Exactly one output file must follow.
        if (tripText.empty() || *end != '\0' || v < 1 || v > 2147483647L || rest.size() != 1) return Usage();
        trip = static_cast<int>(v);
    } else if ((sub != "info" && sub != "compact" && sub != "salvage") || !rest.empty()) {
        return Usage();
    }

    // The session is set up only after the arguments have been checked, so a bad command line
    // reaches no data folder.
    ConsoleSession session(dataDir);

    // Salvage needs an existing logbook. LogbookExists has already said why when there is none.
    if (sub == "salvage") return session.LogbookExists() ? Salvage(session.clock) : 1;
    if (sub == "trip") return Trip(session, rest);
    // The output file is checked before the logbook is opened, so an unwritable target changes
    // nothing.
    if (sub == "export-track" && !OutputWritable(rest[0])) return 1;
    if (sub == "compact") {
        if (!session.LogbookExists()) return 1;
        // As the command runs with no logbook window: a temporary document does the work.
        if (!logbook::RunCompactCommand(nullptr, clearSounds, nullptr)) {
            Error("CLI_NOT_COMPACTED", {logbook::CLogbookDoc::GetLogbookPath()});
            return 1;
        }
        Say(clearSounds ? "CLI_COMPACTED_SOUNDS_CLEARED" : "CLI_COMPACTED", {logbook::CLogbookDoc::GetLogbookPath()});
        return 0;
    }

    // Only info and export-track get this far. Of these, only info with --create may create the
    // logbook.
    logbook::CLogbookDoc doc;
    if (!session.OpenLogbook(doc, create)) return 1;
    if (sub == "export-track") return ExportTrack(doc, trip, rest[0]);
    return Info(doc);
}

}  // namespace cli
