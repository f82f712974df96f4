#pragma once

#include <cstdint>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/AchievementData.h"

namespace orvane {

struct GameContext;

// One row of the achievements screen: the goal, the progress towards it, one marker per
// level, and the collect button that has the backend pay every reached level not yet paid.
class Achievement : public Component {
    ORVANE_COMPONENT(Achievement, Component)
public:
    // Claims go to the context's player state.
    explicit Achievement(const GameContext& context) : context_(context) {}

    Ref<Image> image_Icon;
    Ref<TextLabel> text_Number;
    Ref<TextLabel> text_Description;
    // Shown when every level is reached and paid.
    Ref<SceneObject> completed;
    // Shown while a reward waits.
    Ref<SceneObject> exclamationMark;
    Ref<SceneObject> rewardObj;
    Ref<TextLabel> text_Reward;
    ObjectTemplate achievementIndicatorPrefab;
    Ref<SceneObject> achievementIndicatorContainer;
    Ref<SceneObject> progressBar;
    Ref<Image> image_ProgressBar;
    Ref<TextLabel> text_Progress;
    Ref<Button> button_Collect;
    // Optional: shown while a claim is under way.
    Ref<SceneObject> loading;
    // The login prompt, for a claim without a login.
    ObjectTemplate loginOverlayPrefab;

    int32_t achievementNumber = 0;
    int32_t currentLevel = 0;
    int32_t unclaimedReward = 0;
    int32_t rewardForNextLevel = 0;
    const AchievementData* data = nullptr;
    int32_t prevClaimedLevel = 0;

    // `achievementData` must outlive the row (it is the balance's).
    void Init(int32_t number, const AchievementData& achievementData);
    void UpdateDisplay();
    void SetWaiting(bool waiting);
    void OnClickCollect();
    void OnCloudRewardSuccess();
    void OnCloudRewardFailure();
    void OnRefreshedInventory();

protected:
    void OnShow() override;
    void OnHide() override { collectClicked_.Reset(); }

private:
    void ShowLoginPrompt();

    const GameContext& context_;
    ScopedConnection collectClicked_;
};

}  // namespace orvane
