/*
 * Simulates a player who acts on every tick, and logs what is reached and when. Run alternates
 * sessions of Tick with calls of TakeBreak until the hours are used up or done_ is set. A tick
 * restarts phases, plays a frame, shops and then checks milestones, so money from a frame can be
 * spent in the same tick. The rate methods value purchases for the shared SimPlayer code, and the
 * clocks elapsed_ and played_ stamp the results.
 */
#include "tools/sim/GreedyPlayer.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/MyUtils.h"
#include "game/state/AchievementState.h"
#include "tools/sim/SimPlayer.h"

namespace orvane::sim {

namespace {

class Player : public SimPlayer {
public:
    Player(const GameBalance& balance, const PlayOptions& options, std::ostream& out)
        : SimPlayer(balance, options.project), options_(options), out_(out) {
        // The share of time spent playing: 30 minute sessions with 60 minute breaks give 30 / 90,
        // a third. HireGain divides by this share, so it must stay above 0.
        const double cycle = options.sessionMinutes + options.breakMinutes;
        activeShare_ = options.breakMinutes <= 0 ? 1.0 : options.sessionMinutes / cycle;
    }

    PlayResult Run() {
        const int32_t p = options_.project;
        // A later project has to be owned before it is loaded; no currency is spent for it here.
        if (p > 1) {
            save_->GetProject(p).PurchaseProject();
        }
        save_->LoadProject(p);
        save_->GetProject(p).StillActive();
        const double end = options_.hours * 3600;
        const double session = options_.sessionMinutes * 60;
        while (elapsed_ < end && !done_) {
            // The last session is cut at the end of the run.
            const double sessionEnd = std::min(end, elapsed_ + session);
            while (elapsed_ < sessionEnd && !done_) {
                Tick(options_.tickSeconds);
            }
            // The break is cut the same way: a one hour run with 30 minute sessions and 60 minute
            // breaks gets a break of only 30 minutes.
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
        PrintMilestone(out_, "first helper hired", result_.firstHelperHiredPlayed,
                       result_.firstHelperHired);
        const std::string project = "project " + std::to_string(p);
        PrintMilestone(out_, (project + " completed").c_str(), result_.completedPlayed,
                       result_.completed);
        PrintMilestone(out_, (project + " ready for prestige").c_str(), result_.prestigeReadyPlayed,
                       result_.prestigeReady);
        // Check watches for project 2 only while project 1 is played, so for other projects the
        // line would have nothing to show.
        if (p == 1) {
            PrintMilestone(out_, "project 2 can be bought", result_.projectTwoReachablePlayed,
                           result_.projectTwoReachable);
        }
        return result_;
    }

private:
    void Tick(float dt) {
        ProjectSaveData& project = Project();
        // The active player restarts every idle manual phase and uses every ready ability.
        for (int32_t n = 1; n <= kPhasesPerProject; ++n) {
            PhaseSaveData& phase = project.GetPhaseSaveData(n);
            // Level 0 phases are still locked, and phases with a helper are left alone. The
            // restart comes before PlayFrame so that the phase runs during this frame.
            if (phase.level > 0 && phase.helperLevel == 0 && !phase.inProgress) {
                phase.inProgress = true;
                phase.fractionOfCycleRemaining = 1;
            }
        }
        StartReadyAbilities();
        PlayFrame(dt);
        Shop();
        Check();
    }

    // The time away must pass before the calculator is asked what was earned since the last
    // activity. Nothing is bought here: the credit is first spent in the next session's ticks, but
    // milestones it brings within reach are stamped now.
    void TakeBreak(double seconds) {
        StepAway(seconds);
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
        // Leaving early keeps a locked phase out of the division below.
        if (phase.level <= 0) {
            return 0;
        }
        const double rate =
            calc_.GetOutput(options_.project, n) / calc_.GetTime(options_.project, n);
        // With 30 per cycle of 10 seconds the rate is 3 per second; at a share of one third a
        // manual phase counts as 1. HireGain undoes the share and takes the rest, 1 / (1/3) *
        // (2/3) = 2, which is what a helper adds. That holds only while the phase has no helper.
        return phase.helperLevel > 0 ? rate : rate * activeShare_;
    }

    double ProjectRate() override {
        double sum = 0;
        for (int32_t n = 1; n <= kPhasesPerProject; ++n) {
            sum += PhaseRate(n);
        }
        return sum;
    }

    // A change that touches one phase needs only that phase's rate; n is ignored for the whole
    // project. Rates from before and after a change compare only if both use the same scope.
    double RateOfChange(bool wholeProject, int32_t n) override {
        return wholeProject ? ProjectRate() : PhaseRate(n);
    }

    // A helper keeps the phase working while the player is away.
    double HireGain(int32_t n) override { return PhaseRate(n) / activeShare_ * (1 - activeShare_); }

    void Shop() {
        std::vector<Candidate> list;
        // The cap bounds the work of one tick; whatever is left waits for the next. Candidates are
        // gathered anew on every pass because a purchase changes levels, prices and the balance.
        for (int purchases = 0; purchases < 200; ++purchases) {
            Candidates(list, false);
            // Buy the best affordable purchase unless saving for a much better one pays.
            const Pick pick = PickPurchase(list, *save_);
            // Nothing to buy now, either because nothing is in reach or because saving pays
            // better.
            if (pick.buyNow == nullptr) {
                return;
            }
            Buy(*pick.buyNow);
        }
    }

    // Takes the cost without checking the balance, so the caller must pass a purchase that is
    // affordable.
    void Buy(const Candidate& c) {
        save_->SpendCurrency(c.cost);
        switch (c.kind) {
            case Kind::LevelUp:
                LevelUp(c.phase);
                break;
            case Kind::Hire:
                RaiseHelper(c.phase);
                // Later hires for other phases must not move the time of the first one.
                if (result_.firstHelperHired < 0) {
                    result_.firstHelperHired = elapsed_;
                    result_.firstHelperHiredPlayed = played_;
                }
                break;
            case Kind::Train:
                RaiseHelper(c.phase);
                // Read after RaiseHelper, so this is the new level. Only the last training step is
                // logged.
                if (Project().GetPhaseSaveData(c.phase).helperLevel ==
                    balance_.phaseData.GetPhase(c.phase).helper.GetMaxLevel()) {
                    Say("helper of phase " + std::to_string(c.phase) + " fully trained");
                }
                break;
            case Kind::Bonus:
                BuyBonus(c.phase, c.bonus);
                Say("bonus for phase " + std::to_string(c.phase) + ": " +
                    balance_.phaseData.GetPhase(c.phase)
                        .bonuses[static_cast<size_t>(c.bonus)]
                        .GetDescription());
                break;
            case Kind::Complete:
                CompleteProject(c.cost);
                result_.completed = elapsed_;
                result_.completedPlayed = played_;
                break;
            case Kind::BuyProject:
                // Never offered: this player only watches the map.
                break;
        }
    }

    // A negative time means not reached yet, so each milestone here is stamped and logged once,
    // though this runs after every tick and break.
    void Check() {
        ProjectSaveData& project = Project();
        if (result_.firstHelperAffordable < 0) {
            for (int32_t n = 1; n <= kPhasesPerProject; ++n) {
                // The lowest numbered unlocked phase whose helper is affordable gives its name to
                // the log line, and the search ends there.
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
        if (options_.project == 1 && result_.projectTwoReachable < 0 && ProjectTwoAffordable()) {
            result_.projectTwoReachable = elapsed_;
            result_.projectTwoReachablePlayed = played_;
            Say("project 2 can be bought on the map");
        }
        if (result_.prestigeReady < 0 && project.ReadyToPrestige()) {
            result_.prestigeReady = elapsed_;
            result_.prestigeReadyPlayed = played_;
            Say("ready for prestige");
            // Ends both loops in Run. With stopAtPrestige off it stays false and the run goes on
            // for its full hours.
            done_ = options_.stopAtPrestige;
        }
    }

    // Each achievement level as it is reached, with the gems a claim would pay.
    void CheckAchievements() {
        const AchievementsData& list = balance_.achievementsData;
        // Adds a zero for each achievement on the first call and changes nothing later.
        // Achievements count from 1, this vector from 0.
        achievementLevels_.resize(list.achievements.size(), 0);
        for (int32_t k = 1; k <= list.Count(); ++k) {
            const AchievementData& data = list.GetAchievement(k);
            int32_t& reached = achievementLevels_[static_cast<size_t>(k - 1)];
            const int32_t level = AchievementCurrentLevel(data, *save_);
            // Several levels can be passed at once: going from 1 to 3 pays levels[1] and levels[2]
            // and logs them as levels 2 and 3. The gems are only added up in the result, not put
            // into the save here.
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

    void Say(const std::string& line) override {
        out_ << "[" << Clock(elapsed_) << "] " << line << "\n";
    }

    // Both references belong to the caller and must outlive the player.
    const PlayOptions& options_;
    std::ostream& out_;
    double activeShare_ = 1;
    bool done_ = false;
    // The level already logged for each achievement, so that no level is counted twice.
    std::vector<int32_t> achievementLevels_;
    PlayResult result_;
};

}  // namespace

PlayResult RunGreedyPlayer(const GameBalance& balance, const PlayOptions& options,
                           std::ostream& out) {
    // Run is meant for one call per player, since it does not reset the milestones or done_.
    Player player(balance, options, out);
    return player.Run();
}

}  // namespace orvane::sim
