// Celvadra: one ephemeris per kind of body and one month table.
// Goals: SetDatum for the Moon under 5 us and no slower than ErfaMoon98, for
// Saturn under 2 us; a month table under 5 ms; a line
// under 10 us; a fix of 10 lines under 100 us; a rise-and-set day under 5 ms.
// The precise engine: SetDatum of the Sun and a star under 20 us, of the Moon
// and a planet under 100 us, a month table of the Moon under 100 ms. Its
// "Cold" figures are an instant far from the last one on a fresh object, what
// a single sight costs: under 50 us for any body, against about 9 us per
// position from cold by another ephemeris. FirstSight is the same in a process
// just started, where the library's code and tables are read from the file as
// the sight first touches them.
#include "childrun.h"

#include "astro/astrofix.h"
#include "astro/ephemeriden.h"

#include <benchmark/benchmark.h>
#include <erfa.h>

#include <chrono>
#include <cstdio>
#include <cstring>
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
        if (eph.SetDatum(t, kind, name) != AstroOk) {
            state.SkipWithError("no place");
            return;
        }
        benchmark::DoNotOptimize(eph.GetGrt());
        t += 86400.0 * 37.3;
        // Within the engine's years: an instant outside them would cost nothing.
        if (t.GetYear() >= 2100) t = outside::CSystemTime(1950, 1, 1, 0, 0, 0.0);
    }
}
BENCHMARK_CAPTURE(PreciseSetDatumCold, Sun, Sun, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PreciseSetDatumCold, Moon, Moon, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PreciseSetDatumCold, Mars, Planet, "Mars")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PreciseSetDatumCold, Saturn, Planet, "Saturn")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PreciseSetDatumCold, Star, Star, "DENEB KAITOS")->Unit(benchmark::kMicrosecond);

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

// Runs in the child: the microseconds of one object's first sight.
int FirstSightChild(const char* kind, const char* name) {
    const StarType type = std::strcmp(kind, "Sun") == 0    ? Sun
                          : std::strcmp(kind, "Moon") == 0 ? Moon
                          : std::strcmp(kind, "Star") == 0 ? Star
                                                           : Planet;
    const auto start = std::chrono::steady_clock::now();
    CEphemeriden eph;
    eph.SetEngine(PreciseEngine);
    const AstroErrorCode rc = eph.SetDatum(outside::CSystemTime(1987, 3, 14, 5, 17, 0.0), type, name);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f %.9f\n", us, eph.GetGrt());
    return rc == AstroOk ? 0 : 1;
}

std::string g_self;

void FirstSight(benchmark::State& state, const char* kind, const char* name) {
    for (auto _ : state) {
        const bench::ChildRun run = bench::RunChild({g_self, "--first-sight", kind, name});
        if (run.exitCode != 0) {
            state.SkipWithError("the child found no place");
            return;
        }
        state.SetIterationTime(std::stod(run.output) * 1e-6);
    }
}
BENCHMARK_CAPTURE(FirstSight, Sun, "Sun", "")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK_CAPTURE(FirstSight, Moon, "Moon", "")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK_CAPTURE(FirstSight, Mars, "Planet", "Mars")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK_CAPTURE(FirstSight, Saturn, "Planet", "Saturn")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(FirstSight, Star, "Star", "DENEB KAITOS")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--first-sight") == 0) return FirstSightChild(argv[2], argv[3]);
    g_self = "/proc/self/exe";
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) g_self.assign(path, static_cast<std::size_t>(n));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
