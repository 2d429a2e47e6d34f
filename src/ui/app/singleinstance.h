// One running program per user and data folder: the first instance listens on
// a local socket; a second start finds it, asks it to come to the front and ends.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace uiapp {

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit CSingleInstance(const QString& documentRoot, QObject* parent = nullptr);
    // True when another instance answered (and was asked to come to the front).
    bool OtherInstanceRunning();
    // Starts listening; false when the name cannot be taken.
    bool Listen();
    QString ServerName() const { return m_name; }

signals:
    void activationRequested();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

}  // namespace uiapp
