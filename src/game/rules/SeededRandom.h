#pragma once

#include <cstdint>

namespace orvane {

// The minimal-standard Park-Miller generator (multiplier 16807, modulus 2^31 - 1) in double
// precision. Disaster cards are derived from a seed with it on both the client and the backend,
// so every step here is part of a contract: change nothing without changing both sides.
//
// `SeededGenerator` is one generator state; `SeededRandom` is the game's process-wide one.
// Code that may run on several threads (the backend) uses its own `SeededGenerator`.
class SeededGenerator {
public:
    void SetSeed(int32_t newSeed);
    // Advances the state and returns a value in [0, 1).
    double NextRandom();
    // A value from low to high, both included; low when high == low - 1.
    int32_t RandomRange(int32_t low, int32_t high);

    double seed = 1.0;
};

class SeededRandom {
public:
    static void SetSeed(int32_t newSeed);
    static double NextRandom();
    static int32_t RandomRange(int32_t low, int32_t high);

    // The generator state, shared by every user in the process.
    static double seed;

    // The state a seed starts from, and one step of the generator over a state.
    static double StateFromSeed(int32_t newSeed);
    static double Step(double& state);
    static int32_t Range(double& state, int32_t low, int32_t high);
};

}  // namespace orvane
