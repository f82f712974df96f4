#include "game/rules/SeededRandom.h"

#include <cmath>

namespace orvane {

namespace {

constexpr int32_t kModulus = 2147483647;
constexpr double kMultiplier = 16807.0;
// The draw divides by 2^31, not by the modulus, so 1.0 can never come out.
constexpr double kScale = 1.0 / 2147483648.0;

}  // namespace

// The state SetSeed(1) gives.
double SeededRandom::seed = 1.0;

double SeededRandom::StateFromSeed(int32_t newSeed) {
    // Truncating remainder: the sign follows the seed, and non-positive states are lifted.
    int32_t state = newSeed % kModulus;
    if (state <= 0) {
        state += kModulus - 1;
    }
    return static_cast<double>(state);
}

double SeededRandom::Step(double& state) {
    // The product stays below 2^46, so fmod is exact.
    state = std::fmod(state * kMultiplier, static_cast<double>(kModulus));
    return (state - 1.0) * kScale;
}

int32_t SeededRandom::Range(double& state, int32_t low, int32_t high) {
    // The width wraps as a 32-bit integer would; unsigned arithmetic keeps that defined.
    const auto n =
        static_cast<int32_t>(static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u);
    const double scaled = std::floor(Step(state) * static_cast<double>(n));
    const auto offset = static_cast<int32_t>(scaled);
    return static_cast<int32_t>(static_cast<uint32_t>(low) + static_cast<uint32_t>(offset));
}

void SeededRandom::SetSeed(int32_t newSeed) {
    seed = StateFromSeed(newSeed);
}

double SeededRandom::NextRandom() {
    return Step(seed);
}

int32_t SeededRandom::RandomRange(int32_t low, int32_t high) {
    return Range(seed, low, high);
}

void SeededGenerator::SetSeed(int32_t newSeed) {
    seed = SeededRandom::StateFromSeed(newSeed);
}

double SeededGenerator::NextRandom() {
    return SeededRandom::Step(seed);
}

int32_t SeededGenerator::RandomRange(int32_t low, int32_t high) {
    return SeededRandom::Range(seed, low, high);
}

}  // namespace orvane
