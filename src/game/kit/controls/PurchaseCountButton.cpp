/*
 * Labels a quantity button once on creation and reports its amount when selected. A press and a
 * direct call to Select take the same path, but presses arrive only between OnShow and OnHide.
 */
#include "game/kit/controls/PurchaseCountButton.h"

#include <string>
#include <utility>

#include "engine/SceneObject.h"

namespace orvane {

void PurchaseCountButton::Select() {
    // Emitted before colouring because the selector answers by deselecting every button, this one
    // included; the other order would wipe the new highlight.
    OnSelected.Emit(multiplierAmount);
    if (Image* background = backgroundImg.Get()) {
        background->color = kSelectedColour;
    }
}

void PurchaseCountButton::Deselect() {
    if (Image* background = backgroundImg.Get()) {
        background->color = Color{};
    }
}

void PurchaseCountButton::OnCreate() {
    TextLabel* label = text_Multiplier.Get();
    if (label == nullptr) {
        return;
    }
    // So 998 still reads "x998", while 999 reads "Max".
    if (multiplierAmount > 998) {
        label->SetText("Max");
        return;
    }
    // Appended rather than "x" + ..., which GCC 12 at -O3 misreports as an overlapping copy.
    std::string text = "x";
    text += std::to_string(multiplierAmount);
    label->SetText(std::move(text));
}

void PurchaseCountButton::OnShow() {
    if (!button) {
        button = MakeRef(object().GetComponent<Button>());
    }
    if (Button* pressable = button.Get()) {
        pressConnection_ = pressable->onClick.Connect([this] { Select(); });
    }
}

void PurchaseCountButton::OnHide() {
    pressConnection_.Reset();
}

}  // namespace orvane
