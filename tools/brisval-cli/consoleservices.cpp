/*
 * Console versions of the application's services for brisval-cli: message output, questions, a
 * clock and child processes, plus a session that builds the application over them. Message ids are
 * turned into text through the program catalogue and written to standard error with a
 * "brisval-cli: " prefix. Questions are never read from input; the fixed answer is printed and
 * returned. ConsoleSession builds the application with these services, using a replay clock
 * instead of the real one when given. It then loads the catalogue and log level and clears stale
 * temporaries, and OpenLogbook checks the data folder and logbook before opening.
 */
#include "consoleservices.h"

#include "app/messagecatalogue.h"
#include "base/paths.h"
#include "base/tempfiles.h"
#include "logbook/logbookdoc.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <thread>

extern char** environ;

namespace cli {

namespace {
namespace fs = std::filesystem;

}  // namespace

// Drops each '&' that has a character after it and keeps that character, so "&Yes" gives "Yes" and
// "&&" gives "&"; a final '&' stays.
std::string Plain(const std::string& label) {
    std::string out;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) ++i;
        out += label[i];
    }
    return out;
}

std::string Text(const std::string& id, const std::vector<std::string>& args) { return app::ProgramText(id, args); }

void Error(const std::string& id, const std::vector<std::string>& args) {
    std::cerr << "brisval-cli: " << Text(id, args) << "\n";
}

void Say(const std::string& id, const std::vector<std::string>& args) { std::cerr << Text(id, args) << "\n"; }

std::string ConsoleUi::FormatMessage(int messageId, const std::vector<std::string>& args) {
    return Text(std::to_string(messageId), args);
}

std::string ConsoleUi::FormatText(const std::string& textId, const std::vector<std::string>& args) {
    return Text(textId, args);
}

void ConsoleUi::ShowMessage(int messageId, const std::vector<std::string>& args) {
    Tell(FormatMessage(messageId, args));
}

void ConsoleUi::ShowText(const std::string& text) { Tell(text); }

void ConsoleUi::ShowInfoText(const std::string& text) { std::cerr << "brisval-cli: " << text << "\n"; }

// m_told counts every message, repeats included. Identical consecutive texts only raise m_repeats,
// and the next different text first prints the count. Example: "disk full" three times, then
// "done", prints "disk full", the repeat message with 2, and then "done".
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

// Resetting after the report starts the count anew for the next run of equal texts.
void ConsoleUi::FlushRepeats() {
    if (m_repeats > 0) Error("CLI_REPEATED", {std::to_string(m_repeats)});
    m_repeats = 0;
}


// Nothing is read from input: the question is printed with CLI_NO as its answer and false is
// returned, so a script never blocks.
bool ConsoleUi::AskYesNo(int messageId, const std::vector<std::string>& args) {
    std::cerr << "brisval-cli: " << FormatMessage(messageId, args) << " " << Text("CLI_ANSWERED", {Text("CLI_NO")})
              << "\n";
    return false;
}

// The default button is ignored and escapeButton is always returned; when it is out of range the
// printed answer is CLI_NO.
int ConsoleUi::AskChoice(const std::string& text, const std::vector<std::string>& buttons, int, int escapeButton) {
    const bool known = escapeButton >= 0 && escapeButton < static_cast<int>(buttons.size());
    std::cerr << "brisval-cli: " << text << " "
              << Text("CLI_ANSWERED", {known ? Plain(buttons[escapeButton]) : Text("CLI_NO")}) << "\n";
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
    // tm_gmtoff is seconds east of UTC, so 7200 gives 120 and -18000 gives -300.
    return static_cast<int>(tm.tm_gmtoff / 60);
}

namespace {
// The destructor waits without a limit for a child still running, so dropping the handle blocks
// until the child ends and is reaped.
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
    // A negative timeout blocks in waitpid; otherwise the child is polled every 5 ms until it ends
    // or the time is up. The result tells whether it ended.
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
    // After reaping, m_running stays false so waitpid is not called again on the pid. m_exit stays
    // empty when the child ended by a signal or waitpid failed, and a failure also counts as
    // finished.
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

// argv[0] is the program itself, and the pointers borrow program and args for the duration of the
// call. posix_spawn takes program as a path without searching PATH, and the child inherits
// environ; failure gives nullptr.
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
    // An empty dataDir keeps the folder that FromEnvironment found.
    if (!dataDir.empty()) paths.OverrideDataDir(dataDir);
    return paths;
}
}  // namespace

ConsoleSession::ConsoleSession(const std::string& dataDir, platform::Clock* replayClock)
    : application(PathsFor(dataDir), app::Services{&ui, replayClock ? replayClock : &clock, &shell}) {
    // The catalogue is loaded with the settings' language before any message can be printed.
    app::ProgramCatalogue(application.Paths().GetProgramDir(), application.Settings().GetLanguage());
    application.ReadLogLevel();
    // Copies left by a killed run of any of the programs go; those of a running one stay.
    base::RemoveStaleTemporaries(application.Paths().GetDataDir());
}

bool ConsoleSession::LogbookExists() {
    std::string folder = application.Paths().GetDataDir();
    // A trailing slash is removed (except from "/") so the messages name the folder without it.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::error_code ec;
    // The error_code forms make an unreadable path count as missing instead of throwing.
    if (!fs::is_directory(folder, ec)) {
        Error("CLI_NO_DATA_FOLDER", {folder});
        return false;
    }
    if (!fs::exists(logbook::CLogbookDoc::GetLogbookPath(), ec)) {
        Error("CLI_NO_LOGBOOK", {folder, folder});
        return false;
    }
    return true;
}

bool ConsoleSession::OpenLogbook(logbook::CLogbookDoc& doc, bool mayCreate) {
    // With mayCreate the existence checks are skipped; otherwise LogbookExists reports a missing
    // folder or logbook and nothing is opened.
    if (!mayCreate && !LogbookExists()) return false;
    if (doc.OnNewDocument()) return true;
    Error("CLI_CANNOT_OPEN_LOGBOOK", {logbook::CLogbookDoc::GetLogbookPath()});
    return false;
}

}  // namespace cli
