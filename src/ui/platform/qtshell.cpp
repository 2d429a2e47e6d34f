#include "qtshell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace uiplatform {
namespace {

class QtProcess : public platform::Process {
public:
    explicit QtProcess(std::unique_ptr<QProcess> p) : m_p(std::move(p)) {}
    ~QtProcess() override {
        // A backup still running when its watcher goes away keeps running on its own.
        if (m_p->state() != QProcess::NotRunning) {
            m_p->waitForFinished(100);
            if (m_p->state() != QProcess::NotRunning) m_p.release()->setParent(nullptr);
        }
    }
    bool IsRunning() override { return m_p->state() != QProcess::NotRunning; }
    std::optional<int> ExitCode() override {
        if (IsRunning() || m_p->exitStatus() != QProcess::NormalExit) return std::nullopt;
        return m_p->exitCode();
    }
    bool WaitForFinished(int timeoutMs) override { return !IsRunning() || m_p->waitForFinished(timeoutMs); }

private:
    std::unique_ptr<QProcess> m_p;
};

}  // namespace

bool QtShell::Open(const std::string& pathOrUrl) {
    const QString s = QString::fromStdString(pathOrUrl);
    const QUrl url = QFileInfo::exists(s) ? QUrl::fromLocalFile(s) : QUrl(s);
    return QDesktopServices::openUrl(url);
}

std::unique_ptr<platform::Process> QtShell::Start(const std::string& program, const std::vector<std::string>& args) {
    auto p = std::make_unique<QProcess>();
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    p->start(QString::fromStdString(program), list);
    if (!p->waitForStarted(5000)) return nullptr;
    return std::make_unique<QtProcess>(std::move(p));
}

}  // namespace uiplatform
