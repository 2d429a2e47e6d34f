// JSON text pieces for the command-line programs' --json output.
#pragma once

#include <string>

namespace outside {

// A JSON string literal: quotes, backslashes and control characters escaped; UTF-8 kept as it is,
// each byte that is not part of valid UTF-8 replaced by U+FFFD.
std::string JsonString(const std::string& text);

}  // namespace outside
