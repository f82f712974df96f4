#pragma once

#include <string>

namespace orvane::store {

// What a store that has no purchase sheet of its own asks the game to show the player before
// it charges them. A phone's billing library shows its own sheet and never asks.
struct PurchasePrompt {
    std::string productId;
    std::string title;
    std::string priceText;
};

}  // namespace orvane::store
