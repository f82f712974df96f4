#include <benchmark/benchmark.h>

#include "game/calculator/CalculatorFixture.h"

namespace orvane {
namespace {

// The busy project, its phases of different cycle times.
void Populate(testing::CalculatorWorld& w) {
    w.BusyProject();
    for (int n = 1; n <= 15; ++n) {
        w.Balance(n).time = 1.0f + static_cast<float>(n) * 7;
    }
}

// The heartbeat's call for one frame. The ability timers are put back after each call so
// every iteration sees two abilities running.
void BM_CurrencyEarnedOneFrame(benchmark::State& state) {
    testing::CalculatorWorld w;
    Populate(w);
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.calc->GetCurrencyEarned(1, 1.0f / 60, true, true, false));
        w.Phase(3).helperAbility_TimeRemaining = 30;
        w.Phase(7).helperAbility_TimeRemaining = 60;
    }
}
BENCHMARK(BM_CurrencyEarnedOneFrame);

// A long absence in one step. The cost follows the number of breakpoints (here the two
// abilities and the three boosts end inside the span), not the span's length: two days and
// thirty days cost the same.
void BM_CurrencyEarnedLongSpan(benchmark::State& state) {
    testing::CalculatorWorld w;
    Populate(w);
    const float span = static_cast<float>(state.range(0)) * 86400.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.calc->GetCurrencyEarned(1, span, false, false, false));
    }
}
BENCHMARK(BM_CurrencyEarnedLongSpan)->Arg(2)->Arg(30);

void BM_CurrencyPerSecond(benchmark::State& state) {
    testing::CalculatorWorld w;
    Populate(w);
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.calc->GetCurrencyPerSecond(1, true, true));
    }
}
BENCHMARK(BM_CurrencyPerSecond);

}  // namespace
}  // namespace orvane
