#include "qtui.h"

#include "base/application.h"
#include "messages.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace uiplatform {
namespace {
QStringList ToQt(const std::vector<std::string>& args) {
    QStringList out;
    for (const auto& a : args) out << QString::fromStdString(a);
    return out;
}
const QString kTitle = QStringLiteral("Brisval");
}  // namespace

std::string QtUi::FormatMessage(int messageId, const std::vector<std::string>& args) {
    return Message(messageId, ToQt(args)).toStdString();
}

bool QtUi::NoticedDiskFull(const QString& text) {
    // SQLite's words for SQLITE_FULL, and the archive programs' own.
    if (!text.contains(QLatin1String("database or disk is full")) && !text.contains(QLatin1String("the disk is full")))
        return false;
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    const qint64 now = clock.elapsed();
    if (m_diskFullSince < 0 || now - m_diskFullSince >= kDiskFullRepeatMs) {
        m_diskFullSince = now;
        base::Log("The disk is full: " + text.toStdString() + "\n", 1);
        SetStatusText(FormatText("DISK_FULL_NOTICE"));
    }
    return true;
}

void QtUi::ShowMessage(int messageId, const std::vector<std::string>& args) {
    if (messageRedirect && messageRedirect(messageId, args)) return;
    const QString text = Message(messageId, ToQt(args));
    if (NoticedDiskFull(text)) return;
    if (boxHook) {
        boxHook(text, false);
        return;
    }
    QMessageBox::information(m_parent, kTitle, text);
}

void QtUi::ShowText(const std::string& text) {
    if (NoticedDiskFull(QString::fromStdString(text))) return;
    if (boxHook) {
        boxHook(QString::fromStdString(text), false);
        return;
    }
    QMessageBox::warning(m_parent, kTitle, QString::fromStdString(text));
}

bool QtUi::AskYesNo(int messageId, const std::vector<std::string>& args) {
    const QString text = Message(messageId, ToQt(args));
    if (boxHook) return boxHook(text, true);
    return QMessageBox::question(m_parent, kTitle, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtUi::ShowInfoText(const std::string& text) {
    if (boxHook) {
        boxHook(QString::fromStdString(text), false);
        return;
    }
    QMessageBox::information(m_parent, kTitle, QString::fromStdString(text));
}

bool QtUi::AskYesNoText(const std::string& text) {
    if (boxHook) return boxHook(QString::fromStdString(text), true);
    return QMessageBox::question(m_parent, kTitle, QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::string QtUi::FormatText(const std::string& textId, const std::vector<std::string>& args) {
    return FillPlaceholders(qtTrId(textId.c_str()), ToQt(args)).toStdString();
}

int QtUi::AskChoice(const std::string& text, const std::vector<std::string>& buttons, int defaultButton,
                    int escapeButton) {
    const QString body = QString::fromStdString(text);
    if (choiceHook) return choiceHook(body, ToQt(buttons), defaultButton);
    QMessageBox box(QMessageBox::Question, kTitle, body, QMessageBox::NoButton, m_parent);
    std::vector<QPushButton*> added;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const bool escape = static_cast<int>(i) == escapeButton;
        added.push_back(box.addButton(QString::fromStdString(buttons[i]),
                                      escape ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
    }
    if (defaultButton >= 0 && defaultButton < static_cast<int>(added.size())) box.setDefaultButton(added[defaultButton]);
    if (escapeButton >= 0 && escapeButton < static_cast<int>(added.size())) box.setEscapeButton(added[escapeButton]);
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i)
        if (box.clickedButton() == added[i]) return static_cast<int>(i);
    return escapeButton;
}

void QtUi::SetStatusText(const std::string& text) {
    if (statusHook) statusHook(QString::fromStdString(text));
}

void QtUi::ClearStatusText() {
    if (statusHook) statusHook(QString());
}

void QtUi::ShowNmeaIcon(bool shown) {
    if (nmeaIconHook) nmeaIconHook(shown);
}

void QtUi::ShowBusy() { ShowBusyWithText({}); }

void QtUi::ShowBusyWithText(const std::string& text) {
    if (busyHook) busyHook(true, QString::fromStdString(text));
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUi::HideBusy() {
    QApplication::restoreOverrideCursor();
    if (busyHook) busyHook(false, {});
}

std::optional<std::string> QtUi::GetOpenFileName(const std::string& title, const std::string& folder,
                                                 const std::string& filter) {
    const QString f = QFileDialog::getOpenFileName(m_parent, QString::fromStdString(title),
                                                   QString::fromStdString(folder), QString::fromStdString(filter));
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

std::optional<std::string> QtUi::GetSaveFileName(const std::string& title, const std::string& suggestedPath,
                                                 const std::string& filter) {
    const QString f = QFileDialog::getSaveFileName(m_parent, QString::fromStdString(title),
                                                   QString::fromStdString(suggestedPath),
                                                   QString::fromStdString(filter));
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

}  // namespace uiplatform
