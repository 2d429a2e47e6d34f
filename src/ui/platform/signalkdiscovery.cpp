// Finding Signal K servers on the boat's network by multicast DNS.
#include "signalkdiscovery.h"

#include "nmea/servicediscovery.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace uiplatform {

SignalKDiscovery::SignalKDiscovery(QObject* parent) : QObject(parent) {
    m_window.setSingleShot(true);
    connect(&m_window, &QTimer::timeout, this, [this] {
        if (m_socket) m_socket->close();
        emit Finished();
    });
}

bool SignalKDiscovery::Start(int windowMs) {
    delete m_socket;
    m_told.clear();
    m_socket = new QUdpSocket(this);
    // From a port of its own, the question is a "legacy" one: responders answer
    // straight to this socket, and no port of the computer's own responder is taken.
    if (!m_socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) return false;
    connect(m_socket, &QUdpSocket::readyRead, this, &SignalKDiscovery::Read);
    const std::string question = nmea::MdnsQuestion(nmea::kSignalKService);
    m_socket->writeDatagram(question.data(), static_cast<qint64>(question.size()), m_group, m_port);
    m_window.start(windowMs);
    return true;
}

void SignalKDiscovery::Read() {
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram(9000);
        const QByteArray data = datagram.data();
        const auto services = nmea::ReadMdnsAnswer(
            std::string_view(data.constData(), static_cast<std::size_t>(data.size())), nmea::kSignalKService);
        for (const nmea::DiscoveredService& s : services) {
            // The address the answer gave, else the one it came from: host names
            // ending in .local need a resolver the computer may not have.
            QString host = QString::fromStdString(s.address);
            if (host.isEmpty()) {
                QHostAddress from = datagram.senderAddress();
                bool v4 = false;
                const quint32 ip4 = from.toIPv4Address(&v4);
                host = v4 ? QHostAddress(ip4).toString() : QStringLiteral("[") + from.toString() + QStringLiteral("]");
            }
            const QString source = QStringLiteral("signalk://%1:%2").arg(host).arg(s.port);
            if (m_told.contains(source)) continue;
            m_told.insert(source);
            emit Found(source, QString::fromStdString(nmea::InstanceLabel(s, nmea::kSignalKService)));
        }
    }
}

}  // namespace uiplatform
