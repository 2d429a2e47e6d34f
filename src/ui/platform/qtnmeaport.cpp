/*
 * Reads NMEA sentences from one source, chosen by the prefix of its name, and passes every chunk
 * of bytes through Receive into a bounded intake. Deliver pops sentences to the sink in
 * time-limited batches. It reschedules itself through a timer while any are waiting, and restarts
 * the silence timer whenever one got through. A dropped TCP, gpsd or Signal K source is retried
 * from the reconnect timer. Signal K also backs off, and may ask the server for a read-only token
 * and poll until it is granted. Open always begins with Close, which resets every timer, socket
 * and buffer.
 */
#include "qtnmeaport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpSocket>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUdpSocket>
#include <QUrl>
#include <QUuid>
#include <QWebSocket>

#include "nmea/signalktokens.h"

#include <algorithm>
#include <chrono>

namespace uiplatform {
namespace {

constexpr double kLongestReplayGap = 5.0;  // seconds; longer pauses of a recording are shortened
constexpr int kReplayBatch = 50;           // sentences without time between two turns of the event loop
constexpr int kReplayBatchPauseMs = 100;

// rfind at position 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// "host:port" or "[v6 address]:port"; false for anything else.
bool SplitHostPort(const std::string& hostPort, QString& host, quint16& port) {
    // Splits at the last colon: "[::1]:3000" gives the name "[::1]" and port 3000, then the
    // brackets are removed. Without any colon portOk stays false, so the text is refused.
    const auto colon = hostPort.rfind(':');
    bool portOk = false;
    const int number = colon == std::string::npos ? 0 : QString::fromStdString(hostPort.substr(colon + 1)).toInt(&portOk);
    std::string name = colon == std::string::npos ? hostPort : hostPort.substr(0, colon);
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    // Characters that would turn the host into a path, query, fragment or user part are refused,
    // as are ports outside 1..65535.
    if (name.empty() || !portOk || number <= 0 || number > 65535 || name.find_first_of("/ ?#@") != std::string::npos)
        return false;
    host = QString::fromStdString(name);
    port = static_cast<quint16>(number);
    return true;
}

// Milliseconds of the steady clock, which is the time CSignalKReader::Read is given with each
// message.
std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Every timer is single-shot except the access poll, which repeats until a request completes or
// the port closes.
QtNmeaPort::QtNmeaPort(QObject* parent) : QObject(parent) {
    m_silence.setSingleShot(true);
    m_silence.setInterval(kSilenceMs);
    connect(&m_silence, &QTimer::timeout, this, [this] {
        // The silence timer only reports while open; Deliver restarts it after each batch that
        // handed on a sentence.
        if (m_open && m_sink.noSentence) m_sink.noSentence();
    });
    m_reconnect.setSingleShot(true);
    m_reconnect.setInterval(kReconnectMs);
    connect(&m_reconnect, &QTimer::timeout, this, &QtNmeaPort::Reconnect);
    m_replayTimer.setSingleShot(true);
    connect(&m_replayTimer, &QTimer::timeout, this, &QtNmeaPort::ReplayNext);
    m_deliver.setSingleShot(true);
    connect(&m_deliver, &QTimer::timeout, this, &QtNmeaPort::Deliver);
    m_accessPoll.setInterval(kAccessPollMs);
    connect(&m_accessPoll, &QTimer::timeout, this, &QtNmeaPort::PollAccess);
}

QtNmeaPort::~QtNmeaPort() { Close(); }

bool QtNmeaPort::Open(const std::string& source, int baudRate, Sink sink) {
    // Close first, so a second Open releases the previous source before taking a new one.
    Close();
    m_error.clear();
    m_errorCode = 0;
    m_sink = std::move(sink);
    m_intake = nmea::CSentenceIntake();
    // The link starts out as "up", so Link(true) is silent until a loss has been reported.
    m_linkUp = true;
    bool ok = false;
    if (StartsWith(source, "signalk://")) {
        ok = OpenSignalK(source.substr(10), false);
    } else if (StartsWith(source, "signalks://")) {
        ok = OpenSignalK(source.substr(11), true);
    } else if (StartsWith(source, "tcp://")) {
        ok = OpenTcp(source.substr(6));
    } else if (StartsWith(source, "gpsd://")) {
        ok = OpenGpsd(source.substr(7));
    } else if (StartsWith(source, "udp://")) {
        ok = OpenUdp(source.substr(6));
    } else if (StartsWith(source, "file://")) {
        ok = OpenFile(source.substr(7));
    } else {
        // Any name without a known prefix is taken as a serial device.
        ok = OpenSerial(source, baudRate);
    }
    // m_open is set only after a successful open, so Receive ignores bytes and handlers stay quiet
    // until then.
    m_open = ok;
    if (ok) {
        m_silence.start();
    } else {
        // Close releases what was half made. It leaves m_error untouched, so the caller can still
        // read why Open failed.
        Close();
    }
    return ok;
}

void QtNmeaPort::Close() {
    // Cleared first, so handlers triggered by the closing and aborting below return early.
    m_open = false;
    m_silence.stop();
    m_reconnect.stop();
    m_replayTimer.stop();
    m_deliver.stop();
    m_replay.clear();
    m_intake = nmea::CSentenceIntake();
    if (m_serial) {
        m_serial->close();
        delete m_serial;
    }
    m_gpsd = false;
    m_gpsdLine.clear();
    m_gpsdSkipping = false;
    if (m_tcp) {
        m_tcp->disconnect(this);
        m_tcp->abort();
        delete m_tcp;
    }
    if (m_udp) {
        m_udp->close();
        delete m_udp;
    }
    // Later: the sink may close the port from within their own signals.
    if (m_ws) {
        m_ws->disconnect(this);
        m_ws->abort();
        m_ws->deleteLater();
        m_ws = nullptr;
    }
    m_accessPoll.stop();
    m_accessAsked = false;
    m_accessHref.clear();
    if (m_http) m_http->deleteLater();
    m_http = nullptr;
}

// Only records the error; the caller decides whether to give up. The message stays until the next
// Open.
void QtNmeaPort::Fail(const std::string& message, int code) {
    m_error = message;
    m_errorCode = code;
}

bool QtNmeaPort::OpenSerial(const std::string& name, int baudRate) {
    m_serial = new QSerialPort(this);
    m_serial->setPortName(QString::fromStdString(name));
    m_serial->setBaudRate(baudRate);
    m_serial->setDataBits(QSerialPort::Data8);
    m_serial->setParity(QSerialPort::NoParity);
    m_serial->setStopBits(QSerialPort::OneStop);
    m_serial->setFlowControl(QSerialPort::NoFlowControl);
    // A rate of zero or below fails with code 0 before the device is touched.
    if (baudRate <= 0) {
        Fail(name + ": the baud rate " + std::to_string(baudRate) + " is not possible", 0);
        return false;
    }
    m_serial->setReadBufferSize(kReadBufferBytes);
    if (!m_serial->open(QIODevice::ReadOnly)) {
        std::string msg = name + ": " + m_serial->errorString().toStdString();
        // Names kept from settings of another system ("COM1") are tried as given, then explained.
        static const QRegularExpression windowsName(QStringLiteral("^COM[0-9]+$"),
                                                     QRegularExpression::CaseInsensitiveOption);
        if (windowsName.match(QString::fromStdString(name)).hasMatch()) {
            msg += ". Serial ports here are named like /dev/ttyUSB0, /dev/ttyACM0 or /dev/ttyS0";
        }
        Fail(msg, static_cast<int>(m_serial->error()));
        return false;
    }
    connect(m_serial, &QSerialPort::readyRead, this, [this] { Receive(m_serial->readAll()); });
    connect(m_serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::ResourceError) {  // the device went away (USB adapter pulled)
            Fail(m_serial->portName().toStdString() + ": " + m_serial->errorString().toStdString(),
                 static_cast<int>(e));
            // After the device is closed no more bytes arrive. The port stays open, so the silence
            // timer still tells the sink that sentences stopped.
            m_serial->close();
        }
    });
    return true;
}

bool QtNmeaPort::OpenTcp(const std::string& hostPort) {
    if (!SplitHostPort(hostPort, m_host, m_tcpPort)) {
        Fail("tcp://" + hostPort + ": expected tcp://HOST:PORT", 0);
        return false;
    }
    return ConnectTcp("tcp://" + hostPort);
}

bool QtNmeaPort::OpenSignalK(const std::string& hostPort, bool tls) {
    const std::string scheme = tls ? "signalks://" : "signalk://";
    m_source = scheme + hostPort;
    if (!SplitHostPort(hostPort, m_host, m_tcpPort)) {
        Fail(m_source + ": expected " + scheme + "HOST:PORT", 0);
        return false;
    }
    m_tls = tls;
    // A server that is not there is said at once, as for the other network sources;
    // once it answered, losing it only means trying again.
    QTcpSocket probe;
    // Blocks for up to kConnectTimeoutMs. The probe is only a reachability test, and the stream
    // itself opens asynchronously in ConnectSignalK.
    probe.connectToHost(m_host, m_tcpPort);
    if (!probe.waitForConnected(kConnectTimeoutMs)) {
        Fail(m_source + ": " + probe.errorString().toStdString(), static_cast<int>(probe.error()));
        return false;
    }
    probe.abort();
    // Fresh reader state and back-off for the new server.
    m_signalK = nmea::CSignalKReader();
    m_retryMs = kFirstRetryMs;
    m_linkUp = true;
    ConnectSignalK();
    return true;
}

void QtNmeaPort::ConnectSignalK() {
    // The old socket is detached from this before abort, so its last error or disconnection cannot
    // start a second retry.
    if (m_ws) {
        m_ws->disconnect(this);
        m_ws->abort();
        m_ws->deleteLater();
    }
    m_ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_ws->setMaxAllowedIncomingMessageSize(nmea::CSignalKReader::kMaxMessageBytes);
    QUrl url;
    url.setScheme(m_tls ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(m_host);
    url.setPort(m_tcpPort);
    url.setPath(QStringLiteral("/signalk/v1/stream"));
    // Nothing until asked: then only the paths the monitor reads.
    url.setQuery(QStringLiteral("subscribe=none"));
    QNetworkRequest request(url);
    // The token is looked up by "host:port". m_usedToken records whether one was sent, so a 401
    // can be blamed on it.
    const auto token = nmea::CSignalKTokens(nmea::CSignalKTokens::DefaultPath()).Get(ServerKey());
    m_usedToken = token.has_value();
    if (token) request.setRawHeader("Authorization", "Bearer " + QByteArray::fromStdString(*token));
    connect(m_ws, &QWebSocket::connected, this, [this] {
        m_retryMs = kFirstRetryMs;
        m_ws->sendTextMessage(QString::fromStdString(nmea::CSignalKReader::SubscribeMessage()));
        Link(true, 0);
        // Without a token, the server's login status is checked once per request cycle.
        if (!m_usedToken && !m_accessAsked) CheckAccess();
    });
    connect(m_ws, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        std::string bytes;
        for (const std::string& s :
             m_signalK.Read(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), SteadyMs()))
            bytes += s + "\r\n";
        if (!bytes.empty()) Receive(QByteArray::fromStdString(bytes));
    });
    connect(m_ws, &QWebSocket::disconnected, this, &QtNmeaPort::SignalKLost);
    connect(m_ws, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, [this] {
        // A token the server no longer takes is forgotten; the next attempt asks anew.
        if (m_usedToken && m_ws->errorString().contains(QStringLiteral("401"))) {
            // Storing an empty token forgets it. Clearing m_accessAsked lets the next connection
            // check access again.
            nmea::CSignalKTokens(nmea::CSignalKTokens::DefaultPath()).Put(ServerKey(), {});
            m_accessAsked = false;
        }
        SignalKLost();
    });
    m_ws->open(request);
}

QUrl QtNmeaPort::ServerUrl(const QString& path) const {
    QUrl url;
    // The same host and port as the stream, over http or https to match TLS.
    url.setScheme(m_tls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(m_host);
    url.setPort(m_tcpPort);
    url.setPath(path);
    return url;
}

std::string QtNmeaPort::ServerKey() const { return m_host.toStdString() + ":" + std::to_string(m_tcpPort); }

void QtNmeaPort::CheckAccess() {
    // Created on first use, then shared by RequestAccess and PollAccess.
    if (!m_http) m_http = new QNetworkAccessManager(this);
    QNetworkReply* reply = m_http->get(QNetworkRequest(ServerUrl(QStringLiteral("/skServer/loginStatus"))));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // At most 64 KiB is read. An unparsable body gives an empty object: authenticationRequired
        // is then false, and a missing readOnlyAccess defaults to true, so no request is made.
        const QJsonObject status = QJsonDocument::fromJson(reply->read(64 * 1024)).object();
        // Only a server that shows nothing to the unknown needs the request.
        if (m_open && !m_accessAsked && status.value(QStringLiteral("authenticationRequired")).toBool() &&
            !status.value(QStringLiteral("readOnlyAccess")).toBool(true))
            RequestAccess();
    });
}

void QtNmeaPort::RequestAccess() {
    // Set before posting, so a reconnect while the request is pending does not post another.
    m_accessAsked = true;
    QNetworkRequest request(ServerUrl(QStringLiteral("/signalk/v1/access/requests")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QJsonObject body{{QStringLiteral("clientId"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                           {QStringLiteral("description"), QStringLiteral("Brisval")},
                           {QStringLiteral("permissions"), QStringLiteral("readonly")}};
    QNetworkReply* reply = m_http->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const QJsonObject answer = QJsonDocument::fromJson(reply->read(64 * 1024)).object();
        const QString href = answer.value(QStringLiteral("href")).toString();
        // A reply that finishes after Close changes nothing.
        if (!m_open) return;
        // Only an address on this server is looked at again.
        if (!href.startsWith(QLatin1Char('/')) || href.startsWith(QStringLiteral("//"))) {
            // "/signalk/v1/requests/7" is followed; a full URL or a "//host/..." reference is
            // refused.
            Fail(m_source + ": the server did not take the access request", 0);
            if (m_sink.access) m_sink.access(AccessDenied);
            return;
        }
        m_accessHref = href;
        m_accessPoll.start();
        if (m_sink.access) m_sink.access(AccessRequested);
    });
}

void QtNmeaPort::PollAccess() {
    // The repeating poll stops itself once the port has closed or there is no request to follow.
    if (!m_open || m_accessHref.isEmpty()) return m_accessPoll.stop();
    // Only the path is kept, so polling stays on the server the stream uses.
    QUrl url = ServerUrl(QUrl(m_accessHref).path());
    QNetworkReply* reply = m_http->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const QJsonObject answer = QJsonDocument::fromJson(reply->read(64 * 1024)).object();
        // Any state other than COMPLETED, or an unreadable reply, just waits for the next poll.
        if (!m_open || answer.value(QStringLiteral("state")).toString() != QStringLiteral("COMPLETED")) return;
        m_accessPoll.stop();
        m_accessHref.clear();
        const QJsonObject result = answer.value(QStringLiteral("accessRequest")).toObject();
        const std::string token = result.value(QStringLiteral("token")).toString().toStdString();
        const bool approved = result.value(QStringLiteral("permission")).toString() == QStringLiteral("APPROVED");
        // Failing to store the token counts as a refusal, since the next connection could not send
        // it.
        if (!approved || token.empty() ||
            !nmea::CSignalKTokens(nmea::CSignalKTokens::DefaultPath()).Put(ServerKey(), token)) {
            if (m_sink.access) m_sink.access(AccessDenied);
            return;
        }
        if (m_sink.access) m_sink.access(AccessGranted);
        ConnectSignalK();  // again, now with the token
    });
}

void QtNmeaPort::SignalKLost() {
    // A refused attempt reports both an error and the disconnection: one retry for both.
    if (!m_open || m_reconnect.isActive()) return;
    const QString why = m_ws ? m_ws->errorString() : QString();
    Fail(m_source + ": connection lost" + (why.isEmpty() ? std::string() : " (" + why.toStdString() + ")"), 0);
    // A delta cut by the lost connection must not join the first one of the new.
    m_intake.Restart();
    Link(false, m_retryMs);
    m_reconnect.start(m_retryMs);
    // With the constants the pauses run 1000, 2000, 4000, 8000, 16000, then 30000 ms for every
    // later loss. The connected handler resets them to the first.
    m_retryMs = std::min(m_retryMs * 2, kLongestRetryMs);
}

void QtNmeaPort::Link(bool connected, int retryMs) {
    // Every loss is told (with its next pause); only the first answer after one.
    if (connected && m_linkUp) return;
    m_linkUp = connected;
    // A loss gives link(false, 1000). A further loss gives link(false, 2000), then a connection
    // gives link(true, 0). Another connection without a loss between says nothing.
    if (m_sink.link) m_sink.link(connected, retryMs);
}

bool QtNmeaPort::OpenGpsd(const std::string& hostPort) {
    // "", "host", "host:2947", "[::1]" or "[::1]:2947"; a bare IPv6 address is a host.
    std::string host = hostPort;
    std::string portText;
    bool wellFormed = true;
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        // "[::1]:2947" gives host "::1" and port "2947". "[::1]:" and "[::1" are malformed,
        // because a colon after the bracket must be followed by a port.
        wellFormed = close != std::string::npos &&
                     (close + 1 == host.size() || (host[close + 1] == ':' && close + 2 < host.size()));
        if (wellFormed) {
            if (close + 1 < host.size()) portText = host.substr(close + 2);
            host = host.substr(1, close - 1);
        }
    } else if (const auto colon = host.find(':'); colon != std::string::npos && colon == host.rfind(':')) {
        portText = host.substr(colon + 1);
        host = host.substr(0, colon);
        // "host:" with nothing after the colon is refused.
        wellFormed = !portText.empty();
    }
    int port = kGpsdPort;
    if (wellFormed && !portText.empty()) {
        bool portOk = false;
        port = QString::fromStdString(portText).toInt(&portOk);
        wellFormed = portOk && port > 0 && port <= 65535;
    }
    if (!wellFormed || host.find_first_of("/ ") != std::string::npos) {
        Fail("gpsd://" + hostPort + ": expected gpsd://HOST:PORT", 0);
        return false;
    }
    // An empty host means the daemon on this machine.
    m_host = QString::fromStdString(host.empty() ? "localhost" : host);
    m_tcpPort = static_cast<quint16>(port);
    m_gpsd = true;
    return ConnectTcp("gpsd://" + hostPort);
}

bool QtNmeaPort::ConnectTcp(const std::string& source) {
    m_source = source;
    m_tcp = new QTcpSocket(this);
    m_tcp->setReadBufferSize(kReadBufferBytes);
    // The WATCH request is connected before connectToHost, so it is sent on the first connection
    // as well as on every reconnection.
    if (m_gpsd) {
        // Asked again on every connection: a restarted daemon has forgotten its watchers.
        connect(m_tcp, &QTcpSocket::connected, this,
                [this] { m_tcp->write(R"(?WATCH={"enable":true,"nmea":true})" "\n"); });
    }
    m_tcp->connectToHost(m_host, m_tcpPort);
    // Only the first connection is awaited here, for up to kConnectTimeoutMs. Later attempts run
    // asynchronously from Reconnect.
    if (!m_tcp->waitForConnected(kConnectTimeoutMs)) {
        Fail(source + ": " + m_tcp->errorString().toStdString(), static_cast<int>(m_tcp->error()));
        return false;
    }
    connect(m_tcp, &QTcpSocket::readyRead, this, [this] {
        if (m_gpsd) {
            ReceiveGpsd(m_tcp->readAll());
        } else {
            Receive(m_tcp->readAll());
        }
    });
    connect(m_tcp, &QTcpSocket::connected, this, [this] { Link(true, 0); });
    connect(m_tcp, &QTcpSocket::disconnected, this, [this] {
        if (!m_open) return;
        Fail(m_source + ": connection lost", 0);
        // TCP and gpsd retry after the fixed kReconnectMs, with no back-off.
        Link(false, kReconnectMs);
        m_reconnect.start(kReconnectMs);
    });
    connect(m_tcp, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // An error that leaves the socket unconnected, such as a refused retry, schedules another
        // attempt. Starting an active timer only restarts it.
        if (m_open && m_tcp->state() == QAbstractSocket::UnconnectedState) m_reconnect.start(kReconnectMs);
    });
    return true;
}

void QtNmeaPort::ReceiveGpsd(const QByteArray& bytes) {
    // The daemon interleaves its JSON reports with the raw sentences, a line each.
    qsizetype at = 0;
    // For "{...}\n$GPGGA,...\r\n" the JSON line is dropped and the sentence is handed on with its
    // line end. An unfinished tail stays in m_gpsdLine for the next call.
    while (m_open && at < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', at);
        const qsizetype stop = end < 0 ? bytes.size() : end;
        if (!m_gpsdSkipping) {
            m_gpsdLine.append(bytes.constData() + at, stop - at);
            // The overlong part is discarded, and the rest of that line is skipped up to its
            // newline.
            if (m_gpsdLine.size() > kLongestGpsdLine) {
                m_gpsdLine.clear();
                m_gpsdSkipping = true;
            }
        }
        if (end < 0) break;
        if (!m_gpsdSkipping && !m_gpsdLine.isEmpty() && (m_gpsdLine[0] == '$' || m_gpsdLine[0] == '!')) {
            // A line ended by a bare LF gets CR LF, the same ending as the other sources.
            if (!m_gpsdLine.endsWith('\r')) m_gpsdLine.append('\r');
            m_gpsdLine.append('\n');
            Receive(m_gpsdLine);
        }
        m_gpsdLine.clear();
        m_gpsdSkipping = false;
        at = end + 1;
    }
}

bool QtNmeaPort::GpsdAnswers(const QString& host, quint16 port, int timeoutMs) {
    QTcpSocket probe;
    QElapsedTimer spent;
    spent.start();
    probe.connectToHost(host, port);
    if (!probe.waitForConnected(timeoutMs)) return false;
    QByteArray greeting;
    // Reads until a full line or kLongestGpsdLine bytes arrive. The time left after connecting is
    // shared by every wait.
    while (!greeting.contains('\n') && greeting.size() < kLongestGpsdLine) {
        const int left = timeoutMs - static_cast<int>(spent.elapsed());
        if (left <= 0 || !probe.waitForReadyRead(left)) break;
        greeting += probe.readAll();
    }
    probe.abort();
    return greeting.startsWith("{\"class\":\"VERSION\"");
}

void QtNmeaPort::Reconnect() {
    // m_ws exists only for a Signal K source, which always gets a fresh socket. TCP reuses its
    // socket, and only while it is unconnected.
    if (m_open && m_ws) {
        ConnectSignalK();
        return;
    }
    if (!m_open || !m_tcp || m_tcp->state() != QAbstractSocket::UnconnectedState) return;
    // A sentence cut by the lost connection must not join the first one of the new.
    m_intake.Restart();
    m_gpsdLine.clear();
    m_gpsdSkipping = false;
    m_tcp->connectToHost(m_host, m_tcpPort);
}

bool QtNmeaPort::OpenUdp(const std::string& address) {
    const auto colon = address.rfind(':');
    bool portOk = false;
    const int port = QString::fromStdString(colon == std::string::npos ? address : address.substr(colon + 1)).toInt(&portOk);
    const std::string host = colon == std::string::npos ? std::string() : address.substr(0, colon);
    if (!portOk || port <= 0 || port > 65535) {
        Fail("udp://" + address + ": expected udp://:PORT", 0);
        return false;
    }
    m_udp = new QUdpSocket(this);
    const QHostAddress bindTo = host.empty() ? QHostAddress(QHostAddress::Any) : QHostAddress(QString::fromStdString(host));
    // Shared binding lets other programs listen on the same port for the same broadcasts.
    if (!m_udp->bind(bindTo, static_cast<quint16>(port), QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        Fail("udp://" + address + ": " + m_udp->errorString().toStdString(), static_cast<int>(m_udp->error()));
        return false;
    }
    connect(m_udp, &QUdpSocket::readyRead, this, &QtNmeaPort::ReadDatagrams);
    return true;
}

void QtNmeaPort::ReadDatagrams() {
    // A bounded number per turn: datagrams arriving faster than they are read
    // must not hold the event loop; the rest wait for the next readyRead.
    constexpr int kDatagramsPerTurn = 256;
    // m_udp is tested on each pass because Receive may close the port, which clears it.
    for (int n = 0; n < kDatagramsPerTurn && m_udp && m_udp->hasPendingDatagrams(); ++n) {
        QByteArray data = m_udp->receiveDatagram().data();
        // A datagram ends its last sentence even when the sender left out the line end.
        if (!data.isEmpty() && !data.endsWith('\n')) data.append("\r\n");
        Receive(data);
    }
}

bool QtNmeaPort::OpenFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        Fail("file://" + path + ": " + file.errorString().toStdString(), static_cast<int>(file.error()));
        return false;
    }
    // The whole log is read at once. The zero timer starts the replay from the event loop, after
    // Open has set m_open.
    const QByteArray bytes = file.readAll();
    m_replay = nmea::SplitRecording(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    m_replayNext = 0;
    m_streamTime = nmea::CStreamTime();
    m_replayWaited = false;
    m_replayTimer.start(0);
    return true;
}

// Each sentence can take two passes: the first waits out its gap, and the second, with
// m_replayWaited set, sends it without recomputing the gap.
void QtNmeaPort::ReplayNext() {
    int batch = 0;
    while (m_open && m_replayNext < m_replay.size()) {
        if (m_intake.Waiting() > 0) {
            // The sink is behind: a recording waits for it instead of losing sentences.
            m_replayTimer.start(kPauseMs);
            return;
        }
        if (!m_replayWaited) {
            // Wait as long as the stream's own clock moved on before this sentence.
            const double gap = std::min(m_streamTime.Advance(m_replay[m_replayNext]), kLongestReplayGap);
            if (gap > 0.0 && m_replaySpeed > 0.0) {
                m_replayWaited = true;
                // A gap of 2 s at speed 2 waits 1000 ms. A gap of 12 s is cut to 5 s, so at speed
                // 1 it waits 5000 ms. Speed 0 never waits.
                m_replayTimer.start(static_cast<int>(gap * 1000.0 / m_replaySpeed));
                return;
            }
        }
        m_replayWaited = false;
        const std::string text = m_replay[m_replayNext++] + "\r\n";  // the sink may close the port
        Receive(QByteArray::fromStdString(text));
        if (++batch >= kReplayBatch) {
            // At speed 4 the pause between batches is 25 ms; at speed 0 there is none.
            m_replayTimer.start(m_replaySpeed > 0.0 ? static_cast<int>(kReplayBatchPauseMs / m_replaySpeed) : 0);
            return;
        }
    }
}

void QtNmeaPort::Receive(const QByteArray& bytes) {
    if (!m_open || bytes.isEmpty()) return;
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The raw bytes go to the sink before any sentence is split from them.
    if (m_sink.characters) m_sink.characters(view);
    // In slices, handing sentences on between them: only what arrives while a
    // batch has used its time waits in the intake, so only the excess is dropped.
    constexpr std::size_t kSliceBytes = 4096;
    // 10000 bytes become slices of 4096, 4096 and 1808, each followed by a delivery unless the
    // pause timer is running.
    for (std::size_t at = 0; m_open && at < view.size(); at += kSliceBytes) {
        m_intake.Push(view.substr(at, kSliceBytes));
        if (!m_deliver.isActive()) Deliver();
    }
    // Drops are collected over all slices and reported once per call.
    if (const std::uint64_t dropped = m_intake.TakeDropped(); dropped > 0 && m_open && m_sink.dropped)
        m_sink.dropped(dropped);
}

void QtNmeaPort::Deliver() {
    // Guards against re-entry when a sink runs the event loop and Receive is called meanwhile;
    // those sentences wait in the intake.
    if (m_delivering) return;
    m_delivering = true;
    QElapsedTimer batch;
    batch.start();
    bool any = false;
    std::string sentence;
    while (m_open && batch.elapsed() < kBatchMs && m_intake.Pop(sentence)) {
        any = true;
        if (m_sink.sentence) m_sink.sentence(sentence);
    }
    // The silence timer restarts only when a sentence actually got through.
    if (any && m_open) m_silence.start();
    m_delivering = false;
    // Whatever is left waits kPauseMs, so the window keeps part of the thread for painting and
    // input.
    if (m_open && m_intake.Waiting() > 0) m_deliver.start(kPauseMs);
}

}  // namespace uiplatform
