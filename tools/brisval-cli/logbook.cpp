// brisval-cli logbook ...: the logbook of the data folder, opened as the program opens it.
#include "commands.h"
#include "consoleservices.h"

#include "app/brisvalapp.h"
#include "db/recordset.h"
#include "logbook/logbookdoc.h"

#include <cstdio>
#include <iostream>

namespace cli {
namespace {

int Usage() {
    std::cerr << "usage: brisval-cli logbook info [--data DIR]\n";
    return 2;
}

long long Count(logbook::CLogbookDoc& doc, const char* table) {
    auto conn = doc.GetConnection();
    if (!conn->TableExists(table)) return -1;
    return conn->QueryValue(std::string("SELECT count(*) FROM ") + db::QuoteIdent(table)).AsInt();
}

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
    const int active = doc.GetActiveTrip();
    if (active > 0) {
        const auto name = doc.GetConnection()->QueryValue("SELECT Reise FROM Reisen WHERE ID = ?", {active});
        std::printf("active trip: %d \"%s\"\n", active, name.AsText().c_str());
    } else {
        std::printf("active trip: none\n");
    }
    const int entry = doc.GetCurrentEntry();
    if (entry > 0) {
        const auto when = doc.GetConnection()->QueryValue("SELECT Zeit FROM Eintraege WHERE ID = ?", {entry});
        std::printf("current entry: %d %s\n", entry, when.IsNull() ? "(no such entry)" : when.AsText().c_str());
    } else {
        std::printf("current entry: none\n");
    }
    return 0;
}

}  // namespace

int Logbook(const Args& args) {
    if (args.empty()) return Usage();
    const std::string sub = args[0];
    std::string dataDir;
    Args rest;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size()) {
            dataDir = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    if (sub != "info" || !rest.empty()) return Usage();

    ConsoleUi ui;
    ConsoleClock clock;
    ConsoleShell shell;
    app::CPaths paths = app::CPaths::FromEnvironment();
    if (!dataDir.empty()) paths.OverrideDataDir(dataDir);
    app::CBrisvalApp application(paths, app::Services{&ui, &clock, &shell});
    application.ReadLogLevel();

    logbook::CLogbookDoc doc;
    if (!doc.OnNewDocument()) {
        std::cerr << "brisval-cli: the logbook " << logbook::CLogbookDoc::GetLogbookPath() << " cannot be opened\n";
        return 1;
    }
    return Info(doc);
}

}  // namespace cli
