// QtNmeaPort: the NmeaPort service on Qt. One object reads one source:
//   /dev/ttyUSB0, /dev/ttyS0, ...   a serial port (QSerialPort), 8N1 at the given rate
//   tcp://HOST:PORT                 a TCP server of sentences; a dropped connection is retried
//   udp://:PORT                     UDP datagrams of sentences sent to this port
//   file://PATH                     a recorded log, replayed at the pace of its own UTC times
//   gpsd://[HOST[:PORT]]            the GPS daemon (localhost:2947 when left out): its raw NMEA
//                                   sentences; its JSON reports are left aside; retried like TCP
//   signalk://HOST:PORT             a Signal K server's WebSocket stream (signalks:// over TLS): the
//                                   own vessel's deltas, read by CSignalKReader into sentences;
//                                   a lost server is tried again with a growing pause; a server
//                                   that lets no one in unknown gets an access request, and the
//                                   token it grants is kept (CSignalKTokens), never logged
// Everything runs on the thread that owns the object (the user-interface thread):
// the sink hears the bytes as they are read, then each complete sentence, then -
// after a silence of kSilenceMs - that no sentence came. A sink that makes the
// event loop run (a message box) cannot reorder the stream: sentences read
// meanwhile wait their turn.
//
// Within its means whatever the sender does: sentences wait in a bounded intake
// (CSentenceIntake) and are handed on in batches of at most kBatchMs; a batch
// that used its whole time is followed by a pause of kPauseMs, so the window
// keeps at least half of the thread for painting, input and timers. What a
// source sends beyond that is dropped, oldest first, and reported to the sink.
// A recorded log is replayed no faster than it is taken, so it loses nothing.
#pragma once

#include "nmea/recordedlog.h"
#include "nmea/signalkreader.h"
#include "nmea/sentenceintake.h"
#include "platform/nmeaport.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <string>
#include <vector>

class QIODevice;
class QSerialPort;
class QTcpSocket;
class QUdpSocket;
class QWebSocket;
class QNetworkAccessManager;
class QNetworkReply;

namespace uiplatform {

class QtNmeaPort : public QObject, public platform::NmeaPort {
    Q_OBJECT
public:
    static constexpr int kSilenceMs = 3000;
    static constexpr int kReconnectMs = 2000;
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kBatchMs = 20;
    static constexpr int kPauseMs = 20;
    // What one turn of the event loop reads from a socket or serial port at most.
    static constexpr qint64 kReadBufferBytes = 64 * 1024;
    static constexpr quint16 kGpsdPort = 2947;
    // A gpsd line longer than this is no sentence: it is skipped up to its end.
    static constexpr int kLongestGpsdLine = 4096;
    // Pauses before a lost Signal K server is tried again: doubled from the first up to the last.
    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLongestRetryMs = 30000;
    // How often a pending access request is looked at.
    static constexpr int kAccessPollMs = 2000;

    explicit QtNmeaPort(QObject* parent = nullptr);
    ~QtNmeaPort() override;

    bool Open(const std::string& source, int baudRate, Sink sink) override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    std::string GetLastErrorMsg() const override { return m_error; }
    int GetLastErrorCode() const override { return m_errorCode; }

    // True when a GPS daemon greets on host:port within timeoutMs (its VERSION report).
    static bool GpsdAnswers(const QString& host, quint16 port, int timeoutMs);

    // Replay speed of recorded logs: 1 is the recorded pace, 0 as fast as the loop runs.
    void SetReplaySpeed(double factor) { m_replaySpeed = factor; }

private:
    bool OpenSerial(const std::string& name, int baudRate);
    bool OpenTcp(const std::string& hostPort);
    bool OpenGpsd(const std::string& hostPort);
    bool ConnectTcp(const std::string& source);
    void ReceiveGpsd(const QByteArray& bytes);
    bool OpenUdp(const std::string& port);
    bool OpenFile(const std::string& path);
    bool OpenSignalK(const std::string& hostPort, bool tls);
    void ConnectSignalK();
    void SignalKLost();
    void Link(bool connected, int retryMs);
    // A server that lets no one in unknown gets the access request; its token is kept.
    QUrl ServerUrl(const QString& path) const;
    std::string ServerKey() const;
    void CheckAccess();
    void RequestAccess();
    void PollAccess();
    void Fail(const std::string& message, int code);

    void Receive(const QByteArray& bytes);
    void Deliver();
    void ReadDatagrams();
    void ReplayNext();
    void Reconnect();

    Sink m_sink;
    bool m_open = false;
    bool m_delivering = false;
    std::string m_error;
    int m_errorCode = 0;
    nmea::CSentenceIntake m_intake;
    QTimer m_silence;
    QTimer m_deliver;

    QPointer<QSerialPort> m_serial;
    QPointer<QTcpSocket> m_tcp;
    QPointer<QUdpSocket> m_udp;
    QString m_host;
    quint16 m_tcpPort = 0;
    std::string m_source;
    bool m_gpsd = false;
    QByteArray m_gpsdLine;       // the unfinished line from the daemon
    bool m_gpsdSkipping = false;  // inside an overlong line, up to its end
    QTimer m_reconnect;

    QPointer<QWebSocket> m_ws;
    nmea::CSignalKReader m_signalK;
    bool m_tls = false;
    int m_retryMs = kFirstRetryMs;
    bool m_linkUp = true;
    QNetworkAccessManager* m_http = nullptr;
    bool m_usedToken = false;
    bool m_accessAsked = false;
    QString m_accessHref;
    QTimer m_accessPoll;

    std::vector<std::string> m_replay;
    std::size_t m_replayNext = 0;
    bool m_replayWaited = false;  // the pause before m_replayNext is over
    nmea::CStreamTime m_streamTime;
    double m_replaySpeed = 1.0;
    QTimer m_replayTimer;
};

}  // namespace uiplatform
