/*
 * Drives the control of one helper ability from the saved timers rather than from a clock of its
 * own. Init binds the phase and the authored ability, then OnFrame reads the record each frame,
 * derives a state with StateFromSave and hands it to ChangeState, which restyles the control only
 * on a change. A press goes through ActivateIfReady, which leaves the look alone; the next frame
 * picks up the new timers.
 */
#include "game/screens/abilities/HelperAbility.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/state/PhaseShortcuts.h"
#include "game/kit/NotificationQuestion.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

// Phase numbers start at 1, so the initial 0 fails the range check and gives null. Callers must
// test the result before using it.
PhaseSaveData* HelperAbility::phaseSaveData() const {
    if (phaseNumber < 1 || phaseNumber > kSavedPhasesPerProject) {
        return nullptr;
    }
    PlayerSaveData& save = context_.saveData;
    return &save.GetCurrentProject().GetPhaseSaveData(phaseNumber);
}

// A duration of 0 leaves out the "for" part, so only the cooldown follows the description.
std::string HelperAbility::DescriptionText(const SingleHelperAbilityData& ability) {
    std::string text = ability.description;
    if (ability.duration > 0) {
        text += " for " + MyUtils::SecondsToTime(ability.duration);
    }
    text += " (Cooldown: " + MyUtils::SecondsToTime(ability.cooldown) + ")";
    return text;
}

void HelperAbility::Init(int32_t n, const SingleHelperAbilityData* ability) {
    phaseNumber = n;
    abilityData = ability;
    // Without an ability the labels keep their text. The button is still connected below, but
    // ActivateIfReady then refuses the press.
    if (ability != nullptr) {
        SetLabel(text_UnlockedAt, "Unlocked at level " + std::to_string(ability->availableAtLevel));
        SetLabel(text_AbilityName, ability->name);
        SetLabel(text_AbilityDescription, DescriptionText(*ability));
    }
    if (Button* press = button_ActivateAbility.Get()) {
        pressConnection_ = press->onClick.Connect([this] { ActivateIfReady(); });
    }
    if (HelperAbilityIcon* icon = abilityIcon.Get()) {
        icon->Init(n, ability);
    }
}

bool HelperAbility::ActivateIfReady() {
    PhaseSaveData* saved = phaseSaveData();
    // The null tests must come first, since the last operand dereferences both pointers. That call
    // also does the starting, so everything below runs only for an ability that has just started.
    if (saved == nullptr || abilityData == nullptr ||
        !ActivateAbilityIfReady(*saved, *abilityData)) {
        return false;
    }
    if (abilityData->multiplierType == MultiplierType::TappingMainWindow &&
        tutorialTrigger != nullptr) {
        tutorialTrigger->Raise();
    }
    SoundManager& sound = context_.sound;
    sound.PlaySingle(sound.sfx.activateAbility, 0.5f);
    AskForNotificationsOnce(context_, object());
    return true;
}

// The order of the checks decides the result: the level lock outranks both timers, and running
// outranks cooling down. With 12 seconds of running time and 3600 of cooldown left, the state is
// InProgress, and it turns to InCooldown once the first timer reaches 0. With no record or ability
// the present state is returned, so nothing changes.
AbilityState HelperAbility::StateFromSave() {
    const PhaseSaveData* saved = phaseSaveData();
    if (saved == nullptr || abilityData == nullptr) {
        return state;
    }
    if (saved->helperLevel < abilityData->availableAtLevel) {
        return AbilityState::Locked;
    }
    if (saved->helperAbility_TimeRemaining > 0) {
        return AbilityState::InProgress;
    }
    if (saved->helperAbility_CooldownTimeRemaining > 0) {
        return AbilityState::InCooldown;
    }
    return AbilityState::Available;
}

void HelperAbility::OnFrame() {
    const PhaseSaveData* saved = phaseSaveData();
    if (saved == nullptr || abilityData == nullptr) {
        return;  // nothing to follow: keep the last look
    }
    // The countdown is written here because it changes while the state stays the same, and
    // ChangeState ignores a repeated state. ChangeState leaves this label alone for the two timed
    // states, so the text survives the call below.
    const AbilityState next = StateFromSave();
    if (next == AbilityState::InProgress) {
        SetLabel(text_CooldownTime, MyUtils::SecondsToTime(saved->helperAbility_TimeRemaining));
    } else if (next == AbilityState::InCooldown) {
        SetLabel(text_CooldownTime,
                 MyUtils::SecondsToTime(saved->helperAbility_CooldownTimeRemaining));
    }
    ChangeState(next);
}

void HelperAbility::ChangeState(AbilityState newState) {
    // OnFrame calls this every frame, so an unchanged state has to end here. Anything that must
    // refresh continuously does not belong in the switch.
    if (newState == state) {
        return;
    }
    state = newState;
    // Only a locked ability says where it unlocks: a control opened while the ability runs
    // or cools down never passes through the ready look that would hide it.
    if (TextLabel* unlockedAt = text_UnlockedAt.Get()) {
        unlockedAt->object().SetActive(newState == AbilityState::Locked);
    }
    Image* mask = fillMask.Get();
    switch (newState) {
        case AbilityState::Locked:
            SetLabel(text_CooldownTime, "");
            alphaSetter.SetAlpha(0.5f);
            break;
        case AbilityState::Available:
            alphaSetter.SetAlpha(1);
            // Ready in words, not only by the brighter look.
            SetLabel(text_CooldownTime, "Ready");
            // Cooling down switches the mask off, so becoming ready has to switch it on again and
            // fill it.
            if (mask != nullptr) {
                mask->fillAmount = 1;
                mask->object().SetActive(true);
            }
            buttonAlphaSetter.SetAlpha(1);
            buttonMaskAlphaSetter.SetAlpha(1);
            break;
        case AbilityState::InProgress:
            buttonAlphaSetter.SetAlpha(1);
            buttonMaskAlphaSetter.SetAlpha(0.7f);
            break;
        case AbilityState::InCooldown:
            alphaSetter.SetAlpha(0.5f);
            if (mask != nullptr) {
                mask->object().SetActive(false);
            }
            buttonAlphaSetter.SetAlpha(0.5f);
            break;
        // OnFrame never asks for this state: with a record and an ability present, StateFromSave
        // gives one of the other four.
        case AbilityState::NotSet:
            break;
    }
}

}  // namespace orvane
