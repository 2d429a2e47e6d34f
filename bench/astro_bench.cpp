// Celvadra: one ephemeris per kind of body and one month table.
// Goals: SetDatum for the Moon under 5 us and no slower than ErfaMoon98, for
// Saturn under 2 us; a month table under 5 ms; a line
// under 10 us; a fix of 10 lines under 100 us; a rise-and-set day under 5 ms.
// The precise engine: SetDatum of the Sun and a star under 20 us, of the Moon
// and a planet under 100 us, a month table of the Moon under 100 ms. Its
// "Cold" figures are an instant far from the last one on a fresh object (no
// interpolation nodes to reuse), what a single sight costs at worst.
#include "astro/astrofix.h"
#include "astro/ephemeriden.h"

#include <benchmark/benchmark.h>
#include <erfa.h>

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

// The yardstick for SetDatum/Moon: ERFA's geocentric Moon (Meeus's series) over
// the same instants; the Moon's SetDatum should be no slower.
void ErfaMoon98(benchmark::State& state) {
    double jd = 2460482.5;  // 2024-06-21 0h
    double pv[2][3];
    for (auto _ : state) {
        eraMoon98(2400000.5, jd - 2400000.5, pv);
        benchmark::DoNotOptimize(pv);
        jd += 61.0 / 86400.0;
    }
}
BENCHMARK(ErfaMoon98);

void PreciseSetDatum(benchmark::State& state, StarType kind, const char* name) {
    CEphemeriden eph;
    eph.SetEngine(PreciseEngine);
    outside::CSystemTime t(2024, 6, 21, 0, 0, 0.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(eph.SetDatum(t, kind, name));
        benchmark::DoNotOptimize(eph.GetGrt());
        t += 61.0;  // a new instant each time, as a month table or a rise-and-set search steps
    }
}
BENCHMARK_CAPTURE(PreciseSetDatum, Sun, Sun, "");
BENCHMARK_CAPTURE(PreciseSetDatum, Moon, Moon, "");
BENCHMARK_CAPTURE(PreciseSetDatum, Venus, Planet, "Venus");
BENCHMARK_CAPTURE(PreciseSetDatum, Mars, Planet, "Mars");
BENCHMARK_CAPTURE(PreciseSetDatum, Jupiter, Planet, "Jupiter");
BENCHMARK_CAPTURE(PreciseSetDatum, Saturn, Planet, "Saturn");
BENCHMARK_CAPTURE(PreciseSetDatum, Star, Star, "DENEB KAITOS");

void PreciseSetDatumCold(benchmark::State& state, StarType kind, const char* name) {
    outside::CSystemTime t(1950, 1, 1, 0, 0, 0.0);
    for (auto _ : state) {
        CEphemeriden eph;
        eph.SetEngine(PreciseEngine);
        benchmark::DoNotOptimize(eph.SetDatum(t, kind, name));
        t += 86400.0 * 37.3;
    }
}
BENCHMARK_CAPTURE(PreciseSetDatumCold, Sun, Sun, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PreciseSetDatumCold, Moon, Moon, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PreciseSetDatumCold, Mars, Planet, "Mars")->Unit(benchmark::kMicrosecond);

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

void PreciseMonthTable(benchmark::State& state, StarType kind, const char* name) {
    const std::string path = "/tmp/celvadra_bench_precise_month_" + std::to_string(::getpid()) + ".txt";
    for (auto _ : state) {
        CEphemeriden eph;  // a fresh object: the table's own nodes only
        eph.SetEngine(PreciseEngine);
        benchmark::DoNotOptimize(eph.SaveMonthEphemerides(outside::CSystemTime(2024, 1, 1), kind, name, path));
    }
    std::remove(path.c_str());
}
BENCHMARK_CAPTURE(PreciseMonthTable, Moon, Moon, "")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PreciseMonthTable, Sun, Sun, "")->Unit(benchmark::kMillisecond)->UseRealTime();

void Construct(benchmark::State& state) {
    for (auto _ : state) {
        CEphemeriden eph;
        benchmark::DoNotOptimize(&eph);
    }
}
BENCHMARK(Construct);

void LineCompute(benchmark::State& state) {
    CAstroLine line(Star, "CAPELIA", outside::CSystemTime(2024, 1, 15, 18, 30), 0.9, 2.5, 0.0, Centre,
                    outside::CPosition::FromDegrees(47.0, -8.6), 0.0, 0.0);
    for (auto _ : state) benchmark::DoNotOptimize(line.Compute());
}
BENCHMARK(LineCompute);

void LineComputeWithRun(benchmark::State& state) {
    CAstroLine line(Moon, "", outside::CSystemTime(2024, 1, 15, 18, 30), 0.9, 2.5, 0.0, LowerLimb,
                    outside::CPosition::FromDegrees(47.0, -8.6), 12.0, 75.0);
    for (auto _ : state) benchmark::DoNotOptimize(line.Compute());
}
BENCHMARK(LineComputeWithRun);

void FixOfTenLines(benchmark::State& state) {
    CAstroFix fix;
    fix.m_DeadReckoning = outside::CPosition::FromDegrees(47.0, -8.6);
    const outside::CSystemTime t(2024, 1, 15, 18, 30);
    const char* stars[] = {"CAPELIA", "DENEB", "WEGA", "ALDEBARAN", "RIGEL", "SIRIUS", "ALGOL", "DUBHE"};
    for (const char* s : stars) fix.AddAstroLine(new CAstroLine(Star, s, t, 0.5, 2.5, 0, Centre, {}, 0, 0));
    fix.AddAstroLine(new CAstroLine(Planet, "Jupiter", t, 0.9, 2.5, 0, Centre, {}, 0, 0));
    fix.AddAstroLine(new CAstroLine(Moon, "", t, 0.6, 2.5, 0, LowerLimb, {}, 5.0, 120.0));
    for (auto _ : state) benchmark::DoNotOptimize(fix.Compute());
}
BENCHMARK(FixOfTenLines);

void TimesForAltitudeSun(benchmark::State& state) {
    CAstroFix fix;
    fix.m_DeadReckoning = outside::CPosition::FromDegrees(53.55, 9.99);
    outside::CSystemTime rise(0.0), set(0.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fix.GetTimesForAltitude(outside::CSystemTime(2024, 6, 21), Sun, "", 0.0, rise, set));
    }
}
BENCHMARK(TimesForAltitudeSun)->Unit(benchmark::kMicrosecond);

// The four searches of the rise-and-set dialog.
void RiseAndSetDay(benchmark::State& state) {
    CAstroFix fix;
    fix.m_DeadReckoning = outside::CPosition::FromDegrees(53.55, 9.99);
    const outside::CSystemTime day(2024, 6, 21);
    outside::CSystemTime a(0.0), b(0.0);
    for (auto _ : state) {
        fix.GetTimesForAltitude(day, Sun, "", 0.0, a, b);
        fix.GetTimesForAltitude(day, Sun, "", -0.10471975513333334, a, b);
        fix.GetTimesForAltitude(day, Sun, "", -0.20943951026666668, a, b);
        benchmark::DoNotOptimize(fix.GetTimesForAltitude(day, Moon, "", 0.0, a, b));
    }
}
BENCHMARK(RiseAndSetDay)->Unit(benchmark::kMicrosecond);

}  // namespace
