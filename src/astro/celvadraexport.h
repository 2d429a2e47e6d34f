// Marks what the Celvadra shared library exports. The library is built with
// hidden visibility, so only declarations carrying CELVADRA_API are visible
// to the program and the command-line tools.
#pragma once

#define CELVADRA_API __attribute__((visibility("default")))
