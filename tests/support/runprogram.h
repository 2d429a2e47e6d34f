// Runs one of the built programs as a script would: an argument list, never a
// shell, with its standard output and error collected.
#pragma once

#include <string>
#include <vector>

namespace support {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it could not start or did not exit
    std::string out;
    std::string err;
};

// The path of a program of the build tree ("brisval-cli" -> BIN_DIR/brisval-cli).
std::string BuiltProgram(const std::string& name);

// Runs program (a path, or a name looked up in PATH) with args and waits for it.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args);

// Runs program as on a disk that fills up: no file may grow past limitBytes,
// and a write beyond fails (EFBIG) instead of ending the program.
ProgramRun RunProgramOnFullDisk(const std::string& program, const std::vector<std::string>& args,
                                unsigned long long limitBytes);

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace support
