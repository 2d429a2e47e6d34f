// QtUi: the Ui service on Qt Widgets. The main window lends its status bar and
// busy window through the hooks.
#pragma once

#include "platform/ui.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace uiplatform {

class QtUi : public platform::Ui {
public:
    std::string FormatMessage(int messageId, const std::vector<std::string>& args = {}) override;
    void ShowMessage(int messageId, const std::vector<std::string>& args = {}) override;
    void ShowText(const std::string& text) override;
    bool AskYesNo(int messageId, const std::vector<std::string>& args = {}) override;
    void ShowInfoText(const std::string& text) override;
    bool AskYesNoText(const std::string& text) override;
    std::string FormatText(const std::string& textId, const std::vector<std::string>& args = {}) override;
    int AskChoice(const std::string& text, const std::vector<std::string>& buttons, int defaultButton,
                  int escapeButton) override;
    void SetStatusText(const std::string& text) override;
    void ClearStatusText() override;
    void ShowNmeaIcon(bool shown) override;
    void ShowBusy() override;
    void HideBusy() override;
    std::optional<std::string> GetOpenFileName(const std::string& title, const std::string& folder,
                                               const std::string& filter) override;
    std::optional<std::string> GetSaveFileName(const std::string& title, const std::string& suggestedPath,
                                               const std::string& filter) override;

    void ShowBusyWithText(const std::string& text) override;

    void SetParentWindow(QWidget* w) { m_parent = w; }
    std::function<void(const QString&)> statusHook;
    std::function<void(bool, const QString&)> busyHook;
    // Tests answer message boxes here instead of on the screen: the box's text
    // and whether it is a question; the result is the answer to a question.
    std::function<bool(const QString& text, bool question)> boxHook;
    // Tests answer questions with buttons of their own here: the index of the button.
    std::function<int(const QString& text, const QStringList& buttons, int defaultButton)> choiceHook;
    std::function<void(bool)> nmeaIconHook;
    // A message the program shows in another way (a notice in the status bar):
    // true when taken, and no box appears.
    std::function<bool(int messageId, const std::vector<std::string>& args)> messageRedirect;

    // A full disk is said in the status bar and the log, at most this often, never in a box:
    // what keeps failing while the disk is full (the track, automatic entries) must not
    // bury the skipper in boxes.
    static constexpr qint64 kDiskFullRepeatMs = 3 * 60 * 1000;

private:
    // True when text tells of a full disk, which has then been noticed (or was, a moment ago).
    bool NoticedDiskFull(const QString& text);
    qint64 m_diskFullSince = -1;
    QPointer<QWidget> m_parent;
};

}  // namespace uiplatform
