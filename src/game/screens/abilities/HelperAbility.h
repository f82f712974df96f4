#pragma once

#include <cstdint>

#include "core/GameEvent.h"
#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/PhaseData.h"
#include "game/kit/look/AlphaSetter.h"
#include "game/screens/abilities/AbilityState.h"
#include "game/screens/abilities/HelperAbilityIcon.h"
#include "game/state/SaveRecords.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;

// The control of one helper ability: its name, description and icon, a press to start it,
// and a look that follows the phase's saved timers (locked, ready, running, cooling down).
class HelperAbility : public Component {
    ORVANE_COMPONENT(HelperAbility, Component)
public:
    // The timers live in the context's player state.
    explicit HelperAbility(const GameContext& context) : context_(context) {}

    Ref<HelperAbilityIcon> abilityIcon;
    // Optional.
    Ref<TextLabel> text_UnlockedAt;
    Ref<TextLabel> text_AbilityName;
    Ref<TextLabel> text_AbilityDescription;
    Ref<TextLabel> text_CooldownTime;
    Ref<Button> button_ActivateAbility;
    Ref<Image> fillMask;
    AlphaSetter buttonAlphaSetter;
    AlphaSetter buttonMaskAlphaSetter;
    // Raised when a tapping ability starts; may be left unset.
    GameEvent* tutorialTrigger = nullptr;
    AlphaSetter alphaSetter;
    int32_t phaseNumber = 0;
    // Must outlive the control. Null until Init.
    const SingleHelperAbilityData* abilityData = nullptr;
    AbilityState state = AbilityState::NotSet;

    // The current project's record of the phase, looked up on every call: loading replaces
    // the records. Null before Init.
    PhaseSaveData* phaseSaveData() const;

    void Init(int32_t phaseNumber, const SingleHelperAbilityData* abilityData);
    // Starts the ability when the helper is trained far enough and it is neither running nor
    // cooling down; true when it started.
    bool ActivateIfReady();
    void ChangeState(AbilityState newState);
    // The state the saved timers call for.
    AbilityState StateFromSave();

    // "Effect for 30 sec (Cooldown: 1 hr)": the description with the duration, when the
    // ability lasts, and the cooldown.
    static std::string DescriptionText(const SingleHelperAbilityData& ability);

protected:
    void OnFrame() override;

private:
    const GameContext& context_;
    ScopedConnection pressConnection_;
};

}  // namespace orvane
