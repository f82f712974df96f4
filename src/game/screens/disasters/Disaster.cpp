#include "game/screens/disasters/Disaster.h"

#include <cctype>
#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/kit/Loading.h"
#include "game/kit/NotificationQuestion.h"
#include "game/screens/disasters/DisasterReliefOverlay.h"
#include "game/screens/disasters/DisasterReward.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// Saves more recent than this leave the start to the periodic save, which follows within
// a second or two.
constexpr float kSaveNowBelow = 59;

// What a collection does to the player state whatever the backend answered: the mission is
// over and new offers come after the wait.
void FinishMission(PlayerSaveData& save) {
    save.data.activeDisaster.reset();
    save.data.timeRemainingBeforeDisastersRepopulate =
        static_cast<float>(kDisasterRepopulateSeconds);
    save.data.disastersCompleted += 1;
}

}  // namespace

std::string DisasterTypeTitle(DisasterType type) {
    std::string title = DisasterTypeName(type);
    for (char& c : title) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return title;
}

void Disaster::Init(int32_t newSeed, bool active) {
    seed = newSeed;
    isActiveDisaster = active;
    if (disasterData == nullptr) {
        Log::Error("Disaster: no disaster data; the card for seed " + std::to_string(newSeed) +
                   " stays empty");
        return;
    }
    if (disasterData->durations.size() == durations.size()) {
        for (size_t i = 0; i < durations.size(); ++i) {
            durations[i] = disasterData->durations[i];
        }
    }
    // The category and rewards come from the seed alone, as the backend derives them.
    const DerivedDisaster card = DeriveDisasterRewardsShared(
        newSeed, *disasterData, [](const std::string& line) { Log::Info(line); });
    category = static_cast<int32_t>(card.category);
    rewards = card.rewards;
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (!rewardPrefab.valid()) {
            break;
        }
        SceneObject* line = world().CreateFromTemplate(rewardPrefab, rewardContainer.Get());
        if (auto* reward = line->FindComponentBelow<DisasterReward>(true)) {
            reward->Init(rewards[i], i != 0);
        }
    }

    // The country comes off the working copy, so the cards on screen never share one; an
    // empty copy is refilled from the data rather than drawn from.
    auto& countries = DisasterReliefOverlay::countriesCopy;
    if (countries.empty()) {
        countries = disasterData->countries;
    }
    if (!countries.empty()) {
        const int32_t idx =
            SeededRandom::RandomRange(0, static_cast<int32_t>(countries.size()) - 1);
        const CountryAndDisasters country = countries[static_cast<size_t>(idx)];
        countries.erase(countries.begin() + idx);
        const auto& kinds = country.possibleDisasterTypes;
        DisasterType kind = DisasterType::Earthquake;
        if (!kinds.empty()) {
            const int32_t k = SeededRandom::RandomRange(0, static_cast<int32_t>(kinds.size()) - 1);
            kind = kinds[static_cast<size_t>(k)];
        }
        SetLabel(text_Type, DisasterTypeTitle(kind) + " | " + country.countryName);
        if (Image* icon = disasterIcon.Get()) {
            icon->sprite = disasterData->IconFor(kind);
        }
    }
    SetLabel(text_Duration, MyUtils::SecondsToTime(static_cast<float>(DurationOf(category))));

    SetShown(button_Collect, false);
    const auto& running = context_.saveData.data.activeDisaster;
    if (isActiveDisaster && running && running->timeRemaining <= 0) {
        SetState(DisasterState::Finished);
    } else if (isActiveDisaster) {
        SetState(DisasterState::Active);
    } else {
        SetState(DisasterState::Inactive);
    }
}

void Disaster::SetState(DisasterState newState) {
    state = newState;
    switch (newState) {
        case DisasterState::Inactive:
            SetShown(duration, true);
            SetShown(countdown, false);
            SetShown(completed, false);
            SetShown(inProgressAnim, false);
            break;
        case DisasterState::Active: {
            SetShown(duration, false);
            SetShown(countdown, true);
            SetShown(completed, false);
            SetShown(inProgressAnim, true);
            SetShown(button_Start, false);
            isActiveDisaster = true;
            const auto& running = context_.saveData.data.activeDisaster;
            SetLabel(text_Countdown, MyUtils::SecondsToTime(running ? running->timeRemaining : 0));
            break;
        }
        case DisasterState::Finished:
            SetShown(duration, false);
            SetShown(countdown, false);
            SetShown(completed, true);
            SetShown(inProgressAnim, false);
            SetShown(button_Collect, true);
            break;
    }
}

void Disaster::OnShow() {
    if (Button* start = button_Start.Get()) {
        startClicked_ = start->onClick.Connect([this] { OnClickStart(); });
    }
    if (Button* collect = button_Collect.Get()) {
        collectClicked_ = collect->onClick.Connect([this] { OnClickCollect(); });
    }
}

void Disaster::OnHide() {
    startClicked_.Reset();
    collectClicked_.Reset();
}

void Disaster::OnFrame() {
    PlayerSaveDataToSave& data = context_.saveData.data;
    if (!data.disasterIsActive()) {
        return;
    }
    if (!IsTheActiveOne()) {
        // Another card was started: the offers it replaced go.
        world().Destroy(&object());
        return;
    }
    SetLabel(text_Countdown, MyUtils::SecondsToTime(data.activeDisaster->timeRemaining));
    if (data.activeDisaster->timeRemaining == 0 && !collected && state != DisasterState::Finished) {
        SetState(DisasterState::Finished);
    }
}

void Disaster::OnClickStart() {
    PlayerSaveData& save = context_.saveData;
    if (save.data.disasterIsActive() && !collected) {
        return;
    }
    save.data.disasterSeeds.clear();
    save.data.activeDisaster = DisasterSaveData(seed, static_cast<float>(DurationOf(category)));
    // A start must survive a quit straight after it; a save older than this is about to be
    // repeated by the periodic save anyway.
    if (PlayerSaveData::timeSinceLastSave < kSaveNowBelow) {
        save.SaveUserData();
    }
    SetState(DisasterState::Active);
    AskForNotificationsOnce(context_, object());
}

void Disaster::OnClickCollect() {
    if (!PlayfabUtils::loggedIn()) {
        ShowLoginPrompt();
        return;
    }
    const auto& running = context_.saveData.data.activeDisaster;
    if (!IsTheActiveOne() || !running || running->timeRemaining != 0 || collected) {
        return;
    }
    collected = true;
    collectingInProgress = true;
    SetShown(button_Collect, false);
    StartCloudEarnReward();
}

void Disaster::StartCloudEarnReward() {
    Loading::Show("Collecting rewards");
    // The player state outlives the card: an answer that comes after the overlay has gone
    // must still end the mission, or it could be collected twice.
    PlayerSaveData* save = &context_.saveData;
    PlayfabUtils::ExecuteScript(
        "collectDisasterRewardsNew", "seed", seed,
        [card = MakeRef(this), save](const backend::ExecuteCloudScriptResult& result) {
            if (Disaster* self = card.Get()) {
                self->OnCloudEarnReward(result);
                return;
            }
            Loading::Hide();
            FinishMission(*save);
            if (PlayfabUtils::ScriptSucceeded(result)) {
                PlayfabUtils::RefreshUserInventory(false);
            }
        },
        [card = MakeRef(this)](const backend::PlayFabError& error) {
            if (Disaster* self = card.Get()) {
                self->OnError(error);
                return;
            }
            Loading::Hide();
            PlayfabUtils::OnFailure(error);
        });
}

void Disaster::OnCloudEarnReward(const backend::ExecuteCloudScriptResult& result) {
    Loading::Hide();
    FinishMission(context_.saveData);
    collectingInProgress = false;
    if (PlayfabUtils::ScriptSucceeded(result)) {
        Log::Info("Success");
        OnClaimedRewards.Emit(rewards);
        // The gems were granted by the backend; the refresh brings them without a burst.
        PlayfabUtils::RefreshUserInventory(false);
    } else {
        Log::Info("Failure");
    }
}

void Disaster::OnError(const backend::PlayFabError& error) {
    // Logs the error line and drops a dead login; the mission stays ready for a retry.
    PlayfabUtils::OnFailure(error);
    collected = false;
    collectingInProgress = false;
    SetShown(button_Collect, true);
    Loading::Hide();
    ShowLoginPrompt();
}

bool Disaster::IsTheActiveOne() const {
    const auto& running = context_.saveData.data.activeDisaster;
    return isActiveDisaster && running && running->seed == seed;
}

int32_t Disaster::DurationOf(int32_t which) const {
    const auto index = static_cast<size_t>(which);
    return index < durations.size() ? durations[index] : durations[0];
}

void Disaster::ShowLoginPrompt() {
    if (loginOverlayPrefab.valid()) {
        world().CreateFromTemplate(loginOverlayPrefab);
    }
}

}  // namespace orvane
