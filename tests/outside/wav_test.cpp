/*
 * Checks EncodeWav and DecodeWav. Encoding writes a 44-byte header followed by the raw sample
 * bytes. Decoding refuses input that is not uncompressed RIFF WAVE or that ends inside the header,
 * but keeps the samples of a data chunk that is cut short.
 */
#include "outside/wav.h"

#include <gtest/gtest.h>

using outside::WavData;

TEST(Wav, RoundTripAndDuration) {
    WavData w;
    w.sampleRate = 11025;
    w.channels = 1;
    w.bitsPerSample = 16;
    // samples holds bytes: 22050 bytes of 16-bit mono at 11025 Hz is 11025 frames, which is 1.0
    // second.
    w.samples.assign(11025 * 2, 0x7f);
    const auto bytes = outside::EncodeWav(w);
    ASSERT_EQ(bytes.size(), 44u + w.samples.size());
    const auto back = outside::DecodeWav(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 11025);
    EXPECT_EQ(back->samples, w.samples);
    EXPECT_DOUBLE_EQ(back->DurationSeconds(), 1.0);
}

TEST(Wav, RefusesWhatIsNotPcmWave) {
    WavData w{8000, 1, 8, {1, 2, 3}};
    auto bytes = outside::EncodeWav(w);
    auto compressed = bytes;
    // Offset 20 is the format code in the fmt chunk of a 44-byte header. Any value other than PCM
    // must be refused.
    compressed[20] = 3;  // IEEE float
    auto riffOnly = bytes;
    // Offset 8 starts the form type after "RIFF" and the size, so a changed byte makes the file
    // something other than WAVE.
    riffOnly[8] = 'X';
    const std::vector<std::uint8_t> cases[] = {{}, {'R', 'I', 'F', 'F'}, compressed, riffOnly,
                                               std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 30)};
    for (const auto& c : cases) EXPECT_FALSE(outside::DecodeWav(c)) << c.size();
    // A data chunk cut short keeps its samples.
    bytes.pop_back();
    const auto cut = outside::DecodeWav(bytes);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->samples.size(), 2u);
}
