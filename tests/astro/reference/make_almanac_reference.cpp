// Prints almanac_places.csv, the almanac formulae's own results that
// almanac_places_test.cpp holds the library to, across 1901 to 2099 for
// every kind of body. With the arguments "month PATH" it writes the Moon's month
// table of January 2024 to PATH instead (almanac_moon_month.txt).
//
// The file records what the library computed when it was made, so it is only
// rewritten when the series or the reduction change on purpose, never to make a
// failing comparison pass.
//
//   g++ -std=c++20 -Isrc tests/astro/reference/make_almanac_reference.cpp \
//     -Lbuild/lib -lcelvadra build/src/outside/libbrisval_outside.a -Wl,-rpath,build/lib \
//     -o /tmp/make_almanac_reference && /tmp/make_almanac_reference > tests/astro/reference/almanac_places.csv
#include "astro/ephemeriden.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace celvadra;

int main(int argc, char** argv) {
    CEphemeriden eph;
    if (argc == 3 && std::strcmp(argv[1], "month") == 0) {
        return eph.SaveMonthEphemerides(outside::CSystemTime(2024, 1, 1), Moon, "", argv[2]) == AstroOk ? 0 : 1;
    }
    const struct {
        StarType kind;
        const char* name;
        const char* label;
    } bodies[] = {{Sun, "", "Sun"},          {Moon, "", "Moon"},         {Planet, "Venus", "Venus"},
                  {Planet, "Mars", "Mars"},  {Planet, "Jupiter", "Jupiter"}, {Planet, "Saturn", "Saturn"},
                  {Star, "SIRIUS", "SIRIUS"}, {Star, "54", "54"}};
    // 240 instants a body, about ten months apart, at hours, minutes and seconds
    // that vary from one to the next.
    constexpr int kCount = 240;
    const outside::CSystemTime first(1901, 1, 1, 0, 0, 0.0);
    const double span = outside::CSystemTime(2099, 12, 31, 0, 0, 0.0).GetUnixTime() - first.GetUnixTime();
    std::printf("utc,body,gha_deg,dec_deg,hp_arcmin,sd_arcmin,gha_aries_deg,sha_deg\n");
    for (const auto& body : bodies) {
        for (int i = 0; i < kCount; ++i) {
            const double offset = std::floor(span * i / kCount / 60.0) * 60.0 + (i * 7) % 60;
            const outside::CSystemTime t = first + offset;
            if (eph.SetDatum(t, body.kind, body.name) != AstroOk) return 1;
            const outside::SystemTimeFields f = t.GetSystemTime();
            std::printf("%04d-%02d-%02dT%02d:%02d:%02d,%s,%.9f,%.9f,%.9f,%.9f,%.9f,%.9f\n", f.year, f.month, f.day,
                        f.hour, f.minute, f.second, body.label, eph.GetGrt() * 180.0 / M_PI,
                        eph.GetDecl() * 180.0 / M_PI, eph.GetHPInMinutes(), eph.GetSDInMinutes(),
                        eph.GetGrtWidder() * 180.0 / M_PI, eph.GetBeta() * 180.0 / M_PI);
        }
    }
    return 0;
}
