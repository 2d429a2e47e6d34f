#include "qtsound.h"

#include "outside/wav.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>

namespace uiplatform {

QtSound::QtSound(QObject* parent) : QObject(parent), m_tick(new QTimer(this)) {
    m_tick->setInterval(200);
    connect(m_tick, &QTimer::timeout, this, &QtSound::OnTick);
}

QtSound::~QtSound() {
    m_tick->stop();
    if (m_source) m_source->stop();
    if (m_sink) m_sink->stop();
}

bool QtSound::CanRecord() { return !QMediaDevices::audioInputs().isEmpty(); }
bool QtSound::CanPlay() { return !QMediaDevices::audioOutputs().isEmpty(); }

bool QtSound::StartRecording(int maxSeconds) {
    if (!CanRecord() || m_source) return false;
    QAudioFormat format;
    format.setSampleRate(m_sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (!device.isFormatSupported(format)) format = device.preferredFormat();
    m_source = std::make_unique<QAudioSource>(device, format);
    m_recordBuffer.close();
    m_recordBuffer.setData(QByteArray());
    m_recordBuffer.open(QIODevice::WriteOnly);
    m_source->start(&m_recordBuffer);
    if (m_source->error() != QAudio::NoError) {
        m_source.reset();
        return false;
    }
    m_limitUs = static_cast<qint64>(maxSeconds) * 1000000;
    m_tick->start();
    return true;
}

void QtSound::StopRecording() {
    if (!m_source) return;
    m_source->stop();
    const QAudioFormat format = m_source->format();
    m_source.reset();
    m_recordBuffer.close();
    const QByteArray& pcm = m_recordBuffer.data();
    outside::WavData wav;
    wav.sampleRate = format.sampleRate();
    wav.channels = format.channelCount();
    wav.bitsPerSample = format.bytesPerSample() * 8;
    wav.samples.assign(pcm.begin(), pcm.end());
    m_recording = outside::EncodeWav(wav);
    if (!m_sink) m_tick->stop();
    if (m_listener.recordingFinished) m_listener.recordingFinished();
}

bool QtSound::Play(const std::vector<std::uint8_t>& bytes) {
    if (!CanPlay() || m_sink) return false;
    const auto wav = outside::DecodeWav(bytes);
    if (!wav || wav->bitsPerSample != 16) return false;
    QAudioFormat format;
    format.setSampleRate(wav->sampleRate);
    format.setChannelCount(wav->channels);
    format.setSampleFormat(QAudioFormat::Int16);
    m_sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
    m_playData = QByteArray(reinterpret_cast<const char*>(wav->samples.data()), static_cast<qsizetype>(wav->samples.size()));
    m_playBuffer.close();
    m_playBuffer.setBuffer(&m_playData);
    m_playBuffer.open(QIODevice::ReadOnly);
    m_playTotalUs = static_cast<qint64>(wav->DurationSeconds() * 1e6);
    m_sink->start(&m_playBuffer);
    if (m_sink->error() != QAudio::NoError) {
        m_sink.reset();
        return false;
    }
    connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State s) {
        if (s == QAudio::IdleState) Stop();
    });
    m_tick->start();
    return true;
}

bool QtSound::PlayWavFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = f.readAll();
    return Play(std::vector<std::uint8_t>(data.begin(), data.end()));
}

void QtSound::Stop() {
    if (!m_sink) return;
    m_sink->stop();
    m_sink.reset();
    m_playBuffer.close();
    if (!m_source) m_tick->stop();
    if (m_listener.playbackFinished) m_listener.playbackFinished();
}

void QtSound::OnTick() {
    if (m_source) {
        const qint64 us = m_source->processedUSecs();
        if (m_limitUs > 0 && us >= m_limitUs) {
            StopRecording();
            return;
        }
        if (m_listener.progress && m_limitUs > 0) m_listener.progress(static_cast<int>(100 * us / m_limitUs));
    } else if (m_sink && m_playTotalUs > 0 && m_listener.progress) {
        m_listener.progress(static_cast<int>(std::min<qint64>(100, 100 * m_sink->processedUSecs() / m_playTotalUs)));
    }
}

}  // namespace uiplatform
