// CCourseComputer::Compute with variation at both ends; the model is read once,
// as the dialog and the command line read it once per computer.
#include "outside/coursecomputer.h"

#include <benchmark/benchmark.h>

#include <numbers>
#include <string>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
const std::string kModel = std::string(BRISVAL_STAGE_DIR) + "/Data/Std/wmm.cof";

void Compute(benchmark::State& state) {
    const bool greatCircle = state.range(0) != 0;
    outside::CCourseComputer cc(outside::CSystemTime(2026, 6, 1, 12), outside::CPosition::FromDegrees(54.5, 10.2),
                                outside::CPosition::FromDegrees(-33.9, 151.2), 120 * kDeg, 1.0, 3.0, 2 * kDeg,
                                3 * kDeg, kModel, greatCircle);
    if (cc.Compute() != outside::CCourseComputer::Ok || !cc.GetVarDest()) {
        state.SkipWithError("no model or no result");
        return;
    }
    for (auto _ : state) {
        cc.Compute();
        benchmark::DoNotOptimize(cc.GetETA());
    }
}
BENCHMARK(Compute)->ArgName("great_circle")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
