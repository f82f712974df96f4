#pragma once

#include <cstdint>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

// One choice of the quantity row ("x10", "Max"): pressing it selects it, which tells the
// selector its amount and highlights its background.
class PurchaseCountButton : public Component {
    ORVANE_COMPONENT(PurchaseCountButton, Component)
public:
    using Clicked = Signal<int32_t>;

    // Authored; more than 998 means as many as the player can afford.
    int32_t multiplierAmount = 1;
    // The Button on the same object when left unassigned.
    Ref<Button> button;
    Ref<Image> backgroundImg;
    Ref<TextLabel> text_Multiplier;
    Clicked OnSelected;

    static constexpr Color kSelectedColour{254.0f / 255.0f, 185.0f / 255.0f, 53.0f / 255.0f, 1};

    // Raises OnSelected, then highlights the background.
    void Select();
    void Deselect();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    ScopedConnection pressConnection_;
};

}  // namespace orvane
