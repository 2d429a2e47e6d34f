#include "precisetables.h"

// The tables the build made, taken into the library's read-only data as they
// are: pages are read from the file only where a sight looks.
__asm__(".section .rodata\n"
        ".balign 16\n"
        ".globl celvadra_precise_tables\n"
        ".hidden celvadra_precise_tables\n"
        "celvadra_precise_tables:\n"
        ".incbin \"" CELVADRA_PRECISE_TABLES "\"\n"
        ".globl celvadra_precise_tables_end\n"
        ".hidden celvadra_precise_tables_end\n"
        "celvadra_precise_tables_end:\n"
        ".previous\n");

extern "C" {
__attribute__((visibility("hidden"))) extern const double celvadra_precise_tables[];
__attribute__((visibility("hidden"))) extern const char celvadra_precise_tables_end[];
}

namespace celvadra::precise::tables {

std::size_t BuiltInBytes() {
    return static_cast<std::size_t>(celvadra_precise_tables_end -
                                    reinterpret_cast<const char*>(celvadra_precise_tables));
}

void Evaluate(int series, double tt, double position[3], double* velocity) {
    EvaluateIn(celvadra_precise_tables, series, tt, position, velocity);
}

}  // namespace celvadra::precise::tables
