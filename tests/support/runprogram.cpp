#include "runprogram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

extern char** environ;

namespace support {

std::string BuiltProgram(const std::string& name) { return std::string(BRISVAL_BIN_DIR) + "/" + name; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
    char outName[] = "/tmp/brisval_run_out_XXXXXX";
    char errName[] = "/tmp/brisval_run_err_XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    ProgramRun run;
    if (outFd < 0 || errFd < 0) {
        if (outFd >= 0) close(outFd), std::remove(outName);
        if (errFd >= 0) close(errFd), std::remove(errName);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
    run.out = ReadFile(outName);
    run.err = ReadFile(errName);
    std::remove(outName);
    std::remove(errName);
    return run;
}

ProgramRun RunProgramOnFullDisk(const std::string& program, const std::vector<std::string>& args,
                                unsigned long long limitBytes) {
    char outName[] = "/tmp/brisval_full_out_XXXXXX";
    char errName[] = "/tmp/brisval_full_err_XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    ProgramRun run;
    std::vector<std::string> copy = args;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = outFd >= 0 && errFd >= 0 ? fork() : -1;
    if (pid == 0) {
        const rlimit limit{limitBytes, limitBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        // An ignored signal stays ignored in the program: the write fails as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        dup2(outFd, 1);
        dup2(errFd, 2);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (outFd >= 0) close(outFd);
    if (errFd >= 0) close(errFd);
    run.out = ReadFile(outName);
    run.err = ReadFile(errName);
    std::remove(outName);
    std::remove(errName);
    return run;
}

}  // namespace support
