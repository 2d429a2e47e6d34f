// The layout of a report into pages (see reportlayout.h for its rules).
//
// RunReport is two passes over the rows: the first counts pages and gathers
// the sums and counts of every group occurrence (so a group header can show
// its group's total), the second lays out the same pages again and hands each
// to the sink. Both passes take exactly the same layout decisions; only the
// texts of page-count fields differ, and those never wrap.
#include "report/reportengine.h"

#include "db/connection.h"
#include "report/reportformat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

namespace report {

ReportJob::ReportJob(ReportDefinition definition, std::string databasePath, db::Filter filter, FormatContext format)
    : m_definition(std::move(definition)),
      m_databasePath(std::move(databasePath)),
      m_filter(std::move(filter)),
      m_format(std::move(format)) {
    // The report file's own date format and decimal separator take precedence over the ones the
    // caller passed in. They are applied once here, so both layout passes format alike.
    m_format.TakeLanguageOf(m_definition);
}

// An empty date format or a zero decimal point in the definition means the file did not say, and
// the context keeps its own value.
void FormatContext::TakeLanguageOf(const ReportDefinition& definition) {
    if (!definition.dateFormat.empty()) shortDateFormat = definition.dateFormat;
    if (definition.decimalPoint) decimalPoint = definition.decimalPoint;
}

namespace {

// Millimetres per typographic point: 25.4 mm per inch over 72 points per inch, about 0.353.
constexpr double kPointMm = 25.4 / 72.0;

// Row count and per-column sums of one group occurrence or of the whole report. Sums are keyed by
// the source column index of a sum field.
struct Aggregate {
    long long count = 0;
    std::unordered_map<int, double> sums;  // by column index
};

// A field with its column names resolved to indexes into the source row. An index of -1 means the
// field names no such column.
struct BoundField {
    const Field* field = nullptr;
    int column = -1;
    int zoneColumn = -1;
};

// A band with its group column and visible-if column resolved. A band that is not a group band
// keeps level -1, so AggregateFor gives it the report total.
struct BoundBand {
    const Band* band = nullptr;
    int level = -1;  // group bands: index of their group column
    int visColumn = -1;
    bool visNegated = false;
    std::vector<BoundField> fields;
};

// The rows of a job's query; only the columns the report uses are read.
class RowReader {
public:
    // Builds "SELECT * FROM (source) WHERE filter ORDER BY ..." and prepares it once. Each
    // RowReader opens its own read-only connection, so each pass runs the query again from its
    // start.
    RowReader(const ReportDefinition& def, const std::string& dbPath, const db::Filter& filter,
              std::chrono::milliseconds limit)
        : m_def(def), m_limit(limit) {
        m_conn.Open(dbPath, db::Connection::Mode::ReadOnly);
        m_conn.SetWorkLimit(limit);
        std::string source = def.source;
        // Trailing whitespace and semicolons are removed because the source is wrapped in
        // parentheses as a subquery, where a closing ';' would end the statement inside them.
        while (!source.empty() && (std::isspace(static_cast<unsigned char>(source.back())) || source.back() == ';'))
            source.pop_back();
        std::string sql = "SELECT * FROM (" + source + ")";
        std::vector<db::Value> params;
        // The filter goes after the wrapped source, so it can only name columns the source yields.
        // ToSql appends the values to bind to params.
        if (!filter.IsEmpty()) sql += " WHERE " + filter.ToSql(params);
        try {
            // Column names of the source alone, so that the order and filter columns can be named in errors.
            db::Statement probe(m_conn, "SELECT * FROM (" + source + ") LIMIT 0");
            for (int i = 0; i < probe.ColumnCount(); ++i) m_columns.push_back(probe.ColumnName(i));
        } catch (const std::exception& e) {
            // A source that fails to prepare, for example with a syntax error, is reported against
            // the report's <source> element.
            throw ReportError(def.file + ", report \"" + def.name + "\", element <source>: " + e.what());
        }
        for (std::size_t i = 0; i < def.orderBy.size(); ++i) {
            if (IndexOf(def.orderBy[i]) < 0)
                throw ReportError(def.file + ", report \"" + def.name + "\", element <order-by>: the column \"" +
                                  def.orderBy[i] + "\" is not in the source");
            // The first column gets " ORDER BY " and the others ", ". Each name is quoted as an
            // identifier, and only after it is found among the probe's column names.
            sql += (i == 0 ? " ORDER BY " : ", ") + db::QuoteIdent(def.orderBy[i]);
        }
        m_stmt = std::make_unique<db::Statement>(m_conn, sql);
        m_stmt->BindAll(params);
        m_row.resize(m_columns.size());
        // No column is read until Use marks it. The Layouter's Bind marks every column a band or
        // field names before the first call to Next.
        m_used.assign(m_columns.size(), false);
    }

    // An exact, case-sensitive linear search. When the source has duplicate column names, the
    // first one wins.
    int IndexOf(const std::string& name) const {
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i] == name) return static_cast<int>(i);
        return -1;
    }
    void Use(int column) {
        if (column >= 0) m_used[static_cast<std::size_t>(column)] = true;
    }
    // Steps the statement and copies the used columns. If stepping throws once the connection's
    // work limit is reached, the error becomes a ReportError giving the limit in whole seconds,
    // rounded up (1500 ms prints as 2 s). Any other failure is rethrown as it is.
    bool Next() {
        try {
            if (!m_stmt->Step()) return false;
        } catch (...) {
            if (!m_conn.WorkLimitReached()) throw;
            throw ReportError(m_def.file + ", report \"" + m_def.name + "\": its query was stopped after " +
                              std::to_string((m_limit.count() + 999) / 1000) + " s without coming to an end");
        }
        // Unused columns keep the default value resize gave them, so row comparisons and copies
        // involve only what the report reads.
        for (std::size_t i = 0; i < m_row.size(); ++i)
            if (m_used[i]) m_row[i] = m_stmt->Column(static_cast<int>(i));
        return true;
    }
    const std::vector<db::Value>& Row() const { return m_row; }

private:
    const ReportDefinition& m_def;
    std::chrono::milliseconds m_limit;
    db::Connection m_conn;
    std::unique_ptr<db::Statement> m_stmt;
    std::vector<std::string> m_columns;
    std::vector<db::Value> m_row;
    std::vector<bool> m_used;
};

// Lays out rows into pages: it opens and closes groups, places detail bands, breaks pages, and
// adds page headers and footers. The running position m_y and the body limits are the state that
// every placement shares.
class Layouter {
public:
    Layouter(const ReportDefinition& def, const FormatContext& format, const TextMeasure& measure, RowReader& rows)
        : m_def(def), m_format(format), m_measure(measure), m_rows(rows) {
        // Bind resolves every column name before any row is read, so an unknown column fails
        // before the first row is placed.
        Bind();
    }

    // Pass 1 (sink null): counts pages and gathers aggregates. Pass 2: emits pages.
    int Run(PageSink* sink, int pageCount, const std::vector<std::vector<Aggregate>>* totals,
            const Aggregate* reportTotal) {
        m_sink = sink;
        m_pageCount = pageCount;
        m_totals = totals;
        m_reportTotal = reportTotal;
        // Occurrence counters start at -1, so the first group opened at a level is occurrence 0,
        // which is its index into the totals.
        m_occurrence.assign(m_groupColumns.size(), -1);
        m_gathered.assign(m_groupColumns.size(), {});
        m_gatheredReport = Aggregate();

        std::vector<db::Value> previous;
        bool any = false;
        // The first page opens before any row is read, so report and page headers appear even when
        // the query returns nothing.
        StartPage(false);
        while (m_rows.Next()) {
            const std::vector<db::Value>& row = m_rows.Row();
            // changed is the outermost level whose group column differs from the previous row, or
            // -1 if none does. The first row counts as a change at level 0, so every level opens.
            // Example: with levels TagID and Wache, going from (3, 2) to (3, 3) gives changed = 1.
            int changed = any ? -1 : 0;
            if (any) {
                for (std::size_t l = 0; l < m_groupColumns.size(); ++l) {
                    const int c = m_groupColumns[l];
                    if (row[static_cast<std::size_t>(c)] != previous[static_cast<std::size_t>(c)]) {
                        changed = static_cast<int>(l);
                        break;
                    }
                }
                // Footers close innermost first, from the deepest level up to the changed one.
                // They are composed with the previous row, whose group is ending.
                if (changed >= 0)
                    for (int l = static_cast<int>(m_groupColumns.size()) - 1; l >= changed; --l)
                        PlaceGroupBands(BandKind::GroupFooter, l, previous);
            }
            if (changed >= 0) {
                // Headers open from the changed level inward. Each level gets its next occurrence
                // index and an empty aggregate slot before its header is placed, so the header's
                // sum and count refer to the group it begins.
                for (int l = changed; l < static_cast<int>(m_groupColumns.size()); ++l) {
                    ++m_occurrence[static_cast<std::size_t>(l)];
                    m_gathered[static_cast<std::size_t>(l)].emplace_back();
                    // m_inGroup stays false while headers are being placed, so a page break during
                    // them repeats no group headers.
                    m_inGroup = false;
                    PlaceGroupBands(BandKind::GroupHeader, l, row);
                }
                // From here on, a page break among this group's rows repeats its headers marked
                // repeat. With no group columns there is nothing to repeat.
                m_inGroup = !m_groupColumns.empty();
            }
            // The row is gathered before its detail bands are placed, so it counts in every open
            // group and in the report total.
            Gather(row);
            for (const BoundBand& b : m_bands)
                if (b.band->kind == BandKind::Detail) PlaceBand(b, row);
            previous = row;
            any = true;
        }
        m_inGroup = false;
        // Group footers close only if there was at least one row. The report footer is always
        // placed, with an empty row when there were none.
        if (any)
            for (int l = static_cast<int>(m_groupColumns.size()) - 1; l >= 0; --l)
                PlaceGroupBands(BandKind::GroupFooter, l, previous);
        for (const BoundBand& b : m_bands)
            if (b.band->kind == BandKind::ReportFooter) PlaceBand(b, previous);
        EndPage();
        // The number of pages started, which is the page count pass 2 needs.
        return m_pageNo;
    }

    // Moves the gathered aggregates out, so call it once, after Run.
    std::vector<std::vector<Aggregate>> TakeGathered() { return std::move(m_gathered); }
    Aggregate GatheredReport() const { return m_gatheredReport; }

private:
    [[noreturn]] void UnknownColumn(const std::string& column, const std::string& where) const {
        throw ReportError(m_def.file + ", report \"" + m_def.name + "\", " + where + ": the column \"" + column +
                          "\" is not in the source");
    }

    static std::string BandWhere(const Band& b) {
        return "band" + (b.name.empty() ? std::string() : " \"" + b.name + "\"");
    }

    // Resolves a column and marks it for reading. An unknown name throws, and the error says where
    // the name was used.
    int Column(const std::string& name, const std::string& where) {
        const int i = m_rows.IndexOf(name);
        if (i < 0) UnknownColumn(name, where);
        m_rows.Use(i);
        return i;
    }

    // Group levels are numbered in the order their columns first appear among group bands in the
    // file. A header and a footer on the same column share a level. Level 0 is the outermost,
    // because Run compares from level 0 and closes every level below a change.
    void Bind() {
        for (const Band& b : m_def.bands) {
            BoundBand bb;
            bb.band = &b;
            const std::string where = BandWhere(b);
            if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) {
                const int c = Column(b.groupColumn, where);
                auto it = std::find(m_groupColumns.begin(), m_groupColumns.end(), c);
                if (it == m_groupColumns.end()) {
                    m_groupColumns.push_back(c);
                    it = m_groupColumns.end() - 1;
                }
                bb.level = static_cast<int>(it - m_groupColumns.begin());
            }
            if (!b.visibleIf.empty()) {
                // A leading '!' negates the test, and the rest of the text is the column name.
                bb.visNegated = b.visibleIf[0] == '!';
                bb.visColumn = Column(bb.visNegated ? b.visibleIf.substr(1) : b.visibleIf, where + ", visible-if");
            }
            for (const Field& f : b.fields) {
                BoundField bf;
                bf.field = &f;
                const std::string fw = where + ", field" + (f.name.empty() ? std::string() : " \"" + f.name + "\"");
                if (!f.column.empty()) bf.column = Column(f.column, fw);
                if (!f.zoneColumn.empty()) bf.zoneColumn = Column(f.zoneColumn, fw + ", zone-column");
                bb.fields.push_back(bf);
            }
            m_bands.push_back(std::move(bb));
        }
    }

    // Adds the row to the current aggregate (the last slot) of every level that has one, and to
    // the report total. The sum columns are collected on the first call. m_sumsKnown stops the
    // scan from running again for a report with no sum fields.
    void Gather(const std::vector<db::Value>& row) {
        auto add = [&](Aggregate& a) {
            ++a.count;
            for (int c : m_sumColumns) a.sums[c] += row[static_cast<std::size_t>(c)].AsDouble();
        };
        if (m_sumColumns.empty() && !m_sumsKnown) {
            for (const BoundBand& b : m_bands)
                for (const BoundField& f : b.fields)
                    if (f.field->kind == FieldKind::Sum) m_sumColumns.push_back(f.column);
            m_sumsKnown = true;
        }
        // A level with no slot yet is skipped. After the first row, every level has a slot.
        for (auto& level : m_gathered)
            if (!level.empty()) add(level.back());
        add(m_gatheredReport);
    }

    // In pass 2, a group band reads the totals pass 1 gathered for the same occurrence index, so a
    // header can show its whole group's sum before its rows are placed. In pass 1 the totals are
    // null, so the result is null and sums and counts print 0. Bands that are not group bands get
    // the report total.
    const Aggregate* AggregateFor(const BoundBand& b) const {
        if (b.level >= 0) {
            const std::size_t l = static_cast<std::size_t>(b.level);
            const int k = m_occurrence[l];
            if (m_totals && k >= 0 && l < m_totals->size() && static_cast<std::size_t>(k) < (*m_totals)[l].size())
                return &(*m_totals)[l][static_cast<std::size_t>(k)];
            return nullptr;
        }
        return m_reportTotal;
    }

    std::string FieldText(const BoundBand& b, const BoundField& f, const std::vector<db::Value>& row) const {
        static const db::Value kNull;
        switch (f.field->kind) {
            case FieldKind::Label:
                return f.field->text;
            case FieldKind::Value:
                // A band composed without a row shows values as empty text. This covers report
                // headers, and page headers before any band has been placed.
                if (row.empty()) return std::string();
                return FormatFieldValue(row[static_cast<std::size_t>(f.column)], *f.field,
                                        f.zoneColumn >= 0 ? row[static_cast<std::size_t>(f.zoneColumn)] : kNull,
                                        m_format.shortDateFormat, m_format.decimalPoint);
            case FieldKind::PageNumber:
                return std::to_string(m_pageNo);
            case FieldKind::PageCount:
                // While the count is not yet known (pass 1, count 0), the field reads "999", three
                // digits.
                return m_pageCount > 0 ? std::to_string(m_pageCount) : std::string("999");
            case FieldKind::PrintingDate:
                // The printing date is formatted like a column value, from the context's printing
                // time, with no zone.
                return FormatFieldValue(db::Value(m_format.printingTime), *f.field, kNull, m_format.shortDateFormat, m_format.decimalPoint);
            case FieldKind::Sum: {
                const Aggregate* a = AggregateFor(b);
                double sum = 0;
                if (a) {
                    auto it = a->sums.find(f.column);
                    if (it != a->sums.end()) sum = it->second;
                }
                Field numeric = *f.field;
                // A sum given format="text" is printed as a number with the field's decimals.
                if (numeric.format == FormatKind::Text) numeric.format = FormatKind::Number;
                return FormatFieldValue(db::Value(sum), numeric, kNull, m_format.shortDateFormat, m_format.decimalPoint);
            }
            case FieldKind::Count: {
                const Aggregate* a = AggregateFor(b);
                return std::to_string(a ? a->count : 0);
            }
        }
        return std::string();
    }

    // A value counts as true if it is not null and, for numbers, not zero, or for other values,
    // not empty text. Example: visible-if="!Bearbeitet" with the value 0 gives false, which is
    // negated to shown. Without a row, only a negated test shows the band.
    bool Visible(const BoundBand& b, const std::vector<db::Value>& row) const {
        if (b.band->hidden) return false;
        if (b.visColumn < 0) return true;
        if (row.empty()) return b.visNegated;
        const db::Value& v = row[static_cast<std::size_t>(b.visColumn)];
        const bool truthy = !v.IsNull() && (v.IsNumber() ? v.AsDouble() != 0.0 : !v.AsText().empty());
        return truthy != b.visNegated;
    }

    // The band's items at band-relative positions and its height. A wrapped
    // field that grows pushes down the fields that begin below its old bottom.
    double Compose(const BoundBand& b, const std::vector<db::Value>& row, std::vector<PageItem>& items) const {
        // A field that grew: its bottom before growing, and how far the fields starting at or
        // below that bottom must move, which is its own shift plus its growth.
        struct Grower {
            double oldBottom, push;
        };
        std::vector<Grower> growers;
        double bottom = b.band->height;
        items.clear();
        for (std::size_t i : FieldOrder(b)) {
            const BoundField& f = b.fields[i];
            if (f.field->hidden) continue;
            PageItem it;
            it.x = f.field->x;
            it.y = f.field->y;
            it.width = f.field->width;
            it.height = f.field->height;
            it.text = FieldText(b, f, row);
            it.font = f.field->font;
            it.align = f.field->align;
            it.border = f.field->border;
            it.wrap = f.field->wrap;
            double shift = 0;
            // The shift is the largest push of any earlier grown field whose old bottom is at or
            // above this field's written top. Example: field A at y 0, height 5, grows to 9 (push
            // 4). Field B at y 5 moves to 9, while a field at y 3 stays.
            for (const Grower& g : growers)
                if (g.oldBottom <= it.y + 1e-9) shift = std::max(shift, g.push);
            it.y += shift;
            if (it.wrap && !it.text.empty()) {
                // Measured 1 mm narrower than the field, with 0.6 mm added. Example: three lines
                // of 9 pt are 3 × 3.97 ≈ 11.9 mm, plus 0.6 gives 12.5 mm, so a 5 mm field grows by
                // 7.5.
                const double need = m_measure.WrappedHeight(it.text, it.font, it.width - 1.0) + 0.6;
                if (need > it.height) {
                    // The old bottom uses the field's written y, because later fields are compared
                    // by their written y before they are shifted.
                    growers.push_back({f.field->y + f.field->height, shift + need - it.height});
                    bottom = std::max(bottom, b.band->height + shift + need - it.height);
                    it.height = need;
                }
            }
            // A field moved down past the band's written height stretches the band, even if it did
            // not grow itself.
            if (shift > 0) bottom = std::max(bottom, b.band->height + shift);
            items.push_back(std::move(it));
        }
        // Bordered fields that reach the band's bottom stretch with it, so the cells of a table row stay one height.
        if (bottom > b.band->height) {
            // k walks the items in the same order and with the same skips as the first loop, so
            // items[k] belongs to field i.
            std::size_t k = 0;
            for (std::size_t i : FieldOrder(b)) {
                const Field& f = *b.fields[i].field;
                if (f.hidden) continue;
                PageItem& it = items[k++];
                // Only bordered fields whose written bottom meets the band's written bottom
                // stretch down to the new bottom.
                if (f.border && std::abs(f.y + f.height - b.band->height) < 1e-6)
                    it.height = std::max(it.height, bottom - it.y);
            }
        }
        return bottom;
    }

    // Fields from top to bottom (stable), so pushes pass down in one sweep.
    static std::vector<std::size_t> FieldOrder(const BoundBand& b) {
        std::vector<std::size_t> order(b.fields.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // stable_sort keeps file order among fields with the same y, so both loops in Compose see
        // the same sequence.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t c) { return b.fields[a].field->y < b.fields[c].field->y; });
        return order;
    }

    // Sums the written heights of page footers that are not hidden, as EndPage places them, since
    // it never lets them grow.
    double FooterHeight() const {
        double h = 0;
        for (const BoundBand& b : m_bands)
            if (b.band->kind == BandKind::PageFooter && !b.band->hidden) h += b.band->height;
        return h;
    }

    // In pass 1 nothing is kept. In pass 2, items move from band-relative positions to page
    // positions by adding the margins and the band's top within the body.
    void Emit(const std::vector<PageItem>& items, double top) {
        if (!m_sink) return;
        for (const PageItem& it : items) {
            PageItem p = it;
            p.x += m_def.page.marginLeft;
            p.y += m_def.page.marginTop + top;
            m_page.items.push_back(std::move(p));
        }
    }

    // Report headers go only on page 1, with no row. Page headers go on every page, composed with
    // the last placed row. When the page continues an open group, that group's repeat headers
    // follow, shown for the row that opened the group.
    void StartPage(bool continuing) {
        ++m_pageNo;
        m_page.number = m_pageNo;
        m_page.items.clear();
        m_y = 0;
        std::vector<PageItem> items;
        static const std::vector<db::Value> kNoRow;
        if (m_pageNo == 1)
            for (const BoundBand& b : m_bands)
                if (b.band->kind == BandKind::ReportHeader && Visible(b, kNoRow)) {
                    const double h = Compose(b, kNoRow, items);
                    Emit(items, m_y);
                    m_y += h;
                }
        for (const BoundBand& b : m_bands)
            if (b.band->kind == BandKind::PageHeader && Visible(b, kNoRow)) {
                const double h = Compose(b, m_lastRow, items);
                Emit(items, m_y);
                m_y += h;
            }
        m_bodyTop = m_y;
        // Example: A4 portrait with top and bottom margins of 12 has 273 mm of content, so a 10 mm
        // page footer makes the body end at 263 mm.
        m_bodyBottom = m_def.page.ContentHeight() - FooterHeight();
        if (continuing && m_inGroup)
            for (const BoundBand& b : m_bands)
                if (b.band->kind == BandKind::GroupHeader && b.band->repeat && Visible(b, m_groupRow))
                    PlaceItems(b, m_groupRow, false);
    }

    // Footers start at the body bottom, however full the page is. In pass 2 the finished page goes
    // to the sink, and a refusal throws with the sink's error text.
    void EndPage() {
        std::vector<PageItem> items;
        double y = m_bodyBottom;
        for (const BoundBand& b : m_bands)
            if (b.band->kind == BandKind::PageFooter && !b.band->hidden) {
                const double h = b.band->height;
                Compose(b, m_lastRow, items);
                // A page footer keeps its height; its wrapped fields do not push it off the page.
                Emit(items, y);
                y += h;
            }
        if (m_sink) {
            std::string error;
            if (!m_sink->AddPage(m_page, error)) throw ReportError(error);
        }
        m_page.items.clear();
    }

    // The header's row is remembered in m_groupRow, so repeated headers on later pages show the
    // group's first row.
    void PlaceGroupBands(BandKind kind, int level, const std::vector<db::Value>& row) {
        if (kind == BandKind::GroupHeader) m_groupRow = row;
        for (const BoundBand& b : m_bands) {
            if (b.band->kind != kind || b.level != level) continue;
            if (kind == BandKind::GroupHeader && b.band->newPage && m_occurrence[static_cast<std::size_t>(level)] > 0 &&
                m_y > m_bodyTop) {
                EndPage();
                StartPage(false);
            }
            // Keep a group header with the first row of its group.
            if (kind == BandKind::GroupHeader && Visible(b, row) && m_y > m_bodyTop + 1e-9) {
                std::vector<PageItem> items;
                // The header is kept with the first detail band's written height. Example: the
                // body ends at 250 and m_y is 240, so an 8 mm header plus a 5 mm detail needs 13
                // mm, only 10 are left, and the page breaks.
                const double need = Compose(b, row, items) + FirstDetailHeight(row);
                if (need <= m_bodyBottom - m_bodyTop && m_y + need > m_bodyBottom + 1e-9) {
                    EndPage();
                    StartPage(false);
                }
            }
            PlaceBand(b, row);
        }
    }

    // Gives the written height of the first detail band visible for the row. Growth from wrapped
    // fields is not counted.
    double FirstDetailHeight(const std::vector<db::Value>& row) const {
        for (const BoundBand& d : m_bands)
            if (d.band->kind == BandKind::Detail && Visible(d, row)) return d.band->height;
        return 0;
    }

    void PlaceBand(const BoundBand& b, const std::vector<db::Value>& row) {
        if (!Visible(b, row)) return;
        // Updated only for visible bands; page headers and footers are composed with this row.
        m_lastRow = row;
        PlaceItems(b, row, true);
    }

    void PlaceItems(const BoundBand& b, const std::vector<db::Value>& row, bool mayBreak) {
        std::vector<PageItem> items;
        double h = Compose(b, row, items);
        // A band of zero height with no grown fields places nothing.
        if (h <= 0) return;
        // A band taller than a whole page is cut wherever it starts; others move to a fresh page.
        const bool tallerThanPage = h > m_bodyBottom - m_bodyTop + 1e-9;
        // The band moves to a fresh page only if it would overflow, fits an empty body, and the
        // page already has body content; moving from an empty body would gain nothing.
        if (mayBreak && !tallerThanPage && m_y + h > m_bodyBottom + 1e-9 && m_y > m_bodyTop + 1e-9) {
            EndPage();
            StartPage(true);
        }
        // Without mayBreak, as for repeated headers, the band is placed whole, even past the body
        // bottom.
        if (!mayBreak || m_y + h <= m_bodyBottom + 1e-9) {
            Emit(items, m_y);
            m_y += h;
            return;
        }
        // Taller than the room a fresh page has: cut it at the page ends.
        SplitLongTexts(items, h);
        double offset = 0;
        for (;;) {
            // Each page takes what its body still has, but at least 1 mm, so the offset always
            // advances and the loop ends.
            const double room = std::max(m_bodyBottom - m_y, 1.0);
            std::vector<PageItem> piece;
            for (const PageItem& it : items) {
                // Each item is clipped to the window from offset to offset + room, and clipTop
                // tells the sink how far into the item the piece starts. Example: an item at y 0,
                // height 300, with room 250: the first piece covers 0 to 250; on the next page the
                // piece covers 250 to 300, drawn at y 0 with clipTop 250.
                const double top = std::max(it.y, offset);
                const double bottom = std::min(it.y + it.height, offset + room);
                if (bottom <= top) continue;
                PageItem p = it;
                p.y = top - offset;
                p.height = bottom - top;
                p.clipTop = top - it.y;
                piece.push_back(std::move(p));
            }
            Emit(piece, m_y);
            offset += room;
            if (offset >= h - 1e-9) {
                // On the last page, m_y advances by the part of the room used. Example: h 300 with
                // rooms of 250 and 250 gives offset 500, so m_y grows by 250 − 200 = 50.
                m_y += room - (offset - h);
                return;
            }
            EndPage();
            StartPage(true);
        }
    }

    // A long wrapped text is cut into pieces of whole lines, each an item of its
    // own, so that a page gets its own lines and not the whole text clipped.
    // A piece ends where the greedy wrap starts a line anyway (a line break, or
    // a word that no longer fits), so the lines stay as they were.
    void SplitLongTexts(std::vector<PageItem>& items, double& h) const {
        // Only wrapped texts over 4096 bytes are split, and pieces are cut while more than 4096
        // bytes remain. kWordsTried bounds the search, since each try measures the whole piece
        // again.
        constexpr std::size_t kPieceBytes = 2048;
        constexpr int kWordsTried = 400;
        std::vector<PageItem> out;
        for (PageItem& it : items) {
            if (!it.wrap || it.text.size() <= 2 * kPieceBytes) {
                out.push_back(std::move(it));
                continue;
            }
            const double width = it.width - 1.0;
            const std::string& text = it.text;
            PageItem shape = it;  // the item without its text, for the pieces
            shape.text.clear();
            shape.border = false;
            const std::size_t firstOwn = out.size();
            const double bottom = it.y + it.height;
            double y = it.y;
            std::size_t start = 0;
            while (text.size() - start > 2 * kPieceBytes) {
                // The first line start after kPieceBytes: after a line break, or
                // before a word that makes the text one line taller.
                std::size_t cut = std::string::npos, next = 0;
                // The search starts 2048 bytes into the remaining text, at the next space or line
                // break.
                std::size_t at = text.find_first_of(" \n", start + kPieceBytes);
                double height = -1;
                for (int tried = 0; at != std::string::npos && tried < kWordsTried; ++tried) {
                    if (text[at] == '\n') {
                        cut = at;
                        next = at + 1;
                        break;
                    }
                    // height is the wrapped height of the piece up to the candidate space. If
                    // adding the next word makes it taller, that word starts a new line, and
                    // cutting before it leaves the lines unchanged.
                    if (height < 0) height = m_measure.WrappedHeight(text.substr(start, at - start), it.font, width);
                    const std::size_t wordEnd = std::min(text.find_first_of(" \n", at + 1), text.size());
                    const double longer = m_measure.WrappedHeight(text.substr(start, wordEnd - start), it.font, width);
                    if (longer > height + 1e-9) {
                        cut = at;
                        next = at + 1;
                        break;
                    }
                    height = longer;
                    at = wordEnd < text.size() ? wordEnd : std::string::npos;
                }
                // The fallback cut at 2048 bytes moves forward past UTF-8 continuation bytes
                // (10xxxxxx), so no character is split.
                if (cut == std::string::npos) {
                    // No line start found near (one very long word): cut between characters.
                    cut = start + kPieceBytes;
                    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
                    next = cut;
                }
                PageItem piece = shape;
                piece.text = text.substr(start, cut - start);
                piece.y = y;
                // The pieces before the last are stacked at their measured heights, without the
                // 0.6 mm Compose adds.
                piece.height = m_measure.WrappedHeight(piece.text, it.font, width);
                y += piece.height;
                out.push_back(std::move(piece));
                start = next;
            }
            PageItem last = shape;
            last.text = text.substr(start);
            last.y = y;
            // The last piece gets the 0.6 mm, and at least the room down to the item's old bottom,
            // so the pieces never end above the original box.
            last.height = std::max(m_measure.WrappedHeight(last.text, it.font, width) + 0.6, bottom - y);
            const double grown = last.y + last.height - bottom;
            if (it.border) {
                // The frame stays one item around the whole text.
                PageItem frame = shape;
                frame.border = true;
                frame.height += std::max(grown, 0.0);
                out.push_back(std::move(frame));
            }
            out.push_back(std::move(last));
            // If the pieces end below the original box, items already output and items still
            // waiting that start at or below its old bottom move down, and the band height grows
            // with them.
            if (grown > 1e-9) {
                // Lines the pieces could not keep as they were: what lies below moves down.
                for (std::size_t i = 0; i < firstOwn; ++i)
                    if (out[i].y >= bottom - 1e-9) out[i].y += grown;
                for (PageItem& other : items)
                    if (&other != &it && other.y >= bottom - 1e-9) other.y += grown;
                h += grown;
            }
        }
        items = std::move(out);
    }

    const ReportDefinition& m_def;
    const FormatContext& m_format;
    const TextMeasure& m_measure;
    RowReader& m_rows;
    std::vector<BoundBand> m_bands;
    std::vector<int> m_groupColumns;
    std::vector<int> m_sumColumns;
    bool m_sumsKnown = false;

    PageSink* m_sink = nullptr;
    int m_pageCount = 0;
    const std::vector<std::vector<Aggregate>>* m_totals = nullptr;
    const Aggregate* m_reportTotal = nullptr;
    std::vector<int> m_occurrence;
    std::vector<std::vector<Aggregate>> m_gathered;
    Aggregate m_gatheredReport;

    Page m_page;
    int m_pageNo = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    bool m_inGroup = false;
    std::vector<db::Value> m_lastRow;
    std::vector<db::Value> m_groupRow;
};

}  // namespace

// Estimates the height from character counts rather than glyph shapes: a character is 0.6 em wide
// (0.64 bold) and a line is 1.25 em. Example: 9 pt at 50 mm gives about 1.905 mm per character, 26
// characters per line, and 3.97 mm per line.
double ApproxTextMeasure::WrappedHeight(const std::string& text, const FontStyle& font, double width) const {
    // Generous average glyph width, so that a browser's own wrapping rather needs fewer lines than more.
    const double charWidth = font.size * kPointMm * (font.bold ? 0.64 : 0.6);
    const double lineHeight = font.size * kPointMm * 1.25;
    const int perLine = std::max(1, static_cast<int>(width / charWidth));
    int lines = 0;
    std::size_t start = 0;
    // The condition start <= size counts an empty text as one line, and adds an empty line after a
    // text ending with '\n'.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Greedy word wrap; a word longer than a line is broken anywhere.
        int used = 0, lineCount = 1;
        std::size_t i = start;
        while (i < end) {
            std::size_t j = i;
            int word = 0;
            while (j < end && text[j] != ' ') {
                // Counts characters, not bytes, by skipping UTF-8 continuation bytes.
                if ((static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) ++word;
                ++j;
            }
            // A word after others on the line also needs a place for its space. Example: with 10
            // places per line, a 23-character word after 4 used characters takes a new line, adds
            // 22/10 = 2 more, and leaves 3 used.
            const int need = (used > 0 ? 1 : 0) + word;
            if (used + need <= perLine) {
                used += need;
            } else if (word <= perLine) {
                ++lineCount;
                used = word;
            } else {
                // A word longer than a line starts a line of its own and is cut into full lines.
                if (used > 0) ++lineCount;
                lineCount += (word - 1) / perLine;
                used = word % perLine == 0 ? perLine : word % perLine;
            }
            // Consecutive spaces produce empty words, each costing one place when the line already
            // holds something.
            i = j < end ? j + 1 : j;
        }
        lines += lineCount;
        start = end + 1;
    }
    return lines * lineHeight;
}

// Runs pass 1 alone on its own connection and returns its page count; the totals it gathers are
// discarded.
int ReportJob::CountPages(const TextMeasure& measure) const {
    RowReader rows(m_definition, m_databasePath, m_filter, m_queryLimit);
    Layouter layout(m_definition, m_format, measure, rows);
    return layout.Run(nullptr, 0, nullptr, nullptr);
}

// Pass 1 runs in its own scope, so its connection and statement close before pass 2 opens new
// ones. If anything throws before End(true) is called, End(false) is called once with its error
// ignored, and the exception continues.
int ReportJob::Run(PageSink& sink, const TextMeasure& measure) const {
    std::string error;
    bool ended = false;
    try {
        int pages = 0;
        std::vector<std::vector<Aggregate>> totals;
        Aggregate reportTotal;
        {
            RowReader rows(m_definition, m_databasePath, m_filter, m_queryLimit);
            Layouter first(m_definition, m_format, measure, rows);
            pages = first.Run(nullptr, 0, nullptr, nullptr);
            totals = first.TakeGathered();
            reportTotal = first.GatheredReport();
        }
        if (!sink.Begin(m_definition.page, pages, error)) throw ReportError(error);
        RowReader rows(m_definition, m_databasePath, m_filter, m_queryLimit);
        Layouter second(m_definition, m_format, measure, rows);
        second.Run(&sink, pages, &totals, &reportTotal);
        // Set before End(true), so a failing End(true) is not followed by End(false).
        ended = true;
        if (!sink.End(true, error)) throw ReportError(error);
        return pages;
    } catch (...) {
        if (!ended) {
            std::string ignored;
            sink.End(false, ignored);
        }
        throw;
    }
}

}  // namespace report
