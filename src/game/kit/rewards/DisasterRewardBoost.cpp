#include "game/kit/rewards/DisasterRewardBoost.h"

#include "core/Log.h"
#include "engine/ui/Parts.h"
#include "game/data/MyUtils.h"
#include "game/data/NumberFormat.h"

namespace orvane {

std::string BoostFactorText(float multiplier) {
    // Appended rather than "x" + text: GCC 12 warns falsely on that form at -O3.
    std::string text = "x";
    text += FormatSingleDefault(multiplier);
    return text;
}

void DisasterRewardBoost::Init(const std::string& itemId) {
    if (boostData == nullptr || boostData->boosts.empty()) {
        Log::Warning("DisasterRewardBoost: no boost records; " + itemId + " shows no data");
        return;
    }
    const SingleTimedBoostData& boost = boostData->GetBoostFromItemId(itemId);
    if (Image* image = icon.Get()) {
        image->sprite = boost.iconLarge;
    }
    SetLabel(text_Multiplier, BoostFactorText(boost.multiplier));
    SetLabel(text_Duration, MyUtils::SecondsToTime(boost.duration));
    if (ColourSetter* colours = colourSetter.Get()) {
        colours->SetColours(boost.colour);
    }
    // A video-reward boost is already running; every other one waits in the boost list.
    SetLabel(text_Help, itemId == "AdReward" ? "Visit the Boost tab to view active Boosts"
                                             : "Visit the Boost tab to activate Boosts");
}

}  // namespace orvane
