/*
 * Shows affordability through indicators and opacity, and finds the button that derived classes
 * listen to.
 */
#include "game/kit/controls/UpgradeButton.h"

#include "engine/ui/Parts.h"
#include "game/kit/look/Look.h"

namespace orvane {

void UpgradeButton::UpdateAffordability(bool availableToBuy) {
    for (const Ref<SceneObject>& ref : availableIndicators) {
        SetShown(ref, availableToBuy);
    }
    alphaSetter.SetAlpha(availableToBuy ? 1.0f : 0.5f);
}

SceneObject* AddAffordableBadge(World& world, UpgradeButton& button, SceneObject& on, float size) {
    // Mostly beyond the corner, so it never hides the price.
    const float inset = size / 3;
    SceneObject* badge =
        look::At(world, "availableIndicator", &on, {1, 1}, {inset, inset}, {size, size});
    look::Picture(badge, "emoji:\xe2\xac\x86\xef\xb8\x8f");  // up arrow
    // The badge's visibility is not set here; it follows at the next UpdateAffordability.
    button.availableIndicators.push_back(MakeRef(badge));
    return badge;
}

// A found button is kept for later calls. The result is null when the object has none, so callers
// must check it.
Button* UpgradeButton::PressableButton() {
    if (!button) {
        button = MakeRef(object().GetComponent<Button>());
    }
    return button.Get();
}

}  // namespace orvane
