/*
 * Pays the current project's income frame by frame and for time spent away, and drives the trucks,
 * cards and menu markers of the project screen. On start or resume WelcomeBack obtains a time from
 * the backend or the device clock, and HandleGotTime turns the span since the project's last
 * activity into currency, paid directly or kept pending for a screen. While a time request is out,
 * OnFrame leaves the last active time alone and counts the seconds it pays, which HandleGotTime
 * then subtracts. OnStart has to come first: it hides the markers, collects the reward boosts and
 * resets the timers' gaps.
 */
#include "game/screens/project/ProjectHeartbeat.h"

#include <algorithm>
#include <string>

#include "core/GameEvent.h"
#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Parts.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/AchievementData.h"
#include "game/data/MyUtils.h"
#include "game/data/NumberFormat.h"
#include "game/data/PhaseData.h"
#include "game/kit/Popup.h"
#include "game/kit/PopupContainer.h"
#include "game/rules/SeededRandom.h"
#include "game/screens/donations/DonationPopup.h"
#include "game/screens/donations/RewardPopup.h"
#include "game/screens/trucks/Helicopter.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/AchievementState.h"
#include "game/state/Globals.h"
#include "game/state/PhaseShortcuts.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/PlayerSaveDataPersistence.h"
#include "game/state/SaveFileWriter.h"
#include "platform/backend/PlayFabError.h"

namespace orvane {

namespace {

using backend::PlayFabErrorCode;

// Under this many seconds away nothing is credited (also a clock set back).
constexpr float kShortestAbsence = 5;
// Under this many seconds away the amount is paid without the welcome-back screen.
constexpr float kSilentAbsence = 30;
// Seconds of counted frame time; a save is made once the counter exceeds this, not when it merely
// equals it.
constexpr float kSaveInterval = 60;

void Hide(const Ref<SceneObject>& object) {
    SetShown(object, false);
}

// Hour + minute + second of a time of day: the seed of a donation's amounts.
int32_t DonationSeed(DateTime time) {
    // For 13:45:30 the second of the day is 49530, which gives 13 + 45 + 30 = 88. The sum lies
    // between 0 and 141, so different times of day can share a seed.
    const int64_t secondOfDay = (time.Ticks() / DateTime::kTicksPerSecond) % 86400;
    return static_cast<int32_t>(secondOfDay / 3600 + (secondOfDay / 60) % 60 + secondOfDay % 60);
}

}  // namespace

// Only the save data is handed to the timers here; their gaps are not reset until OnStart. The
// clock is a replaceable function so that the offline path can run against a chosen time.
ProjectHeartbeat::ProjectHeartbeat(const GameContext& context)
    : context_(context), deviceClock_([] { return DateTime::UtcNow(); }) {
    for (DelayedReward* timer : {&helicopterReward, &donationReward, &adReward}) {
        timer->SetSaveData(context.saveData);
    }
}

ProjectHeartbeat::~ProjectHeartbeat() = default;

// The timers receive the same pointer, null included, while this class falls back to the shared
// source at each place where it draws.
void ProjectHeartbeat::SetRandom(Random* random) {
    random_ = random;
    for (DelayedReward* timer : {&helicopterReward, &donationReward, &adReward}) {
        timer->SetRandom(random);
    }
}

// The context is held as const, but the save reached through it stays writable, which is why const
// methods here can return or change it.
PlayerSaveData& ProjectHeartbeat::Save() const {
    return context_.saveData;
}

ProjectCalculator* ProjectHeartbeat::Calculator() const {
    return &context_.calculator;
}

// Not a pure query despite the const: the calculator also runs its timers down by the same
// seconds. Call it once for each span of time, and pass false for reduceGlobalTimers when the
// shared timers must not move.
double ProjectHeartbeat::EarnedOver(float seconds, bool reduceGlobalTimers) const {
    ProjectCalculator* calculator = Calculator();
    if (calculator == nullptr) {
        return 0;
    }
    return calculator->GetCurrencyEarnedAndReduceTimers(seconds, reduceGlobalTimers);
}

// --- First activation ---

void ProjectHeartbeat::OnStart() {
    // A list set on this component wins over the calculator's own.
    const TimedBoostData* boosts = boostDataList;
    if (boosts == nullptr && Calculator() != nullptr) {
        boosts = &Calculator()->boostDataList();
    }
    // Cleared first so that a second start would not list a boost twice. Positions in the boost
    // list are stored, not copies: if entries 1 and 4 are offered, this holds {1, 4}.
    rewardBoostIndices.clear();
    if (boosts != nullptr) {
        for (size_t i = 0; i < boosts->boosts.size(); ++i) {
            if (boosts->boosts[i].availableAsAdReward) {
                rewardBoostIndices.push_back(static_cast<int32_t>(i));
            }
        }
    }
    // The buttons and markers start hidden, and RunFeatureMarkers shows each one again once its
    // condition is found to hold.
    HideFeatureButtonsAndMarkers();
    // The gaps are reset before WelcomeBack because the offline path calls HandleGotTime at once,
    // and that already adds the time away to the donation and reward timers.
    helicopterReward.ResetGap();
    donationReward.ResetGap();
    adReward.ResetGap();
    WelcomeBack(true);
}

void ProjectHeartbeat::HideFeatureButtonsAndMarkers() {
    for (const Ref<SceneObject>* object :
         {&bonusButton, &abilitiesButton, &boostsButton, &disasterButton, &prestigeButton,
          &achievementsButton, &currentBoostDisplay, &bonusNew, &abilityNew, &disasterAlert,
          &prestigeAlert, &achievementsAlert, &bonusesBuyAll, &abilitiesActivateAll}) {
        Hide(*object);
    }
}

// --- Welcome back ---

bool ProjectHeartbeat::WelcomeBackApplies() {
    // This check comes before the project is looked at, so no name event is raised while a video
    // plays.
    if (Globals::playingVideo) {
        return false;
    }
    ProjectSaveData& project = Save().GetCurrentProject();
    // Phase 1 at level 1 with phase 2 still at 0 marks a project that has only just begun. Raising
    // the event is a side effect, so this method should be asked once per welcome back.
    if (project.GetPhaseSaveData(1).level == 1 && project.GetPhaseSaveData(2).level == 0) {
        if (showProjectNameEvent != nullptr) {
            showProjectNameEvent->Raise();
        }
        return false;
    }
    return true;
}

void ProjectHeartbeat::WelcomeBackAt(DateTime now) {
    if (WelcomeBackApplies()) {
        HandleGotTime(now);
    }
}

void ProjectHeartbeat::WelcomeBack(bool fromStart) {
    if (!WelcomeBackApplies()) {
        return;
    }
    if (PlayfabUtils::loggedIn()) {
        backend::BackendClient* client = PlayfabUtils::Client();
        // A missing client is handled like a failed request, so the time away is still credited,
        // by the device clock.
        if (client == nullptr) {
            OnFailedToGetTime(backend::PlayFabError::Local(PlayFabErrorCode::ConnectionError, 0, "",
                                                           "No backend client installed"));
            return;
        }
        // Set before the request goes out, so that an answer delivered inside the call would still
        // find the flag to clear. From here until HandleGotTime, OnFrame neither moves the last
        // active time nor saves on its interval.
        waitingForWelcomeBack = true;
        // The handlers go through a reference instead of a bare pointer, and do nothing if it no
        // longer yields the component when the answer arrives.
        const Ref<ProjectHeartbeat> self = MakeRef(this);
        client->GetTime(
            {},
            [self](const backend::GetTimeResult& result) {
                if (ProjectHeartbeat* heartbeat = self.Get()) {
                    heartbeat->HandleGotTime(result.Time);
                }
            },
            [self](const backend::PlayFabError& error) {
                if (ProjectHeartbeat* heartbeat = self.Get()) {
                    heartbeat->OnFailedToGetTime(error);
                }
            },
            calls_.Owner());
        return;
    }
    Globals::Log("Not logged in, offline welcome back");
    HandleGotTime(deviceClock_());
    // Only a resume asks for a new login; the first start does not. The time away has already been
    // credited by then, so the login's outcome cannot hold it up.
    if (!fromStart && playfabLogin) {
        playfabLogin();
    }
}

// Common end of the server, device-clock and test paths. The steps depend on their order: stale
// pending currency is dropped before lastWelcomeBackTime is overwritten, and the waiting flag is
// cleared before any early return, since frames would otherwise stop saving.
void ProjectHeartbeat::HandleGotTime(DateTime time) {
    PlayerSaveData& save = Save();
    ProjectSaveData& project = save.GetCurrentProject();
    // Both times are read before anything is credited, as they decide the length of the absence
    // and whether the shared timers may move.
    const DateTime lastActive = project.lastActiveTime();
    const DateTime mostRecent = save.data.GetMostRecentTime();
    Globals::Log("Project: " + std::to_string(save.data.currentProject));
    Globals::Log("Now: " + FormatDateTime(time));
    Globals::Log("Last active: " + FormatDateTime(lastActive));
    Globals::Log("Time since start: " + FormatSingleDefault(PlayfabUtils::GameClock()));
    Globals::Log("Most recent time: " + FormatDateTime(mostRecent));
    // Only the most recently played project may run the shared disaster timers down, so an
    // absence is never counted twice against them.
    const bool reduceGlobal = lastActive == mostRecent;
    if (reduceGlobal) {
        Globals::Log("Ok to reduce global timers");
    }
    // The project has not moved on since the last check: the pending amount would be earned
    // over the same span again.
    if (lastActive == PlayfabUtils::lastWelcomeBackTime) {
        // Example: 500 is pending for an absence and the app is left again before the last active
        // time moves. The next check measures from the same start, so the old 500 is dropped and
        // the longer span is calculated as a whole.
        project.pendingWelcomeBackCurrency = 0;
    }
    // The received time and the game clock reading at its arrival belong together and must be
    // updated as a pair.
    PlayfabUtils::lastTimeRecieved = time;
    PlayfabUtils::lastTimeRecievedAt = PlayfabUtils::GameClock();
    PlayfabUtils::lastWelcomeBackTime = lastActive;
    waitingForWelcomeBack = false;

    // The donation wait is measured from the last accepted donation, not from the project's last
    // activity. It stands before the short-absence return, so it also runs when no currency is
    // credited.
    if (donationReward.IsUnlocked()) {
        const auto missed =
            static_cast<float>(time.SecondsSince(save.data.lastDonationTime.ToDateTime()));
        Globals::Log("donationSecondsMissed: " + FormatSingleDefault(missed));
        donationReward.Increment(missed);
    }
    // If 100 seconds have passed since the last activity and frames already paid 2 of them during
    // the request, 98 remain to be credited. The counter is then cleared so that the next absence
    // starts from zero.
    const auto away =
        static_cast<float>(time.SecondsSince(lastActive)) - secondsEarnedWhileWaiting_;
    secondsEarnedWhileWaiting_ = 0;
    Globals::Log("Welcome back, seconds missed: " + FormatSingleDefault(away));
    // Written as a negated comparison so that a value that is not a number is turned away along
    // with short and negative spans.
    if (!(away >= kShortestAbsence)) {
        return;
    }
    if (adReward.IsUnlocked()) {
        adReward.Increment(away);
    }
    const double earned = EarnedOver(away, reduceGlobal);
    // Added to, not assigned: currency left uncollected from an earlier, different absence is kept
    // and joined with the new amount.
    project.pendingWelcomeBackCurrency += earned;
    Globals::Log("Earned: " + MyUtils::FormatCurrency(project.pendingWelcomeBackCurrency));
    if (!(project.pendingWelcomeBackCurrency > 0)) {
        if (showProjectNameEvent != nullptr) {
            showProjectNameEvent->Raise();
        }
    } else if (away < kSilentAbsence && project.pendingWelcomeBackCurrency == earned) {
        save.EarnCurrency(earned);
        project.pendingWelcomeBackCurrency = 0;
    } else {
        ShowWelcomeBackScreen();
    }
}

void ProjectHeartbeat::ShowWelcomeBackScreen() {
    // The earlier screen is removed first, so at most one is tracked and a repeated return does
    // not stack them. The pending currency is stored in the project and is not touched here.
    if (SceneObject* previous = welcomeBack.Get()) {
        world().Destroy(previous);
        welcomeBack.Reset();
    }
    if (!welcomeBackPrefab.valid()) {
        // The amount waits in the project's pending currency until a screen collects it.
        Globals::Log("No welcome-back screen; the amount stays pending");
        return;
    }
    welcomeBack = MakeRef(world().CreateFromTemplate(welcomeBackPrefab));
}

void ProjectHeartbeat::OnFailedToGetTime(const backend::PlayFabError& error) {
    Globals::Log("Not logged in, offline welcome back");
    // Credit comes first, by the device clock. This call also clears the waiting flag, without
    // which frames would go on counting as waiting after the failure.
    HandleGotTime(deviceClock_());
    Log::Error(error.ErrorLine());
    // Only these two errors end the login. Other failures, such as a lost connection, leave the
    // credentials in place for the next request.
    if (error.Error == PlayFabErrorCode::ServiceUnavailable ||
        error.Error == PlayFabErrorCode::NotAuthenticated) {
        Globals::debugLog += "Failed to get time: " + error.CodeName() + "\n";
        // The next login starts afresh.
        if (backend::BackendClient* client = PlayfabUtils::Client()) {
            client->ForgetAllCredentials();
        } else {
            PlayfabUtils::SetLoggedIn(false);
        }
    }
}

// --- Focus and pause ---

void ProjectHeartbeat::BackgroundChanged(bool toBackground) {
    // Focus and pause events both arrive here, and a platform may send both for one switch. Only a
    // change of state acts: pause followed by loss of focus saves once, and the matching pair on
    // return starts one welcome back.
    if (!isPaused && toBackground) {
        Save().SaveUserData();
    }
    if (isPaused && !toBackground) {
        WelcomeBack(false);
    }
    // Updated last, because both tests above compare the new state with the old one.
    isPaused = toBackground;
}

void ProjectHeartbeat::OnFocusChanged(bool hasFocus) {
    BackgroundChanged(!hasFocus);
}

void ProjectHeartbeat::OnPauseChanged(bool paused) {
    BackgroundChanged(paused);
}

// --- Every frame ---

void ProjectHeartbeat::OnFrame() {
    if (isPaused) {
        return;
    }
    const float dt = world().time().deltaTime;
    PlayerSaveData& save = Save();
    // Failures of background file writes are logged here, on the main thread.
    SaveFileWriter::Shared().DeliverResults();
    // While the time is awaited, StillActive would move the last active time to the present and
    // wipe out the absence still to be measured.
    if (!waitingForWelcomeBack) {
        save.GetCurrentProject().StillActive();
        // The counter is static, so it belongs to the save data as a whole and not to this
        // component.
        PlayerSaveData::timeSinceLastSave += dt;
        if (PlayerSaveData::timeSinceLastSave > kSaveInterval) {
            save.SaveUserData();
        }
    }
    // Income continues during a time request. These seconds are noted just below, so the later
    // catch-up does not pay them a second time.
    save.EarnCurrency(EarnedOver(dt, true));
    if (waitingForWelcomeBack) {
        secondsEarnedWhileWaiting_ += dt;
    }
    RunTruckSchedule();
    RunDonationAndVideoSchedules();
    RunStandingPopups();
    RunGlobalFundsPopup();
    RunFeatureMarkers();
}

// The schedules below run in this order every frame; each one's behaviour comes with the
// screen it drives, and those without their screen yet do nothing for now.
void ProjectHeartbeat::RunTruckSchedule() {
    if (!helicopterReward.IsUnlocked()) {
        return;
    }
    helicopterReward.Increment(world().time().deltaTime);
    // No truck over a charity film; the wait goes on, so one comes right after it.
    if (Globals::playingVideo) {
        return;
    }
    const ProjectCalculator& calculator = *Calculator();
    const float frequency =
        calculator.GetCurrentProjectGlobalHelperMultiplier(MultiplierType::HelicopterFrequency);
    // A higher multiplier shortens the wait: with a gap of 40 seconds and a multiplier of 2 a
    // truck is due after 20.
    if (!(helicopterReward.timeSinceLast >= helicopterReward.gap / frequency)) {
        return;
    }
    // The gap is reset before the container and template are checked, so this also happens on a
    // turn that ends up making no truck.
    helicopterReward.ResetGap();
    SceneObject* container = helicopterContainer.Get();
    if (container == nullptr || !helicopterPrefab.valid()) {
        return;
    }
    SceneObject* made = world().CreateFromTemplate(helicopterPrefab, container);
    Helicopter* truck = made->GetComponent<Helicopter>();
    if (truck == nullptr) {
        Log::Error("Truck template " + helicopterPrefab.name() + " builds no truck");
        world().Destroy(made);
        return;
    }
    // 10 to 29 seconds of the potential production, boosted; never gems.
    Random& random = random_ != nullptr ? *random_ : Random::Shared();
    const int seconds = random.Range(10, 30);
    // The rate is raised to at least 1, so a project without production still gets a load. At 50
    // per second, 20 seconds and a boost of 2 the load is 50 * 20 * 2 = 2000; at a rate of 0 it is
    // 1 * 20 * 2 = 40.
    truck->SetReward(std::max(1.0, calculator.GetCurrencyPerSecond(false, true)) * seconds *
                         static_cast<double>(calculator.GetTotalBoostMultiplier()),
                     0);
}
void ProjectHeartbeat::RunDonationAndVideoSchedules() {
    const float dt = world().time().deltaTime;
    const ProjectCalculator& calculator = *Calculator();
    if (donationReward.IsUnlocked()) {
        donationReward.Increment(dt);
        const float frequency =
            calculator.GetCurrentProjectGlobalHelperMultiplier(MultiplierType::DonationFrequency);
        // waitingToRemove keeps a second card from being made while one stands, although the timer
        // goes on counting.
        if (donationReward.timeSinceLast >= donationReward.gap / frequency &&
            !donationReward.waitingToRemove) {
            // If no card can be made, waitingToRemove stays false and the attempt is repeated on
            // the next frame.
            if (Ref<Popup> made = AddStandingCard(donationPrefab)) {
                auto* card = dynamic_cast<DonationPopup*>(made.Get());
                if (card == nullptr) {
                    Log::Error("Donation template " + donationPrefab.name() +
                               " builds no donation card");
                    world().Destroy(&made->object());
                } else {
                    donationReward.waitingToRemove = true;
                    // Seeded from the last acceptance, so the amounts repeat for equal times.
                    SeededRandom::SetSeed(DonationSeed(Save().data.lastDonationTime.ToDateTime()));
                    const double currency =
                        std::max(1.0, calculator.GetCurrencyPerSecond(false, true)) *
                        SeededRandom::RandomRange(100, 120) *
                        static_cast<double>(calculator.GetTotalBoostMultiplier());
                    // The chance is drawn whether or not the player is logged in; only the gem
                    // count depends on the login. A logged-out player thus gets the same currency
                    // for a seed, with no gems.
                    const bool gemDonation = SeededRandom::RandomRange(0, 10) == 0;
                    const int32_t gems = gemDonation && PlayfabUtils::loggedIn()
                                             ? SeededRandom::RandomRange(3, 8)
                                             : 0;
                    card->Init(currency, gems);
                    donationRemoved_ = card->OnRemoved.Connect(
                        [this](Popup* popup) { OnDonationAccepted(popup); });
                }
            }
        }
    }
    // Offers need the backend, which grants their gems; logged out their wait stands still.
    if (!adReward.IsUnlocked() || !PlayfabUtils::loggedIn()) {
        return;
    }
    adReward.Increment(dt);
    // The empty check also protects the draw below, which needs at least one index to choose from.
    if (!(adReward.timeSinceLast >= adReward.gap) || adReward.waitingToRemove ||
        rewardBoostIndices.empty()) {
        return;
    }
    Ref<Popup> made = AddStandingCard(rewardPrefab);
    if (!made) {
        return;
    }
    auto* offer = dynamic_cast<RewardPopup*>(made.Get());
    if (offer == nullptr) {
        Log::Error("Video reward template " + rewardPrefab.name() + " builds no offer");
        world().Destroy(&made->object());
        return;
    }
    adReward.waitingToRemove = true;
    rewardRemoved_ = offer->OnRemoved.Connect([this](Popup* popup) { OnRewardAccepted(popup); });
    Random& random = random_ != nullptr ? *random_ : Random::Shared();
    // The draw picks a position in rewardBoostIndices, which then gives the position in the boost
    // list. With {1, 4}, a draw of 1 offers boost 4.
    const int32_t pick = random.Range(0, static_cast<int>(rewardBoostIndices.size()));
    offer->Init(rewardBoostIndices[static_cast<size_t>(pick)], IsAdRewardBoostActive());
}

bool ProjectHeartbeat::IsAdRewardBoostActive() const {
    const ProjectCalculator& calculator = *Calculator();
    const auto& boosts = Save().data.activeBoosts;
    // An entry can remain in the list after its time has run out, so the remaining time is tested
    // as well as the flag.
    return std::any_of(boosts.begin(), boosts.end(), [&calculator](const auto& boost) {
        return boost.isAdReward && calculator.TimeRemaining(boost) > 0;
    });
}

// Runs when the donation card is removed. The new lastDonationTime has two later uses: it seeds
// the next card's amounts, and HandleGotTime measures the missed donation time from it.
void ProjectHeartbeat::OnDonationAccepted(Popup* /*popup*/) {
    donationRemoved_.Reset();
    donationReward.OnCompleted();
    Save().data.lastDonationTime = JsonDateTime::From(Save().Now());
}

void ProjectHeartbeat::OnRewardAccepted(Popup* /*popup*/) {
    rewardRemoved_.Reset();
    adReward.OnCompleted();
}

void ProjectHeartbeat::RunStandingPopups() {
    // Gems owed from a failed grant: the card stands while any are owed.
    if (Save().data.unclaimedGems <= 0) {
        if (Popup* card = unclaimedGemsPopup.Get()) {
            world().Destroy(&card->object());
        }
        unclaimedGemsPopup.Reset();
    } else if (!unclaimedGemsPopup) {
        unclaimedGemsPopup = AddStandingCard(unclaimedGemsPrefab);
    }
    // Offline: only the player closes this card, and a closed card is not put back while the
    // game is still offline; the player has seen it and may have chosen to play locally.
    if (PlayfabUtils::loggedIn()) {
        offlineCardShown_ = false;
    } else if (!offlinePopup && !offlineCardShown_) {
        offlinePopup = AddStandingCard(offlinePrefab);
        // Set only if a card was really made, so a missing stack or template leads to another try
        // on the next frame instead of counting as shown.
        offlineCardShown_ = static_cast<bool>(offlinePopup);
    }
}

// Callers must expect an empty reference and try again later or give up. An object without a Popup
// component is destroyed here, so a wrong template leaves nothing behind in the stack.
Ref<Popup> ProjectHeartbeat::AddStandingCard(const ObjectTemplate& prefab) {
    PopupContainer* container = popupContainer.Get();
    if (container == nullptr || !prefab.valid()) {
        return {};
    }
    SceneObject* card = world().CreateFromTemplate(prefab, &container->object());
    Popup* popup = card->GetComponent<Popup>();
    if (popup == nullptr) {
        Log::Error("Popup template " + prefab.name() + " builds no card");
        world().Destroy(card);
        return {};
    }
    // Creating the object under the container does not go through the stack's own handling, so the
    // container is told of the new card explicitly.
    container->OnPopupAdded(popup);
    return MakeRef(popup);
}

// While the current project's funds are not global a card says what the others hold; the card
// removes itself once they are.
void ProjectHeartbeat::RunGlobalFundsPopup() {
    // The reference held from an earlier frame prevents a second card while the first one is
    // alive.
    if (Save().GetCurrentProject().isGlobal || globalFundsPopup) {
        return;
    }
    if (Ref<Popup> card = AddStandingCard(globalFundsPrefab)) {
        globalFundsPopup = MakeRef(&card.Get()->object());
    }
}
// --- Feature buttons and markers ---

// Feature by feature: until a feature is found available its button follows the finding; from
// then on the button stays and only its markers follow the player's state.
void ProjectHeartbeat::RunFeatureMarkers() {
    // Each available flag works as a latch: once it is true the search for that feature is not run
    // again, and its button stays even if the condition later stops holding.
    if (!disasterReliefAvailable) {
        disasterReliefAvailable = DisasterReliefUnlocked();
        SetShown(disasterButton, disasterReliefAvailable);
    }
    if (disasterReliefAvailable) {
        SetShown(disasterAlert, DisasterAlertDue());
    }

    if (!achievementsAvailable) {
        achievementsAvailable = AnyAchievementCompleted();
        SetShown(achievementsButton, achievementsAvailable);
    }
    if (achievementsAvailable) {
        SetShown(achievementsAlert, NewAchievementCompleted());
    }

    if (!prestigeAvailable) {
        // Passing true counts projects that have already been reset, so the button also appears
        // for a player who prestiged before and has nothing ready now. The alert below asks only
        // about readiness.
        prestigeAvailable = AnyProjectReadyToPrestige(true);
        SetShown(prestigeButton, prestigeAvailable);
    }
    if (prestigeAvailable) {
        // With the world map open the alert speaks for all projects; otherwise, or without a map
        // button, it speaks for the current one alone.
        const WorldMapLink* map = worldMapButton.Get();
        SetShown(prestigeAlert, map != nullptr && map->WorldMapShown()
                                    ? AnyProjectReadyToPrestige(false)
                                    : Save().GetCurrentProject().ReadyToPrestige());
    }

    if (!boostsAvailable) {
        boostsAvailable = AnyBoostIsActive() || PlayfabUtils::AnyBoostItemOwned();
        SetShown(boostsButton, boostsAvailable);
    }
    if (boostsAvailable) {
        SetShown(currentBoostDisplay, AnyBoostIsActive());
    }

    if (!bonusesAvailable) {
        bonusesAvailable = SomeBonusesAreAvailable(1);
        SetShown(bonusButton, bonusesAvailable);
    }
    if (bonusesAvailable) {
        // Two affordable bonuses light the new marker but not the buy-all button, which needs
        // three.
        SetShown(bonusNew, NewBonusesAreAffordable(1));
        SetShown(bonusesBuyAll, NewBonusesAreAffordable(3));
    }

    if (!abilitiesAvailable) {
        abilitiesAvailable = AnyAbilityIsAvailable();
        SetShown(abilitiesButton, abilitiesAvailable);
    }
    if (abilitiesAvailable) {
        const bool activatable = AnyAbilityIsActivatable();
        SetShown(abilityNew, activatable);
        SetShown(abilitiesActivateAll, activatable);
    }
}

bool ProjectHeartbeat::DisasterReliefUnlocked() const {
    // Read without growing the project list: a game that never reached project 2 keeps it.
    const auto& projects = Save().projects;
    if (!projects || projects->size() < 2) {
        return false;
    }
    const ProjectSaveData& second = (*projects)[1];
    // Phases are numbered from 1, so the size check has to come before phase 5 is read. Project 2
    // is at index 1 of the list.
    return second.isPurchased && second.phases.size() >= 5 && second.GetPhaseSaveData(5).level > 0;
}

bool ProjectHeartbeat::DisasterAlertDue() const {
    const PlayerSaveDataToSave& data = Save().data;
    // An active disaster whose seed is 0 counts as no mission, and the repopulation timer decides
    // instead.
    const bool missionRunning = data.activeDisaster.has_value() && data.activeDisaster->seed != 0;
    if (!missionRunning) {
        return data.timeRemainingBeforeDisastersRepopulate == 0;
    }
    // An exact comparison with zero: a mission with time left raises no alert.
    return data.activeDisaster->timeRemaining == 0;
}

// Asks whether any level has been reached, claimed or not, so collecting a reward does not count
// against the button.
bool ProjectHeartbeat::AnyAchievementCompleted() const {
    if (achievementsData == nullptr) {
        return false;
    }
    const PlayerSaveData& save = Save();
    return std::any_of(achievementsData->achievements.begin(), achievementsData->achievements.end(),
                       [&save](const AchievementData& achievement) {
                           return AchievementCurrentLevel(achievement, save) > 0;
                       });
}

bool ProjectHeartbeat::NewAchievementCompleted() const {
    if (achievementsData == nullptr) {
        return false;
    }
    const PlayerSaveData& save = Save();
    // Achievements are numbered from 1 up to and including Count. One at level 3 with level 2
    // claimed is enough for the marker.
    for (int32_t k = 1; k <= achievementsData->Count(); ++k) {
        const AchievementData& achievement = achievementsData->GetAchievement(k);
        if (AchievementCurrentLevel(achievement, save) >
            AchievementClaimedLevel(save, k, achievement)) {
            return true;
        }
    }
    return false;
}

bool ProjectHeartbeat::AnyProjectReadyToPrestige(
    bool alsoReturnTrueIfAnyProjectHasPrestiged) const {
    const auto& projects = Save().projects;
    if (!projects) {
        return false;
    }
    return std::any_of(projects->begin(), projects->end(), [&](const ProjectSaveData& project) {
        return project.ReadyToPrestige() ||
               (alsoReturnTrueIfAnyProjectHasPrestiged && project.timesReset > 0);
    });
}

bool ProjectHeartbeat::AnyBoostIsActive() const {
    // The callback may be unset, so it is tested before the call. Owning this item counts as an
    // active boost even with no timed boost running.
    if (context_.session.itemOwned && context_.session.itemOwned("DoubleUp")) {
        return true;
    }
    const ProjectCalculator* calculator = Calculator();
    const auto& boosts = Save().data.activeBoosts;
    return calculator != nullptr &&
           std::any_of(boosts.begin(), boosts.end(), [calculator](const TimedBoostSaveData& b) {
               return calculator->TimeRemaining(b) > 0;
           });
}

// A list set on this component takes precedence over the calculator's. Callers treat null as
// nothing available.
const PhaseData* ProjectHeartbeat::Phases() const {
    if (phaseDataList != nullptr) {
        return phaseDataList;
    }
    const ProjectCalculator* calculator = Calculator();
    return calculator != nullptr ? &calculator->phaseDataList() : nullptr;
}

namespace {

// Walks the current project's phases and each phase's bonuses in order, counting the bonuses
// within the phase's reach that `counts` accepts; true as soon as the count reaches
// minRequired.
template <typename Counts>
bool CountBonuses(PlayerSaveData& save, const PhaseData* phases, int32_t minRequired,
                  Counts counts) {
    if (phases == nullptr) {
        return false;
    }
    const ProjectSaveData& project = save.GetCurrentProject();
    // The phase data and the save may differ in length; only phases present in both are visited,
    // which keeps both index accesses in range.
    const size_t phaseCount = std::min(phases->phases.size(), project.phases.size());
    int32_t count = 0;
    for (size_t i = 0; i < phaseCount; ++i) {
        const PhaseSaveData& saved = project.phases[i];
        for (size_t k = 0; k < phases->phases[i].bonuses.size(); ++k) {
            const BonusData& bonus = phases->phases[i].bonuses[k];
            // The order of the conditions matters: the count rises only after the level and the
            // caller's test have both passed. With minRequired 3 the walk stops at the third
            // match.
            if (bonus.level <= saved.level && counts(saved, k, bonus) && ++count >= minRequired) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// The test accepts everything within reach, so bonuses already bought count too and buying the
// last one does not make the feature look unavailable.
bool ProjectHeartbeat::SomeBonusesAreAvailable(int32_t minRequired) const {
    return CountBonuses(Save(), Phases(), minRequired,
                        [](const PhaseSaveData&, size_t, const BonusData&) { return true; });
}

bool ProjectHeartbeat::NewBonusesAreAffordable(int32_t minRequired) const {
    PlayerSaveData& save = Save();
    return CountBonuses(save, Phases(), minRequired,
                        [&save](const PhaseSaveData& saved, size_t k, const BonusData& bonus) {
                            // The size check guards the read of the purchase flag; a bonus without
                            // a stored flag is not counted. Each cost is compared with the funds
                            // by itself, and costs are not added up.
                            return k < saved.bonusesPurchased.size() &&
                                   !saved.bonusesPurchased[k] && save.CanAfford(bonus.cost);
                        });
}

// Uses the same walk as AnyAbilityIsActivatable but with the unlocked test in place of the ready
// test: this one brings up the button, the other its markers.
bool ProjectHeartbeat::AnyAbilityIsAvailable() const {
    const PhaseData* phases = Phases();
    return phases != nullptr &&
           AnyPhaseAbility(*phases, Save().GetCurrentProject(), AbilityIsUnlocked);
}

bool ProjectHeartbeat::AnyAbilityIsActivatable() const {
    const PhaseData* phases = Phases();
    return phases != nullptr &&
           AnyPhaseAbility(*phases, Save().GetCurrentProject(), AbilityIsReady);
}

}  // namespace orvane
