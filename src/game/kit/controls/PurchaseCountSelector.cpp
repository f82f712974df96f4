/*
 * Joins the quantity buttons into a single choice by listening to each one's OnSelected. OnShow
 * connects before OnStart selects the first button, so that first selection is stored like a
 * press.
 */
#include "game/kit/controls/PurchaseCountSelector.h"

#include "core/Log.h"
#include "engine/SceneObject.h"

namespace orvane {

void PurchaseCountSelector::Selected(int32_t multiplierAmount) {
    if (purchaseCount != nullptr) {
        purchaseCount->Value = multiplierAmount;
    } else {
        Log::Warning("PurchaseCountSelector on " + object().name() + " has no purchase count");
    }
    // Runs inside the button's Select, before it colours itself, so clearing the pressed button
    // too does no harm.
    for (const Ref<PurchaseCountButton>& ref : buttons) {
        if (PurchaseCountButton* countButton = ref.Get()) {
            countButton->Deselect();
        }
    }
}

void PurchaseCountSelector::OnShow() {
    for (const Ref<PurchaseCountButton>& ref : buttons) {
        if (PurchaseCountButton* countButton = ref.Get()) {
            selectedConnections_.emplace_back(
                countButton->OnSelected.Connect([this](int32_t m) { Selected(m); }));
        }
    }
}

void PurchaseCountSelector::OnStart() {
    if (buttons.empty() || !buttons.front()) {
        Log::Warning("PurchaseCountSelector on " + object().name() + " has no first button");
        return;
    }
    buttons.front()->Select();
}

void PurchaseCountSelector::OnHide() {
    // Only the connections go; the shared count keeps its last value.
    selectedConnections_.clear();
}

}  // namespace orvane
