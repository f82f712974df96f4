#pragma once

#include <cstdint>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/controls/UpgradeButton.h"
#include "game/screens/abilities/HelperAbilityIcon.h"

namespace orvane {

struct GameContext;
class Phase;
class PlayerSaveData;

// The helper area of an unlocked phase card: the helper's portrait, name and level, the
// ability icon, and the hire or train look that lights up when the player can pay for it.
// Pressing it opens the hire-and-train screen.
class HelperSection : public Component {
    ORVANE_COMPONENT(HelperSection, Component)
public:
    // Affordability is read from the context's player state.
    explicit HelperSection(const GameContext& context) : context_(context) {}

    Ref<Phase> phase;
    // Builds the hire-and-train screen (a HelperOverlay on its root).
    ObjectTemplate helperOverlayPrefab;
    Ref<TextLabel> text_Helper;
    Ref<TextLabel> text_HelperName;
    // Display only: they show affordability; a press opens the screen.
    Ref<UpgradeButton> button_Buy;
    Ref<UpgradeButton> button_Train;
    Ref<SceneObject> level;
    Ref<TextLabel> text_Level;
    Ref<SceneObject> abilityActive;
    Ref<HelperAbilityIcon> abilityIcon;
    Ref<Image> image_HelperIcon;
    Ref<SceneObject> helperAvailable;
    bool initialized = false;
    float timeSinceLastUpdate = 0;
    // Where the screen is created; the card's topmost ancestor (the screen) when unset.
    Ref<SceneObject> overlayContainer;

    // Shows the area the first time it is called; later calls do nothing.
    void Init();
    void UpdateAffordability();
    void UpdateLevelDisplay(int32_t newLevel);
    // Opens the hire-and-train screen unless one is open already; the screen's root when
    // one was made.
    SceneObject* AddOverlay();

    // Whether the player can pay for the next hire or training step of this card's helper.
    bool CanAffordHire() const;
    bool CanAffordTraining() const;

protected:
    void OnShow() override;
    void OnFrame() override;
    void OnHide() override;

private:
    PlayerSaveData& SaveData() const;

    const GameContext& context_;
    ScopedConnection buyConnection_;
    ScopedConnection trainConnection_;
};

}  // namespace orvane
