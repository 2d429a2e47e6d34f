#include "recordedlog.h"

#include "nmea/sentenceassembler.h"

namespace nmea {

std::vector<std::string> SplitRecording(std::string_view bytes) {
    std::vector<std::string> out;
    CSentenceAssembler assembler;
    for (char c : bytes) {
        if (assembler.Push(c)) out.emplace_back(assembler.Sentence());
    }
    if (assembler.Finish()) out.emplace_back(assembler.Sentence());
    return out;
}

std::optional<double> SentenceTimeOfDay(const CSentence& s) {
    const std::string_view f = s.Formatter();
    std::size_t index = 0;
    if (f == "GGA" || f == "RMC" || f == "ZDA" || f == "BWC") index = 1;
    if (f == "GLL") index = 5;
    std::optional<double> tod;
    if (index == 0 || !field::TimeOfDay(s.Field(index), tod)) return std::nullopt;
    return tod;
}

std::optional<outside::CSystemTime> SentenceDatedInstant(const CSentence& s) {
    const auto tod = SentenceTimeOfDay(s);
    if (!tod) return std::nullopt;
    if (s.Formatter() == "RMC") {
        std::optional<outside::CSystemTime> date;
        if (field::Date(s.Field(9), date) && date) return *date + *tod;
    } else if (s.Formatter() == "ZDA") {
        std::optional<int> d, m, y;
        if (field::Integer(s.Field(2), d) && field::Integer(s.Field(3), m) && field::Integer(s.Field(4), y) && d &&
            m && y) {
            if (*y >= 0 && *y < 100) y = *y >= 80 ? 1900 + *y : 2000 + *y;
            if (outside::CSystemTime::IsValidDate(*y, *m, *d)) return outside::CSystemTime(*y, *m, *d) + *tod;
        }
    }
    return std::nullopt;
}

std::optional<outside::CSystemTime> FirstDatedInstant(const std::vector<std::string>& sentences) {
    CSentence s;
    for (const std::string& line : sentences) {
        if (!s.Split(line)) continue;
        if (const auto t = SentenceDatedInstant(s)) return t;
    }
    return std::nullopt;
}

double CStreamTime::Advance(std::string_view sentence) {
    CSentence s;
    if (!s.Split(sentence)) return 0.0;
    const auto t = SentenceTimeOfDay(s);
    if (!t) return 0.0;
    double gap = m_last ? *t - *m_last : 0.0;
    if (gap < -43200.0) gap += 86400.0;
    if (gap > 43200.0) gap -= 86400.0;
    // A time that went backwards is not followed; the next gap counts from the last time that was.
    if (gap < 0.0) return 0.0;
    m_last = t;
    return gap;
}

}  // namespace nmea
