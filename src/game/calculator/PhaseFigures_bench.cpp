#include <benchmark/benchmark.h>

#include "game/calculator/CalculatorFixture.h"
#include "game/calculator/PhaseFigures.h"

namespace orvane {
namespace {

// What the project screen's fifteen cards work out each frame for their figures line, with
// abilities and boosts running so every factor is looked up.
void BM_PhaseFiguresAllCards(benchmark::State& state) {
    testing::CalculatorWorld w;
    w.BusyProject();
    for (int n = 1; n <= 15; ++n) {
        w.Balance(n).bonuses[2] = {50, 0, false, MultiplierType::Output, 2};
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
