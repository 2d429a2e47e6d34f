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

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nmea {

// The sentence lines of a recording, cut as a port would cut them.
std::vector<std::string> SplitRecording(std::string_view bytes);

// The UTC time of day a sentence carries, for the types that carry one.
std::optional<double> SentenceTimeOfDay(const CSentence& s);
// A full UTC date and time: RMC with its date, ZDA with day, month and year.
std::optional<outside::CSystemTime> SentenceDatedInstant(const CSentence& s);
// The first full date and time of a recording.
std::optional<outside::CSystemTime> FirstDatedInstant(const std::vector<std::string>& sentences);

class CStreamTime {
public:
    // Seconds the stream moved on with this sentence (0 for most).
    double Advance(std::string_view sentence);

private:
    std::optional<double> m_last;
};

}  // namespace nmea
