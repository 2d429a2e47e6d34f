// Runs the celvadra command from the build tree with an argument list (no shell)
// and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

ToolResult RunCelvadra(const std::vector<std::string>& args);
