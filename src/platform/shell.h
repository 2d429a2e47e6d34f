// Shell: opening documents with the desktop's programs and starting external
// programs. Programs are always started with an argument list, never through a shell.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A started external program.
class Process {
public:
    virtual ~Process() = default;
    virtual bool IsRunning() = 0;
    // Exit status once finished; nullopt while running or when it crashed.
    virtual std::optional<int> ExitCode() = 0;
    // Waits at most timeoutMs; true when the program has finished.
    virtual bool WaitForFinished(int timeoutMs) = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file or address with the desktop's default program.
    virtual bool Open(const std::string& pathOrUrl) = 0;
    // Starts a program; nullptr when it could not be started.
    virtual std::unique_ptr<Process> Start(const std::string& program, const std::vector<std::string>& args) = 0;
};

}  // namespace platform
