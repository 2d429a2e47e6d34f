/*
 * Keeps a cursor over one table as a vector of small sort keys (rowid, sort value and optional
 * zone offset) in place of rows, and reads a row from its RowStore by rowid only when it becomes
 * current. Open or the first navigation calls Rebuild, which takes the keys from QueryKeys or from
 * the store's SharedOrder. When a filter is active, m_view holds the matching subset. A dynamic
 * record set merges the store's change list through ApplyStoreChanges before each move. A
 * read-only one keeps its keys and reads rows as they were at its version. Field writes are
 * buffered in m_edit until Update turns them into an UPDATE or INSERT.
 */
#include "recordset.h"

#include "base/errors.h"
#include "db/rowstore.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <unordered_set>

namespace db {

namespace {
// Value of Key::other that means the key's Other value sits in m_probe, not in m_others. It is
// numerically equal to kNoPlace, but the two mark different things.
constexpr std::uint32_t kProbe = std::numeric_limits<std::uint32_t>::max();
// Caps the up-front reserve in QueryKeys at 16,777,216 keys, whatever the rowid span says.
constexpr std::int64_t kReserveLimit = 1 << 24;
// Keys per piece in CopyKeys: 65,536 keys are copied between two Pulse calls.
constexpr size_t kCopyChunk = 1 << 16;
// Marks an m_places slot whose rowid has no row. A table with that many rows or more gets no place
// table.
constexpr std::uint32_t kNoPlace = std::numeric_limits<std::uint32_t>::max();

// A three-way result using operator< only: -1, 0 or 1. Two doubles neither of which is less than
// the other, such as a NaN and any number, give 0.
template <typename T>
int Cmp(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}
}  // namespace

Recordset::~Recordset() = default;

void Recordset::Fail(const std::string& what) const { throw base::SourcedError("Recordset", what + " (" + m_table + ")", 3021); }

void Recordset::EnsureOpen() const {
    if (!m_store) throw base::SourcedError("Recordset", "the record set is closed", 3704);
}

// Close runs first and the sort column is checked before any member is set, so a failure leaves
// the record set closed. The shared table store is used without a where; with a where the record
// set gets a private store. A lazy record set reads no keys here: m_pos stays -1 until
// EnsureBuilt.
void Recordset::Open(std::shared_ptr<Connection> conn, const std::string& table, const Options& options) {
    Close();
    if (!conn || !conn->IsOpen()) throw base::SourcedError("Recordset", "the connection is closed: " + table, 3709);
    auto store = options.where.IsEmpty() ? conn->GetTableStore(table) : conn->MakePrivateStore(table, options.where);
    auto layout = store->GetLayout();
    if (!options.sort.empty() && layout->Find(options.sort) < 0)
        throw base::SourcedError("Recordset", "no such column: " + options.sort, 3265);
    m_conn = std::move(conn);
    m_store = std::move(store);
    m_layout = std::move(layout);
    m_table = table;
    m_readOnly = options.readOnly;
    m_sortName = options.sort;
    // The zone applies only to the sort column named at Open. m_zoneFor remembers that column, so
    // FindZoneColumn drops the zone once SetSort picks another one.
    m_zoneFor = options.zone.empty() ? std::string() : options.sort;
    m_zoneName = options.zone;
    m_zoneCol = -1;
    m_filter = Filter();
    m_filterActive = false;
    m_built = false;
    m_pos = -1;
    if (!options.lazy) {
        try {
            // If the first build fails, Close leaves no half-built record set open before the
            // error is rethrown.
            Rebuild();
        } catch (...) {
            Close();
            throw;
        }
        m_pos = 0;
    }
}

// shrink_to_fit hands back the memory of the key vectors, which can hold millions of keys. clear
// alone would keep it.
void Recordset::Close() {
    m_store.reset();
    m_conn.reset();
    m_layout.reset();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_places.clear();
    m_places.shrink_to_fit();
    m_view.clear();
    m_view.shrink_to_fit();
    m_others.reset();
    m_built = false;
    m_pos = -1;
    m_onDeleted = false;
    m_editMode = EditMode::None;
    m_current.reset();
    m_detached.reset();
}

// Numbers and times are kept inside the key. Every other kind is kept by index into m_others. A
// probe key, used only for a lookup, puts its value in m_probe instead, so lookups do not grow
// m_others. A second probe overwrites the first.
Recordset::Key Recordset::KeyOfValue(std::int64_t rowid, const Value& v, bool probe) {
    Key k;
    k.rowid = rowid;
    switch (v.GetKind()) {
    case Value::Kind::Null: k.kind = Key::Null; break;
    case Value::Kind::Int:
        k.kind = Key::Int;
        k.u.i = v.AsInt();
        break;
    case Value::Kind::Real:
        k.kind = Key::Real;
        k.u.d = v.AsDouble();
        break;
    case Value::Kind::Time:
        k.kind = Key::Time;
        k.u.d = v.AsTime().GetTime();
        break;
    default:
        k.kind = Key::Other;
        if (probe) {
            m_probe = v;
            k.other = kProbe;
        } else {
            // m_others may be shared with record sets opened on the same order and with clones. It
            // only grows, so indexes handed out earlier stay valid for all of them.
            if (!m_others) m_others = std::make_shared<std::vector<Value>>();
            k.other = static_cast<std::uint32_t>(m_others->size());
            m_others->push_back(v);
        }
        break;
    }
    return k;
}

namespace {

// A zone offset in minutes, taken only from numbers and limited to one day. For example, 120 stays
// 120, while 2000 or a text gives 0.
std::int16_t ZoneMinutes(const Value& v) {
    if (v.GetKind() != Value::Kind::Int && v.GetKind() != Value::Kind::Real) return 0;
    const std::int64_t m = v.AsInt(0);
    return m < -1440 || m > 1440 ? 0 : static_cast<std::int16_t>(m);
}

}  // namespace

void Recordset::FindZoneColumn() {
    m_zoneCol = !m_zoneName.empty() && m_sortCol >= 0 && m_sortName == m_zoneFor ? m_layout->Find(m_zoneName) : -1;
}

// Without a sort column the key holds only the rowid, so the order is the rowid order.
Recordset::Key Recordset::KeyOf(const Row& row, bool probe) {
    if (m_sortCol < 0) {
        Key k;
        k.rowid = row.rowid;
        return k;
    }
    Key k = KeyOfValue(row.rowid, row.values[static_cast<size_t>(m_sortCol)], probe);
    if (m_zoneCol >= 0 && k.kind == Key::Time) k.zone = ZoneMinutes(row.values[static_cast<size_t>(m_zoneCol)]);
    return k;
}

// The order runs Null, then numbers, then times, then every other kind, and the rowid always
// breaks ties, so no two keys of different rows compare equal. A key's zone minutes times 60 are
// subtracted from its time value. With zones 120 and 60, the values 36000 and 32400 both give
// 28800, and the rowid decides.
int Recordset::CompareKeys(const Key& a, const Key& b) const {
    // Times and numbers of one kind, as the sort columns mostly hold: no ranking needed.
    if (a.kind == b.kind && (a.kind == Key::Time || a.kind == Key::Int)) {
        // Times written in different zones compare as the instants they are.
        const int c = a.kind == Key::Time ? Cmp(a.u.d - a.zone * 60.0, b.u.d - b.zone * 60.0) : Cmp(a.u.i, b.u.i);
        return c != 0 ? c : Cmp(a.rowid, b.rowid);
    }
    // Int and Real share a rank, so 2 and 2.5 compare as numbers. A mixed pair is compared as
    // doubles.
    auto rank = [](Key::Kind k) { return k == Key::Null ? 0 : k == Key::Int || k == Key::Real ? 1 : k == Key::Time ? 2 : 3; };
    const int ra = rank(a.kind);
    const int rb = rank(b.kind);
    int c = 0;
    if (ra != rb) {
        c = Cmp(ra, rb);
    } else {
        switch (ra) {
        case 0: break;
        case 1:
            if (a.kind == Key::Int && b.kind == Key::Int) {
                c = Cmp(a.u.i, b.u.i);
            } else {
                const double x = a.kind == Key::Int ? static_cast<double>(a.u.i) : a.u.d;
                const double y = b.kind == Key::Int ? static_cast<double>(b.u.i) : b.u.d;
                c = Cmp(x, y);
            }
            break;
        case 2: c = Cmp(a.u.d - a.zone * 60.0, b.u.d - b.zone * 60.0); break;
        default: {
            // Either side may be the probe, so the value comes from m_probe or from m_others.
            const Value& x = a.other == kProbe ? m_probe : (*m_others)[a.other];
            const Value& y = b.other == kProbe ? m_probe : (*m_others)[b.other];
            c = x.Compare(y);
            break;
        }
        }
    }
    return c != 0 ? c : Cmp(a.rowid, b.rowid);
}

// Builds SELECT rowid, then the sort column and the zone column, with the store's where and the
// filter's match condition joined by AND, ordered as KeyLess orders. A blob sort column is read as
// length() only, so keys never carry blob contents.
Recordset::Keys Recordset::QueryKeys(const Filter* filter) {
    std::vector<Value> params;
    std::string sql = "SELECT rowid";
    const ColumnType type = m_sortCol >= 0 ? m_layout->columns[static_cast<size_t>(m_sortCol)].type : ColumnType::Other;
    const std::string sortCol = m_sortCol >= 0 ? QuoteIdent(m_layout->columns[static_cast<size_t>(m_sortCol)].name) : "";
    if (m_sortCol >= 0) sql += ", " + (type == ColumnType::Blob ? "length(" + sortCol + ")" : sortCol);
    if (m_sortCol >= 0 && m_zoneCol >= 0) sql += ", " + QuoteIdent(m_layout->columns[static_cast<size_t>(m_zoneCol)].name);
    sql += " FROM " + QuoteIdent(m_store->Table());
    std::string where;
    // The store's condition is written first so that its parameters come before the filter's in
    // params, in placeholder order.
    if (!m_store->Where().IsEmpty()) where = m_store->Where().ToSql(params);
    if (filter && !filter->IsEmpty()) where += (where.empty() ? "" : " AND ") + filter->ToMatchSql(params);
    if (!where.empty()) sql += " WHERE " + where;
    // The index of the sort column gives the order, and the rowid after it breaks ties.
    sql += m_sortCol >= 0 ? " ORDER BY " + sortCol + ", rowid" : " ORDER BY rowid";
    Statement& st = m_store->Prepared(sql);
    st.BindAll(params);
    Keys keys;
    // One allocation for the whole table, not a growing one copied over and
    // over (reserved pages cost nothing until they are written).
    if (!filter && m_store->Where().IsEmpty()) {
        const Value span = m_conn->QueryValue("SELECT max(rowid) - min(rowid) + 1 FROM " + QuoteIdent(m_store->Table()));
        keys.reserve(static_cast<size_t>(std::clamp<std::int64_t>(span.AsInt(0), 0, kReserveLimit)));
    }
    try {
        while (st.Step()) {
            // This is true at 65,535, 131,071 and so on: each further 65,536 keys let a waiting
            // window answer once.
            if ((keys.size() & 0xFFFF) == 0xFFFF) m_conn->Pulse();
            const std::int64_t rowid = st.Column(0).AsInt();
            if (m_sortCol < 0) {
                Key k;
                k.rowid = rowid;
                keys.push_back(k);
                continue;
            }
            Value v = st.Column(1, type);
            // A non-null value here is the length returned by length(). DeferredBlob wraps it so
            // that the key's kind is not Int.
            if (type == ColumnType::Blob && !v.IsNull()) v = Value::DeferredBlob(v.AsInt());
            Key k = KeyOfValue(rowid, v, false);
            if (m_zoneCol >= 0 && k.kind == Key::Time) k.zone = ZoneMinutes(st.Column(2));
            keys.push_back(k);
        }
        // The prepared statement is cached by the store, so it is reset on success and on failure
        // alike, to keep it reusable.
        st.Reset();
    } catch (...) {
        st.Reset();
        throw;
    }
    // The database orders as the record set does; a text that is not a time in a time column may differ.
    m_conn->Pulse();
    auto less = [this](const Key& a, const Key& b) { return KeyLess(a, b); };
    // The check costs one pass. The sort runs only when the database's order differs from KeyLess.
    if (!std::is_sorted(keys.begin(), keys.end(), less)) std::sort(keys.begin(), keys.end(), less);
    m_conn->Pulse();
    return keys;
}

Recordset::Keys Recordset::CopyKeys(const Keys& from) const {
    // Piece by piece: a waiting window answers between the pieces.
    Keys to;
    to.reserve(from.size());
    for (size_t at = 0; at < from.size(); at += kCopyChunk) {
        to.insert(to.end(), from.begin() + static_cast<long>(at), from.begin() + static_cast<long>(std::min(from.size(), at + kCopyChunk)));
        m_conn->Pulse();
    }
    return to;
}

// Validate runs first and the layout is read again, so the sort column is looked up in the current
// columns. The shared order is reused only when the sort column, zone column, generation and
// version all match.
void Recordset::Rebuild() {
    m_store->Validate();
    m_layout = m_store->GetLayout();
    m_sortCol = m_sortName.empty() ? -1 : m_layout->Find(m_sortName);
    if (!m_sortName.empty() && m_sortCol < 0) throw base::SourcedError("Recordset", "no such column: " + m_sortName, 3265);
    FindZoneColumn();
    m_generation = m_store->Generation();
    m_version = m_store->Version();
    m_places.clear();
    // Record sets opened together on one table and sort column read the order once.
    RowStore::SharedOrder& shared = m_store->Order();
    if (shared.keys && shared.sortCol == m_sortCol && shared.zoneCol == m_zoneCol && shared.generation == m_generation &&
        shared.version == m_version) {
        m_rows = CopyKeys(*std::static_pointer_cast<const Keys>(shared.keys));
        m_others = std::static_pointer_cast<std::vector<Value>>(shared.others);
    } else {
        m_others = std::make_shared<std::vector<Value>>();
        m_rows = QueryKeys(nullptr);
        // The shared vector gets its own copy, because ApplyStoreChanges edits m_rows in place. It
        // shares m_others, so keys of either vector resolve.
        shared = {m_sortCol, m_zoneCol, m_generation, m_version, std::make_shared<const Keys>(CopyKeys(m_rows)), m_others};
    }
    m_built = true;
    m_current.reset();
    m_detached.reset();
    // The view is built after m_rows, since MatchingKeys keeps only keys found in m_rows.
    Refilter();
}

// Returns false when the store's generation moved on. Its change list can then no longer be
// compared with m_version.
bool Recordset::SnapshotChanges(std::vector<RowChange>& changes) {
    changes.clear();
    if (m_generation != m_store->Generation()) return false;
    return m_store->ChangesSince(m_version, changes);
}

Value Recordset::KeyValue(const Key& key) const {
    switch (key.kind) {
    case Key::Null: return Value();
    case Key::Int: return Value(key.u.i);
    case Key::Real: return Value(key.u.d);
    case Key::Time: return Value(outside::CSystemTime(key.u.d));
    case Key::Other: break;
    }
    return key.other == kProbe ? m_probe : (*m_others)[key.other];
}

// Maps rowid minus m_placeBase to the key's position in m_rows. For example, 10,000 rows with
// rowids 5 to 10,004 give a span of 10,000, at most 4*10,000+4,096, so the table is built. Rowids
// up to a billion are refused. Any change to m_rows clears it.
bool Recordset::MakePlaces() {
    // A table that is already built is kept. With no rows, an empty table finds nothing, which is
    // correct.
    if (!m_places.empty() || m_rows.empty()) return true;
    const auto [lo, hi] =
        std::minmax_element(m_rows.begin(), m_rows.end(), [](const Key& a, const Key& b) { return a.rowid < b.rowid; });
    const std::uint64_t span = static_cast<std::uint64_t>(hi->rowid) - static_cast<std::uint64_t>(lo->rowid) + 1;
    // Rowids as a logbook gives them, close together; a sparse table is left to the database.
    if (span > 4 * m_rows.size() + 4096 || m_rows.size() >= kNoPlace) return false;
    m_placeBase = lo->rowid;
    m_places.assign(span, kNoPlace);
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_places[static_cast<size_t>(m_rows[i].rowid - m_placeBase)] = static_cast<std::uint32_t>(i);
    return true;
}

// Rowids outside the span, or in a gap of it, give -1.
long Recordset::PlaceOfRow(std::int64_t rowid) const {
    if (rowid < m_placeBase || rowid - m_placeBase >= static_cast<std::int64_t>(m_places.size())) return -1;
    const std::uint32_t at = m_places[static_cast<size_t>(rowid - m_placeBase)];
    return at == kNoPlace ? -1 : static_cast<long>(at);
}

// Lets the full-text table answer the filter: its rowids become positions in m_rows. Comparisons
// on the sort column are checked against the sort value in each key, so no row is read. Returns
// false, leaving the work to QueryKeys, when the filter cannot be answered that way or the rowids
// are too sparse for MakePlaces.
bool Recordset::TextIndexKeys(const Filter& filter, Keys& out) {
    std::string textIndex, query;
    Filter onColumn;
    const auto isSortColumn = [this](const std::string& n) { return m_sortCol >= 0 && m_layout->Find(n) == m_sortCol; };
    if (!filter.AnsweredByTextIndex(isSortColumn, textIndex, query, onColumn)) return false;
    if (!MakePlaces()) return false;
    // The comparisons see the sort value each key holds.
    const auto compiled = onColumn.Compile([&](const std::string& n) { return isSortColumn(n) ? 0 : -1; });
    std::vector<Value> value(1);
    Statement& st = m_store->Prepared("SELECT rowid FROM " + QuoteIdent(textIndex) + " WHERE " + QuoteIdent(textIndex) +
                                      " MATCH ?");
    st.BindAll({Value(query)});
    std::vector<long> places;
    try {
        while (st.Step()) {
            if ((places.size() & 0xFFFF) == 0xFFFF) m_conn->Pulse();
            // Rowids that are not among this record set's keys are skipped, such as rows outside
            // the store's where.
            const long at = PlaceOfRow(st.Column(0).AsInt());
            if (at < 0) continue;
            if (!onColumn.IsEmpty()) {
                value[0] = KeyValue(m_rows[static_cast<size_t>(at)]);
                if (!compiled.Matches(value)) continue;
            }
            places.push_back(at);
        }
        st.Reset();
    } catch (...) {
        st.Reset();
        throw;
    }
    // Sorting the positions puts the keys in m_rows' order, which is KeyLess order.
    std::sort(places.begin(), places.end());
    out.clear();
    out.reserve(places.size());
    for (const long at : places) out.push_back(m_rows[static_cast<size_t>(at)]);
    return true;
}

Recordset::Keys Recordset::MatchingKeys(const Filter& filter) {
    m_store->Validate();
    Keys found;
    // Keys taken from m_rows belong to the record set already.
    const bool ownKeys = TextIndexKeys(filter, found);
    if (!ownKeys) found = QueryKeys(&filter);
    // A dynamic record set takes the database's present answer as it is.
    if (!m_readOnly) return found;
    // A snapshot: rows changed since it was read are judged as they were, and
    // only rows of the snapshot count.
    std::vector<RowChange> changes;
    // Rows changed since the snapshot leave the result. Each of their before images that matches
    // the filter goes back in, in order. A row inserted since then has no before image and stays
    // out. A deleted one comes back.
    const bool changed = SnapshotChanges(changes) && !changes.empty();
    if (changed) {
        std::unordered_set<std::int64_t> changedIds;
        for (const auto& c : changes) changedIds.insert(c.rowid);
        found.erase(std::remove_if(found.begin(), found.end(), [&](const Key& k) { return changedIds.count(k.rowid) != 0; }),
                    found.end());
        const auto compiled = filter.Compile([this](const std::string& n) { return m_layout->Find(n); });
        for (const auto& c : changes) {
            if (!c.before || !compiled.Matches(c.before->values)) continue;
            const Key k = KeyOf(*c.before, false);
            found.insert(std::upper_bound(found.begin(), found.end(), k, [this](const Key& a, const Key& b) { return KeyLess(a, b); }),
                         k);
        }
    }
    // Keys from TextIndexKeys already come from m_rows. Any other key counts only when m_rows
    // holds it. A row added after the snapshot, found by QueryKeys, is dropped here.
    if (ownKeys && !changed) return found;
    Keys kept;
    kept.reserve(found.size());
    for (const Key& k : found) {
        if (FindKey(m_rows, k) >= 0) kept.push_back(k);
    }
    return kept;
}

void Recordset::Refilter() {
    m_view.clear();
    if (!m_filterActive) return;
    m_view = MatchingKeys(m_filter);
}

// A binary search that needs keys sorted by KeyLess. It answers only an exact match, the same
// rowid and an equal key, or else -1.
long Recordset::FindKey(const Keys& keys, const Key& key) const {
    const auto it = std::lower_bound(keys.begin(), keys.end(), key, [this](const Key& a, const Key& b) { return KeyLess(a, b); });
    if (it == keys.end() || it->rowid != key.rowid || CompareKeys(*it, key) != 0) return -1;
    return static_cast<long>(it - keys.begin());
}

// A snapshot whose generation still holds reads the row as it was at m_version. Otherwise, or when
// GetAt has no such row, it reads the present row.
Recordset::RowPtr Recordset::RowFor(std::int64_t rowid) {
    if (m_readOnly && m_generation == m_store->Generation()) {
        RowPtr then;
        if (m_store->GetAt(m_version, rowid, then)) return then;
    }
    return m_store->Get(rowid);
}

// The key is built as a probe from the row RowFor returns. A row whose key is not in View gives
// -1.
long Recordset::FindPosition(std::int64_t rowid) {
    const RowPtr row = RowFor(rowid);
    if (!row) return -1;
    return FindKey(View(), KeyOf(*row, true));
}

// Notes where the cursor stands, then takes the store's changes. A new generation, or a change
// list that cannot be had, means a full Rebuild. Otherwise each change removes the key of the
// row's before image and inserts the key of the row as it is now. The cursor then goes back to the
// same row, or onto the place where it was.
void Recordset::ApplyStoreChanges() {
    m_store->Validate();
    if (m_generation == m_store->Generation() && m_version == m_store->Version()) return;
    const Keys& before = View();
    const bool onRow = !m_onDeleted && m_pos >= 0 && m_pos < static_cast<long>(before.size());
    const Key current = onRow ? before[static_cast<size_t>(m_pos)] : Key();
    // A current key of kind Other must outlive a rebuild of m_others.
    const Value currentOther = onRow && current.kind == Key::Other ? (*m_others)[current.other] : Value();
    const bool atEnd = m_pos >= static_cast<long>(before.size());
    const bool atBegin = m_pos < 0;

    std::vector<RowChange> changes;
    if (m_generation != m_store->Generation() || !m_store->ChangesSince(m_version, changes)) {
        Rebuild();
    } else {
        const auto compiled = m_filter.Compile([this](const std::string& n) { return m_layout->Find(n); });
        auto less = [this](const Key& a, const Key& b) { return KeyLess(a, b); };
        // Any change moves positions, so the rowid table is dropped and made again when needed.
        if (!changes.empty()) m_places.clear();
        for (const auto& c : changes) {
            if (c.before) {
                const Key old = KeyOf(*c.before, true);
                if (const long at = FindKey(m_rows, old); at >= 0) m_rows.erase(m_rows.begin() + at);
                if (m_filterActive) {
                    if (const long at = FindKey(m_view, old); at >= 0) m_view.erase(m_view.begin() + at);
                }
            }
            if (RowPtr row = m_store->Get(c.rowid)) {
                // A stored key is not a probe: its Other value is appended to m_others.
                const Key k = KeyOf(*row, false);
                m_rows.insert(std::upper_bound(m_rows.begin(), m_rows.end(), k, less), k);
                // Only a row whose present values match the filter enters the view.
                if (m_filterActive && compiled.Matches(row->values))
                    m_view.insert(std::upper_bound(m_view.begin(), m_view.end(), k, less), k);
            }
        }
        m_version = m_store->Version();
    }
    m_current.reset();
    const Keys& after = View();
    if (onRow) {
        // FindPosition searches View, so a row that left the filter counts as gone.
        const long pos = FindPosition(current.rowid);
        if (pos >= 0) {
            m_pos = pos;
        } else {
            // The row is gone: stand on its place, as after Delete.
            Key probe = current;
            if (probe.kind == Key::Other) {
                m_probe = currentOther;
                probe.other = kProbe;
            }
            // lower_bound lands on the first key after the vanished one. MoveNext then stays
            // there, and MovePrevious steps back one.
            const auto at = std::lower_bound(after.begin(), after.end(), probe,
                                             [this](const Key& a, const Key& b) { return KeyLess(a, b); });
            m_pos = static_cast<long>(at - after.begin());
            m_onDeleted = true;
        }
    } else if (atEnd) {
        m_pos = static_cast<long>(after.size());
    } else if (atBegin) {
        m_pos = -1;
    } else {
        // The cursor stood on a deleted row's place; it is kept, but not beyond the end.
        m_pos = std::min(m_pos, static_cast<long>(after.size()));
    }
}

// A lazy record set builds on first use and starts at 0. A built dynamic one takes the store's
// changes; a snapshot never does here.
void Recordset::EnsureBuilt() {
    EnsureOpen();
    if (!m_built) {
        Rebuild();
        m_pos = 0;
        m_onDeleted = false;
    } else if (!m_readOnly) {
        ApplyStoreChanges();
    }
}

void Recordset::FinishPendingEdit() {
    if (m_editMode != EditMode::None) Update();
}

// Position 0 on an empty view is also EOF.
void Recordset::MoveFirst() {
    FinishPendingEdit();
    EnsureBuilt();
    m_onDeleted = false;
    m_pos = 0;
}

void Recordset::MoveLast() {
    FinishPendingEdit();
    EnsureBuilt();
    m_onDeleted = false;
    m_pos = static_cast<long>(View().size()) - 1;
    // On an empty view, m_pos 0 makes BOF and EOF both true.
    if (View().empty()) m_pos = 0;
}

// After a deletion, m_pos already names the row that followed, so MoveNext only clears the flag.
void Recordset::MoveNext() {
    FinishPendingEdit();
    EnsureBuilt();
    if (m_onDeleted) {
        m_onDeleted = false;
        return;
    }
    if (IsEOF()) Fail("MoveNext past the end");
    ++m_pos;
}

void Recordset::MovePrevious() {
    FinishPendingEdit();
    EnsureBuilt();
    if (m_onDeleted) {
        m_onDeleted = false;
        --m_pos;
        return;
    }
    if (IsBOF()) Fail("MovePrevious before the beginning");
    --m_pos;
}

bool Recordset::IsBOF() {
    EnsureOpen();
    if (!m_built) return false;
    // While adding, neither BOF nor EOF holds. A lazy record set that is not built yet reports
    // neither.
    return m_editMode != EditMode::Add && (m_pos < 0 || View().empty());
}

bool Recordset::IsEOF() {
    EnsureOpen();
    if (!m_built) return false;
    return m_editMode != EditMode::Add && m_pos >= static_cast<long>(View().size());
}

bool Recordset::HasCurrent() {
    if (!m_store) return false;
    if (m_editMode == EditMode::Add) return true;
    // Before the rows are read, only a row kept by Update counts as current.
    if (!m_built) return m_detached != nullptr;
    return !m_onDeleted && m_pos >= 0 && m_pos < static_cast<long>(View().size());
}

long Recordset::RecordCount() {
    FinishPendingEdit();
    EnsureBuilt();
    return static_cast<long>(View().size());
}

long Recordset::GetAbsolutePosition() {
    EnsureBuilt();
    return m_pos;
}

void Recordset::SetAbsolutePosition(long position) {
    FinishPendingEdit();
    EnsureBuilt();
    const long count = static_cast<long>(View().size());
    // -1 is BOF and count is EOF. For example, with 10 rows, 15 gives 10 and -5 gives -1.
    m_pos = std::clamp(position, -1L, count);
    m_onDeleted = false;
}

// The current row is kept by its rowid across the new order; rowid 0 counts as no current row. A
// snapshot sorts its own keys again from the values its rows had, while a dynamic record set
// queries them anew.
void Recordset::SetSort(const std::string& column) {
    EnsureOpen();
    FinishPendingEdit();
    if (!column.empty() && m_layout->Find(column) < 0) throw base::SourcedError("Recordset", "no such column: " + column, 3265);
    // A snapshot already in this order keeps it: sorting it anew would read every row.
    if (m_built && m_readOnly && column == m_sortName) return;
    m_sortName = column;
    // Not built yet: Rebuild takes the name from m_sortName.
    if (!m_built) return;
    const std::int64_t id = HasCurrent() ? CurrentRow().rowid : 0;
    m_sortCol = column.empty() ? -1 : m_layout->Find(column);
    FindZoneColumn();
    m_places.clear();
    if (m_readOnly) {
        // The snapshot's rows, ordered anew by the values they had.
        m_others = std::make_shared<std::vector<Value>>();
        for (Key& k : m_rows) {
            const RowPtr row = RowFor(k.rowid);
            const std::int64_t rowid = k.rowid;
            // A row that cannot be read gets a Null key that keeps its rowid, so it sorts first.
            k = row ? KeyOf(*row, false) : Key();
            k.rowid = rowid;
        }
        std::sort(m_rows.begin(), m_rows.end(), [this](const Key& a, const Key& b) { return KeyLess(a, b); });
    } else {
        m_store->Validate();
        m_others = std::make_shared<std::vector<Value>>();
        m_generation = m_store->Generation();
        m_version = m_store->Version();
        m_rows = QueryKeys(nullptr);
    }
    Refilter();
    m_current.reset();
    if (id) Reposition(id);
}

void Recordset::SetFilter(const Filter& filter) {
    EnsureOpen();
    FinishPendingEdit();
    // Compile first, so that a bad filter leaves the record set as it was.
    filter.Compile([this](const std::string& n) { return m_layout->Find(n); });
    m_filter = filter;
    m_filterActive = !filter.IsEmpty();
    if (!m_built) {
        EnsureBuilt();
    } else {
        if (!m_readOnly) ApplyStoreChanges();
        Refilter();
    }
    m_current.reset();
    // Whatever the filter, the cursor goes to the first row.
    m_pos = 0;
    m_onDeleted = false;
}

// Searches from the cursor forward, or from the first row when at BOF. When nothing is found, the
// cursor goes to EOF and Find returns false. The criterion is compiled first so that an unknown
// column throws before the cursor moves.
bool Recordset::Find(const Filter& criterion) {
    FinishPendingEdit();
    EnsureBuilt();
    criterion.Compile([this](const std::string& n) { return m_layout->Find(n); });
    const Keys& v = View();
    const long start = std::max(m_pos, 0L);
    m_onDeleted = false;
    m_current.reset();
    if (start >= static_cast<long>(v.size())) {
        m_pos = static_cast<long>(v.size());
        return false;
    }
    // A row asked for by its key (selecting an entry, its day, its trip) is read
    // by its rowid, mostly from the cache, without a query over the table.
    std::string column;
    std::int64_t value = 0;
    if (criterion.IsIntEquality(column, value)) {
        const int c = m_layout->Find(column);
        if (c >= 0 && m_layout->columns[static_cast<size_t>(c)].soleKey) {
            const RowPtr row = RowFor(value);
            const Value* held = row && static_cast<size_t>(c) < row->values.size() ? &row->values[static_cast<size_t>(c)] : nullptr;
            // The fast path holds only when the row read by that rowid holds that very value in
            // the column. Otherwise the general search decides.
            if (held && held->GetKind() == Value::Kind::Int && held->AsInt() == value) {
                const long at = FindKey(v, KeyOf(*row, true));
                // A match before the cursor counts as not found.
                m_pos = at >= start ? at : static_cast<long>(v.size());
                return at >= start;
            }
        }
    }
    // The database finds the matching rows through its indexes; the first of them
    // at or after the cursor is the answer.
    const Keys found = MatchingKeys(criterion);
    auto less = [this](const Key& a, const Key& b) { return KeyLess(a, b); };
    // lower_bound starts at the current key. Each candidate must also stand in View at the cursor
    // or after it, because MatchingKeys does not apply the active filter.
    const Key from = v[static_cast<size_t>(start)];
    for (auto it = std::lower_bound(found.begin(), found.end(), from, less); it != found.end(); ++it) {
        const long at = m_filterActive ? FindKey(m_view, *it) : FindKey(m_rows, *it);
        if (at >= start) {
            m_pos = at;
            return true;
        }
    }
    m_pos = static_cast<long>(v.size());
    return false;
}

int Recordset::ColumnIndex(const std::string& name) {
    EnsureOpen();
    const int i = m_layout->Find(name);
    if (i < 0) throw base::SourcedError("Recordset", "Item cannot be found in the collection: " + name, 3265);
    return i;
}

bool Recordset::HasColumn(const std::string& name) {
    EnsureOpen();
    return m_layout->Find(name) >= 0;
}

std::vector<std::string> Recordset::ColumnNames() {
    EnsureOpen();
    std::vector<std::string> names;
    for (const auto& c : m_layout->columns) names.push_back(c.name);
    return names;
}

// ColumnIndex checks that the record set is open and that the column exists before m_layout is
// used.
ColumnType Recordset::GetColumnType(const std::string& name) {
    return m_layout->columns[static_cast<size_t>(ColumnIndex(name))].type;
}

const Row& Recordset::CurrentRow() {
    if (m_editMode == EditMode::Add) Fail("the new row is not stored yet");
    return CurrentRowForEdit();
}

Value Recordset::GetField(const std::string& name) {
    const int i = ColumnIndex(name);
    // While editing or adding, the buffer answers, including unchanged values copied from the row.
    if (m_editMode != EditMode::None) return m_edit[static_cast<size_t>(i)];
    const Row& row = CurrentRow();
    // A row read before the layout gained columns has fewer values than the layout.
    if (static_cast<size_t>(i) >= row.values.size()) Fail("the row was read before its columns changed");
    return row.values[static_cast<size_t>(i)];
}

Bytes Recordset::ReadBlob(const std::string& name) {
    const int i = ColumnIndex(name);
    // Only a changed column comes from the buffer. While adding, an unchanged one is empty.
    if (m_editMode != EditMode::None && m_changed[static_cast<size_t>(i)]) return m_edit[static_cast<size_t>(i)].AsBytes();
    if (m_editMode == EditMode::Add) return {};
    const Row& row = CurrentRow();
    const Value& v = row.values[static_cast<size_t>(i)];
    if (v.IsNull()) return {};
    if (v.GetKind() == Value::Kind::Blob) return v.AsBytes();
    // A blob the row holds only in deferred form is read from the store by rowid and column name.
    return m_store->ReadBlob(row.rowid, m_layout->columns[static_cast<size_t>(i)].name);
}

void Recordset::SetField(const std::string& name, Value value) {
    EnsureOpen();
    if (m_readOnly) Fail("the record set is read-only");
    const int i = ColumnIndex(name);
    // The first SetField on a row starts Edit mode with a copy of its values, padded to the
    // layout's size.
    if (m_editMode == EditMode::None) {
        const Row& row = CurrentRow();
        m_edit = row.values;
        m_edit.resize(m_layout->columns.size());
        m_changed.assign(m_edit.size(), false);
        m_editMode = EditMode::Edit;
    }
    const ColumnType type = m_layout->columns[static_cast<size_t>(i)].type;
    // A Single column rounds to float precision, so 0.1 is stored as 0.100000001490116. A Bool
    // column turns any non-zero number into true.
    if (type == ColumnType::Single && value.IsNumber()) value = Value(static_cast<double>(static_cast<float>(value.AsDouble())));
    if (type == ColumnType::Bool && value.IsNumber()) value = Value(value.AsDouble() != 0.0);
    m_edit[static_cast<size_t>(i)] = std::move(value);
    m_changed[static_cast<size_t>(i)] = true;
}

void Recordset::AddNew() {
    EnsureOpen();
    if (m_readOnly) Fail("the record set is read-only");
    FinishPendingEdit();
    // CancelUpdate puts the cursor back here.
    m_posBeforeAdd = m_pos;
    m_edit.assign(m_layout->columns.size(), Value());
    m_changed.assign(m_edit.size(), false);
    m_editMode = EditMode::Add;
    m_onDeleted = false;
}

// Only changed columns are written. An edit becomes an UPDATE by rowid, with the rowid as the last
// parameter. A new row with nothing set becomes DEFAULT VALUES, and its rowid comes from
// LastInsertRowId.
void Recordset::Update() {
    EnsureOpen();
    if (m_editMode == EditMode::None) return;
    const auto& cols = m_layout->columns;
    std::vector<Value> params;
    std::vector<std::string> names;
    for (size_t i = 0; i < cols.size(); ++i) {
        if (!m_changed[i]) continue;
        names.push_back(QuoteIdent(cols[i].name));
        params.push_back(m_edit[i]);
    }
    const std::string table = QuoteIdent(m_store->Table());
    std::int64_t rowid = 0;
    if (m_editMode == EditMode::Edit) {
        // CurrentRowForEdit is used because CurrentRow refuses while adding. In Edit mode both
        // name the row being edited.
        rowid = CurrentRowForEdit().rowid;
        if (!names.empty()) {
            std::string sql = "UPDATE " + table + " SET ";
            for (size_t i = 0; i < names.size(); ++i) sql += (i ? ", " : "") + names[i] + " = ?";
            params.push_back(Value(rowid));
            m_conn->Execute(sql + " WHERE rowid = ?", params);
        }
    } else {
        std::string sql = "INSERT INTO " + table;
        if (names.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string marks;
            std::string list;
            for (size_t i = 0; i < names.size(); ++i) {
                list += (i ? ", " : "") + names[i];
                marks += i ? ", ?" : "?";
            }
            sql += " (" + list + ") VALUES (" + marks + ")";
        }
        m_conn->Execute(sql, params);
        rowid = m_conn->LastInsertRowId();
    }
    // The edit state is cleared before the store is refreshed, so a later FinishPendingEdit cannot
    // write these values a second time.
    const EditMode mode = m_editMode;
    std::vector<Value> written = std::move(m_edit);
    m_editMode = EditMode::None;
    m_edit.clear();
    m_changed.clear();
    m_store->RefreshRow(rowid);
    m_current.reset();
    if (m_built) {
        // m_pos -1 makes ApplyStoreChanges treat the cursor as at BOF. Reposition then puts it on
        // the new row, or at EOF when the filter leaves the row out.
        if (mode == EditMode::Add) m_pos = -1;
        ApplyStoreChanges();
        if (mode == EditMode::Add) Reposition(rowid);
    } else {
        // Rows not read yet: keep what was written as the current row.
        auto row = std::make_shared<Row>();
        row->rowid = rowid;
        row->values = std::move(written);
        const int id = m_layout->Find("ID");
        // When ID was left unset, the kept row takes the rowid as its ID.
        if (id >= 0 && row->values[static_cast<size_t>(id)].IsNull()) row->values[static_cast<size_t>(id)] = Value(rowid);
        m_detached = std::move(row);
    }
}

// A snapshot keeps m_current while the rowid stays the same. A dynamic record set reads the row
// again on every call.
const Row& Recordset::CurrentRowForEdit() {
    if (!m_built && m_detached) return *m_detached;
    const Keys& v = View();
    if (m_onDeleted || m_pos < 0 || m_pos >= static_cast<long>(v.size()))
        Fail("Either BOF or EOF is True, or the current record has been deleted");
    const std::int64_t rowid = v[static_cast<size_t>(m_pos)].rowid;
    if (!m_current || m_current->rowid != rowid || !m_readOnly) {
        // A dynamic record set reads the row as it is now (from the cache when unchanged).
        m_current = RowFor(rowid);
        if (!m_current) Fail("Either BOF or EOF is True, or the current record has been deleted");
    }
    return *m_current;
}

void Recordset::CancelUpdate() {
    if (m_editMode == EditMode::Add) m_pos = m_posBeforeAdd;
    m_editMode = EditMode::None;
    m_edit.clear();
    m_changed.clear();
}

// While adding, Delete only drops the new row. A pending edit is discarded, not written.
void Recordset::Delete() {
    EnsureOpen();
    if (m_readOnly) Fail("the record set is read-only");
    if (m_editMode == EditMode::Add) {
        CancelUpdate();
        return;
    }
    CancelUpdate();
    const std::int64_t rowid = CurrentRow().rowid;
    m_conn->Execute("DELETE FROM " + QuoteIdent(m_store->Table()) + " WHERE rowid = ?", {Value(rowid)});
    m_store->RefreshRow(rowid);
    m_current.reset();
    if (m_built) {
        // ApplyStoreChanges finds the row gone and leaves the cursor on its place, marked deleted.
        ApplyStoreChanges();
    } else {
        m_detached.reset();
    }
}

// A row that is not in View puts the cursor at EOF.
void Recordset::Reposition(std::int64_t rowid) {
    const long pos = FindPosition(rowid);
    m_pos = pos >= 0 ? pos : static_cast<long>(View().size());
    m_onDeleted = false;
}

// ApplyStoreChanges runs for a snapshot too, so Requery brings it up to the store's present state.
// The cursor returns to the first row.
void Recordset::Requery() {
    FinishPendingEdit();
    EnsureOpen();
    if (!m_built) {
        Rebuild();
    } else {
        ApplyStoreChanges();
    }
    m_current.reset();
    m_pos = 0;
    m_onDeleted = false;
}

std::int64_t Recordset::GetRowId() { return CurrentRow().rowid; }

void Recordset::SetBookmark(Bookmark bookmark) {
    FinishPendingEdit();
    EnsureBuilt();
    // The bookmark is used as a rowid; a row outside the view fails.
    const long pos = FindPosition(bookmark);
    if (pos < 0) Fail("the bookmarked row is not in the record set");
    m_pos = pos;
    m_current.reset();
    m_onDeleted = false;
}

// The clone gets its own copies of the keys and the view, but shares the store, the layout and
// m_others. readOnly can only make it stricter. m_places and m_probe are not copied; they are made
// again when needed.
std::shared_ptr<Recordset> Recordset::Clone(bool readOnly) const {
    EnsureOpen();
    auto c = std::make_shared<Recordset>();
    c->m_conn = m_conn;
    c->m_store = m_store;
    c->m_layout = m_layout;
    c->m_table = m_table;
    c->m_readOnly = readOnly || m_readOnly;
    c->m_built = m_built;
    c->m_generation = m_generation;
    c->m_version = m_version;
    c->m_sortName = m_sortName;
    c->m_sortCol = m_sortCol;
    c->m_zoneFor = m_zoneFor;
    c->m_zoneName = m_zoneName;
    c->m_zoneCol = m_zoneCol;
    c->m_filter = m_filter;
    c->m_filterActive = m_filterActive;
    c->m_rows = m_rows;
    c->m_view = m_view;
    c->m_others = m_others;
    c->m_pos = m_pos;
    c->m_onDeleted = m_onDeleted;
    c->m_current = m_current;
    c->m_detached = m_detached;
    return c;
}

}  // namespace db
