// Filter: a typed row predicate for record sets, never a text to be parsed.
//
// The same filter is evaluated on rows held in memory (a record set's Filter
// and Find) and turned into an SQL condition with bound parameters (the WHERE
// of a record set's source). Comparisons follow SQL: a NULL field matches no
// comparison, only IsNull. Like takes SQL LIKE patterns ('%' any text, '_' one
// character, letters matched without case as FoldCase folds them, Ä as ä) with
// '\' as escape character; connections give SQL's LIKE the same fold.
#pragma once

#include "db/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace db {

class Filter {
public:
    enum class Op { All, Eq, Ne, Lt, Le, Gt, Ge, Like, IsNull, NotNull, And, Or, Not };

    // The empty filter matches every row.
    Filter();

    static Filter eq(const std::string& column, Value v) { return Leaf(Op::Eq, column, std::move(v)); }
    static Filter ne(const std::string& column, Value v) { return Leaf(Op::Ne, column, std::move(v)); }
    static Filter lt(const std::string& column, Value v) { return Leaf(Op::Lt, column, std::move(v)); }
    static Filter le(const std::string& column, Value v) { return Leaf(Op::Le, column, std::move(v)); }
    static Filter gt(const std::string& column, Value v) { return Leaf(Op::Gt, column, std::move(v)); }
    static Filter ge(const std::string& column, Value v) { return Leaf(Op::Ge, column, std::move(v)); }
    // lo <= column <= hi
    static Filter between(const std::string& column, Value lo, Value hi);
    // lo <= column < hi
    static Filter range(const std::string& column, Value lo, Value hiExclusive);
    static Filter like(const std::string& column, std::string pattern) {
        return Leaf(Op::Like, column, Value(std::move(pattern)));
    }
    // Any of the LIKE patterns on column. With a full-text table (an FTS5 trigram
    // index of column that folds case, rowids as the table's) the
    // database takes its candidates from that index first; the patterns still
    // decide, unless the index names exactly the rows they match.
    static Filter likeAny(const std::string& column, const std::vector<std::string>& patterns,
                          const std::string& textIndex = "");
    // The full-text query that finds every text a LIKE pattern matches (more
    // perhaps, never fewer); empty when the pattern has no literal run of three
    // characters to search for. exact: true when it finds those texts only.
    static std::string TextIndexQuery(const std::string& pattern, bool* exact = nullptr);
    // A filter that the full-text table answers together with comparisons on
    // one column (the one isColumn names): the table's query, and the comparisons (empty: none).
    bool AnsweredByTextIndex(const std::function<bool(const std::string&)>& isColumn, std::string& textIndex,
                             std::string& query, Filter& onColumn) const;
    static Filter isNull(const std::string& column) { return Leaf(Op::IsNull, column, Value()); }
    static Filter notNull(const std::string& column) { return Leaf(Op::NotNull, column, Value()); }
    static Filter allOf(std::vector<Filter> parts);
    static Filter anyOf(std::vector<Filter> parts);

    Filter operator&&(const Filter& o) const { return allOf({*this, o}); }
    Filter operator||(const Filter& o) const { return anyOf({*this, o}); }
    Filter operator!() const;

    bool IsEmpty() const;
    // True, with column and value, when the filter is "column = whole number".
    bool IsIntEquality(std::string& column, std::int64_t& value) const;
    Op GetOp() const;

    // The SQL condition; values are appended to params as bound parameters.
    std::string ToSql(std::vector<Value>& params) const;
    // The SQL condition that selects exactly the rows Compiled::Matches accepts
    // (a comparison with NULL is false, also under Not); indexes stay usable.
    std::string ToMatchSql(std::vector<Value>& params) const;

    // A filter bound to column positions; unknown columns throw.
    class Compiled {
    public:
        bool Matches(const std::vector<Value>& row) const;

    private:
        friend class Filter;
        struct Node {
            Op op;
            int column = -1;
            Value value;
            std::vector<Node> children;
        };
        Node m_root;
    };
    Compiled Compile(const std::function<int(const std::string&)>& columnIndex) const;

    // True when text matches an SQL LIKE pattern (escape '\').
    static bool LikeMatch(const std::string& text, const std::string& pattern);
    // Escapes '%', '_' and '\' so that text matches only itself.
    static std::string LikeLiteral(const std::string& text);

private:
    struct Node;
    static Filter Leaf(Op op, const std::string& column, Value v);
    explicit Filter(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}
    static void CompileNode(const Node& n, Compiled::Node& out, const std::function<int(const std::string&)>& idx);
    static std::string NodeSql(const Node& n, std::vector<Value>& params);
    static std::string MatchSql(const Node& n, std::vector<Value>& params, bool underNot);

    std::shared_ptr<const Node> m_node;
};

}  // namespace db
