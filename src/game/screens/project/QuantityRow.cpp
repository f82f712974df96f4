/*
 * Lays out a row of purchase-amount buttons by looping over a fixed table of amounts. Each pass
 * makes one button, gives it an equal share of the width, attaches a count component and adds that
 * to the selector's list. The selector on the root holds a pointer to the caller's variable, so
 * the buttons work on one shared amount.
 */
#include "game/screens/project/QuantityRow.h"

#include <cstdint>
#include <string>

#include "core/SharedVariables.h"
#include "engine/World.h"
#include "game/kit/controls/PurchaseCountButton.h"
#include "game/kit/controls/PurchaseCountSelector.h"
#include "game/kit/look/Look.h"

namespace orvane {

namespace {

constexpr int32_t kAmounts[] = {1, 10, 100, 999};
constexpr float kGap = 20;

}  // namespace

SceneObject* BuildQuantityRow(World& world, SceneObject* parent, IntVariable& purchaseCount) {
    SceneObject* root = look::Make(world, "QuantityButtons", parent);
    // The root stays inactive while the parts are added and is switched on once the selector has
    // its variable and its full button list.
    root->SetActive(false);
    root->layout().Stretch(24, 12, 24, 12);

    auto* selector = root->AddComponent<PurchaseCountSelector>();
    selector->purchaseCount = &purchaseCount;
    constexpr float kCount = static_cast<float>(std::size(kAmounts));
    for (size_t i = 0; i < std::size(kAmounts); ++i) {
        // The face is the background the button colours: white, or yellow while selected;
        // the caption is set by the button itself.
        look::PressButton b = look::MakeButton(world, "count " + std::to_string(kAmounts[i]), root,
                                               "", Colours::colours_Yellow, 44);
        RectLayout& l = b.root->layout();
        const float at = static_cast<float>(i);
        // Anchors are fractions of the row: with four amounts, i = 1 spans 0.25 to 0.5. A new
        // entry in kAmounts narrows the slots by itself.
        l.anchorMin = {at / kCount, 0};
        l.anchorMax = {(at + 1) / kCount, 1};
        l.anchoredPosition = {0, 0};
        // Takes kGap off the slot's width and nothing off its height, which leaves the space
        // between neighbours.
        l.sizeOffset = {-kGap, 0};
        b.root->GetComponent<Image>()->color = look::Shade(Colours::colours_Yellow, 3);
        b.faceImage->color = look::White();
        b.caption->color = look::DarkText();
        auto* count = b.root->AddComponent<PurchaseCountButton>();
        count->multiplierAmount = kAmounts[i];
        count->button = MakeRef(b.button);
        count->backgroundImg = MakeRef(b.faceImage);
        count->text_Multiplier = MakeRef(b.caption);
        selector->buttons.push_back(MakeRef(count));
    }
    root->SetActive(true);
    return root;
}

}  // namespace orvane
