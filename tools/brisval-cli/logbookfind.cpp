// brisval-cli logbook find: the search of the find dialog for scripts.
//
// The criteria are those of the dialog: a time span and patterns for the
// remarks (alternatives separated by '|'), the sea state and the wind, where
// '*' and '%' stand for any text and '?' and '_' for one character. The bounds
// are the times given; a date alone is a whole day, as in the dialog's date
// fields: "--from 2024-06-02" begins at its midnight, "--to 2024-06-02" ends
// with that day.
//
// Output: one line per hit in time order and a count, or with --json one JSON
// object per line: {"id", "time" (ship's time in ISO 8601, with the offset it
// was written in, "2024-06-01T10:00:00+02:00"; older entries kept no offset and
// have none), "zone_minutes" (that offset; null for older entries), "remarks",
// "sea", "wind"}.
#include "commands.h"
#include "consoleservices.h"

#include "app/brisvalapp.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "logbook/logbookdoc.h"
#include "outside/jsontext.h"

#include <cstdio>
#include <iostream>

namespace cli {
namespace {

int Usage() {
    std::cerr << Text("CLI_USAGE_FIND");
    return 2;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS]" or with 'T'; nullopt when not a valid time.
std::optional<outside::CSystemTime> ParseTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    int used = 0;
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%n%c%2d:%2d%n:%2d%n", &y, &mo, &d, &used, &sep, &h, &mi, &used,
                              &s, &used);
    if (n < 3 || static_cast<size_t>(used) != text.size()) return std::nullopt;
    if (n > 3 && sep != 'T' && sep != ' ') return std::nullopt;
    if (n == 4 || !outside::CSystemTime::IsValidDate(y, mo, d)) return std::nullopt;
    if (h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    return outside::CSystemTime(y, mo, d, h, mi, s);
}

// One line per hit: line breaks and tabs of a remark become blanks.
std::string TextOf(const db::Value& v) {
    std::string text = v.IsNull() ? std::string() : v.AsText();
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    return text;
}
std::string JsonOrNull(const db::Value& v) { return v.IsNull() ? "null" : outside::JsonString(v.AsText()); }

// The stored "YYYY-MM-DD HH:MM:SS" of ship's time in ISO 8601, with its offset when it is known.
std::string IsoTime(const db::Value& time, const db::Value& zone) {
    if (time.IsNull()) return "null";
    std::string text = time.AsText();
    if (text.size() >= 19 && text[10] == ' ') text[10] = 'T';
    if (!zone.IsNull()) {
        const long long minutes = zone.AsInt();
        const long long a = minutes < 0 ? -minutes : minutes;
        char buf[48];
        std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", minutes < 0 ? '-' : '+', a / 60, a % 60);
        text += buf;
    }
    return outside::JsonString(text);
}

}  // namespace

int LogbookFind(const Args& args) {
    std::string dataDir;
    logbook::EntryCriteria criteria;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--json") {
            json = true;
        } else if (a == "--data" && hasValue) {
            dataDir = args[++i];
        } else if ((a == "--from" || a == "--to") && hasValue) {
            const auto t = ParseTime(args[++i]);
            if (!t) {
                Error("CLI_NOT_A_DATE", {args[i]});
                return Usage();
            }
            (a == "--from" ? criteria.from : criteria.to) = *t;
            // A date alone ends with its day; a time ends there.
            if (a == "--to") criteria.toWholeDay = args[i].size() == 10;
        } else if (a == "--remarks" && hasValue) {
            criteria.fullText = args[++i];
        } else if (a == "--sea" && hasValue) {
            criteria.sea = args[++i];
        } else if (a == "--wind" && hasValue) {
            criteria.wind = args[++i];
        } else {
            return Usage();
        }
    }

    ConsoleSession session(dataDir);

    logbook::CLogbookDoc doc;
    if (!session.OpenLogbook(doc)) return 1;
    std::shared_ptr<db::Recordset> hits;
    try {
        hits = doc.CloneEntries();
        if (hits) hits->SetSort("Zeit");
    } catch (...) {
        hits.reset();
    }
    if (!hits || !doc.ApplyEntryFilter(*hits, criteria)) {
        Error(doc.GetLastError().empty() ? "CLI_SEARCH_FAILED" : "CLI_SEARCH_FAILED_WHY", {doc.GetLastError()});
        return 1;
    }
    long count = 0;
    try {
        // The hits are read in one read transaction, not one each.
        db::ReadBurst burst(doc.GetConnection().get());
        const bool zones = hits->HasColumn("ZeitOffset");
        for (hits->MoveFirst(); !hits->IsEOF(); hits->MoveNext()) {
            ++count;
            const db::Value zone = zones ? hits->GetField("ZeitOffset") : db::Value();
            if (json) {
                std::printf("{\"id\":%lld,\"time\":%s,\"zone_minutes\":%s,\"remarks\":%s,\"sea\":%s,\"wind\":%s}\n",
                            static_cast<long long>(hits->GetField("ID").AsInt()),
                            IsoTime(hits->GetField("Zeit"), zone).c_str(),
                            zone.IsNull() ? "null" : std::to_string(zone.AsInt()).c_str(),
                            JsonOrNull(hits->GetField("Bemerkungen")).c_str(), JsonOrNull(hits->GetField("See")).c_str(),
                            JsonOrNull(hits->GetField("Wind")).c_str());
            } else {
                std::printf("%lld\t%s\t%s\t%s\t%s\n", static_cast<long long>(hits->GetField("ID").AsInt()),
                            TextOf(hits->GetField("Zeit")).c_str(), TextOf(hits->GetField("Wind")).c_str(),
                            TextOf(hits->GetField("See")).c_str(), TextOf(hits->GetField("Bemerkungen")).c_str());
            }
        }
    } catch (const std::exception& e) {
        Error("CLI_HITS_UNREADABLE", {e.what()});
        return 1;
    }
    if (!json) Say("CLI_ENTRIES_FOUND", {std::to_string(count)});
    return 0;
}

}  // namespace cli
