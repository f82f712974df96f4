#pragma once

#include <memory>

#include "game/calculator/ProjectCalculator.h"

namespace orvane::testing {

// A small world for calculator tests: 15 phases with the starting balance values,
// three boost kinds, two projects, a settable clock and a settable "DoubleUp".
struct CalculatorWorld {
    ProjectData projects;
    PhaseData phases;
    TimedBoostData boosts;
    DateTime now = DateTime::FromFileTimeUtc(133'000'000'000'000'000);
    bool doubleUp = false;
    std::unique_ptr<PlayerSaveData> save;
    std::unique_ptr<ProjectCalculator> calc;

    CalculatorWorld() {
        phases.phases.resize(15);
        projects.projects.resize(2);
        boosts.boosts = {
            SingleTimedBoostData{3600, MultiplierType::Output, 2},
            SingleTimedBoostData{7200, MultiplierType::Output, 3},
            SingleTimedBoostData{10800, MultiplierType::Output, 4},
            SingleTimedBoostData{3600, MultiplierType::ProductionSpeed, 5},
        };
        save = PlayerSaveData::NewGame([this] { return now; });
        calc = std::make_unique<ProjectCalculator>(
            projects, phases, boosts, *save,
            [this](const std::string& id) { return doubleUp && id == "DoubleUp"; });
    }

    PhaseSaveData& Phase(int n, int project = 1) {
        return save->GetProject(project).GetPhaseSaveData(n);
    }
    SinglePhaseData& Balance(int n) { return phases.phases[static_cast<size_t>(n - 1)]; }

    // Gives phase n a helper at `level` and makes every other phase idle.
    void OnlyPhaseWithHelper(int n, int level = 1) {
        for (int i = 1; i <= 15; ++i) {
            Phase(i).level = 0;
        }
        Phase(n).level = 1;
        Phase(n).helperLevel = level;
    }

    void Advance(double seconds) { now = now.AddSeconds(seconds); }

    void SetAbility(int n, MultiplierType type, float multiplier, float timeLeft,
                    bool global = false) {
        auto& ability = Balance(n).helper.ability;
        ability.multiplierType = type;
        ability.multiplier = multiplier;
        ability.isGlobal = global;
        Phase(n).helperAbility_TimeRemaining = timeLeft;
    }

    // What the benchmarks measure: all 15 phases working with helpers and bonuses, with
    // half a minute and a minute to go on two abilities (a frame is well inside both) and
    // three boosts running.
    void BusyProject() {
        for (int n = 1; n <= 15; ++n) {
            Phase(n).level = 25 + n;
            Phase(n).helperLevel = 1 + n % 10;
            Phase(n).bonusesPurchased = {true, n % 2 == 0, false, n % 5 == 0};
            Balance(n).bonuses[0] = {10, 0, false, MultiplierType::Output, 2};
            Balance(n).bonuses[1] = {25, 0, false, MultiplierType::ProductionSpeed, 2};
            Balance(n).bonuses[3] = {100, 0, true, MultiplierType::Output, 1.5f};
        }
        SetAbility(3, MultiplierType::Output, 2, 30);
        SetAbility(7, MultiplierType::ProductionSpeed, 1.5f, 60, true);
        save->GetProject(1).StillActive();
        for (int kind : {0, 1, 2}) {
            save->data.activeBoosts.emplace_back(kind, now.AddSeconds(-100), false);
        }
    }
};

}  // namespace orvane::testing
