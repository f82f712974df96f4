#pragma once

#include <cstdint>

#include "core/Signal.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "game/kit/Popup.h"

namespace orvane {

struct GameContext;
struct TimedBoostData;
class MyVideoPlayer;
class TextLabel;

// The video-reward offer of the popup stack: watching one of the charity's films to its end
// earns a timed boost for every project, or 5 gems while a boost from an earlier film still
// runs. A film that fails leaves the offer standing; No thanks declines it.
class RewardPopup : public Popup {
    ORVANE_COMPONENT(RewardPopup, Popup)
public:
    explicit RewardPopup(const GameContext& context);

    ObjectTemplate rewardOverlayPrefab;
    const TimedBoostData* boostList = nullptr;  // the context's boosts when not set
    Ref<Button> button_NoThanks;
    Ref<TextLabel> text_Reward;
    Ref<SceneObject> gem;  // shown when gems are offered
    Ref<TextLabel> text_Amount;
    Ref<MyVideoPlayer> videoPlayer;
    int32_t boostIndex = 0;
    bool isSCReward = false;

    static constexpr int32_t kGemReward = 5;
    // The boost record the presentation shows for a boost earned by a film.
    static constexpr const char* kAdRewardItemId = "AdReward";

    void Init(int32_t boostIndex, bool isSCReward);
    // Watch: plays a film; the offer stays on screen meanwhile.
    void OnClickOK() override;
    void OnClickNoThanks();
    void OnRewardAdCompleted();
    void OnRewardAdFailed();

protected:
    void OnCreate() override;

private:
    void UnsubscribeFromVideo();

    bool granted_ = false;
    ScopedConnection noThanksClicked_;
    ScopedConnection videoCompleted_;
    ScopedConnection videoFailed_;
};

}  // namespace orvane
