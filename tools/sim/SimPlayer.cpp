/*
 * Holds what the simulated players have in common: moving the game clock, listing the purchases on
 * offer with price and gain, choosing among them, and applying them to the save. Candidates fills
 * a list by trying each change on the live project and undoing it, PickPurchase chooses from that
 * list, and the methods at the end apply the choice. Those methods take no currency, so paying is
 * up to the caller. The save reads its time from now_, which PlayFrame and StepAway move forward.
 */
#include "tools/sim/SimPlayer.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "game/data/MyUtils.h"
#include "game/data/PurchasePrices.h"
#include "game/state/PhaseShortcuts.h"

namespace orvane::sim {

std::string Clock(double seconds) {
    // Fractions of a second are cut off and hours do not wrap into days: 3725.9 gives 1:02:05 and
    // 90000 gives 25:00:00.
    const auto total = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

void PrintMilestone(std::ostream& out, const char* name, double played, double elapsed) {
    out << "  " << name << ": ";
    // A negative elapsed time marks a milestone that never came; 0 is a real time.
    if (elapsed >= 0) {
        out << Clock(played) << " played, " << Clock(elapsed) << " elapsed\n";
    } else {
        out << "not reached\n";
    }
}

// The pointers returned point into `list`, so they hold only until the list changes or Candidates
// refills it. On equal paybacks the earlier entry wins.
Pick PickPurchase(const std::vector<Candidate>& list, PlayerSaveData& save) {
    Pick pick;
    const Candidate* bestAffordable = nullptr;
    for (const Candidate& c : list) {
        if (pick.best == nullptr || c.Payback() < pick.best->Payback()) {
            pick.best = &c;
        }
        if (save.CanAfford(c.cost) &&
            (bestAffordable == nullptr || c.Payback() < bestAffordable->Payback())) {
            bestAffordable = &c;
        }
    }
    // If the best pays back in 100 seconds but is too dear, an affordable one at 250 is bought,
    // while one at 350 is not and buyNow stays null to save up. The isinf test is needed when
    // nothing on the list earns: infinity is not above 3 times infinity, so a purchase without
    // gain would pass.
    if (bestAffordable != nullptr && bestAffordable->Payback() <= 3 * pick.best->Payback() &&
        !std::isinf(bestAffordable->Payback())) {
        pick.buyNow = bestAffordable;
    }
    return pick;
}

// The order of the members matters: now_ is declared before save_, whose clock reads it, and calc_
// after save_, which it is given.
SimPlayer::SimPlayer(const GameBalance& balance, int32_t project)
    : balance_(balance),
      project_(project),
      save_(PlayerSaveData::NewGame([this] { return now_; })),
      calc_(balance.projectData, balance.phaseData, balance.timedBoostData, *save_,
            [](const std::string&) { return false; }) {}

void SimPlayer::PlayFrame(double seconds) {
    // Must come before the clock moves, so that the project is accounted up to the start of the
    // frame.
    Project().StillActive();
    now_ = now_.AddSeconds(seconds);
    elapsed_ += seconds;
    played_ += seconds;
    save_->EarnCurrency(calc_.GetCurrencyEarnedAndReduceTimers(static_cast<float>(seconds), true));
}

void SimPlayer::StepAway(double seconds) {
    Project().StillActive();
    now_ = now_.AddSeconds(seconds);
    // played_ stays as it is, so the difference between elapsed_ and played_ is the time spent
    // away.
    elapsed_ += seconds;
}

bool SimPlayer::AnyAbilityReady() {
    return AnyPhaseAbility(balance_.phaseData, Project(), AbilityIsReady);
}

void SimPlayer::StartReadyAbilities() {
    ProjectSaveData& project = Project();
    for (int32_t n = 1; n <= kPhasesPerProject; ++n) {
        ActivateAbilityIfReady(project.GetPhaseSaveData(n),
                               balance_.phaseData.GetPhase(n).helper.ability);
    }
}

bool SimPlayer::ProjectTwoAffordable() const {
    // Guards the lookup of project 2 in a balance that has only one.
    if (balance_.projectData.projects.size() < 2) {
        return false;
    }
    const SingleProjectData& next = balance_.projectData.GetProject(2);
    return save_->projectsCompleted() >= next.starsRequired && save_->CanAfford(next.cost);
}

double SimPlayer::HireGain(int32_t n) {
    // A reference into the live save, because GainOf raises the level in place, measures the rate
    // and puts the old level back.
    int32_t& level = Project().GetPhaseSaveData(n).helperLevel;
    return GainOf(false, n, level, level + 1);
}

void SimPlayer::Candidates(std::vector<Candidate>& list, bool offerProjectTwo) {
    list.clear();
    ProjectSaveData& project = Project();
    bool lockedOffered = false;
    for (int32_t n = 1; n <= kPhasesPerProject; ++n) {
        PhaseSaveData& phase = project.GetPhaseSaveData(n);
        const SinglePhaseData& data = balance_.phaseData.GetPhase(n);
        if (phase.level == 0) {
            // Only the first locked phase is offered: with phases 1 to 3 open, phase 4 is listed
            // and later locked ones are not. A locked phase offers no helper or bonus either.
            if (!lockedOffered) {
                // Unlocking: the phase's base cost; its worth is its first level.
                lockedOffered = true;
                list.push_back(
                    {Kind::LevelUp, n, 0, data.baseCost, GainOf(false, n, phase.level, 1)});
            }
            continue;
        }
        const float priceFactor = calc_.GetHelperMultiplier(project_, n, MultiplierType::PhaseCost);
        list.push_back({Kind::LevelUp, n, 0,
                        prices::BulkPurchaseCost(data, priceFactor, phase.level, 1),
                        GainOf(false, n, phase.level, phase.level + 1)});
        // Level 0 offers the hire, levels below the maximum offer training, and at the maximum
        // neither is listed.
        if (phase.helperLevel == 0) {
            list.push_back({Kind::Hire, n, 0, prices::HirePrice(data.helper), HireGain(n)});
        } else if (phase.helperLevel < data.helper.GetMaxLevel()) {
            const float factor =
                calc_.GetHelperMultiplier(project_, n, MultiplierType::TrainingCost);
            list.push_back({Kind::Train, n, 0,
                            prices::TrainingPrice(data.helper, phase.helperLevel, factor),
                            GainOf(false, n, phase.helperLevel, phase.helperLevel + 1)});
        }
        for (int32_t j = 0; j < kBonusesPerPhase; ++j) {
            const BonusData& bonus = data.bonuses[static_cast<size_t>(j)];
            bool& bought = phase.bonusesPurchased[static_cast<size_t>(j)];
            if (bought || phase.level < bonus.level) {
                continue;
            }
            // A global bonus is measured over the whole project, any other over its own phase.
            list.push_back(
                {Kind::Bonus, n, j, bonus.cost, GainOf(bonus.isGlobal, n, bought, true)});
        }
    }
    // Completing, and the next project, earn nothing here but are the goals.
    const SingleProjectData& text = ProjectText();
    // With 1000 in hand and 50 per second, the reach is 1000 + 50 * 900 = 46000; a goal costing
    // more is left off the list, so nobody saves for it yet.
    const double reach = save_->AvailableCurrency() + ProjectRate() * kSavingHorizon;
    if (!project.isCompleted && project.GetPhaseSaveData(text.completionAfterPhase).level > 0 &&
        text.costToComplete <= reach) {
        // Infinite gain makes the payback 0, so the goal becomes the best pick. Since 3 times 0 is
        // still 0, PickPurchase then holds back purchases with a longer payback until the goal can
        // be paid.
        list.push_back({Kind::Complete, 0, 0, text.costToComplete, kInfinity});
    }
    if (offerProjectTwo && balance_.projectData.projects.size() >= 2) {
        const SingleProjectData& next = balance_.projectData.GetProject(2);
        if (save_->projectsCompleted() >= next.starsRequired && next.cost <= reach) {
            // The phase field carries the project number here.
            list.push_back({Kind::BuyProject, 2, 0, next.cost, kInfinity});
        }
    }
}

void SimPlayer::LevelUp(int32_t phase) {
    // Compares the level before the increase: going from 0 to 1 is announced as an unlock, going
    // from 4 to 5 is silent.
    if (Project().GetPhaseSaveData(phase).level++ == 0) {
        Say("phase " + std::to_string(phase) +
            " unlocked: " + ProjectText().GetPhase(phase).phaseName);
    }
}

bool SimPlayer::RaiseHelper(int32_t phase) {
    // As with levels, the old value decides: only the step from 0 is a hire, and training returns
    // false without a line.
    if (Project().GetPhaseSaveData(phase).helperLevel++ != 0) {
        return false;
    }
    Say("helper hired for phase " + std::to_string(phase) + ": " +
        ProjectText().GetPhase(phase).helperName);
    return true;
}

void SimPlayer::BuyBonus(int32_t phase, int32_t bonus) {
    Project().GetPhaseSaveData(phase).bonusesPurchased[static_cast<size_t>(bonus)] = true;
}

// The cost is used for the timeline's text only and is not deducted.
void SimPlayer::CompleteProject(double cost) {
    // The state's own completion also saves, which a simulation has nowhere to do.
    Project().isCompleted = true;
    Say("project completed: " + ProjectText().projectType + " (" + MyUtils::FormatCurrency(cost) +
        ")");
}

}  // namespace orvane::sim
