/*
 * Times the calculator's earnings and per-second calls on a fully populated project, with earnings
 * taken once over a single frame and once over a long span so that the two figures can be
 * compared. Each benchmark builds and fills its own world before the timed loop, which leaves
 * set-up out of the measurement.
 */
#include <benchmark/benchmark.h>

#include "economy/CalculatorFixture.h"

namespace orvane {
namespace {

// A project with all 15 phases working, two abilities and three boosts running.
void Populate(testing::CalculatorWorld& w) {
    // The formulas vary the phases: phase 10 gets level 35, helper level 1, a time of 71 and
    // bonuses 0, 1 and 3 purchased.
    for (int n = 1; n <= 15; ++n) {
        w.Phase(n).level = 25 + n;
        w.Phase(n).helperLevel = 1 + n % 10;
        w.Phase(n).bonusesPurchased = {true, n % 2 == 0, false, n % 5 == 0};
        w.Balance(n).time = 1.0f + static_cast<float>(n) * 7;
        w.Balance(n).bonuses[0] = {10, 0, false, MultiplierType::Output, 2};
        w.Balance(n).bonuses[1] = {25, 0, false, MultiplierType::ProductionSpeed, 2};
        w.Balance(n).bonuses[3] = {100, 0, true, MultiplierType::Output, 1.5f};
    }
    w.SetAbility(3, MultiplierType::Output, 2, 1e9f);
    w.SetAbility(7, MultiplierType::ProductionSpeed, 1.5f, 1e9f, true);
    w.save->GetProject(1).StillActive();
    for (int kind : {0, 1, 2}) {
        w.save->data.activeBoosts.emplace_back(kind, w.now.AddSeconds(-100), false);
    }
}

void BM_CurrencyEarnedOneFrame(benchmark::State& state) {
    testing::CalculatorWorld w;
    Populate(w);
    for (auto _ : state) {
        // DoNotOptimize keeps the otherwise unused result, so the call is not removed.
        benchmark::DoNotOptimize(w.calc->GetCurrencyEarned(1, 1.0f / 60, true, true, false));
    }
}
BENCHMARK(BM_CurrencyEarnedOneFrame);

// Thirty days in one step: the segment algorithm does not depend on the span's length.
void BM_CurrencyEarnedThirtyDays(benchmark::State& state) {
    testing::CalculatorWorld w;
    Populate(w);
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.calc->GetCurrencyEarned(1, 30 * 86400.0f, false, false, false));
    }
}
BENCHMARK(BM_CurrencyEarnedThirtyDays);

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
