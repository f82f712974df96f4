/*
 * Ties a button press to the shortcut's action, and supplies two chores that work on the save
 * without a screen. The component is connected between OnShow and OnHide. The chores leave the
 * decision of what can be bought or started to PurchaseAllAvailableBonuses and
 * ActivateAbilityIfReady, and use the resulting count to decide whether to play a sound.
 */
#include "game/screens/project/FeatureShortcut.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/state/PhaseShortcuts.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void FeatureShortcut::OnShow() {
    Button* b = button.Get();
    if (b == nullptr) {
        b = object().GetComponent<Button>();
        button = MakeRef(b);
    }
    if (b != nullptr) {
        // The action is looked up at the press, not here, so it can be set or replaced after the
        // shortcut is shown. A press without one does nothing.
        clicked_ = b->onClick.Connect([this] {
            if (action) {
                action();
            }
        });
    }
}

int32_t BuyAllBonuses(const GameContext& context) {
    const int32_t bought = PurchaseAllAvailableBonuses(context.saveData, context.balance.phaseData);
    if (bought > 0) {
        SoundManager& sound = context.sound;
        // Played once per call, however many bonuses were bought.
        sound.PlaySingle(sound.sfx.unlock, 1);
        sound.PlaySingle(sound.sfx.phaseUnlock, 0.4f);
    }
    return bought;
}

int32_t ActivateAllAbilities(const GameContext& context) {
    const PhaseData& phases = context.balance.phaseData;
    ProjectSaveData& project = context.saveData.GetCurrentProject();
    // Balance and save each have their own list of phases; the shorter one sets the limit, so the
    // shared index stays valid in both.
    const size_t count = std::min(phases.phases.size(), project.phases.size());
    int32_t started = 0;
    for (size_t i = 0; i < count; ++i) {
        if (ActivateAbilityIfReady(project.phases[i], phases.phases[i].helper.ability)) {
            ++started;
        }
    }
    if (started > 0) {
        SoundManager& sound = context.sound;
        sound.PlaySingle(sound.sfx.activateAbility, 0.5f);
    }
    return started;
}

}  // namespace orvane
