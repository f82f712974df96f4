/*
 * Steps through a list of rewards with at most one reward object alive at a time. Init stores the
 * list and shows the first entry; each press seen in OnFrame calls DisplayNext, which removes the
 * current object and has ShowAt build the next from a template. Once the list is used up, the
 * whole presentation destroys itself.
 */
#include "game/kit/rewards/RewardsContainer.h"

#include <utility>

#include "engine/World.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/kit/rewards/DisasterRewardBoost.h"
#include "game/kit/rewards/DisasterRewardGems.h"

namespace orvane {

namespace {

// Where each reward object sits: a little above the middle of the screen.
constexpr Vector2 kRewardPosition{0, 300};

}  // namespace

void RewardsContainer::Init(std::vector<Reward> list, bool burst) {
    rewards = std::move(list);
    showGemBurst = burst;
    currentReward = 0;
    DisplayNext();
}

void RewardsContainer::DisplayNext() {
    if (SceneObject* shown = prevObj.Get()) {
        world().Destroy(shown);
    }
    // Cleared here because an entry without content, or an invalid template, does not set it
    // again.
    prevObj = {};
    if (!rewards) {
        return;
    }
    // With three rewards the fourth call ends here. An empty list arrives straight from Init.
    if (currentReward >= static_cast<int32_t>(rewards->size())) {
        world().Destroy(&object());
        return;
    }
    const Reward& r = (*rewards)[static_cast<size_t>(currentReward)];
    // Gems win when an entry carries both gems and an item.
    if (r.superCurrencyActual >= 1) {
        if (SceneObject* shown = ShowAt(disasterRewardGemsPrefab)) {
            if (auto* gems = shown->FindComponentBelow<DisasterRewardGems>(true)) {
                gems->Init(r.superCurrencyActual);
            }
        }
    } else if (!r.itemId.empty()) {
        if (SceneObject* shown = ShowAt(disasterRewardBoostPrefab)) {
            if (auto* boost = shown->FindComponentBelow<DisasterRewardBoost>(true)) {
                boost->Init(r.itemId);
            }
        }
        context_.sound.PlaySingle(context_.sound.sfx.boostRewardGet);
    }
    // Counts even when nothing was shown; otherwise an empty entry would hold up the list for
    // good.
    ++currentReward;
}

void RewardsContainer::OnFrame() {
    if (world().input().primaryDownThisFrame()) {
        DisplayNext();
    }
}

SceneObject* RewardsContainer::ShowAt(const ObjectTemplate& prefab) {
    if (!prefab.valid()) {
        return nullptr;
    }
    SceneObject* shown = world().CreateFromTemplate(prefab, &object());
    shown->layout().anchoredPosition = kRewardPosition;
    prevObj = MakeRef(shown);
    return shown;
}

}  // namespace orvane
