// OpResult: the outcome of a writing operation of any of the documents
// (logbook, equipment, waypoints), and why one wrote nothing.
//
// The core reports a refusal only in its result; the windows decide what the
// skipper is told. On failure detail holds the database's text
// (Refusal::Database) or the name of the field refused; the document's
// last-error text says the same for the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace base {

enum class Refusal {
    None,
    NotOpen,       // the database is not open
    NoActiveTrip,  // ending a trip or writing needs a trip under way
    NoSuchRecord,  // the trip, day, entry or row is gone
    NoTime,        // an entry or a day without its time
    ReservedTime,  // 23:59 belongs to the end-of-day entry
    OutOfRange,    // a number outside what its column allows; detail names the field
    IdInUse,       // another record has this ID
    TooLong,       // a text longer than its column takes; detail names the field
    BadText,       // a text that is not UTF-8; detail names the field
    Database,      // the database failed; detail holds its text
};

struct [[nodiscard]] OpResult {
    Refusal refusal = Refusal::None;
    std::string detail;
    std::int64_t id = 0;    // the record written (the first one of several), 0 for none
    std::size_t count = 0;  // rows written
    // The numbered message the skipper is shown for this failure, 0 when the
    // refusal alone says it; its arguments fill the message's placeholders.
    int messageId = 0;
    std::vector<std::string> messageArgs;

    bool Ok() const { return refusal == Refusal::None; }
    explicit operator bool() const { return Ok(); }
    static OpResult Done(std::int64_t id, std::size_t count = 1) { return OpResult{Refusal::None, {}, id, count, 0, {}}; }
    static OpResult Refused(Refusal why, std::string detail = {}) { return OpResult{why, std::move(detail), 0, 0, 0, {}}; }
    // The database failed; the skipper is told by message messageId with args.
    static OpResult Failed(std::string detail, int messageId, std::vector<std::string> args) {
        return OpResult{Refusal::Database, std::move(detail), 0, 0, messageId, std::move(args)};
    }
};

}  // namespace base
