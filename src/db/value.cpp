/*
 * Implements Value's conversions and its ordering on top of the variant, whose index is the Kind.
 * A conversion returns the held value when the kind fits, parses text where a number or a time is
 * asked for, and otherwise gives the fallback or an empty result. Compare first tries a time
 * against text as two times, then ranks the kinds so that integers and reals meet, and compares by
 * value only within one rank.
 */
#include "value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace db {

Value::Value(const outside::CSystemTime& t) {
    // NoTime leaves m_v empty, so such a value is NULL.
    if (!t.IsNoTime()) m_v = TimeTag{t.GetTime()};
}

std::int64_t Value::AsInt(std::int64_t fallback) const {
    switch (GetKind()) {
    case Kind::Int: return std::get<std::int64_t>(m_v);
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    case Kind::Real: return static_cast<std::int64_t>(std::get<double>(m_v));
    case Kind::Text: {
        const std::string& s = std::get<std::string>(m_v);
        char* end = nullptr;
        const long long v = std::strtoll(s.c_str(), &end, 10);
        // strtoll reads a leading number after any whitespace, so "42 kg" gives 42; text without
        // digits at its start gives the fallback.
        return end != s.c_str() ? v : fallback;
    }
    default: return fallback;
    }
}

double Value::AsDouble(double fallback) const {
    switch (GetKind()) {
    case Kind::Int: return static_cast<double>(std::get<std::int64_t>(m_v));
    case Kind::Real: return std::get<double>(m_v);
    case Kind::Text: {
        const std::string& s = std::get<std::string>(m_v);
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        return end != s.c_str() ? v : fallback;
    }
    default: return fallback;
    }
}

std::string Value::AsText() const {
    switch (GetKind()) {
    case Kind::Int: return std::to_string(std::get<std::int64_t>(m_v));
    case Kind::Real: {
        char buf[32];
        // Fifteen significant digits, so 0.1 prints as 0.1 rather than its full binary expansion.
        std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(m_v));
        return buf;
    }
    case Kind::Text: return std::get<std::string>(m_v);
    case Kind::Time: return outside::CSystemTime(std::get<TimeTag>(m_v).seconds).ToIsoText();
    case Kind::Blob: {
        const Bytes& b = *std::get<std::shared_ptr<const Bytes>>(m_v);
        // The bytes are copied as they are, even when they are not valid text.
        return std::string(b.begin(), b.end());
    }
    // Null and Deferred give empty text; a Deferred value holds no bytes to show.
    default: return std::string();
    }
}

outside::CSystemTime Value::AsTime() const {
    if (GetKind() == Kind::Time) return outside::CSystemTime(std::get<TimeTag>(m_v).seconds);
    if (GetKind() == Kind::Text) {
        if (auto t = outside::CSystemTime::FromIsoText(std::get<std::string>(m_v))) return *t;
    }
    return outside::CSystemTime::NoTime();
}

const Bytes& Value::AsBytes() const {
    // Static, so the returned reference stays valid for kinds other than Blob.
    static const Bytes empty;
    if (GetKind() == Kind::Blob) return *std::get<std::shared_ptr<const Bytes>>(m_v);
    return empty;
}

std::int64_t Value::BlobSize() const {
    if (GetKind() == Kind::Blob) return static_cast<std::int64_t>(AsBytes().size());
    if (GetKind() == Kind::Deferred) return std::get<DeferredTag>(m_v).size;
    return 0;
}

namespace {
// Int and Real share a rank, so 2 and 2.0 compare equal; Blob and Deferred share the last rank.
int Rank(Value::Kind k) {
    switch (k) {
    case Value::Kind::Null: return 0;
    case Value::Kind::Int:
    case Value::Kind::Real: return 1;
    case Value::Kind::Time: return 2;
    case Value::Kind::Text: return 3;
    default: return 4;
    }
}
template <typename T>
int Cmp(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}
}  // namespace

int Value::Compare(const Value& other) const {
    const Kind a = GetKind();
    const Kind b = other.GetKind();
    // A time against text that reads as a time: compare as times.
    if ((a == Kind::Time && b == Kind::Text) || (a == Kind::Text && b == Kind::Time)) {
        const auto ta = AsTime();
        const auto tb = other.AsTime();
        // When either side does not read as a time, the ranks decide instead and the time sorts
        // before the text.
        if (!ta.IsNoTime() && !tb.IsNoTime()) return Cmp(ta.GetTime(), tb.GetTime());
    }
    const int ra = Rank(a);
    const int rb = Rank(b);
    if (ra != rb) return Cmp(ra, rb);
    switch (ra) {
    case 0: return 0;
    case 1:
        // Two integers compare exactly; mixed numbers go through double, e.g. 3 against 2.5 gives
        // 1.
        if (a == Kind::Int && b == Kind::Int) return Cmp(std::get<std::int64_t>(m_v), std::get<std::int64_t>(other.m_v));
        return Cmp(AsDouble(), other.AsDouble());
    case 2: return Cmp(std::get<TimeTag>(m_v).seconds, std::get<TimeTag>(other.m_v).seconds);
    case 3: return Cmp(std::get<std::string>(m_v), std::get<std::string>(other.m_v));
    default:
        if (a == Kind::Blob && b == Kind::Blob) return Cmp(AsBytes(), other.AsBytes());
        // A Deferred value has no bytes loaded, so any pair with one in it compares by size only.
        return Cmp(BlobSize(), other.BlobSize());
    }
}

}  // namespace db
