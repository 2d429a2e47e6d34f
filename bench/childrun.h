// Runs a program as a child process and measures it from outside: wall and
// processor time, peak resident memory and its read calls.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    int exitCode = -1;         // -1 when it could not be started or was killed
    double seconds = 0.0;      // wall time from start to exit
    double cpuSeconds = 0.0;   // user and system time: the figure on a machine others share
    double peakMb = 0.0;       // the child's maximum resident set, MiB
    std::string output;        // what it wrote to standard output
    long long readCalls = 0;   // read and pread calls it made
    long long readBytes = 0;   // bytes those calls returned
};

// argv[0] is the program's path; standard error goes to /dev/null, and so
// does standard output unless keepOutput.
ChildRun RunChild(const std::vector<std::string>& argv, bool keepOutput = true);

// The command-line program to measure: BRISVAL_BENCH_CLI names another
// build's, for figures before a change; builtIn otherwise.
std::string Cli(const char* builtIn);

}  // namespace bench
