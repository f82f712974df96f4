/*
 * Binds a card to one phase of the current project and keeps its faces in line with the save. Init
 * picks the phase and replays the saved levels through SetLevel and SetHelperLevel, which write
 * the save and update the faces together. OnFrame then polls until the phase can be offered. A
 * purchase arrives through the locked face at Unlock, which sets level 1 and tells the listeners.
 */
#include "game/screens/phases/Phase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/Log.h"
#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/kit/anim/EntryAnimBase.h"
#include "game/screens/phases/LockedPhase.h"
#include "game/screens/phases/UnlockedPhase.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// A level past the largest count stays there: a save from elsewhere may hold any level, and
// a wrapped one would turn a bought phase back into a locked or negative one.
int32_t AddLevels(int32_t level, int32_t amount) {
    // Added in 64 bits so the sum itself cannot overflow: 2147483647 plus 1 is clamped back to
    // 2147483647.
    const int64_t sum = static_cast<int64_t>(level) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void Raise(GameEvent* event) {
    if (event != nullptr) {
        event->Raise();
    }
}

}  // namespace

PlayerSaveData& Phase::saveData() const {
    return context_.saveData;
}

ProjectCalculator* Phase::calculator() const {
    return &context_.calculator;
}

PhaseSaveData& Phase::phaseSaveData() const {
    return saveData().GetCurrentProject().GetPhaseSaveData(phaseNumber);
}

const SingleProjectData* Phase::currentProjectData() const {
    const int32_t project = saveData().data.currentProject;
    // Projects count from 1. A saved number of 0, or one past the list, gives null instead of an
    // access outside it.
    if (projectDataList == nullptr || project < 1 ||
        static_cast<size_t>(project) > projectDataList->projects.size()) {
        return nullptr;
    }
    return &projectDataList->GetProject(project);
}

// Gives the card the data of phase 1, matching the default phaseNumber, so phaseData is usable
// before Init when the balance is there.
void Phase::OnCreate() {
    if (phaseDataList != nullptr && !phaseDataList->phases.empty()) {
        phaseData = &phaseDataList->GetPhase(1);
    }
}

void Phase::Init(int32_t n) {
    Globals::Log("Init phase " + std::to_string(n));
    const SingleProjectData* project = currentProjectData();
    // The number has to fit the save, the phase list and the current project's texts alike. The
    // refusal comes before anything is written, so the card keeps its previous phase and state.
    if (phaseDataList == nullptr || project == nullptr || n < 1 || n > kSavedPhasesPerProject ||
        static_cast<size_t>(n) > phaseDataList->phases.size() ||
        static_cast<size_t>(n) > project->phases.size()) {
        Log::Error("Phase card: the balance has no phase " + std::to_string(n) +
                   " for the current project");
        return;
    }
    phaseNumber = n;
    phaseData = &phaseDataList->GetPhase(n);

    const ProjectSpecificPhaseData& texts = project->phases[static_cast<size_t>(n - 1)];
    SetLabel(text_PhaseNumber, "Phase " + std::to_string(n));
    SetLabel(text_PhaseDescription, texts.phaseName);
    for (const Ref<Image>& grey : {image_PhaseIconLocked, image_PhaseIconGrey}) {
        if (Image* image = grey.Get()) {
            image->sprite = texts.iconGreyscale;
        }
    }
    if (Image* image = image_PhaseIcon.Get()) {
        image->sprite = texts.icon;
    }
    if (ColourSetter* colours = colourSetter.Get()) {
        colours->SetColoursByPhaseNumber(n);
    }

    // A reference to the record that SetLevel writes, so replaying stores the same values again;
    // the point is to rebuild the faces and raise the events.
    const PhaseSaveData& saved = phaseSaveData();
    SetLevel(saved.level, true);
    SetHelperLevel(saved.helperLevel, true);
    // The card starts in the dim look even for a phase already bought; the next frame decides
    // whether it is available.
    SetAvailable(false);
    initialised = true;
}

void Phase::SetLevel(int32_t level, bool firstSetting) {
    phaseSaveData().level = level;
    if (level == 0) {
        SetShown(lockedPhase, true);
        SetShown(unlockedPhase, false);
        return;
    }
    SetShown(lockedPhase, false);
    SetShown(unlockedPhase, true);
    // The event marks the unlock, not each level. Going from 1 to 2 stays silent, while restoring
    // a save at level 7 raises it once, because the face has to be brought in then too.
    if (level == 1 || (firstSetting && level > 1)) {
        Raise(phaseUnlockedTrigger);
        if (UnlockedPhase* face = unlockedPhase.Get()) {
            face->AnimateIn(firstSetting);
        }
    }
}

void Phase::IncreaseLevel(int32_t amountToIncrease) {
    SetLevel(AddLevels(currentLevel(), amountToIncrease), false);
}

// The helper area is told about level 0 as well, since that is what puts its hire look in place.
// The event follows the rule of SetLevel: raised at level 1, or on the first setting above it.
void Phase::SetHelperLevel(int32_t level, bool firstSetting) {
    phaseSaveData().helperLevel = level;
    if (UnlockedPhase* face = unlockedPhase.Get()) {
        if (HelperSection* helpers = face->helperSection.Get()) {
            helpers->UpdateLevelDisplay(level);
        }
    }
    if (level == 1 || (firstSetting && level > 1)) {
        Raise(helperHiredTrigger);
    }
}

void Phase::IncreaseHelperLevel(int32_t amountToIncrease) {
    SetHelperLevel(AddLevels(currentHelperLevel(), amountToIncrease), false);
}

void Phase::SetAvailable(bool availableNow) {
    isAvailable = availableNow;
    SetShown(preAvailable.Get(), !availableNow);
    SetShown(available.Get(), availableNow);
    if (!availableNow) {
        return;
    }
    // Only on becoming available does the locked face play its entry animations; the dim look
    // returns before this.
    if (LockedPhase* face = lockedPhase.Get()) {
        AnimateInAllBelow(face->object());
    }
}

void Phase::OnFrame() {
    // Only a card that knows its phase can tell; once available it stays so.
    if (initialised && !isAvailable && BecameAvailable()) {
        SetAvailable(true);
    }
}

bool Phase::BecameAvailable() const {
    if (phaseNumber == 1) {
        return true;
    }
    // Half the price is rounded down, so a base cost of 25 needs a balance of 12. The level check
    // keeps a phase already bought available when the balance is lower.
    if (phaseNumber == 2) {
        // Shown as soon as half the price is there, so the player sees the goal coming.
        return (phaseData != nullptr &&
                saveData().CanAfford(std::floor(0.5 * phaseData->baseCost))) ||
               currentLevel() >= 1;
    }
    const SingleProjectData* project = currentProjectData();
    if (project == nullptr) {
        return false;
    }
    ProjectSaveData& saved = saveData().GetCurrentProject();
    // The phase before has to be bought, and two gates can hold back later phases. If the project
    // goes global after phase 5, phase 5 passes on its own and phase 6 waits for isGlobal;
    // completion works the same way.
    return saved.GetPhaseSaveData(phaseNumber - 1).level >= 1 &&
           (saved.isGlobal || phaseNumber <= project->globalAfterPhase()) &&
           (saved.isCompleted || phaseNumber <= project->completionAfterPhase);
}

// Takes no payment and does not check the price; the caller has settled that. The level is set
// before the signal, so listeners already read level 1.
void Phase::Unlock() {
    SoundManager& sound = context_.sound;
    sound.PlaySingle(sound.sfx.unlock, 1);
    sound.PlaySingle(sound.sfx.phaseUnlock, 0.4f);
    SetLevel(1, false);
    OnUnlocked.Emit(phaseNumber);
}

float Phase::ProgressTowardsNextLevel() const {
    if (phaseData == nullptr) {
        return 0;
    }
    const int32_t level = currentLevel();
    int32_t previous = 0;
    for (const BonusData& bonus : phaseData->bonuses) {
        // Relies on bonuses in ascending order. With milestones at 10 and 25, level 16 gives 6 /
        // 15 = 0.4, and level 10 starts the second stretch at 0. The first stretch counts from
        // level 0.
        if (level < bonus.level) {
            return static_cast<float>(level - previous) /
                   static_cast<float>(bonus.level - previous);
        }
        previous = bonus.level;
    }
    // Reached at or past the last milestone, and also when the phase has no bonuses.
    return 1;
}

}  // namespace orvane
