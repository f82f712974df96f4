#pragma once

#include <cstdint>
#include <string>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/PhaseData.h"
#include "game/kit/look/AlphaSetter.h"
#include "game/kit/look/ColourSetter.h"
#include "game/state/SaveRecords.h"

namespace orvane {

struct GameContext;
class ButtonWithCost;
class PlayerSaveData;

// One bonus card of a phase row: locked until the phase reaches the bonus's level, then
// bought once through its priced button. The purchase flag lives in the save, so the card
// reads it on every refresh rather than keeping its own copy.
class Bonus : public Component {
    ORVANE_COMPONENT(Bonus, Component)
public:
    // The card reads and writes the context's player state.
    explicit Bonus(const GameContext& context) : context_(context) {}

    // Pictures for a bonus of its own phase and of all phases.
    std::string sprite_Local;
    std::string sprite_Global;
    Ref<Image> image_Icon;
    Ref<ButtonWithCost> button;
    // Shown once bought.
    Ref<SceneObject> tick;
    Ref<TextLabel> text_Effect;
    Ref<TextLabel> text_Level;
    // Shown while the phase level is too low.
    Ref<SceneObject> locked;
    AlphaSetter lockedAlphaSetter;
    Ref<ColourSetter> colourSetter;
    int32_t bonusIndex = 0;
    int32_t phaseNumber = 1;
    // The authored phase; null until Init.
    const SinglePhaseData* phaseData = nullptr;
    BonusData bonusData;
    bool initialised = false;

    // The current project's record of the phase, looked up on every call: loading replaces
    // the records.
    PhaseSaveData& phaseSaveData() const;

    // Refused with an error line for a bonus index or phase number out of range.
    void Init(const SinglePhaseData& phaseData, int32_t bonusIndex, int32_t phaseNumber);
    void UpdateDisplay();
    // Buy-all's step: buys this bonus when unlocked, not yet bought and affordable.
    void PurchaseIfAvailable();
    void OnPurchased();

    bool isLocked() const;
    bool isBought() const;

protected:
    void OnShow() override;
    void OnFrame() override;
    void OnHide() override;

private:
    PlayerSaveData& saveData() const;
    void SetButtonCost(double cost);

    const GameContext& context_;
    ScopedConnection purchasedConnection_;
};

}  // namespace orvane
