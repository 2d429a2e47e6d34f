#include "logbooktextindex.h"

#include "base/application.h"
#include "base/errors.h"

#include "openingpulse.h"

#include <exception>
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace logbook::detail {
namespace {

struct IndexDef {
    const char* name;
    const char* sql;
};
// The indexes of the logbook's template; record sets find rows through them.
constexpr IndexDef kIndexes[] = {
    {"EintraegeZeit", "CREATE INDEX IF NOT EXISTS EintraegeZeit ON Eintraege (Zeit)"},
    {"EintraegeTag", "CREATE INDEX IF NOT EXISTS EintraegeTag ON Eintraege (Tag)"},
    {"HistoryAktuell", "CREATE INDEX IF NOT EXISTS HistoryAktuell ON History (Aktuell)"},
    {"TageDatum", "CREATE INDEX IF NOT EXISTS TageDatum ON Tage (Datum)"},
};

// Trigrams folded by the tokenizer with the fold LIKE uses on the program's
// connections (db::FoldCase): the index then names exactly the texts LIKE finds
// for "%text%", "Ölwechsel" for "%ölwechsel%" too, and nothing has to be read
// back. The triggers use nothing but SQLite itself, so any program may still
// write entries. Contentless: the remarks are not stored twice.
constexpr const char* kTextTable =
    "CREATE VIRTUAL TABLE EintraegeText USING fts5(Bemerkungen, content='', tokenize='trigram case_sensitive 0')";
constexpr const char* kTriggers[][2] = {
    {"EintraegeText_ai",
     "CREATE TRIGGER EintraegeText_ai AFTER INSERT ON Eintraege BEGIN"
     " INSERT INTO EintraegeText (rowid, Bemerkungen) VALUES (new.ID, new.Bemerkungen); END"},
    {"EintraegeText_ad",
     "CREATE TRIGGER EintraegeText_ad AFTER DELETE ON Eintraege BEGIN"
     " INSERT INTO EintraegeText (EintraegeText, rowid, Bemerkungen) VALUES ('delete', old.ID, old.Bemerkungen);"
     " END"},
    {"EintraegeText_au",
     "CREATE TRIGGER EintraegeText_au AFTER UPDATE OF ID, Bemerkungen ON Eintraege BEGIN"
     " INSERT INTO EintraegeText (EintraegeText, rowid, Bemerkungen) VALUES ('delete', old.ID, old.Bemerkungen);"
     " INSERT INTO EintraegeText (rowid, Bemerkungen) VALUES (new.ID, new.Bemerkungen); END"},
};

// The triggers of the earlier table (over the remarks lowered in ASCII only);
// a logbook that still has them gets the ones above when it is opened for writing.
constexpr const char* kEarlierTriggers[][2] = {
    {"EintraegeText_ai",
     "CREATE TRIGGER EintraegeText_ai AFTER INSERT ON Eintraege BEGIN"
     " INSERT INTO EintraegeText (rowid, Bemerkungen) VALUES (new.ID, lower(new.Bemerkungen)); END"},
    {"EintraegeText_ad",
     "CREATE TRIGGER EintraegeText_ad AFTER DELETE ON Eintraege BEGIN"
     " INSERT INTO EintraegeText (EintraegeText, rowid, Bemerkungen) VALUES ('delete', old.ID, lower(old.Bemerkungen));"
     " END"},
    {"EintraegeText_au",
     "CREATE TRIGGER EintraegeText_au AFTER UPDATE OF ID, Bemerkungen ON Eintraege BEGIN"
     " INSERT INTO EintraegeText (EintraegeText, rowid, Bemerkungen) VALUES ('delete', old.ID, lower(old.Bemerkungen));"
     " INSERT INTO EintraegeText (rowid, Bemerkungen) VALUES (new.ID, lower(new.Bemerkungen)); END"},
};

// Connections let these run and refuse every other trigger of a file.
[[maybe_unused]] const bool kTriggersDeclared = [] {
    for (const auto& t : kTriggers) db::DeclareOwnTrigger(t[0], t[1]);
    for (const auto& t : kEarlierTriggers) db::DeclareOwnTrigger(t[0], t[1]);
    return true;
}();

bool SchemaIs(db::Connection& c, const char* type, const char* name, const char* sql) {
    return c.QueryValue("SELECT count(*) FROM sqlite_master WHERE type = ? AND name = ? AND sql = ?", {type, name, sql})
               .AsInt() > 0;
}

// The table answers, is of this version's kind and holds one document per entry.
bool TextIndexUsable(db::Connection& c) {
    try {
        if (!SchemaIs(c, "table", kEntryTextIndex, kTextTable)) return false;
        for (const auto& t : kTriggers) {
            if (!SchemaIs(c, "trigger", t[0], t[1])) return false;
        }
        c.QueryValue("SELECT rowid FROM EintraegeText WHERE EintraegeText MATCH '\"zzz\"' LIMIT 1");
        return c.QueryValue("SELECT count(*) FROM EintraegeText_docsize").AsInt(-1) ==
               c.QueryValue("SELECT count(*) FROM Eintraege").AsInt(-2);
    } catch (...) {
        return false;
    }
}

void BuildTextIndex(db::Connection& c) {
    c.Begin();
    try {
        for (const auto& t : kTriggers) c.Execute(std::string("DROP TRIGGER IF EXISTS ") + t[0]);
        c.Execute("DROP TABLE IF EXISTS EintraegeText");
        c.Execute(kTextTable);
        for (const auto& t : kTriggers) c.Execute(t[1]);
        c.Execute("INSERT INTO EintraegeText (rowid, Bemerkungen) SELECT ID, Bemerkungen FROM Eintraege");
        c.Commit();
    } catch (...) {
        c.Rollback();
        throw;
    }
}

}  // namespace

bool EnsureSearchStructures(db::Connection& c, bool readOnly) {
    if (readOnly) return TextIndexUsable(c);
    std::vector<const IndexDef*> missing;
    for (const IndexDef& i : kIndexes) {
        try {
            if (!c.IndexExists(i.name)) missing.push_back(&i);
        } catch (...) {
            base::LogContextError(std::string("The index ") + i.name + " could not be looked up",
                                  base::ClassifyException(std::current_exception(), base::GetUi()));
        }
    }
    const bool rebuildText = !TextIndexUsable(c);
    if (missing.empty() && !rebuildText) return true;
    for (const IndexDef* i : missing) base::Log(std::string("Rebuilding the missing index ") + i->name + "\n", 1);
    if (rebuildText) base::Log("Rebuilding the full-text index of the entries' remarks\n", 1);

    // Seconds for a large logbook: written on a connection of its own, in a
    // thread of its own, while the opening keeps the window answering. The
    // failures are logged here, on the opening's thread.
    using Failures = std::vector<std::pair<std::string, std::exception_ptr>>;
    auto work = std::async(std::launch::async, [path = c.GetPath(), missing, rebuildText] {
        Failures failures;
        db::Connection w;
        try {
            w.Open(path, db::Connection::Mode::ReadWrite);
        } catch (...) {
            failures.emplace_back("The search structures could not be written", std::current_exception());
            return failures;
        }
        for (const IndexDef* i : missing) {
            try {
                w.Execute(i->sql);
            } catch (...) {
                failures.emplace_back(std::string("The index ") + i->name + " could not be made", std::current_exception());
            }
        }
        if (rebuildText) {
            try {
                BuildTextIndex(w);
            } catch (...) {
                // The search then reads the remarks themselves; the logbook opens all the same.
                failures.emplace_back("The full-text index of the entries' remarks could not be built",
                                      std::current_exception());
            }
        }
        // The rebuild's pages go into the file here, not at the window's next save.
        try {
            w.Flush();
        } catch (...) {
            failures.emplace_back("The search structures could not be written to the file", std::current_exception());
        }
        w.Close();
        return failures;
    });
    for (const auto& [context, error] : AwaitPulsing(work)) {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            base::LogContextError(context, base::ClassifyException(std::current_exception(), base::GetUi()));
        }
    }
    return TextIndexUsable(c);
}

}  // namespace logbook::detail
