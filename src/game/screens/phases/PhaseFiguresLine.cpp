/*
 * Keeps a phase card's three figure labels in step with the calculator. OnShow and OnFrame both go
 * through Refresh, which computes the figures, compares each with the value last shown and writes
 * just the labels that differ.
 */
#include "game/screens/phases/PhaseFiguresLine.h"

#include <cmath>
#include <string>

#include "engine/SceneObject.h"
#include "game/calculator/PhaseFigures.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/screens/phases/Phase.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void PhaseFiguresLine::OnShow() {
    // Forced, so the labels are rewritten even if the figures equal those last shown.
    Refresh(true);
}

void PhaseFiguresLine::OnFrame() {
    Refresh(false);
}

void PhaseFiguresLine::Refresh(bool force) {
    const Phase* card = phase.Get();
    // Returns without touching the remembered values, so the first frame after the card is
    // initialised still finds a difference and fills the labels.
    if (card == nullptr || !card->initialised) {
        return;
    }
    const PhaseFigures figures = GetPhaseFigures(
        context_.calculator, context_.saveData.data.currentProject, card->phaseNumber);

    // The clock notation shows whole seconds, rounded up: compare those.
    const float seconds = std::ceil(figures.timeLeft);
    if (force || seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        if (TextLabel* label = text_TimeLeft.Get()) {
            label->SetText(MyUtils::SecondsToTime(figures.timeLeft));
        }
    }
    if (force || figures.incomePerSecond != shownIncome_) {
        const std::string text = MyUtils::FormatCurrency(figures.incomePerSecond) + " /s";
        shownIncome_ = figures.incomePerSecond;
        // Two different incomes can format to the same text, so the strings are compared too.
        if (TextLabel* label = text_Income.Get(); label != nullptr && label->text() != text) {
            label->SetText(text);
        }
    }
    if (force || figures.levelsToNextBonus != shownToGo_) {
        shownToGo_ = figures.levelsToNextBonus;
        if (TextLabel* label = text_NextBonus.Get()) {
            const bool any = figures.levelsToNextBonus > 0;
            if (SceneObject* holder = label->object().parent()) {
                holder->SetActive(any);
            }
            if (any) {
                label->SetText("Bonus in " + std::to_string(figures.levelsToNextBonus));
            }
        }
    }
}

}  // namespace orvane
