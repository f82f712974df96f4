#include <benchmark/benchmark.h>

#include "game/calculator/CalculatorFixture.h"

namespace orvane {
namespace {

// A project with all 15 phases working, two abilities and three boosts running.
void Populate(testing::CalculatorWorld& w) {
    for (int n = 1; n <= 15; ++n) {
        w.Phase(n).level = 25 + n;
        w.Phase(n).helperLevel = 1 + n % 10;
        w.Phase(n).bonusesPurchased = {true, n % 2 == 0, false, n % 5 == 0};
        w.Balance(n).time = 1.0f + static_cast<float>(n) * 7;
        w.Balance(n).bonuses[0] = {10, 0, false, MultiplierType::Output, 2};
        w.Balance(n).bonuses[1] = {25, 0, false, MultiplierType::ProductionSpeed, 2};
        w.Balance(n).bonuses[3] = {100, 0, true, MultiplierType::Output, 1.5f};
    }
    // Abilities with half a minute and a minute to go; a frame is well inside both.
    w.SetAbility(3, MultiplierType::Output, 2, 30);
    w.SetAbility(7, MultiplierType::ProductionSpeed, 1.5f, 60, true);
    w.save->GetProject(1).StillActive();
    for (int kind : {0, 1, 2}) {
        w.save->data.activeBoosts.emplace_back(kind, w.now.AddSeconds(-100), false);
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
