#pragma once

#include <string>
#include <vector>

#include "game/data/ColourName.h"
#include "game/data/MultiplierType.h"
#include "game/data/PhaseData.h"

namespace orvane {

// One kind of timed boost. A duration of 0 marks a boost without end.
struct SingleTimedBoostData {
    float duration = 30;
    MultiplierType multiplierType = MultiplierType::Output;
    float multiplier = 1;
    std::string title;
    std::string description;
    bool availableInShop = false;
    bool availableAsAdReward = false;
    std::string shopItemId;
    Sprite icon;
    Sprite iconReward;
    Sprite iconLarge;
    ColourName colour = ColourName::Red;
};

// The list of boost kinds; a running boost refers to its kind by index.
struct TimedBoostData {
    std::vector<SingleTimedBoostData> boosts;

    // Index of the first kind with this shop item id; 0 when none matches.
    int32_t GetBoostIndexFromItemId(const std::string& itemId) const;
    // That kind; the first kind when none matches.
    const SingleTimedBoostData& GetBoostFromItemId(const std::string& itemId) const;
};

}  // namespace orvane
