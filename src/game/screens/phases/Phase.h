#pragma once

#include <cstdint>
#include <vector>

#include "core/GameEvent.h"
#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/ColourName.h"
#include "game/data/PhaseData.h"
#include "game/data/ProjectData.h"
#include "game/kit/look/ColourSetter.h"
#include "game/state/SaveRecords.h"

namespace orvane {

struct GameContext;
class LockedPhase;
class PlayerSaveData;
class ProjectCalculator;
class UnlockedPhase;

// One phase card of the project screen. The save holds the level; the card rebuilds its
// faces from it in Init: the dim pre-available look, the locked face with the unlock price
// once the phase can be bought, and the unlocked face from level 1.
class Phase : public Component {
    ORVANE_COMPONENT(Phase, Component)
public:
    using Unlocked = Signal<int32_t>;

    // The card reads and writes the context's player state.
    explicit Phase(const GameContext& context) : context_(context) {}

    // The card's look before and after the phase can be bought.
    Ref<SceneObject> preAvailable;
    Ref<SceneObject> available;
    bool isAvailable = false;
    // Shared scene-wide signals; either may be left unset.
    GameEvent* phaseUnlockedTrigger = nullptr;
    GameEvent* helperHiredTrigger = nullptr;
    Ref<TextLabel> text_PhaseNumber;
    Ref<TextLabel> text_PhaseDescription;
    Ref<Image> image_PhaseIconLocked;
    Ref<Image> image_PhaseIcon;
    Ref<Image> image_PhaseIconGrey;
    // Not written by the card.
    Ref<TextLabel> text_Time;
    Ref<ColourSetter> colourSetter;
    // Not read by the card: the colour setter holds the cycle it uses.
    std::vector<ColourName> backgroundColours{ColourName::Blue, ColourName::Green, ColourName::Red,
                                              ColourName::Yellow};
    // The two faces of the card.
    Ref<LockedPhase> lockedPhase;
    Ref<UnlockedPhase> unlockedPhase;
    // The authored balance; must outlive the card.
    const ProjectData* projectDataList = nullptr;
    const PhaseData* phaseDataList = nullptr;

    // Phase 1 until Init; null while the balance is not set.
    const SinglePhaseData* phaseData = nullptr;
    int32_t phaseNumber = 1;
    bool initialised = false;

    // Raised with the phase number when the player buys the phase.
    Unlocked OnUnlocked;

    // The current project's record of this phase, looked up on every call: loading replaces
    // the records.
    PhaseSaveData& phaseSaveData() const;
    int32_t currentLevel() const { return phaseSaveData().level; }
    int32_t currentHelperLevel() const { return phaseSaveData().helperLevel; }

    // Refused with an error line when the balance does not have phase n.
    void Init(int32_t phaseNumber);
    void SetLevel(int32_t level, bool firstSetting);
    void IncreaseLevel(int32_t amountToIncrease);
    void SetHelperLevel(int32_t level, bool firstSetting);
    void IncreaseHelperLevel(int32_t amountToIncrease);
    void SetAvailable(bool isAvailable);
    void Unlock();
    // Share of the way from the last bonus milestone reached to the next one; 1 past the last.
    float ProgressTowardsNextLevel() const;

    // The services the card and its parts work with.
    PlayerSaveData& saveData() const;
    ProjectCalculator* calculator() const;
    // The current project's balance record; null when the balance does not have it.
    const SingleProjectData* currentProjectData() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool BecameAvailable() const;

    const GameContext& context_;
};

}  // namespace orvane
