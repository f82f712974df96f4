#include "tools/sim/PersonPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/calculator/ProjectCalculator.h"
#include "game/data/MyUtils.h"
#include "tools/sim/SimPlayer.h"

namespace orvane::sim {

double CreditAbsence(PlayerSaveData& save, ProjectCalculator& calculator, double seconds) {
    // The project screen's own rules on return: a project untouched since its start shows its
    // name instead, and a blink of an absence is not worth a step.
    ProjectSaveData& project = save.GetCurrentProject();
    const bool untouched =
        project.GetPhaseSaveData(1).level == 1 && project.GetPhaseSaveData(2).level == 0;
    if (untouched || !(seconds >= 5)) {
        return 0;
    }
    const double earned =
        calculator.GetCurrencyEarnedAndReduceTimers(static_cast<float>(seconds), true);
    save.EarnCurrency(earned);
    return earned;
}

namespace {

constexpr int32_t kProject = 1;

class Person : public SimPlayer {
public:
    Person(const GameBalance& balance, const PersonOptions& options, std::ostream& out)
        : SimPlayer(balance, kProject),
          options_(options),
          out_(out),
          random_(options.seed),
          tap_(1 / options.tapsPerSecond) {
        const double awakeShare = options.awakeHours / (options.awakeHours + options.nightHours);
        activeShare_ =
            options.sessionMinutes / (options.sessionMinutes + options.breakMinutes) * awakeShare;
        tapAt_.fill(-1);
    }

    PersonResult Run() {
        save_->LoadProject(kProject);
        Project().StillActive();
        const double end = options_.hours * 3600;
        double dayStart = 0;
        while (elapsed_ < end && !Done()) {
            const double sessionEnd = std::min(end, elapsed_ + Vary(options_.sessionMinutes * 60));
            while (elapsed_ < sessionEnd && !Done()) {
                Tick();
            }
            if (elapsed_ >= end || Done()) {
                break;
            }
            double away = Vary(options_.breakMinutes * 60);
            if (elapsed_ - dayStart >= options_.awakeHours * 3600) {
                away = options_.nightHours * 3600;
                dayStart = elapsed_ + away;
            }
            Leave(std::min(away, end - elapsed_));
        }
        result_.playSeconds = played_;
        result_.elapsedSeconds = elapsed_;
        Summary();
        return std::move(result_);
    }

private:
    double Uniform(double low, double high) {
        return low + (high - low) * static_cast<double>(random_() >> 11) * 0x1.0p-53;
    }
    double Vary(double mean) { return Uniform(0.5 * mean, 1.5 * mean); }

    bool Done() const {
        return !options_.keepGoing && result_.firstHelper.reached() &&
               result_.completed.reached() && result_.prestigeReady.reached() &&
               result_.projectTwoReachable.reached();
    }

    bool Visible(int32_t card) const {
        return card >= firstVisible_ && card < firstVisible_ + options_.visibleCards;
    }

    // --- Time ---

    void Tick() {
        if (elapsed_ >= busyUntil_) {
            Act();
        }
        PlayFrame(tap_);
        Notice();
        Check();
    }

    void Leave(double seconds) {
        const double leftAt = elapsed_;
        StepAway(seconds);
        const double credited = CreditAbsence(*save_, calc_, seconds);
        Project().StillActive();
        result_.absences.push_back({leftAt, seconds, credited});
        Say("back after " + Clock(seconds) + " away: " + MyUtils::FormatCurrency(credited));
        // Back in the game, every stopped phase is seen anew.
        tapAt_.fill(-1);
        nextLook_ = elapsed_;
        Check();
    }

    // A stopped manual phase on screen is tapped a reaction time after it stopped, or after
    // it came into view.
    void Notice() {
        for (int32_t n = 1; n <= kPhasesPerProject; ++n) {
            const PhaseSaveData& phase = Project().GetPhaseSaveData(n);
            double& at = tapAt_[static_cast<size_t>(n - 1)];
            const bool waiting = phase.level > 0 && phase.helperLevel == 0 && !phase.inProgress;
            if (!waiting || !Visible(n)) {
                at = -1;
            } else if (at < 0) {
                at = elapsed_ + Uniform(options_.reactionMin, options_.reactionMax);
            }
        }
    }

    // --- Acting: one tap, or the start of a scroll or a short run of taps ---

    void Act() {
        if (elapsed_ >= nextLook_) {
            nextLook_ = elapsed_ + 1;
            plan_ = Plan();
        }
        if (plan_.has_value()) {
            const Candidate c = *plan_;
            const int32_t card = CardOf(c);
            // While saving up the person stays where the taps earn; only a purchase in reach
            // is worth a scroll.
            if (save_->CanAfford(c.cost)) {
                if (card > 0 && !Visible(card)) {
                    ScrollToShow(card);
                    return;
                }
                Buy(c, card);
                plan_.reset();
                nextLook_ = elapsed_;  // look again at once: the next purchase may follow
                return;
            }
        }
        if (AnyAbilityReady()) {
            // The abilities screen from the bottom bar: open, "Activate all", close.
            StartReadyAbilities();
            Taps(0, 3);
            return;
        }
        for (int32_t n = firstVisible_; n < firstVisible_ + options_.visibleCards; ++n) {
            if (n > kPhasesPerProject) {
                break;
            }
            const double at = tapAt_[static_cast<size_t>(n - 1)];
            if (at >= 0 && at <= elapsed_) {
                PhaseSaveData& phase = Project().GetPhaseSaveData(n);
                phase.inProgress = true;
                phase.fractionOfCycleRemaining = 1;
                tapAt_[static_cast<size_t>(n - 1)] = -1;
                Taps(n, 1);
                return;
            }
        }
        const int32_t home = HomeCard();
        if (home != firstVisible_) {
            Scroll(home);
        }
    }

    void Taps(int32_t card, int count) {
        for (int k = 0; k < count; ++k) {
            result_.taps.push_back({elapsed_ + k * tap_, card, firstVisible_});
        }
        busyUntil_ = elapsed_ + count * tap_;
    }

    int32_t MaxFirst() const { return std::max(1, kPhasesPerProject - options_.visibleCards + 1); }

    void Scroll(int32_t first) {
        first = std::clamp(first, 1, MaxFirst());
        busyUntil_ = elapsed_ + options_.scrollSeconds +
                     options_.scrollSecondsPerCard * std::abs(first - firstVisible_);
        firstVisible_ = first;
    }

    void ScrollToShow(int32_t card) {
        Scroll(card < firstVisible_ ? card : card - options_.visibleCards + 1);
    }

    // The window that shows the most manual income: where the person keeps the list.
    int32_t HomeCard() {
        int32_t best = firstVisible_;
        double bestRate = WindowRate(firstVisible_);
        for (int32_t first = 1; first <= MaxFirst(); ++first) {
            const double rate = WindowRate(first);
            if (rate > bestRate * 1.05) {
                best = first;
                bestRate = rate;
            }
        }
        return best;
    }

    double WindowRate(int32_t first) const {
        double sum = 0;
        for (int32_t n = first; n < first + options_.visibleCards && n <= kPhasesPerProject; ++n) {
            sum += manual_[static_cast<size_t>(n - 1)];
        }
        return sum;
    }

    // --- Choosing what to buy ---

    // Currency per second of each phase as this person earns it: a helper's phase always, a
    // manual phase only while the person is there, one reaction time slower per cycle.
    void Rates(int32_t n) {
        const PhaseSaveData& phase = Project().GetPhaseSaveData(n);
        double& helper = helper_[static_cast<size_t>(n - 1)];
        double& manual = manual_[static_cast<size_t>(n - 1)];
        helper = manual = 0;
        if (phase.level <= 0) {
            return;
        }
        const double output = calc_.GetOutput(kProject, n);
        const double time = calc_.GetTime(kProject, n);
        if (phase.helperLevel > 0) {
            helper = output / time;
        } else {
            manual = output / (time + 0.5 * (options_.reactionMin + options_.reactionMax));
        }
    }

    void AllRates() {
        for (int32_t n = 1; n <= kPhasesPerProject; ++n) {
            Rates(n);
        }
    }

    // Helpers' income plus the best window of manual phases while playing.
    double ProjectRate() override {
        double sum = 0;
        for (double h : helper_) {
            sum += h;
        }
        double window = 0;
        for (int32_t first = 1; first <= MaxFirst(); ++first) {
            window = std::max(window, WindowRate(first));
        }
        return sum + window * activeShare_;
    }

    void StateChanged(bool wholeProject, int32_t n) override {
        wholeProject ? AllRates() : Rates(n);
    }

    // The affordable purchase that pays back soonest, unless one not yet affordable pays
    // back so much sooner that saving for it is better.
    std::optional<Candidate> Plan() {
        AllRates();
        Candidates(list_, !boughtProjectTwo_);
        const Pick pick = PickPurchase(list_, *save_);
        if (pick.best == nullptr) {
            return std::nullopt;
        }
        // Saving: the card of the purchase saved for is where the person waits.
        return pick.buyNow != nullptr ? *pick.buyNow : *pick.best;
    }

    static int32_t CardOf(const Candidate& c) {
        switch (c.kind) {
            case Kind::LevelUp:
            case Kind::Hire:
            case Kind::Train:
                return c.phase;
            case Kind::Bonus:
            case Kind::Complete:
            case Kind::BuyProject:
                return 0;
        }
        return 0;
    }

    void Buy(const Candidate& c, int32_t card) {
        save_->SpendCurrency(c.cost);
        switch (c.kind) {
            case Kind::LevelUp:
                LevelUp(c.phase);
                Taps(card, 1);
                break;
            case Kind::Hire:
            case Kind::Train:
                // The helper screen from the card: open, hire or train, close.
                if (RaiseHelper(c.phase) && !result_.firstHelper.reached()) {
                    result_.firstHelper = {played_, elapsed_};
                }
                Taps(card, 3);
                break;
            case Kind::Bonus:
                // The bonus screen from the bottom bar: open, buy, close.
                BuyBonus(c.phase, c.bonus);
                Taps(0, 3);
                break;
            case Kind::Complete:
                CompleteProject(c.cost);
                result_.completed = {played_, elapsed_};
                Taps(0, 2);
                break;
            case Kind::BuyProject:
                // Bought on the world map; this person stays with project 1 afterwards.
                boughtProjectTwo_ = true;
                save_->GetProject(2).PurchaseProject();
                Say("project 2 bought on the map (" + MyUtils::FormatCurrency(c.cost) + ")");
                Taps(0, 3);
                break;
        }
    }

    void Check() {
        if (!result_.prestigeReady.reached() && Project().ReadyToPrestige()) {
            result_.prestigeReady = {played_, elapsed_};
            Say("ready for prestige");
        }
        if (!result_.projectTwoReachable.reached() && ProjectTwoAffordable()) {
            result_.projectTwoReachable = {played_, elapsed_};
            Say("project 2 can be bought on the map");
        }
    }

    void Say(const std::string& line) override {
        out_ << "[" << Clock(elapsed_) << ", played " << Clock(played_) << "] " << line << "\n";
    }

    void Line(const char* name, const Milestone& m) {
        PrintMilestone(out_, name, m.play, m.elapsed);
    }

    void Summary() {
        out_ << "[" << Clock(elapsed_) << "] end: played " << Clock(played_) << ", "
             << result_.taps.size() << " taps, earned "
             << MyUtils::FormatCurrency(save_->data.totalEarningsAllTime) << "\n";
        out_ << "milestones:\n";
        Line("first helper hired", result_.firstHelper);
        Line("project 1 completed", result_.completed);
        Line("project 1 ready for prestige", result_.prestigeReady);
        Line("project 2 can be bought", result_.projectTwoReachable);
    }

    const PersonOptions& options_;
    std::ostream& out_;
    std::mt19937_64 random_;
    const double tap_;
    double activeShare_ = 1;
    double busyUntil_ = 0;
    double nextLook_ = 0;
    int32_t firstVisible_ = 1;
    bool boughtProjectTwo_ = false;
    std::array<double, kPhasesPerProject> tapAt_{};
    std::array<double, kPhasesPerProject> helper_{};
    std::array<double, kPhasesPerProject> manual_{};
    std::vector<Candidate> list_;
    std::optional<Candidate> plan_;
    PersonResult result_;
};

}  // namespace

PersonResult RunPersonPlayer(const GameBalance& balance, const PersonOptions& options,
                             std::ostream& out) {
    Person person(balance, options, out);
    return person.Run();
}

}  // namespace orvane::sim
