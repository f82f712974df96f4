#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/calculator/ProjectCalculator.h"
#include "game/data/BalanceLoader.h"

namespace orvane::sim {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Goals that earn nothing are worth saving for once this many seconds of income pay for
// them; further off, saving would only stall the project.
constexpr double kSavingHorizon = 900;

// h:mm:ss of a span of game time, for the timelines.
std::string Clock(double seconds);

// One row of the milestone list: when it was reached in play and in all, or "not reached".
void PrintMilestone(std::ostream& out, const char* name, double played, double elapsed);

enum class Kind { LevelUp, Hire, Train, Bonus, Complete, BuyProject };

// A purchase on offer, at the game's price.
struct Candidate {
    Kind kind = Kind::LevelUp;
    int32_t phase = 0;
    int32_t bonus = 0;
    double cost = 0;
    double gain = 0;  // currency per second it adds
    double Payback() const { return gain > 0 ? cost / gain : kInfinity; }
};

// The purchase that pays back soonest, and the affordable one worth buying now: the soonest
// affordable, unless one not yet affordable pays back so much sooner that saving for it is
// better. Either is null when there is none.
struct Pick {
    const Candidate* best = nullptr;
    const Candidate* buyNow = nullptr;
};
Pick PickPurchase(const std::vector<Candidate>& list, PlayerSaveData& save);

// What every simulated player shares: a new game on a game clock, the calculator over it,
// the time spent, the purchases on offer and what buying them does to the state.
class SimPlayer {
public:
    virtual ~SimPlayer() = default;

protected:
    SimPlayer(const GameBalance& balance, int32_t project);

    ProjectSaveData& Project() { return save_->GetProject(project_); }
    const SingleProjectData& ProjectText() const {
        return balance_.projectData.GetProject(project_);
    }

    // One frame of play as the project screen runs it: account up to now, then credit the
    // frame.
    void PlayFrame(double seconds);
    // Leaves the game: the project is accounted up to now and the clock runs on; crediting
    // the absence is the player's own.
    void StepAway(double seconds);

    bool AnyAbilityReady();
    // The abilities screen's "Activate all".
    void StartReadyAbilities();

    // Stars and currency enough to buy project 2 on the map.
    bool ProjectTwoAffordable() const;

    // Every purchase the project offers now, valued by GainOf; the next project only when
    // `offerProjectTwo`.
    void Candidates(std::vector<Candidate>& list, bool offerProjectTwo);

    // What buying does, with the timeline's lines.
    void LevelUp(int32_t phase);
    // True when this was the hire.
    bool RaiseHelper(int32_t phase);
    void BuyBonus(int32_t phase, int32_t bonus);
    void CompleteProject(double cost);

    // Currency per second of the whole project as this player earns it.
    virtual double ProjectRate() = 0;
    // The rate a change to phase `n` (or to the whole project) is measured against.
    virtual double RateOfChange(bool wholeProject, int32_t n) {
        (void)wholeProject;
        (void)n;
        return ProjectRate();
    }
    // Called after each trial change and its undoing, for players that keep rates.
    virtual void StateChanged(bool wholeProject, int32_t n) {
        (void)wholeProject;
        (void)n;
    }
    // The worth of hiring the helper of phase `n`: by default as measured by a trial.
    virtual double HireGain(int32_t n);
    virtual void Say(const std::string& line) = 0;

    // The gain of setting `field` to `value`, measured by making the change and undoing it.
    template <typename T>
    double GainOf(bool wholeProject, int32_t n, T& field, T value) {
        const double before = RateOfChange(wholeProject, n);
        const T old = field;
        field = value;
        StateChanged(wholeProject, n);
        const double after = RateOfChange(wholeProject, n);
        field = old;
        StateChanged(wholeProject, n);
        return after - before;
    }

    const GameBalance& balance_;
    const int32_t project_;
    DateTime now_ = DateTime::FromFileTimeUtc(134'000'000'000'000'000);
    std::unique_ptr<PlayerSaveData> save_;
    ProjectCalculator calc_;
    double elapsed_ = 0;
    double played_ = 0;
};

}  // namespace orvane::sim
