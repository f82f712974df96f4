/*
 * Runs one achievement row and the claiming of its reward. Init works out the reached level, the
 * paid level and the rewards from the player state, and UpdateDisplay turns those fields into what
 * is visible. A claim records the reached level first, asks the backend to pay, and then either
 * saves the player state or puts the old level back. The answers may arrive after the row is gone,
 * so the callbacks hold a Ref to the row and a plain pointer to the player state.
 */
#include "game/screens/achievements/Achievement.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/RectLayout.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/screens/achievements/AchievementIndicator.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/AchievementState.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

constexpr float kMarkerGap = 10;

// The stored entry of achievement k, added as 0 when the list is shorter.
int32_t& ClaimedEntry(PlayerSaveData& save, int32_t achievementNumber) {
    // Achievement numbers start at 1. With 2 stored entries, number 5 grows the list to 5 and
    // returns the last one. The reference points into the vector, so it must not be kept across
    // anything that could grow the list.
    std::vector<int32_t>& claimed = save.data.achievementsClaimedLevels;
    if (claimed.size() < static_cast<size_t>(achievementNumber)) {
        claimed.resize(static_cast<size_t>(achievementNumber), 0);
    }
    return claimed[static_cast<size_t>(achievementNumber - 1)];
}

}  // namespace

void Achievement::Init(int32_t number, const AchievementData& achievementData) {
    achievementNumber = number;
    data = &achievementData;
    SetLabel(text_Number, std::to_string(number));
    if (Image* icon = image_Icon.Get()) {
        icon->sprite = achievementData.icon;
    }
    PlayerSaveData& save = context_.saveData;
    currentLevel = AchievementCurrentLevel(achievementData, save);
    // Called only for its side effect of adding a missing entry; the result is not needed here.
    ClaimedEntry(save, number);
    const int32_t claimed = AchievementClaimedLevel(save, number, achievementData);
    // A level once paid stays reached even when the quantity has fallen since (a reset).
    currentLevel = std::max(currentLevel, claimed);
    // Uses the raised level: if the quantity now gives level 1 but 3 was paid, both arguments are
    // 3.
    unclaimedReward = achievementData.UnclaimedReward(currentLevel, claimed);
    rewardForNextLevel = achievementData.NextReward(currentLevel);
    if (SceneObject* markers = achievementIndicatorContainer.Get();
        markers != nullptr && achievementIndicatorPrefab.valid()) {
        // Each call to Init adds a full set of markers and removes none, so a row should be
        // initialised once.
        for (int32_t i = 0; i < achievementData.LevelCount(); ++i) {
            SceneObject* marker = world().CreateFromTemplate(achievementIndicatorPrefab, markers);
            // Side by side from the container's left edge, each at its own authored size.
            RectLayout& l = marker->layout();
            // With both anchors on one point, sizeOffset.x is the marker's full width. At width 20
            // the markers start at 0, 30 and 60.
            l.anchorMin = l.anchorMax = l.pivot = {0, 0.5f};
            l.anchoredPosition = {static_cast<float>(i) * (l.sizeOffset.x + kMarkerGap), 0};
            if (auto* indicator = marker->GetComponent<AchievementIndicator>()) {
                indicator->SetCompleted(i < currentLevel);
            }
        }
    }
    // Comes before UpdateDisplay, which has the last word on whether the collect button shows.
    SetWaiting(false);
    UpdateDisplay();
}

void Achievement::UpdateDisplay() {
    if (completed.Get() == nullptr || data == nullptr) {
        return;
    }
    // All levels are reached here, so there is no progress left to draw, but the completed look
    // waits until the last reward is paid.
    if (currentLevel >= data->LevelCount()) {
        SetShown(completed, unclaimedReward == 0);
        SetShown(progressBar, false);
    } else {
        const AchievementProgress p =
            data->ProgressText(currentLevel, AchievementProgressOf(*data, context_.saveData));
        SetLabel(text_Progress, p.str);
        if (Image* fill = image_ProgressBar.Get()) {
            // Progress beyond the goal is held at a full bar, and a goal of 0 gives an empty one
            // instead of a division by zero.
            fill->fillAmount =
                p.top > 0 ? static_cast<float>(std::clamp(p.progress / p.top, 0.0, 1.0)) : 0;
        }
        SetShown(completed, false);
        // The bar gives way while a reward waits, even though a further level remains to be
        // reached.
        SetShown(progressBar, unclaimedReward == 0);
    }
    SetShown(rewardObj, rewardForNextLevel > 0 || unclaimedReward > 0);
    // While a reward waits the row names the level being paid for, else the next goal.
    SetLabel(text_Description,
             data->Description(unclaimedReward > 0 ? currentLevel - 1 : currentLevel));
    // A waiting reward takes precedence over the next one, matching the choice of description
    // above.
    SetLabel(text_Reward,
             "+" + std::to_string(unclaimedReward > 0 ? unclaimedReward : rewardForNextLevel));
    SetShown(exclamationMark, unclaimedReward > 0);
    SetShown(button_Collect, unclaimedReward > 0);
}

void Achievement::SetWaiting(bool waiting) {
    if (loading.Get() == nullptr) {
        return;
    }
    SetShown(loading, waiting);
    // Ending the wait does not bring the button back; UpdateDisplay does that from
    // unclaimedReward.
    if (waiting) {
        SetShown(button_Collect, false);
    }
}

void Achievement::OnShow() {
    if (Button* button = button_Collect.Get()) {
        collectClicked_ = button->onClick.Connect([this] { OnClickCollect(); });
    }
}

void Achievement::OnClickCollect() {
    if (unclaimedReward == 0 || data == nullptr) {
        return;
    }
    // Checked before anything is recorded, so a claim without a login leaves the player state
    // untouched.
    if (!PlayfabUtils::loggedIn()) {
        ShowLoginPrompt();
        return;
    }
    SetWaiting(true);
    PlayerSaveData* save = &context_.saveData;
    int32_t& entry = ClaimedEntry(*save, achievementNumber);
    // Must be read before the entry is overwritten. With level 1 paid and 3 reached, the entry
    // goes to 3 and a failure sets it back to 1.
    prevClaimedLevel = entry;
    // Recorded before the answer, so the same levels cannot be claimed twice meanwhile.
    entry = currentLevel;

    // The answer may come after the screen has closed: the claim is then settled in the
    // player state alone, so neither a paid level nor an unpaid one is lost.
    const int32_t number = achievementNumber;
    // Copied into the callback because the row's own fields cannot be read once the row is gone.
    const int32_t restore = prevClaimedLevel;
    auto row = MakeRef(this);
    PlayfabUtils::StartCloudEarnReward(
        unclaimedReward,
        [row, save] {
            if (Achievement* self = row.Get()) {
                self->OnCloudRewardSuccess();
            } else {
                save->SaveUserData();
            }
        },
        [row, save, number, restore] {
            if (Achievement* self = row.Get()) {
                self->OnCloudRewardFailure();
            } else {
                // The entry is looked up afresh, since a reference taken at the click could dangle
                // if the list had grown in the meantime.
                ClaimedEntry(*save, number) = restore;
            }
        },
        [row] {
            if (Achievement* self = row.Get()) {
                self->OnRefreshedInventory();
            }
        });
}

void Achievement::OnCloudRewardSuccess() {
    // The click changed the claimed level only in memory; this is where the row has it saved,
    // after the payment succeeded.
    context_.saveData.SaveUserData();
    // Cleared before UpdateDisplay so that the button and the exclamation mark disappear. The
    // loading sign stays until OnRefreshedInventory.
    unclaimedReward = 0;
    UpdateDisplay();
}

void Achievement::OnRefreshedInventory() {
    SetWaiting(false);
    UpdateDisplay();
}

void Achievement::OnCloudRewardFailure() {
    // Undoes the level recorded at the click, while unclaimedReward keeps its amount because
    // nothing was paid.
    ClaimedEntry(context_.saveData, achievementNumber) = prevClaimedLevel;
    SetWaiting(false);
    ShowLoginPrompt();
}

void Achievement::ShowLoginPrompt() {
    if (loginOverlayPrefab.valid()) {
        world().CreateFromTemplate(loginOverlayPrefab);
    }
}

}  // namespace orvane
