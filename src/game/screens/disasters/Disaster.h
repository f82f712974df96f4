#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/DisasterRewards.h"
#include "game/screens/disasters/DisasterState.h"
#include "platform/backend/BackendModels.h"
#include "platform/backend/PlayFabError.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;

// One disaster-relief mission, derived entirely from its seed: its rarity, rewards, country
// and kind. Offered, it can be started; running, it counts down; ready, it is collected
// through the backend's "collectDisasterRewardsNew", which grants what the seed yields.
class Disaster : public Component {
    ORVANE_COMPONENT(Disaster, Component)
public:
    // The mission lives in the context's player state.
    explicit Disaster(const GameContext& context) : context_(context) {}

    ObjectTemplate rewardPrefab;
    Ref<SceneObject> rewardContainer;
    Ref<TextLabel> text_Type;
    Ref<Button> button_Start;
    Ref<Button> button_Collect;
    Ref<SceneObject> duration;
    Ref<TextLabel> text_Duration;
    Ref<SceneObject> countdown;
    Ref<TextLabel> text_Countdown;
    Ref<Image> disasterIcon;
    Ref<SceneObject> completed;
    ObjectTemplate loginOverlayPrefab;
    Ref<SceneObject> inProgressAnim;
    const DisasterData* disasterData = nullptr;
    // Mission length in seconds by category; the data's own when it has them.
    std::array<int32_t, 3> durations{21600, 43200, 86400};

    int32_t category = 0;
    int32_t seed = 0;
    bool isActiveDisaster = false;
    bool collected = false;
    bool collectingInProgress = false;
    std::vector<Reward> rewards;
    DisasterState state = DisasterState::Inactive;

    // Raised once the backend confirms a collection, with the card's rewards.
    Signal<const std::vector<Reward>&> OnClaimedRewards;

    void Init(int32_t seed, bool isActiveDisaster);
    void SetState(DisasterState newState);
    void OnClickStart();
    void OnClickCollect();

protected:
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

private:
    void StartCloudEarnReward();
    void OnCloudEarnReward(const backend::ExecuteCloudScriptResult& result);
    void OnError(const backend::PlayFabError& error);
    // This card is the running mission.
    bool IsTheActiveOne() const;
    int32_t DurationOf(int32_t category) const;
    void ShowLoginPrompt();

    const GameContext& context_;
    ScopedConnection startClicked_;
    ScopedConnection collectClicked_;
};

// A disaster kind as a card's title writes it: "EARTHQUAKE".
std::string DisasterTypeTitle(DisasterType type);

}  // namespace orvane
