#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/PhaseData.h"

namespace orvane {

// The quantity of the player's progress an achievement measures.
enum class AchievementConditionType : int32_t {
    TotalCurrencyEarnedSincePrestige = 0,
    TotalCurrencyOwned = 1,
    TotalProjectsCompleted = 2,
    PhaseLevelReached = 3,
    HelperLevelReached = 4,
    TotalPhasesUnlocked = 5,
    TotalHelpersHired = 6,
    DisasterReliefMissionsCompleted = 7,
    TimesPrestiged = 8,
    TotalTrucksCollected = 9,
    TotalPhaseUpgrades = 10,
};

inline constexpr int32_t kAchievementConditionTypeCount = 11;

// Parses an identifier; false when it names no value.
bool ParseAchievementConditionType(const char* name, AchievementConditionType& out);

// One rung of an achievement's ladder: the target and the gems paid for reaching it.
struct AchievementLevel {
    double value = 0;
    int32_t superCurrencyReward = 0;
};

// A row's progress towards its next target, with the text the row shows for it.
struct AchievementProgress {
    double progress;
    double top;
    std::string str;

    AchievementProgress(double progress, double top, std::string str);
};

// One authored achievement. The measured quantity lives in the player state, so the ladder
// operations take it as `progress` (AchievementProgressOf in game/state reads it).
struct AchievementData {
    AchievementConditionType conditionType = AchievementConditionType::TotalCurrencyOwned;
    Sprite icon;
    // Used by PhaseLevelReached and HelperLevelReached only.
    int32_t phaseNumber = 0;
    // In rising order of value.
    std::vector<AchievementLevel> levels;

    bool PhaseNumberRequired() const;
    int32_t LevelCount() const { return static_cast<int32_t>(levels.size()); }

    // The number of levels whose target `progress` has reached.
    int32_t CurrentLevel(double progress) const;
    static bool ConditionMet(double value, double progress) { return value <= progress; }
    // The gems of levels claimedLevels .. completedLevels - 1; 0 when none is owed.
    int32_t UnclaimedReward(int32_t completedLevels, int32_t claimedLevels) const;
    // The gems of level index completedLevels; 0 past the last level.
    int32_t NextReward(int32_t completedLevels) const;
    // Progress towards the target of level index currentLevel (the last one past the end).
    AchievementProgress ProgressText(int32_t currentLevel, double progress) const;
    // The goal of level index currentLevel, or of the last level past the end; "" for a type
    // the game does not know or an empty ladder.
    std::string Description(int32_t currentLevel) const;
};

// The game's achievement list; achievement k (from 1) is element k - 1.
struct AchievementsData {
    std::vector<AchievementData> achievements;

    int32_t Count() const { return static_cast<int32_t>(achievements.size()); }
    const AchievementData& GetAchievement(int32_t achievementNumber) const {
        return achievements[static_cast<size_t>(achievementNumber - 1)];
    }
};

}  // namespace orvane
