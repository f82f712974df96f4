#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/screens/abilities/HelperLevelDisplayInner.h"

namespace orvane {

// "x1.5": a factor as the helper screens write it.
std::string FactorText(float multiplier);

// One step of the row of helper levels on the hire-and-train screen: its level and factor,
// with one look before the level is trained and another once it is.
class HelperLevelDisplay : public Component {
    ORVANE_COMPONENT(HelperLevelDisplay, Component)
public:
    Ref<HelperLevelDisplayInner> beforeBuyingInner;
    Ref<SceneObject> beforeBuying;
    Ref<SceneObject> afterBuying;

    void SetLevel(float multiplier, int32_t level, int32_t currentLevel);
};

}  // namespace orvane
