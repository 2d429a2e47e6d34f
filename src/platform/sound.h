// Sound: voice notes of logbook entries. Recordings are WAV bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Sound {
public:
    struct Listener {
        std::function<void()> recordingFinished;
        std::function<void()> playbackFinished;
        std::function<void(int percent)> progress;
    };

    virtual ~Sound() = default;
    virtual bool CanRecord() = 0;
    virtual bool CanPlay() = 0;
    virtual void SetListener(Listener listener) = 0;

    virtual bool StartRecording(int maxSeconds) = 0;
    virtual void StopRecording() = 0;
    virtual std::vector<std::uint8_t> GetRecording() = 0;

    virtual bool Play(const std::vector<std::uint8_t>& wav) = 0;
    virtual bool PlayWavFile(const std::string& path) = 0;
    virtual void Stop() = 0;
};

}  // namespace platform
