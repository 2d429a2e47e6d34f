// Recording fakes of the platform services, for tests and headless programs.
#pragma once

#include "platform/clock.h"
#include "platform/nmeaport.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/ui.h"

#include <functional>
#include <deque>
#include <map>

namespace platform {

// Records every call; questions are answered from a queue (default: no).
class RecordingUi : public Ui {
public:
    struct Message {
        int id;
        std::vector<std::string> args;
    };

    std::string FormatMessage(int messageId, const std::vector<std::string>& args = {}) override;
    void ShowMessage(int messageId, const std::vector<std::string>& args = {}) override;
    void ShowText(const std::string& text) override;
    bool AskYesNo(int messageId, const std::vector<std::string>& args = {}) override;
    // Recorded in infoTexts; questions with a text of their own as id 0 with the text as argument.
    void ShowInfoText(const std::string& text) override { infoTexts.push_back(text); }
    bool AskYesNoText(const std::string& text) override { return AskYesNo(0, {text}); }
    // Questions with buttons of their own; answered from choiceAnswers, else as Return does (the default button).
    int AskChoice(const std::string& text, const std::vector<std::string>& buttons, int defaultButton,
                  int escapeButton) override {
        (void)escapeButton;
        choices.push_back({text, buttons, defaultButton});
        if (choiceAnswers.empty()) return defaultButton;
        const int answer = choiceAnswers.front();
        choiceAnswers.pop_front();
        return answer;
    }
    void SetStatusText(const std::string& text) override;
    void ClearStatusText() override;
    void ShowNmeaIcon(bool shown) override;
    void ShowBusy() override { ++busyShown; }
    void HideBusy() override { ++busyHidden; }
    void ShowBusyWithText(const std::string& text) override {
        busyText = text;
        ++busyShown;
    }
    std::optional<std::string> GetOpenFileName(const std::string&, const std::string&, const std::string&) override;
    std::optional<std::string> GetSaveFileName(const std::string&, const std::string&, const std::string&) override;

    bool HasMessage(int id) const;

    struct Choice {
        std::string text;
        std::vector<std::string> buttons;
        int defaultButton;
    };
    std::vector<Choice> choices;
    std::deque<int> choiceAnswers;

    // Texts by id for FormatMessage; without one the text is "<id>" followed by the arguments.
    std::map<int, std::string> texts;
    std::vector<Message> messages;
    std::vector<Message> questions;
    std::deque<bool> answers;
    std::vector<std::string> shownTexts;
    std::vector<std::string> infoTexts;
    std::vector<std::string> statusTexts;
    std::string status;
    // Every change of the NMEA icon, in order.
    std::vector<bool> nmeaIcon;
    std::deque<std::optional<std::string>> fileAnswers;
    std::string busyText;
    int busyShown = 0;
    int busyHidden = 0;
};

// A clock that stands still until told to move.
class FakeClock : public Clock {
public:
    outside::CSystemTime Now() override { return now; }
    outside::CSystemTime NowUtc() override { return now - utcOffsetMinutes.value_or(0) * 60.0; }
    std::int64_t MonotonicMs() override { return monotonicMs; }
    std::optional<int> GetUtcOffsetMinutes() override { return utcOffsetMinutes; }
    bool SetUtcOffsetHours(int hours) override;
    void StepSystemClock(double seconds, std::function<void(bool)> done) override;

    void Advance(double seconds);
    // Answers the oldest step request that holdClockAnswers kept waiting.
    void AnswerClockStep();

    outside::CSystemTime now{2026, 6, 1, 12, 0, 0};
    std::int64_t monotonicMs = 1000000;
    std::optional<int> utcOffsetMinutes = 0;
    bool allowZoneChange = true;
    bool allowClockSet = true;
    // Keeps step requests unanswered until AnswerClockStep(), as a slow system does.
    bool holdClockAnswers = false;
    std::vector<int> zoneRequests;
    // The UT instant each step request aimed at, in order.
    std::vector<outside::CSystemTime> clockSets;
    std::deque<std::pair<double, std::function<void(bool)>>> waitingClockSteps;
};

class RecordingShell : public Shell {
public:
    struct Started {
        std::string program;
        std::vector<std::string> args;
    };
    bool Open(const std::string& pathOrUrl) override;
    std::unique_ptr<Process> Start(const std::string& program, const std::vector<std::string>& args) override;

    std::vector<std::string> opened;
    std::vector<Started> started;
    bool startSucceeds = true;
    int exitCode = 0;
    // When set, the program is really run (to its end) by this, which gives its
    // exit status, or nullopt when it could not be started.
    std::function<std::optional<int>(const std::string&, const std::vector<std::string>&)> run;
};

class FakeSound : public Sound {
public:
    bool CanRecord() override { return available; }
    bool CanPlay() override { return available; }
    void SetListener(Listener l) override { listener = std::move(l); }
    bool StartRecording(int) override;
    void StopRecording() override;
    std::vector<std::uint8_t> GetRecording() override { return recording; }
    bool Play(const std::vector<std::uint8_t>& wav) override;
    bool PlayWavFile(const std::string& path) override;
    void Stop() override;

    bool available = true;
    bool recordingNow = false;
    bool playingNow = false;
    std::vector<std::uint8_t> recording;
    std::vector<std::vector<std::uint8_t>> played;
    Listener listener;
};

// A port fed by the test: Feed() delivers text as the real ports do.
class FakeNmeaPort : public NmeaPort {
public:
    bool Open(const std::string& source, int baudRate, Sink sink) override;
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    std::string GetLastErrorMsg() const override { return lastError; }
    int GetLastErrorCode() const override { return lastErrorCode; }

    // The text as one chunk of received bytes, then each complete line as a sentence.
    void Feed(const std::string& text);
    // Reports that no sentence came.
    void FeedSilence();

    bool open = false;
    bool openSucceeds = true;
    std::string source;
    int baudRate = 0;
    std::string lastError = "port not available";
    int lastErrorCode = 2;
    Sink sink;
    std::string pending;
};

}  // namespace platform
