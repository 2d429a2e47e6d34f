#include "recordedlog.h"

#include "nmea/sentenceassembler.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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

namespace {

// Cuts bytes into the lines CSentenceAssembler delivers, a piece at a time and
// without copying a line that lies whole in its piece. A line ends at CR or LF;
// it is what follows the last '$' or '!' before that end, delivered when it is
// at most kMaxLength bytes long (a longer one is dropped, as the assembler drops
// it). Between pieces only the line still open is kept.
class LineCutter {
public:
    static constexpr std::size_t kMaxLength = CSentenceAssembler::kMaxLength;

    // Cuts buffer[0, end), whose first Kept() bytes are the line the last piece
    // left open; false when take asked to stop.
    template <class Take>
    bool Cut(char* buffer, std::size_t end, const Take& take) {
        std::size_t start = m_kept ? 0 : kNone;
        for (std::size_t i = m_kept; i < end; ++i) {
            const char c = buffer[i];
            if (c == '$' || c == '!') {
                start = i;
            } else if (c == '\r' || c == '\n') {
                if (start != kNone && i - start <= kMaxLength && !take(std::string_view(buffer + start, i - start)))
                    return false;
                start = kNone;
            }
        }
        m_kept = 0;
        if (start != kNone && end - start <= kMaxLength) {
            std::memmove(buffer, buffer + start, end - start);
            m_kept = end - start;
        }
        return true;
    }
    std::size_t Kept() const { return m_kept; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t m_kept = 0;
};

}  // namespace

bool ReadRecording(const std::string& path, const std::function<bool(std::string_view line)>& take) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return false;
    constexpr std::size_t kPiece = 1 << 16;
    std::vector<char> buffer(kPiece + LineCutter::kMaxLength);
    LineCutter cutter;
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(buffer.data() + cutter.Kept(), 1, kPiece, file.get());
        if (got == 0) {
            if (std::ferror(file.get())) {
                if (errno == 0) errno = EIO;
                return false;
            }
            // An unterminated last line, as the assembler's Finish() gives it.
            if (cutter.Kept()) take(std::string_view(buffer.data(), cutter.Kept()));
            return true;
        }
        if (!cutter.Cut(buffer.data(), cutter.Kept() + got, take)) return true;
    }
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

std::optional<outside::CSystemTime> FirstDatedInstant(const std::string& path) {
    std::optional<outside::CSystemTime> first;
    CSentence s;
    ReadRecording(path, [&](std::string_view line) {
        if (s.Split(line)) first = SentenceDatedInstant(s);
        return !first;
    });
    return first;
}

double CStreamTime::Advance(std::string_view sentence) {
    CSentence& s = m_sentence;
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
