#include <benchmark/benchmark.h>

#include "game/calculator/CalculatorFixture.h"
#include "game/calculator/PhaseFigures.h"

namespace orvane {
namespace {

// What the project screen's fifteen cards work out each frame for their figures line, with
// abilities and boosts running so every factor is looked up.
void BM_PhaseFiguresAllCards(benchmark::State& state) {
    testing::CalculatorWorld w;
    for (int n = 1; n <= 15; ++n) {
        w.Phase(n).level = 25 + n;
        w.Phase(n).helperLevel = 1 + n % 10;
        w.Phase(n).bonusesPurchased = {true, n % 2 == 0, false, n % 5 == 0};
        w.Balance(n).bonuses[0] = {10, 0, false, MultiplierType::Output, 2};
        w.Balance(n).bonuses[1] = {25, 0, false, MultiplierType::ProductionSpeed, 2};
        w.Balance(n).bonuses[2] = {50, 0, false, MultiplierType::Output, 2};
        w.Balance(n).bonuses[3] = {100, 0, true, MultiplierType::Output, 1.5f};
    }
    w.SetAbility(3, MultiplierType::Output, 2, 30);
    w.SetAbility(7, MultiplierType::ProductionSpeed, 1.5f, 60, true);
    w.save->GetProject(1).StillActive();
    for (int kind : {0, 1, 2}) {
        w.save->data.activeBoosts.emplace_back(kind, w.now.AddSeconds(-100), false);
    }
    for (auto _ : state) {
        for (int n = 1; n <= 15; ++n) {
            benchmark::DoNotOptimize(GetPhaseFigures(*w.calc, 1, n));
        }
    }
}
BENCHMARK(BM_PhaseFiguresAllCards);

}  // namespace
}  // namespace orvane
