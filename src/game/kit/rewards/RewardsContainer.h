#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/rules/DisasterRewards.h"

namespace orvane {

struct GameContext;

// The full-screen presentation of a list of rewards, one at a time: each tap anywhere
// replaces the reward shown by the next one, and the tap after the last closes it. Used for
// disaster rewards, video rewards and boosts bought in the shop.
class RewardsContainer : public Component {
    ORVANE_COMPONENT(RewardsContainer, Component)
public:
    // Plays the boost sound through the context's sound service.
    explicit RewardsContainer(const GameContext& context) : context_(context) {}

    ObjectTemplate disasterRewardGemsPrefab;
    ObjectTemplate disasterRewardBoostPrefab;
    // The reward object shown now.
    Ref<SceneObject> prevObj;
    std::optional<std::vector<Reward>> rewards;
    // The index of the next reward to show.
    int32_t currentReward = 0;
    // Kept for the gem burst: gem rises already show as a burst when the inventory is
    // refreshed, so nothing here draws one.
    bool showGemBurst = false;

    void Init(std::vector<Reward> rewards, bool showGemBurst);
    void DisplayNext();

protected:
    void OnFrame() override;

private:
    SceneObject* ShowAt(const ObjectTemplate& prefab);

    const GameContext& context_;
};

}  // namespace orvane
