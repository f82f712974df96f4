/*
 * Switches the relief screen between the missions on offer, the running mission and the wait after
 * a collection, deciding from the saved player data. Opening picks the first view; after that
 * OnFrame compares the saved wait with waitingToPopulate, calls Populate or WaitToPopulate when
 * the two disagree, and lets UpdateMainText choose the headline. AddCard builds a card from its
 * seed and keeps the connection to its claim signal beside the reference, and that signal leads
 * through DisplayRewards into the wait.
 */
#include "game/screens/disasters/DisasterReliefOverlay.h"

#include <random>
#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/kit/rewards/RewardsContainer.h"
#include "game/screens/disasters/Disaster.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

constexpr int32_t kOffers = 3;
constexpr int32_t kLowestSeed = 1;
constexpr int32_t kHighestSeed = 99999;

int32_t NewSeed() {
    if (PlayfabUtils::engineRandomRange) {
        // The installed source excludes its upper bound, hence the + 1: it is asked for 1 to
        // 100000 and yields at most 99999, the same range as the inclusive distribution below.
        return PlayfabUtils::engineRandomRange(kLowestSeed, kHighestSeed + 1);
    }
    // No engine random source installed (a tool or a test): the system's.
    std::random_device device;
    return std::uniform_int_distribution<int32_t>(kLowestSeed, kHighestSeed)(device);
}

}  // namespace

void DisasterReliefOverlay::OnShow() {
    // Populate adds cards without clearing the ones already there, so a second show of the same
    // object must not run it again.
    if (shownBefore_) {
        return;
    }
    shownBefore_ = true;
    SetShown(state_Collected, false);
    countriesCopy =
        disasterData != nullptr ? disasterData->countries : std::vector<CountryAndDisasters>{};
    if (context_.saveData.data.timeRemainingBeforeDisastersRepopulate > 0) {
        WaitToPopulate();
    } else {
        Populate();
    }
}

void DisasterReliefOverlay::Populate() {
    SetState(DisastersState::Begin);
    waitingToPopulate = false;
    // The thanks for the last collection goes with the wait it was shown beside.
    SetShown(state_Collected, false);
    PlayerSaveDataToSave& data = context_.saveData.data;
    if (data.disasterIsActive()) {
        UpdateMainText();
        AddCard(data.activeDisaster->seed, true);
        return;
    }
    // The offers are saved, so the same three stay on offer until one is started.
    if (data.disasterSeeds.empty()) {
        for (int32_t i = 0; i < kOffers; ++i) {
            data.disasterSeeds.push_back(NewSeed());
        }
    }
    // A copy, so the loop stays valid even if the saved list changes while a card is being set up.
    const std::vector<int32_t> seeds = data.disasterSeeds;
    for (const int32_t seed : seeds) {
        AddCard(seed, false);
    }
}

void DisasterReliefOverlay::WaitToPopulate() {
    SetState(DisastersState::NoneAvailable);
    waitingToPopulate = true;
    std::vector<std::pair<Ref<Disaster>, ScopedConnection>> kept;
    for (auto& [ref, connection] : cards_) {
        Disaster* card = ref.Get();
        if (card == nullptr) {
            continue;
        }
        // A card waiting for the backend stays, so its answer still finds it.
        if (card->collectingInProgress) {
            kept.emplace_back(ref, std::move(connection));
            continue;
        }
        // Disconnected first, so a card on its way out can no longer reach DisplayRewards.
        connection.Reset();
        world().Destroy(&card->object());
    }
    cards_ = std::move(kept);
}

void DisasterReliefOverlay::SetState(DisastersState newState) {
    // OnFrame leads here on every frame, so the objects are touched only when the state changes.
    // state_Collected is not among them; OnShow, Populate and UpdateMainText switch it themselves.
    if (newState == state) {
        return;
    }
    state = newState;
    SetShown(state_Begin, newState == DisastersState::Begin);
    SetShown(state_NoneAvailable, newState == DisastersState::NoneAvailable);
    SetShown(state_InProgress, newState == DisastersState::InProgress);
    SetShown(state_Completed, newState == DisastersState::Completed);
}

void DisasterReliefOverlay::UpdateMainText() {
    const PlayerSaveDataToSave& data = context_.saveData.data;
    if (data.disasterIsActive()) {
        // A running mission takes precedence over the wait. Exactly 0 seconds left means it is
        // ready to collect.
        SetState(data.activeDisaster->timeRemaining != 0 ? DisastersState::InProgress
                                                         : DisastersState::Completed);
    } else if (waitingToPopulate) {
        SetState(DisastersState::NoneAvailable);
        SetShown(state_Collected, true);
    } else {
        SetState(DisastersState::Begin);
    }
}

void DisasterReliefOverlay::OnFrame() {
    const float wait = context_.saveData.data.timeRemainingBeforeDisastersRepopulate;
    // Anything but exactly 0 counts as still waiting here, so the countdown has to end at 0 and
    // not below it.
    if (wait != 0 && waitingToPopulate) {
        UpdateMainText();
        return;
    }
    if (wait == 0 && waitingToPopulate) {
        Populate();
        UpdateMainText();
        return;
    }
    // A collection has just started the wait.
    if (wait > 0) {
        WaitToPopulate();
    }
    UpdateMainText();
}

void DisasterReliefOverlay::DisplayRewards(const std::vector<Reward>& rewards) {
    Log::Info("Display rewards");
    if (rewardOverlayPrefab.valid()) {
        // On the scene's root: the presentation stays when the relief screen is closed.
        SceneObject* presentation = world().CreateFromTemplate(rewardOverlayPrefab);
        if (auto* container = presentation->FindComponentBelow<RewardsContainer>(true)) {
            container->Init(rewards, true);
        }
    }
    // Comes last, so the rewards handed in by the card are used before any card is queued for
    // destruction.
    WaitToPopulate();
}

std::vector<Disaster*> DisasterReliefOverlay::Cards() const {
    std::vector<Disaster*> out;
    for (const auto& [ref, connection] : cards_) {
        // Destruction is queued, so a card that has been given up can still be found through its
        // reference. Leaving it out here makes it disappear for callers at once.
        if (Disaster* card = ref.Get();
            card != nullptr && !card->object().destroyQueuedInHierarchy()) {
            out.push_back(card);
        }
    }
    return out;
}

void DisasterReliefOverlay::AddCard(int32_t seed, bool isActiveDisaster) {
    if (!disasterPrefab.valid()) {
        return;
    }
    SceneObject* made = world().CreateFromTemplate(disasterPrefab, disasterContainer.Get());
    auto* card = made->FindComponentBelow<Disaster>(true);
    if (card == nullptr) {
        world().Destroy(made);
        return;
    }
    card->Init(seed, isActiveDisaster);
    // The handler captures this, so its connection is stored in cards_ and ends together with that
    // entry.
    ScopedConnection claimed = card->OnClaimedRewards.Connect(
        [this](const std::vector<Reward>& rewards) { DisplayRewards(rewards); });
    cards_.emplace_back(MakeRef(card), std::move(claimed));
}

}  // namespace orvane
