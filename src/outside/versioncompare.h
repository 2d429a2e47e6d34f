// Schema versions such as "1.9" and "1.10", compared part by part as numbers:
// "1.10" is newer than "1.9", "1.9" equals "1.09". A part that is no number
// compares as text after every number.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace outside {

// Negative when a is older than b, 0 when equal, positive when newer.
inline int CompareVersions(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const std::size_t ei = std::min(a.find('.', i), a.size());
        const std::size_t ej = std::min(b.find('.', j), b.size());
        std::string pa = i < a.size() ? a.substr(i, ei - i) : std::string("0");
        std::string pb = j < b.size() ? b.substr(j, ej - j) : std::string("0");
        const bool na = !pa.empty() && pa.size() < 19 && pa.find_first_not_of("0123456789") == std::string::npos;
        const bool nb = !pb.empty() && pb.size() < 19 && pb.find_first_not_of("0123456789") == std::string::npos;
        if (na && nb) {
            const unsigned long long va = std::stoull(pa), vb = std::stoull(pb);
            if (va != vb) return va < vb ? -1 : 1;
        } else if (na != nb) {
            return na ? -1 : 1;
        } else if (pa != pb) {
            return pa < pb ? -1 : 1;
        }
        i = ei + 1;
        j = ej + 1;
    }
    return 0;
}

}  // namespace outside
