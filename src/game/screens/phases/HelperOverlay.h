#pragma once

#include <cstdint>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/kit/look/ColourSetter.h"
#include "game/screens/abilities/HelperAbility.h"
#include "game/screens/abilities/HelperLevelDisplay.h"

namespace orvane {

struct GameContext;
class Phase;

// The hire-and-train screen of one phase's helper: the portrait in its ring, the row of
// level steps, the current factor, the hire or training price and the helper's ability.
// It closes (and destroys itself) with its close button or the back key.
class HelperOverlay : public Component, public BackHandler {
    ORVANE_COMPONENT(HelperOverlay, Component)
public:
    explicit HelperOverlay(const GameContext& context) : context_(context) {}

    Ref<ColourSetter> colourSetter;
    Ref<ButtonWithCost> button_Hire;
    Ref<ButtonWithCost> button_Train;
    Ref<TextLabel> text_Tutorial;
    Ref<TextLabel> text_HelperName;
    Ref<SceneObject> currentLevel;
    Ref<TextLabel> text_CurrentLevel;
    Ref<TextLabel> text_CurrentMultiplier;
    Ref<HelperAbility> ability;
    Ref<SceneObject> trainingSection;
    // One step per helper level, in order.
    std::vector<Ref<HelperLevelDisplay>> helperLevels;
    Ref<Image> helperIcon;
    Ref<Image> helperRing;
    Ref<Phase> phase;
    // Closes the screen; may be left unset (the back key still closes it).
    Ref<Button> button_Close;

    void Init(Phase* phase);
    void UpdateDisplay();
    // The training price for the current level; the hire price is set by UpdateDisplay.
    void SetCost();
    void OnPurchased();
    // Plays every entry animation on the screen.
    void AnimateIn();
    // Sends the screen out and destroys it once it has left; a second call does nothing.
    void Close();

    // The ring's fill at a helper level with this many steps: the first step starts a little
    // past the top and the last ends a little short of it.
    static float RingFill(int32_t helperLevel, int32_t steps);

    BackHandler* backHandler() override { return this; }
    bool OnBack() override {
        Close();
        return true;
    }

protected:
    void OnShow() override;
    void OnFrame() override;
    void OnHide() override;

private:
    // The first hire brings in what it reveals, leaving the panel where it is.
    void AnimateInRevealed();

    ScopedConnection hireConnection_;
    ScopedConnection trainConnection_;
    ScopedConnection closeConnection_;
    bool closing_ = false;

    const GameContext& context_;
};

}  // namespace orvane
