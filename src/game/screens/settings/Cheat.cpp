/*
 * Pays out the money and the skipped time's earnings when its button is pressed, with the
 * connection held only between OnShow and OnHide.
 */
#include "game/screens/settings/Cheat.h"

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void Cheat::OnCreate() {
    if (!button.Get()) {
        button = MakeRef(object().GetComponent<Button>());
    }
}

void Cheat::OnShow() {
    if (Button* b = button.Get()) {
        clicked_ = b->onClick.Connect([this] { OnClick(); });
    }
}

void Cheat::OnClick() {
    PlayerSaveData& save = context_.saveData;
    save.EarnCurrency(money);
    // Worked out before the boosts are aged below, so the calculator sees them with their old
    // start times.
    const double earned =
        context_.calculator.GetCurrencyEarnedAndReduceTimers(static_cast<float>(seconds), true);
    save.EarnCurrency(earned);
    if (seconds > 0) {
        for (TimedBoostSaveData& boost : save.data.activeBoosts) {
            // Moving the start back ages the boost: with 60 seconds, one started at 12:00 counts
            // as started at 11:59.
            boost.SetTimeStarted(boost.timeStarted().AddSeconds(-static_cast<double>(seconds)));
        }
    }
    Log::Info("Developer: granted " + MyUtils::FormatCurrency(money) + " and skipped " +
              std::to_string(seconds) + " seconds (" + MyUtils::FormatCurrency(earned) + ")");
}

}  // namespace orvane
