#include "fakes.h"

namespace platform {

std::string RecordingUi::FormatMessage(int messageId, const std::vector<std::string>& args) {
    std::string text;
    if (const auto it = texts.find(messageId); it != texts.end()) {
        text = it->second;
        for (const std::string& a : args) {
            const auto pos = text.find('%');
            if (pos == std::string::npos || pos + 1 >= text.size()) break;
            text.replace(pos, 2, a);
        }
        return text;
    }
    text = "<" + std::to_string(messageId) + ">";
    for (const std::string& a : args) text += " " + a;
    return text;
}

void RecordingUi::ShowMessage(int messageId, const std::vector<std::string>& args) {
    messages.push_back({messageId, args});
}

void RecordingUi::ShowText(const std::string& text) { shownTexts.push_back(text); }

bool RecordingUi::AskYesNo(int messageId, const std::vector<std::string>& args) {
    questions.push_back({messageId, args});
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

void RecordingUi::SetStatusText(const std::string& text) {
    status = text;
    statusTexts.push_back(text);
}

void RecordingUi::ClearStatusText() { status.clear(); }

void RecordingUi::ShowNmeaIcon(bool shown) { nmeaIcon.push_back(shown); }

std::optional<std::string> RecordingUi::GetOpenFileName(const std::string&, const std::string&, const std::string&) {
    if (fileAnswers.empty()) return std::nullopt;
    auto a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

std::optional<std::string> RecordingUi::GetSaveFileName(const std::string& t, const std::string& f,
                                                        const std::string& x) {
    return GetOpenFileName(t, f, x);
}

bool RecordingUi::HasMessage(int id) const {
    for (const Message& m : messages)
        if (m.id == id) return true;
    return false;
}

bool FakeClock::SetUtcOffsetHours(int hours) {
    zoneRequests.push_back(hours);
    if (!allowZoneChange) return false;
    utcOffsetMinutes = hours * 60;
    return true;
}

void FakeClock::StepSystemClock(double seconds, std::function<void(bool)> done) {
    clockSets.push_back(NowUtc() + seconds);
    waitingClockSteps.emplace_back(seconds, std::move(done));
    if (!holdClockAnswers) AnswerClockStep();
}

void FakeClock::AnswerClockStep() {
    if (waitingClockSteps.empty()) return;
    auto [seconds, done] = std::move(waitingClockSteps.front());
    waitingClockSteps.pop_front();
    if (allowClockSet) now += seconds;
    if (done) done(allowClockSet);
}

void FakeClock::Advance(double seconds) {
    now += seconds;
    monotonicMs += static_cast<std::int64_t>(seconds * 1000.0);
}

namespace {
class FinishedProcess : public Process {
public:
    explicit FinishedProcess(int code) : m_code(code) {}
    bool IsRunning() override { return false; }
    std::optional<int> ExitCode() override { return m_code; }
    bool WaitForFinished(int) override { return true; }

private:
    int m_code;
};
}  // namespace

bool RecordingShell::Open(const std::string& pathOrUrl) {
    opened.push_back(pathOrUrl);
    return true;
}

std::unique_ptr<Process> RecordingShell::Start(const std::string& program, const std::vector<std::string>& args) {
    started.push_back({program, args});
    if (!startSucceeds) return nullptr;
    if (run) {
        const std::optional<int> status = run(program, args);
        if (!status) return nullptr;
        return std::make_unique<FinishedProcess>(*status);
    }
    return std::make_unique<FinishedProcess>(exitCode);
}

bool FakeSound::StartRecording(int) {
    if (!available) return false;
    recordingNow = true;
    return true;
}

void FakeSound::StopRecording() {
    if (!recordingNow) return;
    recordingNow = false;
    recording = {'R', 'I', 'F', 'F'};
    if (listener.recordingFinished) listener.recordingFinished();
}

bool FakeSound::Play(const std::vector<std::uint8_t>& wav) {
    if (!available) return false;
    played.push_back(wav);
    playingNow = true;
    return true;
}

bool FakeSound::PlayWavFile(const std::string&) { return available; }

void FakeSound::Stop() {
    if (!playingNow) return;
    playingNow = false;
    if (listener.playbackFinished) listener.playbackFinished();
}

bool FakeNmeaPort::Open(const std::string& src, int baud, Sink s) {
    source = src;
    baudRate = baud;
    if (!openSucceeds) return false;
    sink = std::move(s);
    open = true;
    return true;
}

void FakeNmeaPort::Feed(const std::string& text) {
    if (sink.characters) sink.characters(text);
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!pending.empty() && sink.sentence) sink.sentence(pending);
            pending.clear();
        } else {
            pending.push_back(c);
        }
    }
}

void FakeNmeaPort::FeedSilence() {
    if (sink.noSentence) sink.noSentence();
}

}  // namespace platform
