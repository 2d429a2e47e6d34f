// QtSound: voice notes on Qt Multimedia. Recording takes 16-bit mono PCM from
// the default input and stores it as WAV; playback sends PCM to the default
// output. Without an audio device both report unavailable and do nothing.
#pragma once

#include "platform/sound.h"

#include <QBuffer>
#include <QObject>

#include <memory>

class QAudioSink;
class QAudioSource;
class QTimer;

namespace uiplatform {

class QtSound : public QObject, public platform::Sound {
    Q_OBJECT
public:
    explicit QtSound(QObject* parent = nullptr);
    ~QtSound() override;

    bool CanRecord() override;
    bool CanPlay() override;
    void SetListener(Listener listener) override { m_listener = std::move(listener); }
    bool StartRecording(int maxSeconds) override;
    void StopRecording() override;
    std::vector<std::uint8_t> GetRecording() override { return m_recording; }
    bool Play(const std::vector<std::uint8_t>& wav) override;
    bool PlayWavFile(const std::string& path) override;
    void Stop() override;

private:
    void OnTick();

    Listener m_listener;
    std::unique_ptr<QAudioSource> m_source;
    std::unique_ptr<QAudioSink> m_sink;
    QBuffer m_recordBuffer;
    QBuffer m_playBuffer;
    QByteArray m_playData;
    std::vector<std::uint8_t> m_recording;
    QTimer* m_tick;
    qint64 m_limitUs = 0;
    qint64 m_playTotalUs = 0;
    int m_sampleRate = 11025;
};

}  // namespace uiplatform
