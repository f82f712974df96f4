#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ObjectTemplate.h"

namespace orvane {

class BonusAmountDisplay;

// Puts floating "+" amounts on screen for the parts that report a gain.
class BonusDisplayHandler : public Component {
    ORVANE_COMPONENT(BonusDisplayHandler, Component)
public:
    // Template whose root (or an object below it) carries a BonusAmountDisplay.
    ObjectTemplate bonusDisplayPrefab;

    // Made under the handler's object; position is in the new display's local space. Null,
    // with an error line, when the template has no display.
    BonusAmountDisplay* AddBonusDisplay(double amount, Vector2 position, bool showSparks);
};

// The display in a freshly made template object; null when it has none.
BonusAmountDisplay* FindBonusAmountDisplay(SceneObject* root);

}  // namespace orvane
