#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

namespace orvane {

// One level marker of an achievement row: a trophy, white once its level is reached.
class AchievementIndicator : public Component {
    ORVANE_COMPONENT(AchievementIndicator, Component)
public:
    Ref<Image> image_Trophy;

    void SetCompleted(bool completed);
};

}  // namespace orvane
