#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/DateTime.h"
#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "game/kit/WorldMapLink.h"
#include "game/screens/project/DelayedReward.h"
#include "platform/backend/CallbackScope.h"

namespace orvane {

struct GameContext;
struct AchievementsData;
class GameEvent;
struct PhaseData;
class PlayerSaveData;
class Popup;
class PopupContainer;
class ProjectCalculator;
class Random;
class SceneObject;
class TextLabel;
struct TimedBoostData;
namespace backend {
struct PlayFabError;
}

// The project screen's clock: every frame it credits the current project's earnings and saves
// once a minute; when the screen starts and whenever the app comes back to the foreground it
// fetches the trusted time and credits the time the player was away, at once for a short
// absence or through the welcome-back screen. It also runs, in a fixed order, the schedules
// of the screen's recurring events, standing popups and menu markers.
class ProjectHeartbeat : public Component {
    ORVANE_COMPONENT(ProjectHeartbeat, Component)
public:
    // The services come from the context (tests make their own).
    explicit ProjectHeartbeat(const GameContext& context);
    ~ProjectHeartbeat() override;

    Ref<TextLabel> debugText;  // diagnostics; nothing writes to it
    // Raised instead of a welcome back when there is nothing to report (the project banner).
    GameEvent* showProjectNameEvent = nullptr;
    ObjectTemplate welcomeBackPrefab;
    Ref<SceneObject> helicopterContainer;
    ObjectTemplate helicopterPrefab;
    // The live standing popups, or none.
    Ref<Popup> offlinePopup;
    Ref<SceneObject> globalFundsPopup;
    Ref<Popup> unclaimedGemsPopup;
    ObjectTemplate globalFundsPrefab;
    ObjectTemplate offlinePrefab;
    ObjectTemplate rewardPrefab;
    ObjectTemplate donationPrefab;
    ObjectTemplate unclaimedGemsPrefab;
    // The popup stack new popups are created under.
    Ref<PopupContainer> popupContainer;
    const PhaseData* phaseDataList = nullptr;
    const TimedBoostData* boostDataList = nullptr;
    // Menu feature buttons, their markers, and whether each feature has become available on
    // this screen (not saved: detected again after every reload).
    Ref<SceneObject> boostsButton;
    Ref<SceneObject> currentBoostDisplay;
    bool boostsAvailable = false;
    Ref<SceneObject> bonusButton;
    Ref<SceneObject> bonusesBuyAll;
    Ref<SceneObject> bonusNew;
    bool bonusesAvailable = false;
    Ref<SceneObject> disasterButton;
    Ref<SceneObject> disasterAlert;
    bool disasterReliefAvailable = false;
    Ref<SceneObject> achievementsButton;
    Ref<SceneObject> achievementsAlert;
    bool achievementsAvailable = false;
    const AchievementsData* achievementsData = nullptr;
    // The map button, which knows the map screen once it has made it.
    Ref<WorldMapLink> worldMapButton;
    Ref<SceneObject> prestigeButton;
    Ref<SceneObject> prestigeAlert;
    bool prestigeAvailable = false;
    Ref<SceneObject> abilitiesButton;
    Ref<SceneObject> abilitiesActivateAll;
    Ref<SceneObject> abilityNew;
    bool abilitiesAvailable = false;
    // Starts a fresh backend login after an offline resume; the screen wires it to its
    // login component.
    std::function<void()> playfabLogin;
    DelayedReward helicopterReward{20, 60, 2};
    DelayedReward donationReward{240, 360, 3};
    DelayedReward adReward{700, 1000, 3};
    // Indices into the boost list of every boost offered as a video reward, in list order.
    std::vector<int32_t> rewardBoostIndices;
    bool isPaused = false;               // the app is in the background
    bool waitingForWelcomeBack = false;  // a server-time request is outstanding
    Ref<SceneObject> welcomeBack;        // the live welcome-back screen, or none

    // Credits the time away against the server time (the device clock when offline).
    void WelcomeBack(bool fromStart);
    // A resume after the trusted clock was moved on to `now` (a test script's clock step):
    // the time away is credited as WelcomeBack does, against that time instead of a fresh
    // server time, which would not know of the move.
    void WelcomeBackAt(DateTime now);
    void HandleGotTime(DateTime time);
    void OnFailedToGetTime(const backend::PlayFabError& error);

    // Donations and video-reward offers: a boost granted by a film still runs, and the
    // handlers of a card's removal, which start the next wait.
    bool IsAdRewardBoostActive() const;
    void OnDonationAccepted(Popup* popup);
    void OnRewardAccepted(Popup* popup);

    // Seams for tests: the device's UTC clock and the random source of the three timers and
    // of the trucks' loads.
    void SetDeviceClock(std::function<DateTime()> clock) { deviceClock_ = std::move(clock); }
    void SetRandom(Random* random);

    // Whether the current project has a bonus within its phases' reach (bought or not), and
    // one of those not bought yet that the player can afford.
    bool AnyBonusIsAvailable() const { return SomeBonusesAreAvailable(1); }
    bool NewBonusIsAffordable() const { return NewBonusesAreAffordable(1); }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnPauseChanged(bool paused) override;

private:
    PlayerSaveData& Save() const;
    // The first steps of a welcome back: false when there is nothing to credit (a charity
    // film is playing, or the project has only just been started: its name is shown).
    bool WelcomeBackApplies();
    ProjectCalculator* Calculator() const;
    double EarnedOver(float seconds, bool reduceGlobalTimers) const;
    void HideFeatureButtonsAndMarkers();
    void ShowWelcomeBackScreen();
    // Creates a card under the popup stack and adds it there; none without stack or template.
    Ref<Popup> AddStandingCard(const ObjectTemplate& prefab);
    void BackgroundChanged(bool toBackground);

    // Steps of the frame update whose behaviour arrives with the screens they drive.
    void RunTruckSchedule();
    void RunDonationAndVideoSchedules();
    void RunStandingPopups();    // unclaimed-gems and offline cards
    void RunGlobalFundsPopup();  // global funds: no popup yet
    void RunFeatureMarkers();

    // The tests of the menu's features.
    bool DisasterReliefUnlocked() const;
    bool DisasterAlertDue() const;
    bool AnyAchievementCompleted() const;
    bool NewAchievementCompleted() const;
    bool AnyProjectReadyToPrestige(bool alsoReturnTrueIfAnyProjectHasPrestiged) const;
    bool AnyBoostIsActive() const;
    bool SomeBonusesAreAvailable(int32_t minRequired) const;
    bool NewBonusesAreAffordable(int32_t minRequired) const;
    bool AnyAbilityIsAvailable() const;
    bool AnyAbilityIsActivatable() const;
    const PhaseData* Phases() const;

    const GameContext& context_;
    std::function<DateTime()> deviceClock_;
    Random* random_ = nullptr;  // the process-wide source when null
    // Seconds the frames earned while the server time was awaited: the project's last active
    // time stood still meanwhile, so the catch-up leaves them out rather than pay them twice.
    float secondsEarnedWhileWaiting_ = 0;
    // The offline card has been put up since the last login: once the player closes it, it
    // stays closed until a later loss of the connection.
    bool offlineCardShown_ = false;
    // The live donation card's and video-reward offer's removal.
    ScopedConnection donationRemoved_;
    ScopedConnection rewardRemoved_;
    // Drops the server-time handlers when the screen goes away first.
    backend::CallbackScope calls_;
};

}  // namespace orvane
