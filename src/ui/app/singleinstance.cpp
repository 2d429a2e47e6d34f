// The local socket through which a second start hands its work to the first one.
#include "singleinstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace uiapp {

namespace {
// One request: "activate", then one line per monitor, each percent-encoded so a
// source never breaks the lines. A request larger than this is no second start of ours.
constexpr qsizetype kMaxRequest = 64 * 1024;
}  // namespace

CSingleInstance::CSingleInstance(const QString& documentRoot, QObject* parent) : QObject(parent) {
    const QByteArray hash = QCryptographicHash::hash(documentRoot.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    m_name = QStringLiteral("BrisvalClass-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool CSingleInstance::OtherInstanceRunning(const QStringList& monitors) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(500)) return false;
    QByteArray request = "activate\n";
    for (const QString& m : monitors) request += "m " + m.toUtf8().toPercentEncoding() + "\n";
    socket.write(request);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
    return true;
}

bool CSingleInstance::Listen() {
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket file left by a crashed instance: nobody answered, so take it over.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            connect(s, &QLocalSocket::readyRead, s, [s, buffer] {
                *buffer += s->readAll();
                if (buffer->size() > kMaxRequest) s->abort();
            });
            // The request is whole once the second start has hung up.
            connect(s, &QLocalSocket::disconnected, this, [this, s, buffer] {
                *buffer += s->readAll();
                s->deleteLater();
                const QList<QByteArray> lines = buffer->split('\n');
                if (lines.isEmpty() || lines.first() != "activate" || buffer->size() > kMaxRequest) return;
                QStringList monitors;
                for (const QByteArray& line : lines)
                    if (line.startsWith("m ")) monitors << QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(2)));
                emit activationRequested(monitors);
            });
        }
    });
    return true;
}

}  // namespace uiapp
