/*
 * Keeps the labels of a phase's face in step with its card by polling. ShowLevel compares the
 * card's level with the last one written and rewrites both labels on a change, while a timer in
 * OnFrame calls RefreshOutput alone. A missing card or label just skips the write.
 */
#include "game/screens/phases/UnlockedPhase.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/kit/anim/EntryAnimBase.h"
#include "game/screens/phases/Phase.h"

namespace orvane {

void UnlockedPhase::AnimateIn(bool firstSetting) {
    AnimateInAllBelow(object());
    if (!firstSetting) {
        SoundManager& sound = context_.sound;
        sound.PlaySingle(sound.sfx.whoosh, 1);
    }
}

void UnlockedPhase::OnStart() {
    // Hidden before the first frame; for a card already at level 5, OnFrame then calls Init on it.
    if (HelperSection* helpers = helperSection.Get()) {
        helpers->object().SetActive(false);
    }
    ShowLevel();
}

void UnlockedPhase::OnFrame() {
    // Helpers come to a phase at level 5; Init shows the area once.
    if (const Phase* card = phase.Get(); card != nullptr && card->currentLevel() >= 5) {
        if (HelperSection* helpers = helperSection.Get()) {
            helpers->Init();
        }
    }
    ShowLevel();
    timeSinceLastUpdate += world().time().deltaTime;
    if (timeSinceLastUpdate >= 1) {
        // Restarts from zero and drops the overshoot, so refreshes are at least a second apart.
        timeSinceLastUpdate = 0;
        RefreshOutput();
    }
}

void UnlockedPhase::ShowLevel() {
    const Phase* card = phase.Get();
    if (card == nullptr) {
        return;
    }
    const int32_t level = card->currentLevel();
    // This runs every frame, so text is built only on a change. The initial -1 lets even level 0
    // be written the first time.
    if (level == knownLevel) {
        return;
    }
    knownLevel = level;
    SetLabel(text_Level, std::to_string(level));
    RefreshOutput();
}

void UnlockedPhase::RefreshOutput() {
    const Phase* card = phase.Get();
    TextLabel* label = text_Output.Get();
    const ProjectCalculator* calculator = &context_.calculator;
    if (card == nullptr || label == nullptr || calculator == nullptr) {
        return;
    }
    std::string text = "+";
    text += MyUtils::FormatCurrency(calculator->GetCurrentProjectOutput(card->phaseNumber));
    label->SetText(std::move(text));
}

}  // namespace orvane
