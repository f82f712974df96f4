#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/data/MyUtils.h"

namespace {

// Amounts from cents to the largest double, with fractions and values near the rounding
// edges of each power of a thousand, the mix a long game puts on screen.
std::vector<double> Amounts() {
    std::vector<double> amounts;
    for (int exponent = -2; exponent <= 308; exponent += 3) {
        const double power = std::pow(10.0, exponent);
        for (const double mantissa : {1.0, 1.25, 3.14159, 9.99949, 47.5, 999.96}) {
            amounts.push_back(mantissa * power);
        }
    }
    return amounts;
}

void BM_FormatCurrency(benchmark::State& state) {
    const std::vector<double> amounts = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvane::MyUtils::FormatCurrency(amounts[i]));
        i = i + 1 == amounts.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_FormatCurrency);

void BM_SecondsToTime(benchmark::State& state) {
    float seconds = 0.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvane::MyUtils::SecondsToTime(seconds));
        seconds = seconds > 200000.0f ? 0.5f : seconds * 1.7f;
    }
}
BENCHMARK(BM_SecondsToTime);

}  // namespace
