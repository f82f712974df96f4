#include "game/kit/controls/UpgradeButton.h"

#include "engine/ui/Parts.h"

namespace orvane {

void UpgradeButton::UpdateAffordability(bool availableToBuy) {
    for (const Ref<SceneObject>& ref : availableIndicators) {
        SetShown(ref, availableToBuy);
    }
    alphaSetter.SetAlpha(availableToBuy ? 1.0f : 0.5f);
}

Button* UpgradeButton::PressableButton() {
    if (!button) {
        button = MakeRef(object().GetComponent<Button>());
    }
    return button.Get();
}

}  // namespace orvane
