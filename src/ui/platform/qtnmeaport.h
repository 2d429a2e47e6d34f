// QtNmeaPort: the NmeaPort service on Qt. One object reads one source:
//   /dev/ttyUSB0, /dev/ttyS0, ...   a serial port (QSerialPort), 8N1 at the given rate
//   tcp://HOST:PORT                 a TCP server of sentences; a dropped connection is retried
//   udp://:PORT                     UDP datagrams of sentences sent to this port
//   file://PATH                     a recorded log, replayed at the pace of its own UTC times
// Everything runs on the thread that owns the object (the user-interface thread):
// the sink hears every byte, then each complete sentence, then - after a silence
// of kSilenceMs - that no sentence came. A sink that makes the event loop run
// (a message box) cannot reorder the stream: bytes read meanwhile wait their turn.
#pragma once

#include "nmea/recordedlog.h"
#include "nmea/sentenceassembler.h"
#include "platform/nmeaport.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <string>
#include <vector>

class QIODevice;
class QSerialPort;
class QTcpSocket;
class QUdpSocket;

namespace uiplatform {

class QtNmeaPort : public QObject, public platform::NmeaPort {
    Q_OBJECT
public:
    static constexpr int kSilenceMs = 3000;
    static constexpr int kReconnectMs = 2000;
    static constexpr int kConnectTimeoutMs = 3000;

    explicit QtNmeaPort(QObject* parent = nullptr);
    ~QtNmeaPort() override;

    bool Open(const std::string& source, int baudRate, Sink sink) override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    std::string GetLastErrorMsg() const override { return m_error; }
    int GetLastErrorCode() const override { return m_errorCode; }

    // Replay speed of recorded logs: 1 is the recorded pace, 0 as fast as the loop runs.
    void SetReplaySpeed(double factor) { m_replaySpeed = factor; }

private:
    bool OpenSerial(const std::string& name, int baudRate);
    bool OpenTcp(const std::string& hostPort);
    bool OpenUdp(const std::string& port);
    bool OpenFile(const std::string& path);
    void Fail(const std::string& message, int code);

    void Receive(const QByteArray& bytes);
    void ReadDatagrams();
    void ReplayNext();
    void Reconnect();

    Sink m_sink;
    bool m_open = false;
    bool m_delivering = false;
    std::string m_error;
    int m_errorCode = 0;
    QByteArray m_waiting;
    nmea::CSentenceAssembler m_assembler;
    QTimer m_silence;

    QPointer<QSerialPort> m_serial;
    QPointer<QTcpSocket> m_tcp;
    QPointer<QUdpSocket> m_udp;
    QString m_host;
    quint16 m_tcpPort = 0;
    QTimer m_reconnect;

    std::vector<std::string> m_replay;
    std::size_t m_replayNext = 0;
    bool m_replayWaited = false;  // the pause before m_replayNext is over
    nmea::CStreamTime m_streamTime;
    double m_replaySpeed = 1.0;
    QTimer m_replayTimer;
};

}  // namespace uiplatform
