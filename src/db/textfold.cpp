// Case folding for searches and the LIKE that uses it (see textfold.h).
#include "db/textfold.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace db {
namespace {

// Runs of folded characters: first, last, what to add, every step-th character
// (2 where upper and lower case alternate). Taken from SQLite's FTS5 fold
// (its trigram tokenizer without case_sensitive); the test holds them equal.
struct FoldRun {
    // First code point of the run; FoldCase's binary search needs the runs ordered by first and
    // not overlapping.
    char32_t first;
    // Last code point of the run, inclusive.
    char32_t last;
    // Signed offset added to a code point that folds; FoldCase adds it in 64-bit signed
    // arithmetic, so negative offsets stay exact.
    std::int32_t delta;
    // Only code points whose distance from first is a multiple of step fold; the others in the run
    // stay as they are.
    std::int32_t step;
};
// Searched by FoldCase with upper_bound on first, so a new run must keep the ascending order and
// must not overlap another run; code points below 0x80 never reach this table.
constexpr FoldRun kRuns[] = {
    {0xB5, 0xB5, 775, 1}, {0xC0, 0xD6, 32, 1}, {0xD8, 0xDE, 32, 1}, {0x100, 0x12E, 1, 2}, {0x132, 0x136, 1, 2},
    {0x139, 0x147, 1, 2}, {0x14A, 0x176, 1, 2}, {0x178, 0x178, -121, 1}, {0x179, 0x17D, 1, 2},
    {0x17F, 0x17F, -268, 1}, {0x181, 0x181, 210, 1}, {0x182, 0x184, 1, 2}, {0x186, 0x186, 206, 1},
    {0x187, 0x187, 1, 1}, {0x189, 0x18A, 205, 1}, {0x18B, 0x18B, 1, 1}, {0x18E, 0x18E, 79, 1},
    {0x18F, 0x18F, 202, 1}, {0x190, 0x190, 203, 1}, {0x191, 0x191, 1, 1}, {0x193, 0x193, 205, 1},
    {0x194, 0x194, 207, 1}, {0x196, 0x196, 211, 1}, {0x197, 0x197, 209, 1}, {0x198, 0x198, 1, 1},
    {0x19C, 0x19C, 211, 1}, {0x19D, 0x19D, 213, 1}, {0x19F, 0x19F, 214, 1}, {0x1A0, 0x1A4, 1, 2},
    {0x1A6, 0x1A6, 218, 1}, {0x1A7, 0x1A7, 1, 1}, {0x1A9, 0x1A9, 218, 1}, {0x1AC, 0x1AC, 1, 1},
    {0x1AE, 0x1AE, 218, 1}, {0x1AF, 0x1AF, 1, 1}, {0x1B1, 0x1B2, 217, 1}, {0x1B3, 0x1B5, 1, 2},
    {0x1B7, 0x1B7, 219, 1}, {0x1B8, 0x1B8, 1, 1}, {0x1BC, 0x1BC, 1, 1}, {0x1C4, 0x1C4, 2, 1},
    {0x1C5, 0x1C5, 1, 1}, {0x1C7, 0x1C7, 2, 1}, {0x1C8, 0x1C8, 1, 1}, {0x1CA, 0x1CA, 2, 1}, {0x1CB, 0x1DB, 1, 2},
    {0x1DE, 0x1EE, 1, 2}, {0x1F1, 0x1F1, 2, 1}, {0x1F2, 0x1F4, 1, 2}, {0x1F6, 0x1F6, -97, 1},
    {0x1F7, 0x1F7, -56, 1}, {0x1F8, 0x21E, 1, 2}, {0x220, 0x220, -130, 1}, {0x222, 0x232, 1, 2},
    {0x23A, 0x23A, 10795, 1}, {0x23B, 0x23B, 1, 1}, {0x23D, 0x23D, -163, 1}, {0x23E, 0x23E, 10792, 1},
    {0x241, 0x241, 1, 1}, {0x243, 0x243, -195, 1}, {0x244, 0x244, 69, 1}, {0x245, 0x245, 71, 1},
    {0x246, 0x24E, 1, 2}, {0x345, 0x345, 116, 1}, {0x370, 0x372, 1, 2}, {0x376, 0x376, 1, 1},
    {0x386, 0x386, 38, 1}, {0x388, 0x38A, 37, 1}, {0x38C, 0x38C, 64, 1}, {0x38E, 0x38F, 63, 1},
    {0x391, 0x3A1, 32, 1}, {0x3A3, 0x3AB, 32, 1}, {0x3C2, 0x3C2, 1, 1}, {0x3CF, 0x3CF, 8, 1},
    {0x3D0, 0x3D0, -30, 1}, {0x3D1, 0x3D1, -25, 1}, {0x3D5, 0x3D5, -15, 1}, {0x3D6, 0x3D6, -22, 1},
    {0x3D8, 0x3EE, 1, 2}, {0x3F0, 0x3F0, -54, 1}, {0x3F1, 0x3F1, -48, 1}, {0x3F4, 0x3F4, -60, 1},
    {0x3F5, 0x3F5, -64, 1}, {0x3F7, 0x3F7, 1, 1}, {0x3F9, 0x3F9, -7, 1}, {0x3FA, 0x3FA, 1, 1},
    {0x3FD, 0x3FF, -130, 1}, {0x400, 0x40F, 80, 1}, {0x410, 0x42F, 32, 1}, {0x460, 0x480, 1, 2},
    {0x48A, 0x4BE, 1, 2}, {0x4C0, 0x4C0, 15, 1}, {0x4C1, 0x4CD, 1, 2}, {0x4D0, 0x526, 1, 2},
    {0x531, 0x556, 48, 1}, {0x10A0, 0x10C5, 7264, 1}, {0x10C7, 0x10C7, 7264, 1}, {0x10CD, 0x10CD, 7264, 1},
    {0x1E00, 0x1E94, 1, 2}, {0x1E9B, 0x1E9B, -58, 1}, {0x1E9E, 0x1E9E, -7615, 1}, {0x1EA0, 0x1EFE, 1, 2},
    {0x1F08, 0x1F0F, -8, 1}, {0x1F18, 0x1F1D, -8, 1}, {0x1F28, 0x1F2F, -8, 1}, {0x1F38, 0x1F3F, -8, 1},
    {0x1F48, 0x1F4D, -8, 1}, {0x1F59, 0x1F5F, -8, 2}, {0x1F68, 0x1F6F, -8, 1}, {0x1F88, 0x1F8F, -8, 1},
    {0x1F98, 0x1F9F, -8, 1}, {0x1FA8, 0x1FAF, -8, 1}, {0x1FB8, 0x1FB9, -8, 1}, {0x1FBA, 0x1FBB, -74, 1},
    {0x1FBC, 0x1FBC, -9, 1}, {0x1FBE, 0x1FBE, -7173, 1}, {0x1FC8, 0x1FCB, -86, 1}, {0x1FCC, 0x1FCC, -9, 1},
    {0x1FD8, 0x1FD9, -8, 1}, {0x1FDA, 0x1FDB, -100, 1}, {0x1FE8, 0x1FE9, -8, 1}, {0x1FEA, 0x1FEB, -112, 1},
    {0x1FEC, 0x1FEC, -7, 1}, {0x1FF8, 0x1FF9, -128, 1}, {0x1FFA, 0x1FFB, -126, 1}, {0x1FFC, 0x1FFC, -9, 1},
    {0x2126, 0x2126, -7517, 1}, {0x212A, 0x212A, -8383, 1}, {0x212B, 0x212B, -8262, 1}, {0x2132, 0x2132, 28, 1},
    {0x2160, 0x216F, 16, 1}, {0x2183, 0x2183, 1, 1}, {0x24B6, 0x24CF, 26, 1}, {0x2C00, 0x2C2E, 48, 1},
    {0x2C60, 0x2C60, 1, 1}, {0x2C62, 0x2C62, -10743, 1}, {0x2C63, 0x2C63, -3814, 1}, {0x2C64, 0x2C64, -10727, 1},
    {0x2C67, 0x2C6B, 1, 2}, {0x2C6D, 0x2C6D, -10780, 1}, {0x2C6E, 0x2C6E, -10749, 1},
    {0x2C6F, 0x2C6F, -10783, 1}, {0x2C70, 0x2C70, -10782, 1}, {0x2C72, 0x2C72, 1, 1}, {0x2C75, 0x2C75, 1, 1},
    {0x2C7E, 0x2C7F, -10815, 1}, {0x2C80, 0x2CE2, 1, 2}, {0x2CEB, 0x2CED, 1, 2}, {0x2CF2, 0x2CF2, 1, 1},
    {0xA640, 0xA66C, 1, 2}, {0xA680, 0xA696, 1, 2}, {0xA722, 0xA72E, 1, 2}, {0xA732, 0xA76E, 1, 2},
    {0xA779, 0xA77B, 1, 2}, {0xA77D, 0xA77D, -35332, 1}, {0xA77E, 0xA786, 1, 2}, {0xA78B, 0xA78B, 1, 1},
    {0xA78D, 0xA78D, -42280, 1}, {0xA790, 0xA792, 1, 2}, {0xA7A0, 0xA7A8, 1, 2}, {0xA7AA, 0xA7AA, -42308, 1},
    {0xFF21, 0xFF3A, 32, 1}, {0x10400, 0x10427, 40, 1},
};

// The next character of s at i (advanced); a byte that starts no valid UTF-8
// sequence stands for itself.
char32_t NextChar(std::string_view s, size_t& i) {
    // ASCII takes one byte and comes back unchanged; folding happens in the caller.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // Sequence length from the lead byte's high bits: 110xxxxx gives 2, 1110xxxx gives 3, 11110xxx
    // gives 4; continuation bytes and other lead bytes give 0.
    size_t n = (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    // An invalid lead byte, or a sequence cut off by the end of s, consumes only that byte, so
    // decoding picks up again at the next one.
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xDC00 + b0;  // a lone surrogate: never a letter, never equal to real text
    }
    // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for lengths 2, 3 and 4.
    char32_t c = b0 & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // A byte that is not 10xxxxxx ends the sequence early; only the lead byte is consumed and
        // mapped, and the bytes after it are decoded on their own.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xDC00 + b0;
        }
        // Each continuation byte adds six bits, e.g. C3 A4 gives (0x03 << 6) | 0x24 = 0xE4.
        c = (c << 6) | (b & 0x3F);
    }
    i += n;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Stray bytes reach this point only as 0xDC80..0xDCFF, because NextChar maps only bytes of
    // 0x80 and above that way; restoring them here leaves invalid input unchanged byte for byte.
    if (c >= 0xDC80 && c <= 0xDCFF) {
        out.push_back(static_cast<char>(c - 0xDC00));  // the stray byte as it was
    } else if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes and folds s into code points and reuses out's storage; the pattern and the text both
// pass through here, so they are compared folded.
void Fold(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) out.push_back(FoldCase(NextChar(s, i)));
}

// Greedy matching with one backtrack point: time stays in O(text x pattern).
bool Match(const std::vector<char32_t>& t, const std::vector<char32_t>& p, char32_t escape) {
    // starP is the pattern position just after the last run of '%' and starT the text position it
    // was last tried from; SIZE_MAX means no '%' has been seen yet.
    size_t ti = 0, pi = 0;
    size_t starP = SIZE_MAX, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == U'%') {
            while (pi < p.size() && p[pi] == U'%') ++pi;
            // A trailing '%' matches whatever text is left.
            if (pi == p.size()) return true;
            starP = pi;
            starT = ti;
            continue;
        }
        if (pi < p.size()) {
            // '_' takes one code point, not one byte, because both sides are decoded.
            if (p[pi] == U'_') {
                ++ti;
                ++pi;
                continue;
            }
            // An escape character makes the next pattern character literal, so an escaped '%' or
            // '_' is compared as text; an escape as the last pattern character is compared as
            // itself.
            const size_t at = (p[pi] == escape && pi + 1 < p.size()) ? pi + 1 : pi;
            if (p[at] == t[ti]) {
                ++ti;
                pi = at + 1;
                continue;
            }
        }
        // A mismatch with no '%' before it fails; otherwise the last '%' takes one more text
        // character and matching resumes after it. E.g. pattern a%c against abc: a matches, % sets
        // starP 2 and starT 1, c fails against b, so ti becomes 2 and c then matches c.
        if (starP == SIZE_MAX) return false;
        ti = ++starT;
        pi = starP;
    }
    while (pi < p.size() && p[pi] == U'%') ++pi;
    return pi == p.size();
}

// Per-thread scratch vectors, so repeated calls keep their capacity instead of allocating each
// time.
struct Buffers {
    std::vector<char32_t> text, pattern;
};

// SQLite's like(X, Y) receives the pattern first and the text second, which is why p comes from
// argv[0].
void LikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const unsigned char* p = sqlite3_value_text(argv[0]);
    const unsigned char* t = sqlite3_value_text(argv[1]);
    char32_t escape = 0;  // none: no character equals it after the check below
    if (argc == 3) {
        const unsigned char* e = sqlite3_value_text(argv[2]);
        // A NULL escape leaves the result unset, and SQLite returns that as NULL.
        if (!e) return;
        // The byte count is read after sqlite3_value_text, so it counts the UTF-8 form.
        const std::string_view es(reinterpret_cast<const char*>(e), static_cast<size_t>(sqlite3_value_bytes(argv[2])));
        size_t i = 0;
        // The escape must decode to exactly one character: empty text or text such as ab raises an
        // error. This check runs before the NULL check, so a bad escape raises the error even when
        // the operands are NULL.
        if (es.empty() || (escape = NextChar(es, i), i != es.size())) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    if (!p || !t) return;  // NULL
    thread_local Buffers b;
    Fold(std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_value_bytes(argv[0]))), b.pattern);
    Fold(std::string_view(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(argv[1]))), b.text);
    // Without ESCAPE, 0x110000 lies above every code point, so no pattern character acts as an
    // escape; with ESCAPE, the escape is folded like the pattern, so an upper-case escape letter
    // still matches its folded occurrences.
    sqlite3_result_int(context, Match(b.text, b.pattern, argc == 3 ? FoldCase(escape) : char32_t(0x110000)) ? 1 : 0);
}

}  // namespace

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    const FoldRun* end = std::end(kRuns);
    // upper_bound gives the first run starting after c, so the run before it is the only one that
    // can hold c.
    const FoldRun* r = std::upper_bound(std::begin(kRuns), end, c, [](char32_t v, const FoldRun& run) { return v < run.first; });
    // c lies below the first run: nothing to fold.
    if (r == std::begin(kRuns)) return c;
    --r;
    // Past that run's last, or off its step, c stays as it is. E.g. with the run first 0x100, last
    // 0x12E, delta 1, step 2: 0x102 is at offset 2, even, and becomes 0x103, while 0x103 is at
    // offset 3 and stays.
    if (c > r->last || (c - r->first) % static_cast<char32_t>(r->step) != 0) return c;
    return static_cast<char32_t>(static_cast<std::int64_t>(c) + r->delta);
}

// Folded text can differ in byte length from the input, so the reserve is only a size hint.
std::string FoldCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) AppendUtf8(out, FoldCase(NextChar(utf8, i)));
    return out;
}

// Works like the SQL function, except that the operands are never NULL and the escape always
// applies; this function has its own per-thread buffers.
bool FoldedLike(std::string_view text, std::string_view pattern, char32_t escape) {
    thread_local Buffers b;
    Fold(pattern, b.pattern);
    Fold(text, b.text);
    return Match(b.text, b.pattern, FoldCase(escape));
}

// Registers the two- and three-argument forms on this connection only, replacing the built-in LIKE
// in both forms; every other connection needs its own call.
void InstallFoldingLike(sqlite3* db) {
    // Innocuous: the full-text triggers and the filters may use it with trusted_schema off.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr);
}

}  // namespace db
