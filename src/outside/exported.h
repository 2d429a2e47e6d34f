// The helper types that the Celvadra library's interface carries (its times and
// positions). The shared library exports them, so a program built against the
// installed library and its headers links without the helper library.
#pragma once

#define OUTSIDE_EXPORTED __attribute__((visibility("default")))
