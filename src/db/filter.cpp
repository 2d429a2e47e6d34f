/*
 * Filters are immutable trees of comparisons, LIKE, null tests, Not, And and Or, held by shared
 * pointer to a const node so that copies share structure. They are built from leaves and
 * combinators, then either rendered as SQL text with parameters pushed in placeholder order, or
 * compiled to column indices and evaluated in memory over rows. An Or built by likeAny can carry a
 * trigram full-text query, so the SQL first narrows to the rowids the index names;
 * AnsweredByTextIndex detects when that index plus plain column comparisons express the whole
 * filter. The default filter (op All) matches every row.
 */
#include "filter.h"

#include "base/errors.h"
#include "db/connection.h"
#include "db/textfold.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace db {

struct Filter::Node {
    Op op = Op::All;
    std::string column;
    std::string textIndex;   // Or of Like leaves answered through a full-text table
    std::string indexQuery;  // its query
    bool indexExact = false; // the index names exactly the matching rows
    Value value;
    std::vector<Filter> children;
};

namespace {
// Lowers ASCII letters; the rest of the fold is FoldCase's.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

// The empty filter: IsEmpty is true and its SQL is "1".
Filter::Filter() : m_node(std::make_shared<const Node>()) {}

Filter Filter::Leaf(Op op, const std::string& column, Value v) {
    auto n = std::make_shared<Node>();
    n->op = op;
    n->column = column;
    n->value = std::move(v);
    return Filter(std::move(n));
}

// Both bounds are inclusive; range is half-open, so range(c, 10, 20) renders c >= 10 AND c < 20.
Filter Filter::between(const std::string& column, Value lo, Value hi) {
    return allOf({ge(column, std::move(lo)), le(column, std::move(hi))});
}

Filter Filter::range(const std::string& column, Value lo, Value hiExclusive) {
    return allOf({ge(column, std::move(lo)), lt(column, std::move(hiExclusive))});
}

// The index is attached only when one is named, there is at least one pattern, and every pattern
// yields a non-empty query; it is exact only when every pattern is exact. For example, "%abc%"
// with "%x_yz%" drops the index, since neither "x" nor "yz" reaches three characters. No patterns
// gives the empty filter, which matches everything.
Filter Filter::likeAny(const std::string& column, const std::vector<std::string>& patterns, const std::string& textIndex) {
    std::vector<Filter> parts;
    std::string query;
    bool indexed = !textIndex.empty() && !patterns.empty();
    bool exact = true;
    for (const std::string& p : patterns) {
        parts.push_back(like(column, p));
        bool oneExact = false;
        const std::string q = TextIndexQuery(p, &oneExact);
        if (q.empty()) indexed = false;
        exact = exact && oneExact;
        query += (query.empty() ? "" : " OR ") + ("(" + q + ")");
    }
    if (parts.empty()) return Filter();
    auto n = std::make_shared<Node>();
    n->op = Op::Or;
    n->children = std::move(parts);
    if (indexed) {
        n->textIndex = textIndex;
        n->indexQuery = query;
        n->indexExact = exact;
    }
    return Filter(std::move(n));
}

// Splits the pattern at % and _, with a backslash taking the next character literally, and
// searches each literal run of at least three characters as a quoted phrase, joined with AND. For
// example, "%Hafen_Kiel%" gives "hafen" AND "kiel", not exact, while "%ab%" gives an empty query.
std::string Filter::TextIndexQuery(const std::string& pattern, bool* exact) {
    // The literal runs between wildcards, folded as the table folds; each
    // must appear in the text.
    std::vector<std::string> runs(1);
    bool oneCharWildcard = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' || c == '_') {
            oneCharWildcard = oneCharWildcard || c == '_';
            runs.emplace_back();
        } else if (c == '\\' && i + 1 < pattern.size()) {
            runs.back().push_back(Fold(pattern[++i]));
        } else {
            runs.back().push_back(Fold(c));
        }
    }
    std::string query;
    size_t searched = 0;
    size_t literal = 0;
    for (std::string& r : runs) {
        if (r.empty()) continue;
        r = FoldCase(r);
        ++literal;
        size_t chars = 0;
        // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx).
        for (char c : r) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // The trigram index answers runs of three characters and more.
        if (chars < 3) continue;
        ++searched;
        std::string quoted = "\"";
        for (char c : r) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        query += (query.empty() ? "" : " AND ") + quoted + "\"";
    }
    // "%text%": the index's phrase is the substring search itself.
    if (exact)
        *exact = searched == 1 && literal == 1 && !oneCharWildcard && runs.front().empty() && runs.back().empty();
    return query;
}

// Succeeds only for a single node or an And tree holding exactly one exact text-indexed Or, with
// everything else being comparisons or null tests on columns that isColumn accepts. onColumn then
// gets those comparisons (empty when there are none). A LIKE leaf, a Not, an unindexed Or or a
// second indexed node make it fail.
bool Filter::AnsweredByTextIndex(const std::function<bool(const std::string&)>& isColumn, std::string& textIndex,
                                 std::string& query, Filter& onColumn) const {
    const Node* text = nullptr;
    std::vector<Filter> compared;
    std::function<bool(const Filter&)> take = [&](const Filter& f) {
        const Node& n = *f.m_node;
        // An exact indexed node is taken without looking at its children, since the index alone
        // names its rows.
        if (!n.textIndex.empty()) {
            if (!n.indexExact || text) return false;
            text = &n;
            return true;
        }
        switch (n.op) {
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge:
        case Op::IsNull:
        case Op::NotNull:
            if (!isColumn(n.column)) return false;
            compared.push_back(f);
            return true;
        case Op::And: return std::all_of(n.children.begin(), n.children.end(), take);
        default: return false;
        }
    };
    if (!take(*this) || !text) return false;
    textIndex = text->textIndex;
    query = text->indexQuery;
    onColumn = allOf(std::move(compared));
    return true;
}

// Empty parts match everything and are dropped; with none left the result is empty, and a single
// part is returned as it is, without an And around it.
Filter Filter::allOf(std::vector<Filter> parts) {
    std::vector<Filter> kept;
    for (auto& p : parts) {
        if (!p.IsEmpty()) kept.push_back(std::move(p));
    }
    if (kept.empty()) return Filter();
    if (kept.size() == 1) return kept.front();
    auto n = std::make_shared<Node>();
    n->op = Op::And;
    n->children = std::move(kept);
    return Filter(std::move(n));
}

Filter Filter::anyOf(std::vector<Filter> parts) {
    for (const auto& p : parts) {
        if (p.IsEmpty()) return Filter();  // one alternative matches everything
    }
    if (parts.size() == 1) return parts.front();
    auto n = std::make_shared<Node>();
    n->op = Op::Or;
    n->children = std::move(parts);
    return Filter(std::move(n));
}

// Negating the empty filter gives NOT (1), which matches nothing and is not empty.
Filter Filter::operator!() const {
    auto n = std::make_shared<Node>();
    n->op = Op::Not;
    n->children = {*this};
    return Filter(std::move(n));
}

bool Filter::IsEmpty() const { return m_node->op == Op::All; }
Filter::Op Filter::GetOp() const { return m_node->op; }

// Only an Eq leaf with an integer value answers; the smallest int64 value is refused.
bool Filter::IsIntEquality(std::string& column, std::int64_t& value) const {
    if (m_node->op != Op::Eq || m_node->value.GetKind() != Value::Kind::Int ||
        m_node->value.AsInt() == std::numeric_limits<std::int64_t>::min())
        return false;
    column = m_node->column;
    value = m_node->value.AsInt();
    return true;
}

namespace {

// The children of an And or Or, joined. A node with a text index first narrows
// to the rows its index names: the index gives candidates only, and a row it
// does not name cannot match.
template <class Node, class ChildSql>
std::string JoinedSql(const Node& n, std::vector<Value>& params, bool isAnd, ChildSql childSql) {
    // The index query is pushed first because its placeholder comes first in the text. With an
    // exact index the children are not rendered at all; otherwise they are ANDed after the rowid
    // test, e.g. (rowid IN (...) AND (a LIKE ? OR b LIKE ?)).
    std::string s = "(";
    if (!n.textIndex.empty()) {
        params.push_back(n.indexQuery);
        s += "rowid IN (SELECT rowid FROM " + QuoteIdent(n.textIndex) + " WHERE " + QuoteIdent(n.textIndex) + " MATCH ?)";
        if (n.indexExact) return s + ")";
        s += " AND (";
    }
    for (size_t i = 0; i < n.children.size(); ++i) {
        if (i) s += isAnd ? " AND " : " OR ";
        s += childSql(n.children[i]);
    }
    return s + (n.textIndex.empty() ? ")" : "))");
}

}  // namespace

// Each parameter is pushed at the moment its placeholder is written, so params follow the
// placeholders left to right.
std::string Filter::NodeSql(const Node& n, std::vector<Value>& params) {
    const std::string col = QuoteIdent(n.column);
    auto bin = [&](const char* op) {
        params.push_back(n.value);
        return col + " " + op + " ?";
    };
    switch (n.op) {
    case Op::All: return "1";
    // An equality with a NULL value becomes IS NULL, because = NULL is never true in SQL.
    case Op::Eq: return n.value.IsNull() ? col + " IS NULL" : bin("=");
    case Op::Ne: return bin("<>");
    case Op::Lt: return bin("<");
    case Op::Le: return bin("<=");
    case Op::Gt: return bin(">");
    case Op::Ge: return bin(">=");
    // The escape character agrees with LikeLiteral and with the in-memory matcher.
    case Op::Like: params.push_back(n.value); return col + " LIKE ? ESCAPE '\\'";
    case Op::IsNull: return col + " IS NULL";
    case Op::NotNull: return col + " IS NOT NULL";
    case Op::Not: return "NOT (" + NodeSql(*n.children.front().m_node, params) + ")";
    case Op::And:
    case Op::Or:
        return JoinedSql(n, params, n.op == Op::And, [&](const Filter& child) { return NodeSql(*child.m_node, params); });
    }
    return "1";
}

std::string Filter::ToSql(std::vector<Value>& params) const { return NodeSql(*m_node, params); }

// Renders SQL that agrees with Compiled::Matches: a comparison with a NULL value is "0", and under
// NOT, COALESCE turns an unknown result into false. For a row where x is NULL, !(x = 5) gives NOT
// (COALESCE(x = ?, 0)), which is true and so keeps the row, as Matches does, while ToSql's NOT (x
// = ?) drops it.
std::string Filter::MatchSql(const Node& n, std::vector<Value>& params, bool underNot) {
    const std::string col = QuoteIdent(n.column);
    // Under NOT a comparison with NULL must be false, not unknown.
    auto sure = [&](const std::string& cond) { return underNot ? "COALESCE(" + cond + ", 0)" : cond; };
    auto bin = [&](const char* op) {
        if (n.value.IsNull()) return std::string("0");
        params.push_back(n.value);
        return sure(col + " " + op + " ?");
    };
    switch (n.op) {
    case Op::All: return "1";
    case Op::Eq: return bin("=");
    case Op::Ne: return bin("<>");
    case Op::Lt: return bin("<");
    case Op::Le: return bin("<=");
    case Op::Gt: return bin(">");
    case Op::Ge: return bin(">=");
    case Op::Like:
        if (n.value.IsNull()) return "0";
        params.push_back(n.value);
        return sure(col + " LIKE ? ESCAPE '\\'");
    case Op::IsNull: return col + " IS NULL";
    case Op::NotNull: return col + " IS NOT NULL";
    case Op::Not: return "NOT (" + MatchSql(*n.children.front().m_node, params, true) + ")";
    case Op::And:
    case Op::Or:
        return JoinedSql(n, params, n.op == Op::And,
                         [&](const Filter& child) { return MatchSql(*child.m_node, params, underNot); });
    }
    return "1";
}

std::string Filter::ToMatchSql(std::vector<Value>& params) const { return MatchSql(*m_node, params, false); }

// Resolves each column name once through idx; an unknown name throws. The text-index fields are
// not carried over, so compiled Or nodes test their children directly.
void Filter::CompileNode(const Node& n, Compiled::Node& out, const std::function<int(const std::string&)>& idx) {
    out.op = n.op;
    out.value = n.value;
    if (!n.column.empty()) {
        out.column = idx(n.column);
        if (out.column < 0) throw base::SourcedError("Recordset", "no such column: " + n.column, 1);
    }
    for (const auto& c : n.children) {
        out.children.emplace_back();
        CompileNode(*c.m_node, out.children.back(), idx);
    }
}

Filter::Compiled Filter::Compile(const std::function<int(const std::string&)>& columnIndex) const {
    Compiled c;
    CompileNode(*m_node, c.m_root, columnIndex);
    return c;
}

// Each compiled column index must lie within row; the index is not checked here.
bool Filter::Compiled::Matches(const std::vector<Value>& row) const {
    struct Walker {
        static bool Run(const Node& n, const std::vector<Value>& row) {
            switch (n.op) {
            case Op::All: return true;
            case Op::And:
                for (const auto& c : n.children)
                    if (!Run(c, row)) return false;
                return true;
            case Op::Or:
                for (const auto& c : n.children)
                    if (Run(c, row)) return true;
                return false;
            case Op::Not: return !Run(n.children.front(), row);
            default: break;
            }
            const Value& v = row[static_cast<size_t>(n.column)];
            if (n.op == Op::IsNull) return v.IsNull();
            if (n.op == Op::NotNull) return !v.IsNull();
            // A NULL column fails every comparison and LIKE; only the null tests can succeed on
            // it.
            if (v.IsNull()) return false;
            if (n.op == Op::Like) {
                // Searches run over every row: no copies of the texts.
                const std::string* pattern = n.value.TextPtr();
                const std::string* text = v.TextPtr();
                if (pattern && text) return LikeMatch(*text, *pattern);
                // Falls back to text conversion when either side is not stored as text, for
                // example a number matched against a pattern.
                return LikeMatch(v.AsText(), n.value.AsText());
            }
            if (n.value.IsNull()) return false;
            const int c = v.Compare(n.value);
            switch (n.op) {
            case Op::Eq: return c == 0;
            case Op::Ne: return c != 0;
            case Op::Lt: return c < 0;
            case Op::Le: return c <= 0;
            case Op::Gt: return c > 0;
            case Op::Ge: return c >= 0;
            default: return false;
            }
        }
    };
    return Walker::Run(m_root, row);
}

namespace {

// Length of the UTF-8 character starting at s[i].
size_t CharLen(const std::string& s, size_t i) {
    // The lead byte decides the length: 110xxxxx gives 2, 1110xxxx 3, 11110xxx 4. A stray
    // continuation byte or a sequence cut off at the end counts as 1, so scans always move
    // forward; for example, 0xC3 >> 5 == 6 gives 2.
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return i + n <= s.size() ? n : 1;
}

// One pattern element at p[pi] against the character at t[ti]; the lengths consumed go to tn, pn.
bool MatchOne(const std::string& t, size_t ti, const std::string& p, size_t pi, size_t& tn, size_t& pn) {
    // '_' consumes one whole text character. An escaped character's pn includes the backslash.
    // Single bytes compare after ASCII folding, while multi-byte characters must match byte for
    // byte.
    tn = CharLen(t, ti);
    if (p[pi] == '_') {
        pn = 1;
        return true;
    }
    size_t at = pi;
    if (p[pi] == '\\' && pi + 1 < p.size()) ++at;
    const size_t n = CharLen(p, at);
    pn = at - pi + n;
    if (n == 1) return tn == 1 && Fold(t[ti]) == Fold(p[at]);
    return tn == n && t.compare(ti, n, p, at, n) == 0;
}

// "%text%" with plain ASCII text, the common search: a substring search without case.
bool LikeContains(const std::string& t, const std::string& p, bool& answered) {
    answered = false;
    // answered reports whether this shortcut decided; it is set only for "%literal%" with at least
    // one plain ASCII character between the signs.
    if (p.size() < 3 || p.front() != '%' || p.back() != '%') return false;
    const char* lit = p.data() + 1;
    const size_t n = p.size() - 2;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(lit[i]);
        if (c >= 0x80 || c == '%' || c == '_' || c == '\\') return false;
    }
    answered = true;
    // Besides failing early, this keeps t.size() - n from wrapping below zero.
    if (n > t.size()) return false;
    const char first = Fold(lit[0]);
    const char* text = t.data();
    for (size_t i = 0, last = t.size() - n; i <= last; ++i) {
        if (Fold(text[i]) != first) continue;
        size_t k = 1;
        while (k < n && Fold(text[i + k]) == Fold(lit[k])) ++k;
        if (k == n) return true;
    }
    return false;
}

// Greedy matching with one backtrack point: time stays in O(text x pattern).
bool AsciiLike(const std::string& t, const std::string& p) {
    bool answered = false;
    const bool contained = LikeContains(t, p, answered);
    if (answered) return contained;
    size_t ti = 0, pi = 0, tn = 0, pn = 0;
    size_t starP = std::string::npos, starT = 0;
    // For example, "a%c" against "abc": 'a' matches; '%' records starP = 2 and starT = 1; 'c'
    // fails against 'b'; starT advances to 2, where 'c' is found; ti = 2, pi = 2 match, and both
    // ends are reached: true.
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == '%') {
            while (pi < p.size() && p[pi] == '%') ++pi;
            if (pi == p.size()) return true;
            starP = pi;
            starT = ti;
            continue;
        }
        if (pi < p.size() && MatchOne(t, ti, p, pi, tn, pn)) {
            ti += tn;
            pi += pn;
            continue;
        }
        // A mismatch before any '%' cannot be retried.
        if (starP == std::string::npos) return false;
        starT += CharLen(t, starT);
        // A plain ASCII letter or sign after '%': skip to where the text can match it.
        const char first = p[starP];
        // '_' matches any character and '\\' escapes the one after it, so neither can be used to
        // skip ahead.
        if (first != '_' && first != '\\' && static_cast<unsigned char>(first) < 0x80) {
            const char lower = Fold(first);
            while (starT < t.size() && Fold(t[starT]) != lower) ++starT;
            if (starT == t.size()) return false;
        }
        ti = starT;
        pi = starP;
    }
    while (pi < p.size() && p[pi] == '%') ++pi;
    return pi == p.size();
}

bool IsAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// The ASCII path folds only A–Z, so any non-ASCII byte on either side sends the match through
// FoldedLike.
bool Filter::LikeMatch(const std::string& text, const std::string& pattern) {
    // Letters beyond A-Z (Ä, ẞ, and K the Kelvin sign that folds to k) take the full fold.
    if (IsAscii(pattern) && IsAscii(text)) return AsciiLike(text, pattern);
    return FoldedLike(text, pattern);
}

std::string Filter::LikeLiteral(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

}  // namespace db
