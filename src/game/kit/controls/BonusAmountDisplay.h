#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

class Random;

// A floating "+" amount: it pops up where a gain happened, rises with a wobble, drifts
// sideways, falls away and removes itself about 1.6 seconds later.
class BonusAmountDisplay : public Component {
    ORVANE_COMPONENT(BonusAmountDisplay, Component)
public:
    // random picks the rise, turn and drift; the process-wide source when null.
    explicit BonusAmountDisplay(Random* random = nullptr) : random_(random) {}

    // Shown only for gains that call for sparks.
    Ref<SceneObject> sparks;
    // Moved and turned as a whole; it sits in the display's own local space.
    Ref<TextLabel> text_Amount;

    // position is in the display object's local space.
    void SetDisplay(double amount, Vector2 position, bool showSparks);
    void Move();
    void Remove();

private:
    Random* random_;
};

}  // namespace orvane
