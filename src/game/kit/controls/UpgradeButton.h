#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/kit/look/AlphaSetter.h"

namespace orvane {

class World;

// Base of the buttons that show whether the player can afford what they buy: affordable
// buttons are opaque and show their indicators, the others are half faded without them.
class UpgradeButton : public Component {
    ORVANE_COMPONENT(UpgradeButton, Component)
public:
    // The pressable button; the Button on the same object when left unassigned.
    Ref<Button> button;
    // Fades the button's graphics.
    AlphaSetter alphaSetter;
    // Shown only while affordable.
    std::vector<Ref<SceneObject>> availableIndicators;

    void UpdateAffordability(bool availableToBuy);

protected:
    // The assigned button, looked up on the object on first use.
    Button* PressableButton();
};

// Affordable is told by more than the fade: an arrow badge on the button's upper right corner
// is shown only while the player can pay. Adds it to the button's indicators.
SceneObject* AddAffordableBadge(World& world, UpgradeButton& button, SceneObject& on,
                                float size = 60);

}  // namespace orvane
