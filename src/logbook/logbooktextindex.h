// The search structures of a logbook: the indexes the record sets find rows
// through, and the full-text table of the entries' remarks. Internal to src/logbook.
#pragma once

#include "db/connection.h"

namespace logbook::detail {

// The FTS5 trigram table over Eintraege.Bemerkungen, case folded as LIKE folds it; rowids the entries' IDs.
inline constexpr const char* kEntryTextIndex = "EintraegeText";

// Makes what is missing: the indexes, the full-text table and the triggers
// that keep it current; a full-text table that disagrees with the entries is
// filled anew. Each repair is logged. A read-only logbook is only looked at.
// True when the full-text table can answer searches.
bool EnsureSearchStructures(db::Connection& c, bool readOnly);

}  // namespace logbook::detail
