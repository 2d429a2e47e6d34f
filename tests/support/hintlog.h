// Records the hints a document sends its views, in order, with their records.
#pragma once

#include "base/document.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace support {

template <class Hint>
struct HintLog : base::IViewListener<Hint> {
    using Change = decltype(Hint::change);

    void OnUpdate(const Hint& hint) override { hints.emplace_back(hint.change, hint.record); }
    long Count(Change change) const {
        return std::count_if(hints.begin(), hints.end(), [change](const auto& h) { return h.first == change; });
    }

    std::vector<std::pair<Change, std::int64_t>> hints;
};

}  // namespace support
