#include "outside/wav.h"
#include "ui/platform/qtsound.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {
std::vector<std::uint8_t> ShortNote() {
    outside::WavData w{8000, 1, 16, std::vector<std::uint8_t>(8000 / 5 * 2, 0)};  // 0.2 s of silence
    return outside::EncodeWav(w);
}
}  // namespace

// The machine may or may not have a sound device: either way nothing crashes,
// and what is refused is refused cleanly.
TEST(QtSound, PlaysWhenItCanAndRefusesCleanlyOtherwise) {
    uiplatform::QtSound sound;
    bool finished = false;
    sound.SetListener({nullptr, [&] { finished = true; }, nullptr});
    EXPECT_FALSE(sound.Play({'n', 'o', 't', ' ', 'w', 'a', 'v'}));
    if (!sound.CanPlay()) {
        EXPECT_FALSE(sound.Play(ShortNote()));
        EXPECT_FALSE(sound.PlayWavFile("/nonexistent.wav"));
        sound.Stop();  // harmless
        EXPECT_FALSE(finished);
    } else {
        ASSERT_TRUE(sound.Play(ShortNote()));
        QElapsedTimer t;
        t.start();
        while (!finished && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(finished);
    }
    if (!sound.CanRecord()) {
        EXPECT_FALSE(sound.StartRecording(10));
        sound.StopRecording();
        EXPECT_TRUE(sound.GetRecording().empty());
    }
}
