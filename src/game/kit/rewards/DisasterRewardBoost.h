#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/TimedBoostData.h"
#include "game/kit/look/ColourSetter.h"

namespace orvane {

// The large presentation of a boost reward: the boost's picture, factor and length in its
// colour, and where to find it.
class DisasterRewardBoost : public Component {
    ORVANE_COMPONENT(DisasterRewardBoost, Component)
public:
    Ref<ColourSetter> colourSetter;
    const TimedBoostData* boostData = nullptr;
    Ref<Image> icon;
    Ref<TextLabel> text_Multiplier;
    Ref<TextLabel> text_Duration;
    Ref<TextLabel> text_Help;

    void Init(const std::string& itemId);
};

// A boost factor as the game writes it: "x2", "x1.5".
std::string BoostFactorText(float multiplier);

}  // namespace orvane
