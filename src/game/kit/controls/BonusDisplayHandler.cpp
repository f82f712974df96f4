/*
 * Creates one display from the template for each reported gain, hands it the amount and position,
 * and keeps no record of it, because the display destroys its own object when its motion ends.
 */
#include "game/kit/controls/BonusDisplayHandler.h"

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/kit/controls/BonusAmountDisplay.h"

namespace orvane {

BonusAmountDisplay* FindBonusAmountDisplay(SceneObject* root) {
    if (root == nullptr) {
        return nullptr;
    }
    if (auto* display = root->GetComponent<BonusAmountDisplay>()) {
        return display;
    }
    // Reached only when the root itself has no display, so one on the root wins over one below it.
    return root->FindComponentBelow<BonusAmountDisplay>(true);
}

BonusAmountDisplay* BonusDisplayHandler::AddBonusDisplay(double amount, Vector2 position,
                                                         bool showSparks) {
    if (!bonusDisplayPrefab.valid()) {
        Log::Error("Floating amounts: no display template");
        return nullptr;
    }
    SceneObject* root = world().CreateFromTemplate(bonusDisplayPrefab, &object());
    BonusAmountDisplay* display = FindBonusAmountDisplay(root);
    if (display == nullptr) {
        Log::Error("Floating amounts: the template '" + bonusDisplayPrefab.name() +
                   "' has no display");
        // Without a display nothing would ever remove the new object, and one would pile up under
        // the handler per call.
        world().Destroy(root);
        return nullptr;
    }
    display->SetDisplay(amount, position, showSparks);
    return display;
}

}  // namespace orvane
