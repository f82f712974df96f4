#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/TimedBoostData.h"
#include "game/rules/DisasterRewards.h"

namespace orvane {

// One reward line on a disaster card: the first reward openly (the gem maximum or the
// boost's factor), every later one as a surprise.
class DisasterReward : public Component {
    ORVANE_COMPONENT(DisasterReward, Component)
public:
    Sprite icon_Gem;
    Sprite icon_Random;
    const TimedBoostData* boostData = nullptr;
    Ref<Image> icon;
    Ref<TextLabel> text_Description;

    void Init(const Reward& reward, bool hidden);
};

}  // namespace orvane
