// Reading recorded NMEA logs: the sentences of a recording and the time the
// stream itself tells, so a replay can run at the pace of the recording.
//
// Stream time: the UTC times of day in GGA, GLL, RMC, ZDA and BWC. Between two
// of them the stream moved on by their difference, taken across midnight when
// that is the shorter way; a time that goes backwards (some receivers repeat or
// reorder) moves nothing. Sentences without a time move nothing.
#pragma once

#include "nmea/sentence.h"
#include "outside/systemtime.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nmea {

// The sentence lines of a recording, cut as a port would cut them.
std::vector<std::string> SplitRecording(std::string_view bytes);

// The same lines of a recorded file, read in pieces and handed to `take` one by
// one (each view lasts until the next call), so memory does not grow with the
// file. `take` returns false to stop early. False when the file cannot be
// opened or read; errno tells why.
bool ReadRecording(const std::string& path, const std::function<bool(std::string_view line)>& take);

// The UTC time of day a sentence carries, for the types that carry one.
std::optional<double> SentenceTimeOfDay(const CSentence& s);
// A full UTC date and time: RMC with its date, ZDA with day, month and year.
std::optional<outside::CSystemTime> SentenceDatedInstant(const CSentence& s);
// The first full date and time of a recording.
std::optional<outside::CSystemTime> FirstDatedInstant(const std::vector<std::string>& sentences);
// The same for a recorded file, read only as far as that instant.
std::optional<outside::CSystemTime> FirstDatedInstant(const std::string& path);

class CStreamTime {
public:
    // Seconds the stream moved on with this sentence (0 for most).
    double Advance(std::string_view sentence);

private:
    std::optional<double> m_last;
    CSentence m_sentence;  // kept: its field table is not made for every sentence
};

}  // namespace nmea
