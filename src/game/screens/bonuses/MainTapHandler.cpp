/*
 * Turns presses on the main window into currency while the calculator reports a tap multiplier
 * above zero. A press goes from OnPress to Pressed, which decides whether it pays and refreshes
 * the cached price, then to AddCurrency, which credits the save and plays the sound, and to
 * AddBonusDisplay, which floats the amount. OnFrame must run between bursts, since it restores the
 * number of paying presses and ages the price.
 */
#include "game/screens/bonuses/MainTapHandler.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/World.h"
#include "game/audio/SoundManager.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/kit/controls/BonusAmountDisplay.h"
#include "game/kit/controls/BonusDisplayHandler.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {
// Presses counted in one frame beyond this many pay nothing.
constexpr int32_t kLastPayingPressIndex = 3;
}  // namespace

PlayerSaveData& MainTapHandler::saveData() const {
    return context_.saveData;
}

ProjectCalculator* MainTapHandler::calculator() const {
    return &context_.calculator;
}

void MainTapHandler::OnFrame() {
    pressedCount = 0;
    // The timer stops counting soon after reaching 1, because only "at least a second old" matters
    // to Pressed.
    if (timeSinceLastAmount < 1) {
        timeSinceLastAmount += world().time().deltaTime;
    }
}

bool MainTapHandler::OnPress(const PointerData& data) {
    Pressed(data.pressPosition);
    return true;
}

void MainTapHandler::Pressed(Vector2 worldPoint) {
    ProjectCalculator* calc = calculator();
    const float t = calc != nullptr ? calc->GetTapMultiplier() : 0;
    // The count is tested before it is raised, so counts 0 to 3 pay: four presses in a frame.
    if (t > 0 && pressedCount <= kLastPayingPressIndex) {
        // A mainAmount of 0 means that no press has paid yet, so the first one sets the price
        // without waiting for the timer.
        if (mainAmount == 0 || timeSinceLastAmount >= 1) {
            mainAmount = std::max(1.0, calc->GetCurrencyPerSecond(false, true));
            boostMultiplier = calc->GetTotalBoostMultiplier();
            timeSinceLastAmount = 0;
        }
        AddCurrency(t, worldPoint);
    }
    ++pressedCount;
}

void MainTapHandler::AddCurrency(float tapMultiplier, Vector2 worldPoint) {
    // With 50 per second, a multiplier of 2 and no boost a press earns 50 * 2 * 1 = 100.
    const double amount =
        mainAmount * static_cast<double>(tapMultiplier) * static_cast<double>(boostMultiplier);
    saveData().EarnCurrency(amount);
    AddBonusDisplay(amount, worldPoint);
    SoundManager& sound = context_.sound;
    sound.PlaySingle(sound.sfx.tapCircle, 0.1f, true);
}

void MainTapHandler::AddBonusDisplay(double amount, Vector2 worldPoint) {
    if (!bonusDisplayPrefab.valid()) {
        return;
    }
    SceneObject* root = world().CreateFromTemplate(bonusDisplayPrefab, nullptr);
    BonusAmountDisplay* display = FindBonusAmountDisplay(root);
    if (display == nullptr) {
        Log::Error("Main window taps: the template '" + bonusDisplayPrefab.name() +
                   "' has no floating amount");
        // The root is already in the world, so it has to be removed again or it would stay there.
        world().Destroy(root);
        return;
    }
    display->SetDisplay(amount, root->layout().ToLocal(worldPoint), false);
}

}  // namespace orvane
