/*
 * Runs the screen where a phase's helper is hired and trained. Init ties it to a phase card and
 * fills it in; from then on the helper level is read from the card each time, so the screen keeps
 * no copy of it. Purchases from both buttons arrive in OnPurchased, which raises the level on the
 * card, redraws and plays the animations and sounds. The connections last from OnShow to OnHide,
 * and Close destroys the screen once its panel has moved out.
 */
#include "game/screens/phases/HelperOverlay.h"

#include <string>

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/NumberFormat.h"
#include "game/data/PurchasePrices.h"
#include "game/kit/anim/EntryAnimBase.h"
#include "game/screens/phases/Phase.h"

namespace orvane {

namespace {

// Takes a pointer to a member of SFX, so callers name a clip and it is looked up in the sound
// manager's own set.
void PlaySound(SoundManager& sound, const AudioClip SFX::*clip, float volume) {
    sound.PlaySingle(sound.sfx.*clip, volume);
}

}  // namespace

// Spreads levels 1 to steps evenly over 0.075 to 0.925 of the ring. With five steps, level 1 gives
// 0.075, level 3 gives 2 * 0.85 / 4 + 0.075 = 0.5, and level 5 gives 0.925. Fewer than two steps
// are handled first because steps - 1 is the divisor.
float HelperOverlay::RingFill(int32_t helperLevel, int32_t steps) {
    if (steps < 2) {
        return 0.925f;  // a single step is the whole ring
    }
    return (static_cast<float>(helperLevel - 1) * 0.85f) / static_cast<float>(steps - 1) + 0.075f;
}

// With no card or no phase data, only the reference is stored, and the other methods that need the
// card return early too.
void HelperOverlay::Init(Phase* card) {
    phase = MakeRef(card);
    if (card == nullptr || card->phaseData == nullptr) {
        return;
    }
    const SingleHelperData& helper = card->phaseData->helper;
    if (const SingleProjectData* project = card->currentProjectData()) {
        // Phase numbers start at 1, so phase 1 reads index 0. A number past the end of the
        // project's list leaves the portrait unchanged.
        if (Image* portrait = helperIcon.Get();
            portrait != nullptr &&
            static_cast<size_t>(card->phaseNumber) <= project->phases.size()) {
            portrait->sprite =
                project->phases[static_cast<size_t>(card->phaseNumber - 1)].helperIconLarge;
        }
    }
    if (ColourSetter* colours = colourSetter.Get()) {
        colours->SetColoursByPhaseNumber(card->phaseNumber);
    }
    UpdateDisplay();
    if (HelperAbility* control = ability.Get()) {
        // Passes the address of the ability inside the card's phase data, not a copy.
        control->Init(card->phaseNumber, &helper.ability);
    }
    AnimateIn();
}

// Rebuilds the whole display from the card's current level, so it can be called again after each
// purchase. Level 0 shows the hiring view, anything higher the training view.
void HelperOverlay::UpdateDisplay() {
    Phase* card = phase.Get();
    if (card == nullptr || card->phaseData == nullptr) {
        return;
    }
    const SingleHelperData& helper = card->phaseData->helper;
    const int32_t level = card->currentHelperLevel();
    const int32_t cap = helper.GetMaxLevel();

    SetCost();
    if (const SingleProjectData* project = card->currentProjectData();
        project != nullptr && static_cast<size_t>(card->phaseNumber) <= project->phases.size()) {
        SetLabel(text_HelperName,
                 project->phases[static_cast<size_t>(card->phaseNumber - 1)].helperName);
    }

    if (level <= 0) {
        SetShown(currentLevel.Get(), false);
        SetShown(trainingSection.Get(), false);
        if (ButtonWithCost* hire = button_Hire.Get()) {
            hire->object().SetActive(true);
            // Set here and not each frame, since the hire price depends on the helper's data
            // alone, unlike the training price.
            hire->SetCost(prices::HirePrice(helper), 1);
        }
        SetLabel(text_Tutorial, "Hire a helper to automate work on this phase");
    } else {
        SetShown(currentLevel.Get(), true);
        SetShown(trainingSection.Get(), true);
        if (ButtonWithCost* hire = button_Hire.Get()) {
            hire->object().SetActive(false);
        }
        // Level 3 uses multipliers[2]. A level beyond the table keeps the previous text.
        if (static_cast<size_t>(level) <= helper.multipliers.size()) {
            SetLabel(text_CurrentMultiplier,
                     FactorText(helper.multipliers[static_cast<size_t>(level - 1)]));
        }
        // With a cap of 10, level 9 reads "level 9" and level 10 reads "level MAX".
        SetLabel(text_CurrentLevel,
                 "level " + (level == cap ? std::string("MAX") : std::to_string(level)));
        const bool trainable = level < cap;
        if (ButtonWithCost* train = button_Train.Get()) {
            train->object().SetActive(trainable);
        }
        SetLabel(text_Tutorial, trainable ? "Train your helper to be more productive"
                                          : "This helper is fully trained!");
    }

    // The k-th display stands for level k and also receives the current level to compare with.
    // Displays beyond the multiplier table are left untouched.
    for (size_t k = 1; k <= helperLevels.size(); ++k) {
        HelperLevelDisplay* step = helperLevels[k - 1].Get();
        if (step != nullptr && k <= helper.multipliers.size()) {
            step->SetLevel(helper.multipliers[k - 1], static_cast<int32_t>(k), level);
        }
    }
    if (Image* ring = helperRing.Get()) {
        ring->fillAmount = RingFill(level, static_cast<int32_t>(helperLevels.size()));
    }
}

// Prices the next training step. The TrainingCost multiplier can change while the screen is open,
// so OnFrame repeats this each frame. Below level 1 there is nothing to train, and it returns.
void HelperOverlay::SetCost() {
    const Phase* card = phase.Get();
    ButtonWithCost* train = button_Train.Get();
    if (card == nullptr || card->phaseData == nullptr || train == nullptr) {
        return;
    }
    const int32_t level = card->currentHelperLevel();
    if (level < 1) {
        return;
    }
    const ProjectCalculator* calculator = &context_.calculator;
    const float factor = calculator != nullptr
                             ? calculator->GetCurrentProjectHelperMultiplier(
                                   card->phaseNumber, MultiplierType::TrainingCost)
                             : 1.0f;
    train->SetCost(prices::TrainingPrice(card->phaseData->helper, level, factor), 1);
}

// Handles hiring and training alike: hiring is simply the step from level 0 to 1. At the cap it
// returns before changing the level or playing a sound.
void HelperOverlay::OnPurchased() {
    Phase* card = phase.Get();
    if (card == nullptr || card->phaseData == nullptr) {
        return;
    }
    const int32_t cap = card->phaseData->helper.GetMaxLevel();
    if (card->currentHelperLevel() >= cap) {
        return;
    }
    card->IncreaseHelperLevel(1);
    // Must come before the animations, because after a hire it shows the sections that were hidden
    // at level 0.
    UpdateDisplay();
    const int32_t level = card->currentHelperLevel();
    if (level == 1) {
        PlaySound(context_.sound, &SFX::unlock, 1);
        AnimateInRevealed();
    }
    if (level >= 1 && static_cast<size_t>(level) <= helperLevels.size()) {
        if (HelperLevelDisplay* step = helperLevels[static_cast<size_t>(level - 1)].Get()) {
            AnimateInAllBelow(step->object());
        }
    }
    // Also plays on a hire, on top of the unlock sound. Reaching the cap selects the echo version.
    PlaySound(context_.sound, level < cap ? &SFX::tripleBeep : &SFX::tripleBeepEcho, 0.2f);
}

void HelperOverlay::AnimateIn() {
    AnimateInAllBelow(object());
}

// Used after a hire, when newly shown parts should animate in.
void HelperOverlay::AnimateInRevealed() {
    // The first entry animation is the panel's slide: the screen is already in place.
    EntryAnimBase* panel = object().FindComponentBelow<EntryAnimBase>();
    for (EntryAnimBase* anim : object().ComponentsBelow<EntryAnimBase>(true)) {
        if (anim != panel) {
            anim->AnimateIn();
        }
    }
}

void HelperOverlay::Close() {
    // A second press while the panel is moving out must not start the exit again.
    if (closing_) {
        return;
    }
    closing_ = true;
    SceneObject* root = &object();
    World* owner = &world();
    // The first entry animation is the screen's panel; the screen goes once it has left.
    EntryAnimBase* panel = root->FindComponentBelow<EntryAnimBase>();
    if (panel == nullptr) {
        owner->Destroy(root);
        return;
    }
    // Captures a reference to the root and the world instead of this, so the callback does nothing
    // if the screen was destroyed before the animation ended.
    panel->AnimateOut([ref = MakeRef(root), owner] {
        if (SceneObject* target = ref.Get()) {
            owner->Destroy(target);
        }
    });
}

// The handlers capture this, so OnHide has to drop these connections.
void HelperOverlay::OnShow() {
    if (ButtonWithCost* hire = button_Hire.Get()) {
        hireConnection_ = hire->OnPurchased.Connect([this] { OnPurchased(); });
    }
    if (ButtonWithCost* train = button_Train.Get()) {
        trainConnection_ = train->OnPurchased.Connect([this] { OnPurchased(); });
    }
    if (Button* close = button_Close.Get()) {
        closeConnection_ = close->onClick.Connect([this] { Close(); });
    }
}

void HelperOverlay::OnFrame() {
    SetCost();
}

// Showing the screen again makes new connections.
void HelperOverlay::OnHide() {
    hireConnection_.Reset();
    trainConnection_.Reset();
    closeConnection_.Reset();
}

}  // namespace orvane
