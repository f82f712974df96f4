#include "tools/sim/GreedyPlayer.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

#include "game/calculator/ProjectCalculator.h"
#include "game/data/MyUtils.h"
#include "game/data/PurchasePrices.h"
#include "game/state/AchievementState.h"

namespace orvane::sim {

namespace {

std::string Clock(double seconds) {
    const auto total = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

enum class Kind { LevelUp, Hire, Train, Bonus, Complete };

constexpr double kSavingHorizon = 900;  // seconds of income

struct Candidate {
    Kind kind = Kind::LevelUp;
    int32_t phase = 0;
    int32_t bonus = 0;
    double cost = 0;
    double gain = 0;  // currency per second it adds
};

class Player {
public:
    Player(const GameBalance& balance, const PlayOptions& options, std::ostream& out)
        : balance_(balance),
          options_(options),
          out_(out),
          save_(PlayerSaveData::NewGame([this] { return now_; })),
          calc_(balance.projectData, balance.phaseData, balance.timedBoostData, *save_,
                [](const std::string&) { return false; }) {
        const double cycle = options.sessionMinutes + options.breakMinutes;
        activeShare_ = options.breakMinutes <= 0 ? 1.0 : options.sessionMinutes / cycle;
    }

    PlayResult Run() {
        const int32_t p = options_.project;
        if (p > 1) {
            save_->GetProject(p).PurchaseProject();
        }
        save_->LoadProject(p);
        save_->GetProject(p).StillActive();
        const double end = options_.hours * 3600;
        const double session = options_.sessionMinutes * 60;
        while (elapsed_ < end && !done_) {
            const double sessionEnd = std::min(end, elapsed_ + session);
            while (elapsed_ < sessionEnd && !done_) {
                Tick(options_.tickSeconds);
            }
            if (options_.breakMinutes > 0 && elapsed_ < end && !done_) {
                TakeBreak(std::min(end - elapsed_, options_.breakMinutes * 60));
            }
        }
        result_.totalEarned = save_->data.totalEarningsAllTime;
        out_ << "[" << Clock(elapsed_) << "] end: earned "
             << MyUtils::FormatCurrency(result_.totalEarned) << ", "
             << MyUtils::FormatCurrency(calc_.GetCurrencyPerSecond(p, true, false))
             << "/s from helpers, " << result_.achievementGems << " gems from achievements\n";
        out_ << "milestones:\n";
        Line("first helper hired", result_.firstHelperHiredPlayed, result_.firstHelperHired);
        const std::string project = "project " + std::to_string(p);
        Line((project + " completed").c_str(), result_.completedPlayed, result_.completed);
        Line((project + " ready for prestige").c_str(), result_.prestigeReadyPlayed,
             result_.prestigeReady);
        if (p == 1) {
            Line("project 2 can be bought", result_.projectTwoReachablePlayed,
                 result_.projectTwoReachable);
        }
        return result_;
    }

private:
    ProjectSaveData& Project() { return save_->GetProject(options_.project); }
    const SingleProjectData& ProjectText() {
        return balance_.projectData.GetProject(options_.project);
    }

    void Line(const char* name, double played, double elapsed) {
        out_ << "  " << name << ": ";
        if (elapsed >= 0) {
            out_ << Clock(played) << " played, " << Clock(elapsed) << " elapsed\n";
        } else {
            out_ << "not reached\n";
        }
    }

    void Advance(double seconds) {
        now_ = now_.AddSeconds(seconds);
        elapsed_ += seconds;
    }

    void Tick(float dt) {
        ProjectSaveData& project = Project();
        // The active player restarts every idle manual phase and uses every ready ability.
        for (int32_t n = 1; n <= kPhasesPerProject; ++n) {
            PhaseSaveData& phase = project.GetPhaseSaveData(n);
            if (phase.level > 0 && phase.helperLevel == 0 && !phase.inProgress) {
                phase.inProgress = true;
                phase.fractionOfCycleRemaining = 1;
            }
            const auto& ability = balance_.phaseData.GetPhase(n).helper.ability;
            if (phase.helperLevel >= ability.availableAtLevel &&
                phase.helperAbility_TimeRemaining <= 0 &&
                phase.helperAbility_CooldownTimeRemaining <= 0) {
                phase.helperAbility_TimeRemaining = ability.duration;
            }
        }
        // As the project screen does: account up to now, then credit the frame.
        project.StillActive();
        Advance(dt);
        played_ += dt;
        save_->EarnCurrency(calc_.GetCurrencyEarnedAndReduceTimers(dt, true));
        Shop();
        Check();
    }

    void TakeBreak(double seconds) {
        Project().StillActive();
        Advance(seconds);
        const double earned = calc_.GetCurrencyEarnedSinceLastActive(options_.project, true);
        save_->EarnCurrency(earned);
        out_ << "[" << Clock(elapsed_) << "] back after " << seconds / 60
             << " min away: " << MyUtils::FormatCurrency(earned) << "\n";
        Check();
    }

    // Currency per second of one phase as this player sees it: manual phases only earn
    // while the player is there to restart them.
    double PhaseRate(int32_t n) {
        const PhaseSaveData& phase = Project().GetPhaseSaveData(n);
        if (phase.level <= 0) {
            return 0;
        }
        const double rate =
            calc_.GetOutput(options_.project, n) / calc_.GetTime(options_.project, n);
        return phase.helperLevel > 0 ? rate : rate * activeShare_;
    }

    double ProjectRate() {
        double sum = 0;
        for (int32_t n = 1; n <= kPhasesPerProject; ++n) {
            sum += PhaseRate(n);
        }
        return sum;
    }

    // The gain of a change to the state, measured by making it and undoing it.
    template <typename Change, typename Undo>
    double GainOf(bool wholeProject, int32_t n, Change change, Undo undo) {
        const double before = wholeProject ? ProjectRate() : PhaseRate(n);
        change();
        const double after = wholeProject ? ProjectRate() : PhaseRate(n);
        undo();
        return after - before;
    }

    void Candidates(std::vector<Candidate>& list) {
        list.clear();
        ProjectSaveData& project = Project();
        const int32_t p = options_.project;
        bool lockedOffered = false;
        for (int32_t n = 1; n <= kPhasesPerProject; ++n) {
            PhaseSaveData& phase = project.GetPhaseSaveData(n);
            const SinglePhaseData& data = balance_.phaseData.GetPhase(n);
            if (phase.level == 0) {
                if (!lockedOffered) {
                    // Unlocking: the phase's base cost; its worth is its first level.
                    lockedOffered = true;
                    const double gain = GainOf(
                        false, n, [&] { phase.level = 1; }, [&] { phase.level = 0; });
                    list.push_back({Kind::LevelUp, n, 0, data.baseCost, gain});
                }
                continue;
            }
            const float priceFactor = calc_.GetHelperMultiplier(p, n, MultiplierType::PhaseCost);
            list.push_back({Kind::LevelUp, n, 0,
                            prices::BulkPurchaseCost(data, priceFactor, phase.level, 1),
                            GainOf(
                                false, n, [&] { ++phase.level; }, [&] { --phase.level; })});
            if (phase.helperLevel == 0) {
                // A helper keeps the phase working while the player is away.
                list.push_back({Kind::Hire, n, 0, prices::HirePrice(data.helper),
                                PhaseRate(n) / activeShare_ * (1 - activeShare_)});
            } else if (phase.helperLevel < data.helper.GetMaxLevel()) {
                const float factor = calc_.GetHelperMultiplier(p, n, MultiplierType::TrainingCost);
                list.push_back(
                    {Kind::Train, n, 0,
                     prices::TrainingPrice(data.helper, phase.helperLevel, factor),
                     GainOf(
                         false, n, [&] { ++phase.helperLevel; }, [&] { --phase.helperLevel; })});
            }
            for (int32_t j = 0; j < kBonusesPerPhase; ++j) {
                const BonusData& bonus = data.bonuses[static_cast<size_t>(j)];
                if (phase.bonusesPurchased[static_cast<size_t>(j)] || phase.level < bonus.level) {
                    continue;
                }
                auto& flag = phase.bonusesPurchased[static_cast<size_t>(j)];
                list.push_back(
                    {Kind::Bonus, n, j, bonus.cost,
                     GainOf(
                         bonus.isGlobal, n, [&] { flag = true; }, [&] { flag = false; })});
            }
        }
        const SingleProjectData& text = ProjectText();
        // Completing earns nothing more but is the goal: worth saving for once a quarter of an
        // hour of income pays for it; further off, saving would only stall the project.
        if (!project.isCompleted && project.GetPhaseSaveData(text.completionAfterPhase).level > 0 &&
            text.costToComplete <= save_->AvailableCurrency() + ProjectRate() * kSavingHorizon) {
            list.push_back({Kind::Complete, 0, 0, text.costToComplete,
                            std::numeric_limits<double>::infinity()});
        }
    }

    void Shop() {
        std::vector<Candidate> list;
        for (int purchases = 0; purchases < 200; ++purchases) {
            Candidates(list);
            const Candidate* best = nullptr;
            const Candidate* bestAffordable = nullptr;
            auto payback = [](const Candidate& c) {
                return c.gain > 0 ? c.cost / c.gain : std::numeric_limits<double>::infinity();
            };
            for (const Candidate& c : list) {
                if (best == nullptr || payback(c) < payback(*best)) {
                    best = &c;
                }
                if (save_->CanAfford(c.cost) &&
                    (bestAffordable == nullptr || payback(c) < payback(*bestAffordable))) {
                    bestAffordable = &c;
                }
            }
            // Buy the best affordable purchase unless saving for a much better one pays.
            if (bestAffordable == nullptr || payback(*bestAffordable) > 3 * payback(*best) ||
                std::isinf(payback(*bestAffordable))) {
                return;
            }
            Buy(*bestAffordable);
        }
    }

    void Buy(const Candidate& c) {
        save_->SpendCurrency(c.cost);
        ProjectSaveData& project = Project();
        const SingleProjectData& text = ProjectText();
        switch (c.kind) {
            case Kind::LevelUp: {
                PhaseSaveData& phase = project.GetPhaseSaveData(c.phase);
                if (phase.level++ == 0) {
                    Say("phase " + std::to_string(c.phase) +
                        " unlocked: " + text.GetPhase(c.phase).phaseName);
                }
                break;
            }
            case Kind::Hire:
                project.GetPhaseSaveData(c.phase).helperLevel = 1;
                if (result_.firstHelperHired < 0) {
                    result_.firstHelperHired = elapsed_;
                    result_.firstHelperHiredPlayed = played_;
                }
                Say("helper hired for phase " + std::to_string(c.phase) + ": " +
                    text.GetPhase(c.phase).helperName);
                break;
            case Kind::Train: {
                PhaseSaveData& phase = project.GetPhaseSaveData(c.phase);
                ++phase.helperLevel;
                if (phase.helperLevel ==
                    balance_.phaseData.GetPhase(c.phase).helper.GetMaxLevel()) {
                    Say("helper of phase " + std::to_string(c.phase) + " fully trained");
                }
                break;
            }
            case Kind::Bonus:
                project.GetPhaseSaveData(c.phase).bonusesPurchased[static_cast<size_t>(c.bonus)] =
                    true;
                Say("bonus for phase " + std::to_string(c.phase) + ": " +
                    balance_.phaseData.GetPhase(c.phase)
                        .bonuses[static_cast<size_t>(c.bonus)]
                        .GetDescription());
                break;
            case Kind::Complete:
                project.isCompleted = true;
                result_.completed = elapsed_;
                result_.completedPlayed = played_;
                Say("project completed: " + text.projectType + " (" +
                    MyUtils::FormatCurrency(c.cost) + ")");
                break;
        }
    }

    void Check() {
        ProjectSaveData& project = Project();
        if (result_.firstHelperAffordable < 0) {
            for (int32_t n = 1; n <= kPhasesPerProject; ++n) {
                if (project.GetPhaseSaveData(n).level > 0 &&
                    save_->CanAfford(balance_.phaseData.GetPhase(n).helper.baseCost)) {
                    result_.firstHelperAffordable = elapsed_;
                    Say("first helper affordable (phase " + std::to_string(n) + ")");
                    break;
                }
            }
        }
        CheckAchievements();
        // Only watched: this player does not save up for the map.
        if (options_.project == 1 && result_.projectTwoReachable < 0 &&
            balance_.projectData.projects.size() >= 2) {
            const SingleProjectData& next = balance_.projectData.GetProject(2);
            if (save_->projectsCompleted() >= next.starsRequired && save_->CanAfford(next.cost)) {
                result_.projectTwoReachable = elapsed_;
                result_.projectTwoReachablePlayed = played_;
                Say("project 2 can be bought on the map");
            }
        }
        if (result_.prestigeReady < 0 && project.ReadyToPrestige()) {
            result_.prestigeReady = elapsed_;
            result_.prestigeReadyPlayed = played_;
            Say("ready for prestige");
            done_ = options_.stopAtPrestige;
        }
    }

    // Each achievement level as it is reached, with the gems a claim would pay.
    void CheckAchievements() {
        const AchievementsData& list = balance_.achievementsData;
        achievementLevels_.resize(list.achievements.size(), 0);
        for (int32_t k = 1; k <= list.Count(); ++k) {
            const AchievementData& data = list.GetAchievement(k);
            int32_t& reached = achievementLevels_[static_cast<size_t>(k - 1)];
            const int32_t level = AchievementCurrentLevel(data, *save_);
            for (; reached < level; ++reached) {
                const int32_t gems = data.levels[static_cast<size_t>(reached)].superCurrencyReward;
                result_.achievementGems += gems;
                if (result_.firstAchievement < 0) {
                    result_.firstAchievement = elapsed_;
                }
                Say("achievement " + std::to_string(k) + " level " + std::to_string(reached + 1) +
                    ": " + data.Description(reached) + " (+" + std::to_string(gems) + " gems)");
            }
        }
    }

    void Say(const std::string& line) { out_ << "[" << Clock(elapsed_) << "] " << line << "\n"; }

    const GameBalance& balance_;
    const PlayOptions& options_;
    std::ostream& out_;
    DateTime now_ = DateTime::FromFileTimeUtc(134'000'000'000'000'000);
    std::unique_ptr<PlayerSaveData> save_;
    ProjectCalculator calc_;
    double elapsed_ = 0;
    double played_ = 0;
    double activeShare_ = 1;
    bool done_ = false;
    std::vector<int32_t> achievementLevels_;
    PlayResult result_;
};

}  // namespace

PlayResult RunGreedyPlayer(const GameBalance& balance, const PlayOptions& options,
                           std::ostream& out) {
    Player player(balance, options, out);
    return player.Run();
}

}  // namespace orvane::sim
