/*
 * Draws the ability's picture and lets its coloured part shrink with the saved running time. Init
 * sets the sprites, the factor label and a full mask once, and OnFrame then touches only the mask,
 * and only while the ability runs.
 */
#include "game/screens/abilities/HelperAbilityIcon.h"

#include "engine/SceneObject.h"
#include "game/context/GameContext.h"
#include "game/data/NumberFormat.h"
#include "game/screens/abilities/HelperLevelDisplay.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

PhaseSaveData* HelperAbilityIcon::phaseSaveData() const {
    if (phaseNumber < 1 || phaseNumber > kSavedPhasesPerProject) {
        return nullptr;
    }
    PlayerSaveData& save = context_.saveData;
    return &save.GetCurrentProject().GetPhaseSaveData(phaseNumber);
}

void HelperAbilityIcon::Init(int32_t n, const SingleHelperAbilityData* ability) {
    phaseNumber = n;
    abilityData = ability;
    // Filled before the null check, so the mask starts full even without an ability.
    if (Image* mask = fillMask.Get()) {
        mask->fillAmount = 1;
    }
    if (ability == nullptr) {
        return;
    }
    if (Image* image = image_Icon.Get()) {
        image->sprite = ability->icon;
    }
    // The same picture, drawn in greys under the coloured one.
    if (Image* image = image_IconGrey.Get()) {
        // The prefix is added just once, and an empty icon stays empty instead of becoming a bare
        // "grey:".
        image->sprite = ability->icon.empty() || ability->icon.starts_with("grey:")
                            ? ability->icon
                            : "grey:" + ability->icon;
    }
    // The factor means something to the player only for output and speed abilities; for other
    // types the label is hidden and its text left alone.
    if (TextLabel* label = text_Multiplier.Get()) {
        const bool factorShown = ability->multiplierType == MultiplierType::Output ||
                                 ability->multiplierType == MultiplierType::ProductionSpeed;
        label->object().SetActive(factorShown);
        if (factorShown) {
            label->SetText(FactorText(ability->multiplier));
        }
    }
}

void HelperAbilityIcon::OnFrame() {
    const PhaseSaveData* saved = phaseSaveData();
    Image* mask = fillMask.Get();
    // Once the timer reaches 0 the mask is no longer written here and keeps its last fill. While
    // running, it shows the share of time left: 15 seconds of 60 gives 0.25.
    if (saved == nullptr || mask == nullptr || abilityData == nullptr ||
        saved->helperAbility_TimeRemaining <= 0) {
        return;
    }
    // A zero-length ability never runs, but a saved timer may still say it does.
    mask->fillAmount =
        abilityData->duration > 0 ? saved->helperAbility_TimeRemaining / abilityData->duration : 0;
}

}  // namespace orvane
