#include "sentenceassembler.h"

#include <cassert>

namespace nmea {

bool CSentenceAssembler::Push(char c) {
    bool complete = false;
    if (c == '$' || c == '!') {
        if (m_state != State::Idle) ++m_dropped;
        m_buf.assign(1, c);
        m_state = State::Collecting;
    } else if (c == '\r' || c == '\n') {
        if (m_state == State::Collecting) {
            m_done.swap(m_buf);
            complete = true;
        }
        m_buf.clear();
        m_state = State::Idle;
    } else if (m_state == State::Collecting) {
        if (m_buf.size() == kMaxLength) {
            ++m_dropped;
            m_buf.clear();
            m_state = State::Skipping;
        } else {
            m_buf.push_back(c);
        }
    }
    Check();
    return complete;
}

bool CSentenceAssembler::Finish() {
    const bool complete = m_state == State::Collecting;
    if (complete) m_done.swap(m_buf);
    m_buf.clear();
    m_state = State::Idle;
    Check();
    return complete;
}

void CSentenceAssembler::Check() const {
    assert(m_buf.size() <= kMaxLength);
    assert(m_state == State::Collecting || m_buf.empty());
    assert(m_state != State::Collecting || (!m_buf.empty() && (m_buf[0] == '$' || m_buf[0] == '!')));
}

}  // namespace nmea
