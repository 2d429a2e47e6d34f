// CListeners: callbacks told of a change, each under the number Add gave it.
// A callback may add or remove listeners, itself too, while it is told; the
// ones told are those present when Notify began.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace base {

class CListeners {
public:
    int Add(std::function<void()> changed) {
        m_list.emplace_back(m_next, std::move(changed));
        return m_next++;
    }
    void Remove(int id) {
        m_list.erase(std::remove_if(m_list.begin(), m_list.end(), [id](const auto& l) { return l.first == id; }),
                     m_list.end());
    }
    void Notify() const {
        const auto copy = m_list;
        for (const auto& l : copy) l.second();
    }

private:
    std::vector<std::pair<int, std::function<void()>>> m_list;
    int m_next = 1;
};

}  // namespace base
