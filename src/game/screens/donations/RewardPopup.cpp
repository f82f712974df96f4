/*
 * Offers gems or a timed boost in return for watching a film. Init stores and words the offer,
 * OnClickOK subscribes to the scene's video player and starts a film, and the player's answer
 * leads to OnRewardAdCompleted or OnRewardAdFailed. A failed film leaves the offer open for
 * another try. A completed one sets granted_, pays the reward, shows the overlay and removes the
 * card, and from then on both buttons do nothing.
 */
#include "game/screens/donations/RewardPopup.h"

#include <vector>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundManager.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/CurrencyNames.h"
#include "game/data/MyUtils.h"
#include "game/data/NumberFormat.h"
#include "game/data/TimedBoostData.h"
#include "game/kit/MyVideoPlayer.h"
#include "game/kit/rewards/RewardsContainer.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

RewardPopup::RewardPopup(const GameContext& context) : Popup(context) {}

void RewardPopup::OnCreate() {
    Popup::OnCreate();
    if (Button* noThanks = button_NoThanks.Get()) {
        // The connection is kept in a member because the handler captures this card.
        noThanksClicked_ = noThanks->onClick.Connect([this] { OnClickNoThanks(); });
    }
}

// For gems the index is stored but not looked up, and the amount is fixed at kGemReward. For a
// boost, boostList takes precedence over the calculator's list when it is set.
void RewardPopup::Init(int32_t index, bool gems) {
    boostIndex = index;
    isSCReward = gems;
    SetShown(gem, gems);
    if (gems) {
        SetLabel(text_Reward, "Watch a video to earn " + std::to_string(kGemReward) + " " +
                                  CurrencyNames::superCurrency);
        SetLabel(text_Amount, "+" + std::to_string(kGemReward));
        return;
    }
    const TimedBoostData& boosts =
        boostList != nullptr ? *boostList : context_.calculator.boostDataList();
    // With three boosts, indices 0 to 2 pass; anything else is logged and leaves the two labels as
    // they were.
    if (index < 0 || static_cast<size_t>(index) >= boosts.boosts.size()) {
        Log::Error("Video reward offer for boost " + std::to_string(index) + " of " +
                   std::to_string(boosts.boosts.size()));
        return;
    }
    const SingleTimedBoostData& b = boosts.boosts[static_cast<size_t>(index)];
    SetLabel(text_Reward, "Watch a video to earn a " + b.description + " for " +
                              MyUtils::SecondsToTime(b.duration) + " (applies to all projects)");
    SetLabel(text_Amount, "#x" + FormatSingleDefault(b.multiplier));
}

void RewardPopup::OnClickOK() {
    if (granted_) {
        return;
    }
    if (!videoPlayer) {
        // Looked up on the first tap and kept; a tap that finds no player leaves the offer
        // standing, and the next one searches again.
        videoPlayer = MakeRef(world().FindComponent<MyVideoPlayer>());
    }
    MyVideoPlayer* player = videoPlayer.Get();
    if (player == nullptr) {
        Globals::Log("No video player in the scene");
        return;
    }
    // A second tap while the film is on its way keeps one subscription.
    UnsubscribeFromVideo();
    // Both subscriptions are made before the film is requested, so an outcome reported during that
    // call is not missed.
    videoCompleted_ = player->OnCompleted.Connect([this] { OnRewardAdCompleted(); });
    videoFailed_ = player->OnFailed.Connect([this] { OnRewardAdFailed(); });
    player->PlayRandomVideo();
}

void RewardPopup::OnClickNoThanks() {
    if (!granted_) {
        RemovePopup();
    }
}

void RewardPopup::OnRewardAdFailed() {
    // No reward; the offer stays, and the player may try again.
    UnsubscribeFromVideo();
}

void RewardPopup::OnRewardAdCompleted() {
    // The player is shared with the rest of the scene, so the offer lets go of it at once and
    // later films do not reach this card.
    UnsubscribeFromVideo();
    if (granted_) {
        return;
    }
    granted_ = true;
    Reward shown;
    if (isSCReward) {
        // Gems the backend refuses are owed, like every other grant: the presentation shows
        // five, so they must not simply vanish.
        PlayerSaveData& save = context_.saveData;
        // The failure callback holds the save and not the card, since RemovePopup below runs
        // without waiting for the answer.
        PlayfabUtils::StartCloudEarnReward(
            kGemReward, {},
            [&save] {
                save.data.unclaimedGems += kGemReward;
                Log::Info("Video reward gems owed: " + std::to_string(save.data.unclaimedGems));
                save.SaveUserData();
            },
            {});
        // Filled in whether or not the backend agrees later.
        shown.superCurrencyActual = kGemReward;
    } else {
        const TimedBoostData& boosts =
            boostList != nullptr ? *boostList : context_.calculator.boostDataList();
        // Init stores the index before checking it, so the range is tested again before the list
        // is read.
        if (boostIndex >= 0 && static_cast<size_t>(boostIndex) < boosts.boosts.size()) {
            // The last argument marks the boost as earned from a film, which the save records as
            // isAdReward.
            context_.saveData.StartBoost(
                boostIndex, boosts.boosts[static_cast<size_t>(boostIndex)].duration, true);
        }
        shown.itemId = kAdRewardItemId;
    }
    // The reward is already paid or requested by now, so without a valid template only the
    // presentation is skipped.
    if (rewardOverlayPrefab.valid()) {
        SceneObject* presentation = world().CreateFromTemplate(rewardOverlayPrefab);
        if (auto* container = presentation->FindComponentBelow<RewardsContainer>(true)) {
            container->Init({shown}, false);
        }
    }
    RemovePopup();
}

void RewardPopup::UnsubscribeFromVideo() {
    videoCompleted_.Reset();
    videoFailed_.Reset();
}

}  // namespace orvane
