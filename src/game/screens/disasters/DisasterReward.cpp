/*
 * Fills one reward line with a text and a picture, picking the first case that fits: a hidden
 * reward, then a gem amount, then a timed boost. A reward that fits none of them leaves the label
 * and picture as the template made them.
 */
#include "game/screens/disasters/DisasterReward.h"

#include <string>

#include "core/Log.h"
#include "engine/ui/Parts.h"
#include "game/kit/rewards/DisasterRewardBoost.h"

namespace orvane {

void DisasterReward::Init(const Reward& reward, bool hidden) {
    Image* image = icon.Get();
    // Tested first, so a surprise never shows its amount or boost, whatever the reward holds.
    if (hidden) {
        SetLabel(text_Description, "Random");
        if (image != nullptr) {
            image->sprite = icon_Random;
        }
    } else if (reward.superCurrencyMax > 0) {
        // The maximum, not the amount rolled: the card promises, the collection pays.
        SetLabel(text_Description, "Up to " + std::to_string(reward.superCurrencyMax));
        if (image != nullptr) {
            image->sprite = icon_Gem;
        }
    } else if (!reward.itemId.empty() && boostData != nullptr && !boostData->boosts.empty()) {
        const SingleTimedBoostData& boost = boostData->GetBoostFromItemId(reward.itemId);
        SetLabel(text_Description, BoostFactorText(boost.multiplier));
        if (image != nullptr) {
            image->sprite = boost.iconReward;
        }
    }
    // Logged for hidden rewards too, so the log tells what a line showing "Random" stands for.
    Log::Info("Reward Item: " + reward.itemId);
    Log::Info("Reward Currency: " + std::to_string(reward.superCurrencyMax));
}

}  // namespace orvane
