/*
 * Shows an amount with a plus sign, so 157 reads "+157".
 */
#include "game/kit/rewards/DisasterRewardGems.h"

#include <string>

#include "engine/ui/Parts.h"

namespace orvane {

void DisasterRewardGems::Init(int32_t n) {
    SetLabel(text_Amount, "+" + std::to_string(n));
}

}  // namespace orvane
