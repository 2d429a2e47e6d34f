// WAV (RIFF, PCM) bytes: what a voice note is stored as.
//
//   offset  size  field
//   0       4     "RIFF"          4  4  file size - 8     8  4  "WAVE"
//   12      4     "fmt "          16 4  16                20 2  1 (PCM)
//   22      2     channels        24 4  sample rate       28 4  byte rate
//   32      2     block align     34 2  bits per sample
//   36      4     "data"          40 4  data size         44 ... samples
// Readers skip chunks other than "fmt " and "data".
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace outside {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> samples;

    double DurationSeconds() const;
};

std::vector<std::uint8_t> EncodeWav(const WavData& wav);
// nullopt for anything that is not uncompressed PCM WAV.
std::optional<WavData> DecodeWav(const std::vector<std::uint8_t>& bytes);

}  // namespace outside
