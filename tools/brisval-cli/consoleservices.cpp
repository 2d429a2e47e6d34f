#include "consoleservices.h"

#include "base/tempfiles.h"
#include "logbook/logbookdoc.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <map>
#include <thread>

extern char** environ;

namespace cli {

std::string ConsoleUi::FormatMessage(int messageId, const std::vector<std::string>& args) {
    if (messageId == 32794) return "the logbook could not be restored; the previous logbook has been kept";
    if (messageId == 32791 && !args.empty())
        return "the backup cannot be written to " + args[0] + ": the file is write-protected or the folder does not exist";
    // The texts live in the translation files of the windowed program; here the number stands for them.
    std::string text = "message " + std::to_string(messageId);
    for (const auto& a : args) text += (a.empty() || a.front() != '\n' ? ": " : ":") + a;
    return text;
}

void ConsoleUi::ShowMessage(int messageId, const std::vector<std::string>& args) {
    Tell(FormatMessage(messageId, args));
}

void ConsoleUi::ShowText(const std::string& text) { Tell(text); }

void ConsoleUi::ShowInfoText(const std::string& text) { std::cerr << "brisval-cli: " << text << "\n"; }

void ConsoleUi::Tell(const std::string& text) {
    ++m_told;
    // A failure met again and again (a full disk under a replay) is said once, with how often.
    if (text == m_last) {
        ++m_repeats;
        return;
    }
    FlushRepeats();
    m_last = text;
    std::cerr << "brisval-cli: " << text << "\n";
}

void ConsoleUi::FlushRepeats() {
    if (m_repeats > 0) std::cerr << "brisval-cli: (the message above came " << m_repeats << " more times)\n";
    m_repeats = 0;
}

std::string ConsoleUi::FormatText(const std::string& textId, const std::vector<std::string>& args) {
    // A script's log should read as the window's box does.
    static const std::map<std::string, std::string> english = {
        {"BACKUP_TARGET_IS_LOGBOOK",
         "%s is one of the logbook's own files and cannot hold its backup; nothing was written"},
        {"BACKUP_FAILED", "the backup of the logbook to %s failed: %s; an earlier file of that name is unchanged"},
        {"RESTORE_FAILED", "the logbook could not be restored from %s: %s; the logbook is unchanged"},
        {"RESTORE_NOT_A_LOGBOOK", "%s holds no sound logbook (%s); nothing was restored, the logbook is unchanged"},
        {"ARCHIVE_WHY_START", "the program %s could not be started"},
        {"ARCHIVE_WHY_STATUS", "the program %s ended with status %s"},
        {"ARCHIVE_WHY_CRASHED", "the program %s ended without a status"},
        {"ARCHIVE_WHY_NO_FILE", "the program %s wrote no file"},
        {"SAFE_IN_USE", "the logbook %s is open in another program; it can only be replaced once that has closed it"},
        {"COMPACT_NO_ROOM", "there is not room enough on the disk for the compacted copy; the logbook is unchanged, "
                            "voice notes included"},
    };
    const auto it = english.find(textId);
    if (it == english.end()) return Ui::FormatText(textId, args);
    std::string text = it->second;
    std::size_t from = 0;
    for (const auto& a : args) {
        const auto pos = text.find("%s", from);
        if (pos == std::string::npos) break;
        text.replace(pos, 2, a);
        from = pos + a.size();
    }
    return text;
}

bool ConsoleUi::AskYesNo(int messageId, const std::vector<std::string>& args) {
    std::cerr << "brisval-cli: " << FormatMessage(messageId, args) << " -> no\n";
    return false;
}

int ConsoleUi::AskChoice(const std::string& text, const std::vector<std::string>& buttons, int, int escapeButton) {
    std::cerr << "brisval-cli: " << text << " -> "
              << (escapeButton >= 0 && escapeButton < static_cast<int>(buttons.size()) ? buttons[escapeButton] : "no")
              << "\n";
    return escapeButton;
}

std::int64_t ConsoleClock::MonotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<int> ConsoleClock::GetUtcOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (!localtime_r(&now, &tm)) return std::nullopt;
    return static_cast<int>(tm.tm_gmtoff / 60);
}

namespace {
class ChildProcess : public platform::Process {
public:
    explicit ChildProcess(pid_t pid) : m_pid(pid) {}
    ~ChildProcess() override {
        if (m_running) WaitForFinished(-1);
    }
    bool IsRunning() override {
        Poll(false);
        return m_running;
    }
    std::optional<int> ExitCode() override {
        Poll(false);
        return m_exit;
    }
    bool WaitForFinished(int timeoutMs) override {
        if (timeoutMs < 0) {
            Poll(true);
            return !m_running;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Poll(false), m_running && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return !m_running;
    }

private:
    void Poll(bool block) {
        if (!m_running) return;
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
        if (r == m_pid) {
            m_running = false;
            if (WIFEXITED(status)) m_exit = WEXITSTATUS(status);
        } else if (r < 0) {
            m_running = false;
        }
    }
    pid_t m_pid;
    bool m_running = true;
    std::optional<int> m_exit;
};
}  // namespace

std::unique_ptr<platform::Process> ConsoleShell::Start(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return nullptr;
    return std::make_unique<ChildProcess>(pid);
}

namespace {
base::CPaths PathsFor(const std::string& dataDir) {
    base::CPaths paths = base::CPaths::FromEnvironment();
    if (!dataDir.empty()) paths.OverrideDataDir(dataDir);
    return paths;
}
}  // namespace

ConsoleSession::ConsoleSession(const std::string& dataDir, platform::Clock* replayClock)
    : application(PathsFor(dataDir), app::Services{&ui, replayClock ? replayClock : &clock, &shell}) {
    application.ReadLogLevel();
    // Copies left by a killed run of any of the programs go; those of a running one stay.
    base::RemoveStaleTemporaries(application.Paths().GetDataDir());
}

bool ConsoleSession::OpenLogbook(logbook::CLogbookDoc& doc) {
    if (doc.OnNewDocument()) return true;
    std::cerr << "brisval-cli: the logbook " << logbook::CLogbookDoc::GetLogbookPath() << " cannot be opened\n";
    return false;
}

}  // namespace cli
