// The typed arguments and the result of the waypoint document's writing
// operations. The view fills WaypointFields from its edits and hands them to
// the document, which checks them, writes the row and tells the views.
#pragma once

#include "base/opresult.h"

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

// The result of the document's operations, shared with the other documents.
using Refusal = base::Refusal;
using OpResult = base::OpResult;

// Characters of a UTF-8 text; nullopt when it is not UTF-8 or holds a
// character that XML cannot carry (controls other than tab and line ends),
// since every name may be written to a GPX file.
std::optional<std::size_t> Utf8Length(const std::string& text);

}  // namespace waypoints
