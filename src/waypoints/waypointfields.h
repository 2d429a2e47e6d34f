// The typed arguments and the result of the waypoint document's writing
// operations. The view fills WaypointFields from its edits and hands them to
// the document, which checks them, writes the row and tells the views.
#pragma once

#include "outside/position.h"

#include <cstdint>
#include <optional>
#include <string>

namespace waypoints {

// Longest Name and Symbol, in characters: what the columns were made for and
// what a chart plotter shows.
inline constexpr std::size_t kMaxNameLength = 255;

// A row of "Waypoints". An empty std::optional (or an invalid position) stores NULL.
struct WaypointFields {
    std::optional<std::string> name;          // Name
    std::optional<outside::CPosition> position;  // Position, stored as the position edit writes it
    std::optional<std::string> symbol;        // Symbol
};

// Why an operation wrote nothing.
enum class Refusal {
    None,
    NotOpen,       // the waypoint database is not open
    NoSuchRecord,  // the row is gone
    TooLong,       // a text longer than kMaxNameLength; detail names the field
    BadText,       // a text that is not UTF-8; detail names the field
    Database,      // the database failed; detail holds its text
};

// The outcome of a writing operation; detail as told for the refusal, and
// the document's last-error text says the same for the log.
struct [[nodiscard]] OpResult {
    Refusal refusal = Refusal::None;
    std::string detail;
    std::int64_t id = 0;  // the record written (the first one of an import), 0 for none
    std::size_t count = 0;  // rows written

    bool Ok() const { return refusal == Refusal::None; }
    explicit operator bool() const { return Ok(); }
    static OpResult Done(std::int64_t id, std::size_t count = 1) { return OpResult{Refusal::None, {}, id, count}; }
    static OpResult Refused(Refusal why, std::string detail = {}) { return OpResult{why, std::move(detail), 0, 0}; }
};

// Characters of a UTF-8 text; nullopt when it is not UTF-8 or holds a
// character that XML cannot carry (controls other than tab and line ends),
// since every name may be written to a GPX file.
std::optional<std::size_t> Utf8Length(const std::string& text);

}  // namespace waypoints
