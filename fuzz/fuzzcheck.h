// The fuzz targets' invariant check: a broken promise aborts with the input,
// so libFuzzer keeps it as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzzcheck {

[[noreturn]] inline void Broken(const char* what, std::string_view input) {
    std::fprintf(stderr, "invariant broken: %s\ninput: %.*s\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

}  // namespace fuzzcheck

#define REQUIRE(cond, input)                          \
    do {                                              \
        if (!(cond)) fuzzcheck::Broken(#cond, input); \
    } while (0)
