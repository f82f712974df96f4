/*
 * Works out how far a player has come in an achievement. AchievementProgressOf picks one quantity
 * by condition type: four come straight from the global part of the save, the others are gathered
 * from the project records. AchievementCurrentLevel hands that quantity to the achievement's own
 * data to turn it into a level, while AchievementClaimedLevel reads the levels already paid and
 * does not look at progress. Nothing here changes the save.
 */
#include "game/state/AchievementState.h"

#include <algorithm>

#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// The first record always counts; the others once bought.
bool Counted(const ProjectSaveData& project, bool first) {
    return first || project.isPurchased;
}

// Over the phases of the counted projects, or of every record.
template <typename Measure>
double SumOverPhases(const PlayerSaveData& save, bool countedOnly, Measure measure) {
    double sum = 0;
    bool first = true;
    for (const ProjectSaveData& project : *save.projects) {
        if (!countedOnly || Counted(project, first)) {
            for (const PhaseSaveData& phase : project.phases) {
                sum += measure(phase);
            }
        }
        // Cleared after every record, counted or not, so that only the front of the list escapes
        // the purchase test.
        first = false;
    }
    return sum;
}

// Does not ask whether a project was bought, unlike the counted sums: phase levels 30, 8 and 500
// in three projects give 500.
double HighestOfPhase(const PlayerSaveData& save, int32_t phaseNumber, bool helper) {
    if (phaseNumber < 1) {
        return 0;
    }
    int32_t highest = 0;
    for (const ProjectSaveData& project : *save.projects) {
        const auto index = static_cast<size_t>(phaseNumber - 1);
        // A record with fewer phases is passed over, and the result stays 0 when no record has
        // this phase.
        if (index < project.phases.size()) {
            const PhaseSaveData& phase = project.phases[index];
            highest = std::max(highest, helper ? phase.helperLevel : phase.level);
        }
    }
    return highest;
}

}  // namespace

double AchievementProgressOf(const AchievementData& data, const PlayerSaveData& save) {
    const PlayerSaveDataToSave& d = save.data;
    switch (data.conditionType) {
        case AchievementConditionType::TotalCurrencyEarnedSincePrestige:
            // The all-time total, which a reset does not lower.
            return d.totalEarningsAllTime;
        case AchievementConditionType::TotalCurrencyOwned:
            return d.highestEverMainCurrency;
        case AchievementConditionType::DisasterReliefMissionsCompleted:
            return d.disastersCompleted;
        case AchievementConditionType::TotalTrucksCollected:
            return d.trucksCollected;
        default:
            break;
    }
    // The types above need no project list and are answered first. For the others a record without
    // a list gives 0, and the loops below may then dereference it.
    if (!save.projects) {
        return 0;
    }
    switch (data.conditionType) {
        case AchievementConditionType::TotalProjectsCompleted:
            return save.projectsCompleted();
        case AchievementConditionType::PhaseLevelReached:
            return HighestOfPhase(save, data.phaseNumber, false);
        case AchievementConditionType::HelperLevelReached:
            return HighestOfPhase(save, data.phaseNumber, true);
        case AchievementConditionType::TotalPhasesUnlocked:
            // The bool joins the sum as 1 or 0, so levels 30, 12 and 0 add up to 2.
            return SumOverPhases(save, true, [](const PhaseSaveData& p) { return p.level > 0; });
        case AchievementConditionType::TotalHelpersHired:
            return SumOverPhases(save, true,
                                 [](const PhaseSaveData& p) { return p.helperLevel > 0; });
        case AchievementConditionType::TimesPrestiged: {
            double resets = 0;
            for (const ProjectSaveData& project : *save.projects) {
                resets += project.timesReset;
            }
            return resets;
        }
        case AchievementConditionType::TotalPhaseUpgrades:
            return SumOverPhases(save, true, [](const PhaseSaveData& p) { return p.level; });
        default:
            return 0;
    }
}

int32_t AchievementCurrentLevel(const AchievementData& data, const PlayerSaveData& save) {
    return data.CurrentLevel(AchievementProgressOf(data, save));
}

int32_t AchievementClaimedLevel(const PlayerSaveData& save, int32_t achievementNumber,
                                const AchievementData& data) {
    const std::vector<int32_t>& claimed = save.data.achievementsClaimedLevels;
    // Numbers below 1 are turned away before the cast to size_t, where a negative one would become
    // huge.
    if (achievementNumber < 1 || static_cast<size_t>(achievementNumber) > claimed.size()) {
        return 0;
    }
    return std::clamp(claimed[static_cast<size_t>(achievementNumber - 1)], 0, data.LevelCount());
}

}  // namespace orvane
