// Case folding for searches: one fold for the search index, LIKE in SQL and
// the filters evaluated in memory, so all three find the same rows.
//
// The fold is that of SQLite's FTS5 tokenizers (Unicode simple case folding as
// SQLite ships it: Ä→ä, ẞ→ß, Ø→ø, Σ→σ, ſ→s, K (Kelvin)→k; ß stays ß, İ stays İ).
// A test compares it with the linked SQLite's for every character, because an
// index that folds otherwise than LIKE would hide or invent hits.
#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace db {

char32_t FoldCase(char32_t c);
// The UTF-8 text with every character folded; bytes that are no UTF-8 stay as they are.
std::string FoldCase(std::string_view utf8);

// True when text matches the LIKE pattern ('%' any text, '_' one character,
// escape the character after escape; letters compared folded).
bool FoldedLike(std::string_view text, std::string_view pattern, char32_t escape = U'\\');

// Makes LIKE on the connection fold every letter as above, not only A-Z.
void InstallFoldingLike(sqlite3* db);

}  // namespace db
