#pragma once

#include <cstdint>

namespace orvane {

// Shared value assets: several components read and write one value without knowing
// each other (the purchase-count selector and the level-up buttons share a count).
template <typename T>
struct SharedVariable {
    T Value{};
};

struct IntVariable : SharedVariable<int32_t> {};
struct FloatVariable : SharedVariable<float> {};
struct BoolVariable : SharedVariable<bool> {};

}  // namespace orvane
