/*
 * Keeps the helper area of a phase card in step with the save and opens the hire-and-train screen
 * when it is pressed. The card pushes helper levels in through UpdateLevelDisplay, which swaps the
 * hire look for the train look, while OnFrame polls the balance and the running ability through
 * UpdateAffordability. Both buttons lead to AddOverlay, and no money is spent here. The phase
 * reference has to be set for prices and texts to appear; without it the area counts as
 * unaffordable.
 */
#include "game/screens/phases/HelperSection.h"

#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/PurchasePrices.h"
#include "game/kit/anim/EntryAnimBase.h"
#include "game/screens/phases/HelperOverlay.h"
#include "game/screens/phases/Phase.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// The press of a display-only button: its assigned button or the one on its object.
Button* PressOf(UpgradeButton* b) {
    if (b == nullptr) {
        return nullptr;
    }
    if (Button* assigned = b->button.Get()) {
        return assigned;
    }
    return b->object().GetComponent<Button>();
}

}  // namespace

PlayerSaveData& HelperSection::SaveData() const {
    return context_.saveData;
}

void HelperSection::Init() {
    if (initialized) {
        return;
    }
    initialized = true;
    object().SetActive(true);
    AnimateInAllBelow(object());
    // Called at once so the buttons start with the right look instead of waiting up to 0.2 s for
    // the first timed refresh.
    UpdateAffordability();
    const Phase* card = phase.Get();
    if (HelperAbilityIcon* icon = abilityIcon.Get(); icon != nullptr && card != nullptr) {
        icon->Init(card->phaseNumber,
                   card->phaseData != nullptr ? &card->phaseData->helper.ability : nullptr);
    }
    SoundManager& sound = context_.sound;
    sound.PlaySingle(sound.sfx.whoosh, 1);
}

// Holds only at helper level 0: once the helper is hired, training takes over and this stays false
// at any balance.
bool HelperSection::CanAffordHire() const {
    const Phase* card = phase.Get();
    if (card == nullptr || card->phaseData == nullptr || card->currentHelperLevel() != 0) {
        return false;
    }
    return SaveData().CanAfford(prices::HirePrice(card->phaseData->helper));
}

bool HelperSection::CanAffordTraining() const {
    const Phase* card = phase.Get();
    if (card == nullptr || card->phaseData == nullptr) {
        return false;
    }
    const SingleHelperData& helper = card->phaseData->helper;
    const int32_t helperLevel = card->currentHelperLevel();
    // Training needs a hired helper below the cap. With a maximum of 10, levels 1 to 9 can be
    // trained, while 0 and 10 are refused before a price is worked out.
    if (helperLevel <= 0 || helperLevel >= helper.GetMaxLevel()) {
        return false;
    }
    const ProjectCalculator* calculator = &context_.calculator;
    const float factor = calculator != nullptr
                             ? calculator->GetCurrentProjectHelperMultiplier(
                                   card->phaseNumber, MultiplierType::TrainingCost)
                             : 1.0f;
    return SaveData().CanAfford(prices::TrainingPrice(helper, helperLevel, factor));
}

void HelperSection::UpdateAffordability() {
    if (UpgradeButton* buy = button_Buy.Get()) {
        buy->UpdateAffordability(CanAffordHire());
    }
    if (UpgradeButton* train = button_Train.Get()) {
        train->UpdateAffordability(CanAffordTraining());
    }
    const Phase* card = phase.Get();
    if (SceneObject* running = abilityActive.Get(); running != nullptr && card != nullptr) {
        // Follows the time left in the save, so the marker goes out at the first refresh after it
        // reaches 0.
        running->SetActive(card->phaseSaveData().helperAbility_TimeRemaining > 0);
    }
}

// Takes the level as an argument and stores nothing; the card writes the save before it calls
// this. Going back to 0 restores the hire look.
void HelperSection::UpdateLevelDisplay(int32_t newLevel) {
    SetLabel(text_Level, std::to_string(newLevel));
    const Phase* card = phase.Get();
    const SingleProjectData* project = card != nullptr ? card->currentProjectData() : nullptr;
    // Phase numbers start at 1 and the list at 0, so phase 3 reads entry 2. A number outside the
    // list gives null, which leaves the name empty and the portrait's sprite as it was.
    const ProjectSpecificPhaseData* texts =
        project != nullptr && card->phaseNumber >= 1 &&
                static_cast<size_t>(card->phaseNumber) <= project->phases.size()
            ? &project->phases[static_cast<size_t>(card->phaseNumber - 1)]
            : nullptr;
    const bool hired = newLevel > 0;
    if (hired) {
        SetLabel(text_Helper, "Helper");
        SetLabel(text_HelperName, texts != nullptr ? texts->helperName : std::string());
        if (Image* portrait = image_HelperIcon.Get(); portrait != nullptr && texts != nullptr) {
            portrait->sprite = texts->helperIconSmall;
        }
    } else {
        SetLabel(text_Helper, "Hire Helper");
        SetLabel(text_HelperName, "Helpers do the work for you");
    }
    SetShown(level.Get(), hired);
    SetShown(button_Buy, !hired);
    SetShown(button_Train, hired);
    SetShown(helperAvailable.Get(), !hired);
    SetShown(image_HelperIcon, hired);
}

SceneObject* HelperSection::AddOverlay() {
    // The search covers the whole world, so a screen opened from another card blocks this one too.
    if (world().FindComponent<HelperOverlay>() != nullptr) {
        return nullptr;
    }
    if (!helperOverlayPrefab.valid()) {
        Log::Error("Helper area: no hire-and-train screen to open");
        return nullptr;
    }
    SceneObject* container = overlayContainer.Get();
    if (container == nullptr) {
        // Climbs from the area to the ancestor without a parent, so the screen is not confined to
        // the card.
        container = &object();
        while (container->parent() != nullptr) {
            container = container->parent();
        }
    }
    SceneObject* root = world().CreateFromTemplate(helperOverlayPrefab, container);
    HelperOverlay* overlay =
        root != nullptr ? root->FindComponentBelow<HelperOverlay>(true) : nullptr;
    if (overlay == nullptr) {
        Log::Error("Helper area: the screen template has no HelperOverlay");
        // The objects already exist at this point, so they are destroyed or they would stay in the
        // scene without a screen to close them.
        if (root != nullptr) {
            world().Destroy(root);
        }
        return nullptr;
    }
    overlay->Init(phase.Get());
    return root;
}

// Connected on show and dropped in OnHide, so presses open the screen only while the area is
// shown.
void HelperSection::OnShow() {
    if (Button* press = PressOf(button_Buy.Get())) {
        buyConnection_ = press->onClick.Connect([this] { AddOverlay(); });
    }
    if (Button* press = PressOf(button_Train.Get())) {
        trainConnection_ = press->onClick.Connect([this] { AddOverlay(); });
    }
}

void HelperSection::OnFrame() {
    timeSinceLastUpdate += world().time().deltaTime;
    if (timeSinceLastUpdate >= 0.2f) {
        // Reset to zero, not reduced by 0.2, so a long frame causes one refresh and no catch-up.
        timeSinceLastUpdate = 0;
        UpdateAffordability();
    }
}

void HelperSection::OnHide() {
    buyConnection_.Reset();
    trainConnection_.Reset();
}

}  // namespace orvane
