#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace orvane {

// The general random source with the platform's conventions: whole numbers from min up to
// but excluding max; floats from min to max, both included. An empty range yields min.
class Random {
public:
    Random();  // seeded from the system
    explicit Random(uint32_t seed) : engine_(seed) {}

    int Range(int min, int max);
    float Range(float min, float max);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    // The process-wide source.
    static Random& Shared();

private:
    std::mt19937 engine_;
};

// Splits input around every match of pattern; text captured by groups in the pattern is
// kept between the pieces (the platform splitter's convention). A bad pattern logs and
// yields the input whole.
std::vector<std::string> RegexSplit(const std::string& input, const std::string& pattern);

}  // namespace orvane
