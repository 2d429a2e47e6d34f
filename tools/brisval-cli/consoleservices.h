// Headless platform services for brisval-cli: messages go to standard error,
// worded in the user's language; questions are answered with the choice that
// changes nothing, and say so; programs start with an argument list.
#pragma once

#include "platform/clock.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "app/brisvalapp.h"
#include "app/messagecatalogue.h"

#include <string>

namespace logbook {
class CLogbookDoc;
}

namespace cli {

// A message of the translation files in the user's language.
std::string Text(const std::string& id, const std::vector<std::string>& args = {});
// A button's text without its keyboard marker: "&Leave" -> "Leave", "&&" -> "&".
std::string Plain(const std::string& label);
// "brisval-cli: " and the text on standard error.
void Error(const std::string& id, const std::vector<std::string>& args = {});
// A status line (what a command did) on standard error, beside the errors.
void Say(const std::string& id, const std::vector<std::string>& args = {});
// Whether output (a file name, "-" for standard output) can be written: its
// folder exists and it is not a folder itself; false after saying why.
inline bool OutputWritable(const std::string& output) { return app::OutputWritable("brisval-cli", output); }

class ConsoleUi : public platform::Ui {
public:
    std::string FormatMessage(int messageId, const std::vector<std::string>& args = {}) override;
    std::string FormatText(const std::string& textId, const std::vector<std::string>& args = {}) override;
    void ShowMessage(int messageId, const std::vector<std::string>& args = {}) override;
    void ShowText(const std::string& text) override;
    // A notice, not a failure: printed, not counted.
    void ShowInfoText(const std::string& text) override;
    bool AskYesNo(int messageId, const std::vector<std::string>& args = {}) override;
    // Printed with the answer it takes: the button that changes nothing.
    int AskChoice(const std::string& text, const std::vector<std::string>& buttons, int defaultButton,
                  int escapeButton) override;
    void SetStatusText(const std::string&) override {}
    void ClearStatusText() override {}
    void ShowNmeaIcon(bool) override {}
    void ShowBusy() override {}
    void HideBusy() override {}
    std::optional<std::string> GetOpenFileName(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> GetSaveFileName(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    ~ConsoleUi() override { FlushRepeats(); }
    // How many messages and texts were shown: each is a failure the command met.
    int Told() const { return m_told; }
    void FlushRepeats();

private:
    void Tell(const std::string& text);
    std::string m_last;
    int m_repeats = 0;
    int m_told = 0;
};

class ConsoleClock : public platform::Clock {
public:
    outside::CSystemTime Now() override { return outside::CSystemTime::CurrentLocal(); }
    outside::CSystemTime NowUtc() override { return outside::CSystemTime::CurrentUtc(); }
    std::int64_t MonotonicMs() override;
    std::optional<int> GetUtcOffsetMinutes() override;
    bool SetUtcOffsetHours(int) override { return false; }
    void StepSystemClock(double, std::function<void(bool)> done) override {
        if (done) done(false);
    }
};

class ConsoleShell : public platform::Shell {
public:
    bool Open(const std::string&) override { return false; }
    std::unique_ptr<platform::Process> Start(const std::string& program, const std::vector<std::string>& args) override;
};

// The program's services for one command on the data folder dataDir (empty: the usual one).
// A replay hands in its own clock, which runs on the log's time.
struct ConsoleSession {
    explicit ConsoleSession(const std::string& dataDir, platform::Clock* replayClock = nullptr);
    // Whether the data folder holds a logbook; false after saying on standard error
    // why not. A mistyped --data must not start a new logbook.
    bool LogbookExists();
    // Opens the logbook of the data folder, which must exist (or, with mayCreate,
    // is made from the template); false after saying on standard error why not.
    bool OpenLogbook(logbook::CLogbookDoc& doc, bool mayCreate = false);

    ConsoleUi ui;
    ConsoleClock clock;
    ConsoleShell shell;
    app::CBrisvalApp application;
};

}  // namespace cli
