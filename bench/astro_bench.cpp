// Celvadra: one ephemeris per kind of body and one month table.
// Goals: SetDatum for the Moon under 5 us; a month table under 5 ms.
#include "astro/ephemeriden.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

using namespace celvadra;

namespace {

void SetDatum(benchmark::State& state, StarType kind, const char* name) {
    CEphemeriden eph;
    outside::CSystemTime t(2024, 6, 21, 0, 0, 0.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(eph.SetDatum(t, kind, name));
        benchmark::DoNotOptimize(eph.GetGrt());
        t += 61.0;  // a new instant each time
    }
}
BENCHMARK_CAPTURE(SetDatum, Sun, Sun, "");
BENCHMARK_CAPTURE(SetDatum, Moon, Moon, "");
BENCHMARK_CAPTURE(SetDatum, Venus, Planet, "Venus");
BENCHMARK_CAPTURE(SetDatum, Mars, Planet, "Mars");
BENCHMARK_CAPTURE(SetDatum, Jupiter, Planet, "Jupiter");
BENCHMARK_CAPTURE(SetDatum, Saturn, Planet, "Saturn");
BENCHMARK_CAPTURE(SetDatum, Star, Star, "DENEB KAITOS");
BENCHMARK_CAPTURE(SetDatum, ProperMotionStar, Star, "54");

void MonthTable(benchmark::State& state, StarType kind, const char* name) {
    CEphemeriden eph;
    const std::string path = "/tmp/celvadra_bench_month_" + std::to_string(::getpid()) + ".txt";
    for (auto _ : state) {
        benchmark::DoNotOptimize(eph.SaveMonthEphemerides(outside::CSystemTime(2024, 1, 1), kind, name, path));
    }
    std::remove(path.c_str());
}
BENCHMARK_CAPTURE(MonthTable, Moon, Moon, "")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MonthTable, Sun, Sun, "")->Unit(benchmark::kMillisecond)->UseRealTime();

void Construct(benchmark::State& state) {
    for (auto _ : state) {
        CEphemeriden eph;
        benchmark::DoNotOptimize(&eph);
    }
}
BENCHMARK(Construct);

}  // namespace
