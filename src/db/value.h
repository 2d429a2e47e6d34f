// Value: one field of a database row, NULL being a value of its own.
//
// Kinds follow the storage classes of SQLite, with two additions that the
// record sets make from a column's declared type: Time for date-time columns
// (stored as "YYYY-MM-DD HH:MM:SS" text, held as a CSystemTime so that dates
// compare as dates) and Deferred for a large binary column whose bytes stay in
// the database until asked for (only the size is held).
#pragma once

#include "outside/systemtime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace db {

using Bytes = std::vector<std::uint8_t>;

class Value {
public:
    enum class Kind { Null, Int, Real, Text, Time, Blob, Deferred };

    Value() = default;
    Value(std::int64_t v) : m_v(v) {}
    Value(int v) : m_v(static_cast<std::int64_t>(v)) {}
    Value(bool v) : m_v(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(double v) : m_v(v) {}
    Value(std::string v) : m_v(std::move(v)) {}
    Value(const char* v) : m_v(std::string(v)) {}
    // The "no time" value is NULL.
    Value(const outside::CSystemTime& t);
    Value(Bytes bytes) : m_v(std::make_shared<const Bytes>(std::move(bytes))) {}

    static Value Null() { return Value(); }
    static Value DeferredBlob(std::int64_t size) { return Value(DeferredTag{size}); }

    Kind GetKind() const { return static_cast<Kind>(m_v.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsNumber() const { return GetKind() == Kind::Int || GetKind() == Kind::Real; }

    // Conversions; NULL and unconvertible values give the fallback.
    std::int64_t AsInt(std::int64_t fallback = 0) const;
    double AsDouble(double fallback = 0.0) const;
    std::string AsText() const;  // NULL gives ""
    // The text of a Text value without a copy; nullptr for other kinds.
    const std::string* TextPtr() const { return std::get_if<std::string>(&m_v); }
    outside::CSystemTime AsTime() const;  // NULL or unreadable text gives NoTime
    bool AsBool() const { return AsInt() != 0; }
    // The bytes of a Blob value; empty for other kinds (a Deferred value must be read first).
    const Bytes& AsBytes() const;
    // Size of a Blob or Deferred value, 0 otherwise.
    std::int64_t BlobSize() const;

    // Order of SQLite: NULL < numbers < times < text < binary; within a kind by value.
    // A time compared with text that reads as a time compares as a time.
    int Compare(const Value& other) const;
    bool operator==(const Value& o) const { return Compare(o) == 0; }
    bool operator!=(const Value& o) const { return Compare(o) != 0; }

private:
    struct TimeTag {
        double seconds;
    };
    struct DeferredTag {
        std::int64_t size;
    };
    explicit Value(DeferredTag d) : m_v(d) {}

    std::variant<std::monostate, std::int64_t, double, std::string, TimeTag, std::shared_ptr<const Bytes>, DeferredTag>
        m_v;
};

}  // namespace db
