/*
 * Keeps the player's project records, balances and boosts. GetProject creates missing records
 * through AddProject, which ties each to its owner and number. Earnings go to the current project;
 * spending draws on that project or, when it is global, on all balances. Time comes from the clock
 * given at construction, or from the session when there is none.
 */
#include "game/state/PlayerSaveData.h"

#include <algorithm>
#include <numeric>

#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"

namespace orvane {

PlayerSaveData::PlayerSaveData(Clock clock) : clock_(std::move(clock)) {}

std::unique_ptr<PlayerSaveData> PlayerSaveData::NewGame(Clock clock) {
    auto save = std::make_unique<PlayerSaveData>(std::move(clock));
    save->projects.emplace();
    save->AddProject(true);
    return save;
}

PlayerSaveData& PlayerSaveData::instance() {
    static const std::unique_ptr<PlayerSaveData> save = NewGame();
    return *save;
}

DateTime PlayerSaveData::Now() const {
    return clock_ ? clock_() : PlayfabUtils::currentTime();
}

int32_t PlayerSaveData::projectsPurchased() const {
    if (!projects) {
        return 0;
    }
    int32_t count = 0;
    for (size_t i = 0; i < projects->size(); ++i) {
        // The first project counts even without its flag, the same rule the achievement totals
        // follow.
        if (i == 0 || (*projects)[i].isPurchased) {
            ++count;
        }
    }
    return count;
}

int32_t PlayerSaveData::projectsCompleted() const {
    if (!projects) {
        return 0;
    }
    return static_cast<int32_t>(
        std::count_if(projects->begin(), projects->end(),
                      [](const ProjectSaveData& p) { return p.isCompleted || p.wasCompleted; }));
}

void PlayerSaveData::AddProject(bool isProject1) {
    if (!projects) {
        projects.emplace();
    }
    ProjectSaveData& project = projects->emplace_back();
    project.owner_ = this;
    // The size already includes the new record, so the third one gets number 3.
    project.Init(static_cast<int32_t>(projects->size()));
    if (isProject1) {
        project.isPurchased = true;
        project.isGlobal = true;
    }
    // Only ever grown: a longer list keeps its entries, and new ones start with the time value 0.
    if (data.lastActiveTimes.size() < projects->size()) {
        data.lastActiveTimes.resize(projects->size(), JsonDateTime{});
    }
}

ProjectSaveData& PlayerSaveData::GetProject(int32_t projectNumber) {
    // With one record present, asking for project 3 appends 2 and 3. The number must be at least
    // 1, as it becomes index projectNumber - 1.
    while (!projects || projects->size() < static_cast<size_t>(projectNumber)) {
        AddProject(projectNumber == 1);
    }
    return (*projects)[static_cast<size_t>(projectNumber - 1)];
}

void PlayerSaveData::InitProjects() {
    if (!projects) {
        return;
    }
    for (size_t i = 0; i < projects->size(); ++i) {
        (*projects)[i].owner_ = this;
        (*projects)[i].Init(static_cast<int32_t>(i + 1));
    }
}

void PlayerSaveData::EarnCurrency(double amount) {
    data.SetCurrentProjectCurrency(data.currentProjectCurrency() + amount);
    data.totalEarningsAllTime += amount;
    data.SetCurrentProjectEarnedThisPrestige(data.currentProjectEarnedThisPrestige() + amount);
    // Summed after the balance has grown, so the high mark includes this earning. It only rises
    // here, and spending does not lower it.
    const double total = GlobalCurrencyTotal();
    if (total > data.highestEverMainCurrency) {
        data.highestEverMainCurrency = total;
    }
}

void PlayerSaveData::SpendCurrency(double amount) {
    if (Globals::infiniteMoney) {
        return;
    }
    if (!GetCurrentProject().isGlobal) {
        data.SetCurrentProjectCurrency(data.currentProjectCurrency() - amount);
        return;
    }
    // Empties balances from the back until one covers the rest: spending 70 from 100 and 50 clears
    // the 50, then takes 20 from the 100 and leaves 80. The index is tested before it is lowered,
    // so the unsigned value stops correctly after 0.
    for (size_t i = data.currencyTotals.size(); i-- > 0;) {
        double& balance = data.currencyTotals[i];
        if (amount < balance) {
            balance -= amount;
            return;
        }
        amount -= balance;
        balance = 0;
    }
}

double PlayerSaveData::GlobalCurrencyTotal() const {
    return std::accumulate(data.currencyTotals.begin(), data.currencyTotals.end(), 0.0);
}

double PlayerSaveData::AvailableCurrency() {
    // Makes the same choice as SpendCurrency, so CanAfford tests the money that would be charged.
    return GetCurrentProject().isGlobal ? GlobalCurrencyTotal() : data.currentProjectCurrency();
}

bool PlayerSaveData::CanAfford(double amount) {
    return Globals::infiniteMoney || amount <= AvailableCurrency();
}

void PlayerSaveData::StartBoost(int32_t boostIndex, float /*duration*/, bool isAdReward) {
    data.activeBoosts.emplace_back(boostIndex, Now(), isAdReward);
}

void PlayerSaveData::EndBoost(int32_t savedBoostIndex) {
    if (savedBoostIndex < 0 || static_cast<size_t>(savedBoostIndex) >= data.activeBoosts.size()) {
        return;
    }
    // Later boosts move down one place, so indices taken before this call may no longer match.
    data.activeBoosts.erase(data.activeBoosts.begin() + savedBoostIndex);
}

float PlayerSaveData::GetDurationToApply(const TimedBoostSaveData& boost, int32_t projectNumber,
                                         float totalBoostDuration, float timeDelta) {
    const DateTime started = boost.timeStarted();
    // As stored: an unknown last-active time lies before any boost, so the step is measured
    // up to now.
    const std::optional<JsonDateTime> stored = GetProject(projectNumber).StoredLastActiveTime();
    const DateTime lastActive = stored ? stored->ToDateTime() : DateTime::MinValue();
    // The boost's age when the step begins, or 0 if it started during or after the step's
    // beginning.
    const float before =
        lastActive > started ? static_cast<float>(lastActive.SecondsSince(started)) : 0.0f;
    float end;
    // The current project's step ends timeDelta after its start; in the other cases the boost's
    // age right now marks the end.
    if (before > 0 && projectNumber == data.currentProject) {
        end = before + timeDelta;
    } else {
        end = static_cast<float>(Now().SecondsSince(started));
    }
    // For a 60 s boost aged 50 s and a 20 s step of the current project, end is 70, cut to 60,
    // which leaves 10 s. If the boost was already 80 s old, the difference is negative and becomes
    // 0. The outer min keeps the result within the step.
    return std::min(timeDelta, std::max(0.0f, std::min(totalBoostDuration, end) - before));
}

}  // namespace orvane
