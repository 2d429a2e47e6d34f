#include "wav.h"

#include <cstring>

namespace outside {
namespace {
void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t Get(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}
bool Tag(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(&b[at], tag, 4) == 0;
}
}  // namespace

double WavData::DurationSeconds() const {
    const int frame = channels * bitsPerSample / 8;
    if (frame <= 0 || sampleRate <= 0) return 0.0;
    return static_cast<double>(samples.size() / static_cast<std::size_t>(frame)) / sampleRate;
}

std::vector<std::uint8_t> EncodeWav(const WavData& wav) {
    std::vector<std::uint8_t> b;
    b.reserve(44 + wav.samples.size());
    const auto dataSize = static_cast<std::uint32_t>(wav.samples.size());
    const int blockAlign = wav.channels * wav.bitsPerSample / 8;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    Put(b, 36 + dataSize, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, static_cast<std::uint32_t>(wav.channels), 2);
    Put(b, static_cast<std::uint32_t>(wav.sampleRate), 4);
    Put(b, static_cast<std::uint32_t>(wav.sampleRate * blockAlign), 4);
    Put(b, static_cast<std::uint32_t>(blockAlign), 2);
    Put(b, static_cast<std::uint32_t>(wav.bitsPerSample), 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put(b, dataSize, 4);
    b.insert(b.end(), wav.samples.begin(), wav.samples.end());
    return b;
}

std::optional<WavData> DecodeWav(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return std::nullopt;
    WavData wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Get(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) {
            // A data chunk cut short (a recording stopped hard) keeps what is there.
            if (!Tag(bytes, at, "data")) return std::nullopt;
        }
        const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
        if (Tag(bytes, at, "fmt ")) {
            if (available < 16 || Get(bytes, body, 2) != 1) return std::nullopt;  // PCM only
            wav.channels = static_cast<int>(Get(bytes, body + 2, 2));
            wav.sampleRate = static_cast<int>(Get(bytes, body + 4, 4));
            wav.bitsPerSample = static_cast<int>(Get(bytes, body + 14, 2));
            if (wav.channels < 1 || wav.channels > 8 || wav.sampleRate < 1 ||
                (wav.bitsPerSample != 8 && wav.bitsPerSample != 16 && wav.bitsPerSample != 24 &&
                 wav.bitsPerSample != 32)) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!haveFormat) return std::nullopt;
            wav.samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                               bytes.begin() + static_cast<std::ptrdiff_t>(body + available));
            return wav;
        }
        at = body + available + (available & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

}  // namespace outside
