/*
 * Turns the saved state into what the map may show, and pays out projects that are off screen. The
 * rules build on one another: the star count gates visibility and buying, buying also needs the
 * project to be unbought, and the alert adds the price. Pressing collect-all changes the save: it
 * checks its guard, credits earnings, saves, then clears spent boosts, in that order. Project
 * numbers start at 1, so a position in a list is the number less 1.
 */
#include "game/screens/map/WorldMapRules.h"

#include <string>

#include "core/Log.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/data/ProjectData.h"
#include "game/state/PlayerSaveData.h"
#include "game/state/PlayerSaveDataPersistence.h"

namespace orvane {

namespace WorldMapRules {

int32_t Stars(const PlayerSaveData& save) {
    return save.projectsCompleted();
}

bool IsPurchased(const PlayerSaveData& save, int32_t projectNumber) {
    // Answered before the records are looked at, so it holds with no record list and whatever
    // project 1's own record says.
    if (projectNumber == 1) {
        return true;
    }
    // Indexes the list directly after checking its bounds, so a question about a project without a
    // record leaves the list at its size.
    if (!save.projects || projectNumber < 1 ||
        static_cast<size_t>(projectNumber) > save.projects->size()) {
        return false;
    }
    return (*save.projects)[static_cast<size_t>(projectNumber - 1)].isPurchased;
}

bool CountryVisible(const PlayerSaveData& save, const ProjectData& list, int32_t projectNumber) {
    // A project that needs 2 stars is visible from 1 star, since 1 >= 2 - 1, but Buyable still
    // waits for the second.
    return Stars(save) >= list.GetProject(projectNumber).starsRequired - 1;
}

bool Buyable(const PlayerSaveData& save, const ProjectData& list, int32_t projectNumber) {
    return Stars(save) >= list.GetProject(projectNumber).starsRequired &&
           !IsPurchased(save, projectNumber);
}

bool AnyProjectToBuy(PlayerSaveData& save, const ProjectData& list) {
    for (size_t k = 1; k <= list.projects.size(); ++k) {
        const auto n = static_cast<int32_t>(k);
        if (Buyable(save, list, n) && save.CanAfford(list.GetProject(n).cost)) {
            return true;
        }
    }
    return false;
}

bool CollectAllShown(const PlayerSaveData& save) {
    return save.projectsPurchased() > 1;
}

}  // namespace WorldMapRules

namespace {

void LogLastActiveTimes(const PlayerSaveData& save, const char* when) {
    std::string line = std::string("Last active times ") + when + ":";
    for (const JsonDateTime& time : save.data.lastActiveTimes) {
        line += " " + FormatDateTime(DateTime::FromFileTimeUtc(time.value));
    }
    Log::Info(line);
}

}  // namespace

CollectAll::Result CollectAll::Press(PlayerSaveData& save, ProjectCalculator& calculator,
                                     float gameSeconds) {
    // A clock that went backwards (a new scene's clock) counts as a long wait, not a lock.
    if (lastAccepted_ && gameSeconds >= *lastAccepted_ &&
        gameSeconds - *lastAccepted_ < kGuardSeconds) {
        return {};
    }
    // Set before any earnings are worked out, so a press that banks nothing starts the wait too.
    // After a press at 100, one at 109.9 is refused and one at 110 goes through.
    lastAccepted_ = gameSeconds;
    Result result{true, 0};
    LogLastActiveTimes(save, "before collecting");
    // Without a record list the count is 0: the press is still accepted and banks nothing.
    const auto count = save.projects ? static_cast<int32_t>(save.projects->size()) : 0;
    for (int32_t k = 1; k <= count; ++k) {
        if (!save.GetProject(k).isPurchased || k == save.data.currentProject) {
            continue;
        }
        const double earned = calculator.GetCurrencyEarnedSinceLastActive(k, true);
        auto& totals = save.data.currencyTotals;
        auto& sinceReset = save.data.totalsEarnedThisPrestige;
        // The totals may be shorter than the project list. With one entry and k = 3, this grows it
        // to three, the new ones at zero, so index 2 exists below.
        if (totals.size() < static_cast<size_t>(k)) {
            totals.resize(static_cast<size_t>(k), 0.0);
        }
        if (sinceReset.size() < static_cast<size_t>(k)) {
            sinceReset.resize(static_cast<size_t>(k), 0.0);
        }
        totals[static_cast<size_t>(k - 1)] += earned;
        sinceReset[static_cast<size_t>(k - 1)] += earned;
        result.banked += earned;
    }
    LogLastActiveTimes(save, "after collecting");
    if (result.banked > 0) {
        save.SaveUserData();
    }
    // Runs from the last boost to the first because EndBoost takes an index and shortens the list:
    // ending boost 1 leaves boost 0 where it was. The test-then-decrement form also copes with an
    // empty list, as the index is unsigned.
    for (size_t i = save.data.activeBoosts.size(); i-- > 0;) {
        if (calculator.TimeRemaining(save.data.activeBoosts[i]) <= 0) {
            save.EndBoost(static_cast<int32_t>(i));
        }
    }
    return result;
}

}  // namespace orvane
