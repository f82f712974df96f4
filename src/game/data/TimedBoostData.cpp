/*
 * Finds a boost kind by scanning the list in order, so among duplicate ids the earliest wins.
 */
#include "game/data/TimedBoostData.h"

namespace orvane {

int32_t TimedBoostData::GetBoostIndexFromItemId(const std::string& itemId) const {
    for (size_t i = 0; i < boosts.size(); ++i) {
        if (boosts[i].shopItemId == itemId) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

const SingleTimedBoostData& TimedBoostData::GetBoostFromItemId(const std::string& itemId) const {
    // The reference points into boosts and lasts only until that list changes.
    return boosts[GetBoostIndexFromItemId(itemId)];
}

}  // namespace orvane
