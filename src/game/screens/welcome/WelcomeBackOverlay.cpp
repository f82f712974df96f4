/*
 * Shows what the current project earned during an absence and pays it out once, single or double.
 * Both buttons end in CollectAndClose: Collect goes there straight away, the double one only after
 * the video player reports a completed film. A failed film just drops the subscriptions and leaves
 * the screen open. The amount stays in the project's save data until it is paid.
 */
#include "game/screens/welcome/WelcomeBackOverlay.h"

#include "core/GameEvent.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/kit/MyVideoPlayer.h"
#include "game/kit/controls/BonusDisplayHandler.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

PlayerSaveData& WelcomeBackOverlay::Save() const {
    return context_.saveData;
}

void WelcomeBackOverlay::OnCreate() {
    SetLabel(text_TamselsEarned,
             MyUtils::FormatCurrency(Save().GetCurrentProject().pendingWelcomeBackCurrency));
    if (!bonusDisplayHandler) {
        bonusDisplayHandler = MakeRef(world().FindComponent<BonusDisplayHandler>());
    }
}

void WelcomeBackOverlay::OnShow() {
    if (Button* collect = button_Collect.Get()) {
        collectClicked_ = collect->onClick.Connect([this] { OnClickCollect(); });
    }
    if (Button* collectDouble = button_CollectDouble.Get()) {
        collectDoubleClicked_ = collectDouble->onClick.Connect([this] { OnClickCollectDouble(); });
    }
}

// Only the button connections end here. The video ones stay, so a film that ends while the overlay
// is hidden still pays.
void WelcomeBackOverlay::OnHide() {
    collectClicked_.Reset();
    collectDoubleClicked_.Reset();
}

void WelcomeBackOverlay::OnClickCollect() {
    CollectAndClose(false);
}

void WelcomeBackOverlay::OnClickCollectDouble() {
    if (collected_) {
        return;
    }
    if (!videoPlayer) {
        videoPlayer = MakeRef(world().FindComponent<MyVideoPlayer>());
    }
    MyVideoPlayer* player = videoPlayer.Get();
    if (player == nullptr) {
        // Without a player no film can be watched: as a failed video, the overlay stays.
        Globals::Log("No video player in the scene");
        return;
    }
    UnsubscribeFromVideo();  // a second tap while a request runs keeps one subscription
    videoCompleted_ = player->OnCompleted.Connect([this] { OnRewardAdCompleted(); });
    videoFailed_ = player->OnFailed.Connect([this] { OnRewardAdFailed(); });
    // Called after both connections are made, because the player may report a failure from inside
    // this call.
    player->PlayRandomVideo();
}

void WelcomeBackOverlay::OnRewardAdCompleted() {
    CollectAndClose(true);
}

void WelcomeBackOverlay::OnRewardAdFailed() {
    // Nothing is paid; the player can still collect the single amount or try again.
    UnsubscribeFromVideo();
}

void WelcomeBackOverlay::UnsubscribeFromVideo() {
    videoCompleted_.Reset();
    videoFailed_.Reset();
}

void WelcomeBackOverlay::CollectAndClose(bool isDouble) {
    UnsubscribeFromVideo();
    if (collected_) {
        return;
    }
    collected_ = true;
    PlayerSaveData& save = Save();
    ProjectSaveData& project = save.GetCurrentProject();
    const double amount = project.pendingWelcomeBackCurrency * (isDouble ? 2 : 1);
    Globals::Log("Collect and close welcome back, amount: " + MyUtils::FormatCurrency(amount));
    save.EarnCurrency(amount);
    // Cleared after the amount is read and before the save is written, so the same save carries
    // both the payout and the cleared amount. For 150 pending, a double collect earns 300 and
    // leaves 0.
    project.pendingWelcomeBackCurrency = 0;
    save.SaveUserData();
    if (BonusDisplayHandler* handler = bonusDisplayHandler.Get()) {
        handler->AddBonusDisplay(amount, {0, 0.3f * static_cast<float>(world().screen().height)},
                                 true);
    }
    if (welcomeBackClosedEvent != nullptr) {
        // Listeners run while the overlay still exists, after the payout has been handed to the
        // save.
        welcomeBackClosedEvent->Raise();
    }
    SoundManager& sound = context_.sound;
    sound.PlaySingle(sound.sfx.coinBurst, 1, false);
    world().Destroy(&object());
}

}  // namespace orvane
