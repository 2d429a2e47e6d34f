// SignalKDiscovery: asks the local network once by multicast DNS for Signal K
// servers (_signalk-ws._tcp) and tells each one that answers within the time
// given, as a source text "signalk://ADDRESS:PORT" and the server's own name.
// Nothing blocks: the answers come through the event loop.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QTimer>

class QUdpSocket;

namespace uiplatform {

class SignalKDiscovery : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kMdnsPort = 5353;

    explicit SignalKDiscovery(QObject* parent = nullptr);
    // Sends the question and listens for answers for windowMs; false when no socket could be opened.
    bool Start(int windowMs);
    // Where the question goes: the mDNS group unless a test says otherwise.
    void SetResponder(const QHostAddress& address, quint16 port) {
        m_group = address;
        m_port = port;
    }

signals:
    void Found(const QString& source, const QString& name);
    void Finished();

private:
    void Read();

    QUdpSocket* m_socket = nullptr;
    QHostAddress m_group{QStringLiteral("224.0.0.251")};
    quint16 m_port = kMdnsPort;
    QSet<QString> m_told;
    QTimer m_window;
};

}  // namespace uiplatform
