// One running program per user and data folder: the first instance listens on
// a local socket; a second start finds it, hands it the monitor sources of its
// command line (-m) and ends, and the first comes to the front.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace uiapp {

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit CSingleInstance(const QString& documentRoot, QObject* parent = nullptr);
    // True when another instance answered; it was handed monitors and asked to come to the front.
    bool OtherInstanceRunning(const QStringList& monitors = {});
    // Starts listening; false when the name cannot be taken.
    bool Listen();
    QString ServerName() const { return m_name; }

signals:
    // A second start asked for the front, with the monitor sources of its command line.
    void activationRequested(const QStringList& monitors);

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

}  // namespace uiapp
