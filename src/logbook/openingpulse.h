// While a logbook opens, the window that waits for it keeps answering: the
// long reads of the opening call a pulse now and then, on the opening thread.
#pragma once

#include <chrono>
#include <functional>
#include <future>

namespace db {
class Connection;
}

namespace logbook {

// Set by the program around one opening; an empty function removes it.
void SetOpeningPulse(std::function<void()> pulse);

namespace detail {

// Calls the pulse from the database's long statements and the record sets'
// long reads (at most every 50 ms) while the scope lasts. The pulse must not
// use this connection.
class OpeningPulseScope {
public:
    explicit OpeningPulseScope(db::Connection& connection);
    ~OpeningPulseScope();
    OpeningPulseScope(const OpeningPulseScope&) = delete;
    OpeningPulseScope& operator=(const OpeningPulseScope&) = delete;
    // Between statements.
    static void Pulse();

private:
    db::Connection* m_connection;
};

// The result of work on another thread; the pulse runs while it is awaited.
template <class T>
T AwaitPulsing(std::future<T>& work) {
    while (work.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) OpeningPulseScope::Pulse();
    return work.get();
}

}  // namespace detail
}  // namespace logbook
