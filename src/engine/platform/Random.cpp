/*
 * Draws random integers and floats from the engine each Random object owns, and separately splits
 * text by a regular expression. Both Range overloads return the lower bound for an empty or
 * reversed range, and RegexSplit returns the whole input for a bad pattern, so none of these cases
 * throws.
 */
#include "engine/platform/Random.h"

#include <regex>

#include "core/Log.h"

namespace orvane {

Random::Random() : engine_(std::random_device{}()) {}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both its ends, hence max - 1: Range(3, 6) gives 3, 4 or 5.
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) {
        return min;
    }
    // 24 random bits over [0, 2^24] inclusive, so both ends can come out.
    const uint32_t bits = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(engine_);
    // Float holds every integer up to 2^24 exactly, so t runs from 0 to 1 without rounding; 2^23
    // gives 0.5.
    const float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

std::vector<std::string> RegexSplit(const std::string& input, const std::string& pattern) {
    std::regex re;
    try {
        re = std::regex(pattern);
    } catch (const std::regex_error& e) {
        Log::Error("Bad split pattern '" + pattern + "': " + e.what());
        return {input};
    }
    std::vector<std::string> out;
    size_t last = 0;
    for (auto it = std::sregex_iterator(input.begin(), input.end(), re);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m.length(0) == 0 && static_cast<size_t>(m.position(0)) == last && last == 0) {
            continue;  // an empty match at the very start splits nothing
        }
        out.push_back(input.substr(last, static_cast<size_t>(m.position(0)) - last));
        for (size_t g = 1; g < m.size(); ++g) {
            if (m[g].matched) {
                out.push_back(m[g].str());
            }
        }
        last = static_cast<size_t>(m.position(0) + m.length(0));
    }
    // The tail is added even when empty, so the result has at least one piece. For "a,b,,c" split
    // at commas, last moves through 2, 4 and 5, leaving "c" here.
    out.push_back(input.substr(last));
    return out;
}

}  // namespace orvane
