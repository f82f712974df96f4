/*
 * Answers questions about an achievement's ladder of targets: how many levels a progress value has
 * reached, which gems are owed, and what text to show. The ladder holds no player state, so
 * callers pass progress and level counts in. CurrentLevel turns progress into a number of
 * completed levels, and that number then serves as the zero-based index of the next level in
 * NextReward, ProgressText and Description.
 */
#include "game/data/AchievementData.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "game/data/CurrencyNames.h"
#include "game/data/MyUtils.h"
#include "game/data/NumberFormat.h"

namespace orvane {

namespace {

// The position of a name is its enum value, because parsing casts the index. The assertion below
// compares the lengths and not the order, so a new entry must go at the same place in both lists.
constexpr const char* kConditionTypes[] = {
    "TotalCurrencyEarnedSincePrestige",
    "TotalCurrencyOwned",
    "TotalProjectsCompleted",
    "PhaseLevelReached",
    "HelperLevelReached",
    "TotalPhasesUnlocked",
    "TotalHelpersHired",
    "DisasterReliefMissionsCompleted",
    "TimesPrestiged",
    "TotalTrucksCollected",
    "TotalPhaseUpgrades",
};
static_assert(std::size(kConditionTypes) == kAchievementConditionTypeCount);

// Exactly 1 is singular; 0 and fractions such as 1.5 take the "s".
std::string Plural(double value) {
    return value == 1 ? "" : "s";
}

bool IsCurrency(AchievementConditionType type) {
    return type == AchievementConditionType::TotalCurrencyEarnedSincePrestige ||
           type == AchievementConditionType::TotalCurrencyOwned;
}

}  // namespace

bool ParseAchievementConditionType(const char* name, AchievementConditionType& out) {
    // The match is exact and case-sensitive, and out keeps its old value when no name matches.
    for (size_t i = 0; i < std::size(kConditionTypes); ++i) {
        if (std::strcmp(kConditionTypes[i], name) == 0) {
            out = static_cast<AchievementConditionType>(i);
            return true;
        }
    }
    return false;
}

AchievementProgress::AchievementProgress(double progress, double top, std::string str)
    : progress(progress), top(top), str(std::move(str)) {}

bool AchievementData::PhaseNumberRequired() const {
    return conditionType == AchievementConditionType::PhaseLevelReached ||
           conditionType == AchievementConditionType::HelperLevelReached;
}

// Searches from the top rung down, so the first target met is the highest one. With targets 10,
// 100, 1000 and progress 150, 1000 fails, 100 passes at i = 1, and the result is 2. This relies on
// rising targets.
int32_t AchievementData::CurrentLevel(double progress) const {
    for (int32_t i = LevelCount() - 1; i >= 0; --i) {
        if (ConditionMet(levels[static_cast<size_t>(i)].value, progress)) {
            return i + 1;
        }
    }
    return 0;
}

int32_t AchievementData::UnclaimedReward(int32_t completedLevels, int32_t claimedLevels) const {
    // Stored claimed levels come from a save file: keep the sum inside the ladder.
    const int32_t from = std::max(claimedLevels, 0);
    // When claimed reaches or passes completed, from is not below to, the loop does not run and
    // the sum stays 0.
    const int32_t to = std::min(completedLevels, LevelCount());
    int32_t sum = 0;
    for (int32_t i = from; i < to; ++i) {
        sum += levels[static_cast<size_t>(i)].superCurrencyReward;
    }
    return sum;
}

int32_t AchievementData::NextReward(int32_t completedLevels) const {
    if (completedLevels < 0 || completedLevels >= LevelCount()) {
        return 0;
    }
    return levels[static_cast<size_t>(completedLevels)].superCurrencyReward;
}

AchievementProgress AchievementData::ProgressText(int32_t currentLevel, double progress) const {
    if (levels.empty()) {
        return {progress, 0, ""};
    }
    // The empty ladder has to be handled before this, as clamp needs its lower bound not above its
    // upper one, and here the upper one would be -1.
    const auto index = static_cast<size_t>(std::clamp(currentLevel, 0, LevelCount() - 1));
    const double top = levels[index].value;
    const bool large = IsCurrency(conditionType);
    std::string text = large ? MyUtils::FormatLargeNumber(progress) : FormatDoubleDefault(progress);
    text += "/";
    text += large ? MyUtils::FormatLargeNumber(top) : FormatDoubleDefault(top);
    return {progress, top, std::move(text)};
}

std::string AchievementData::Description(int32_t currentLevel) const {
    if (levels.empty()) {
        return "";
    }
    const auto index = static_cast<size_t>(std::clamp(currentLevel, 0, LevelCount() - 1));
    const double v = levels[index].value;
    const std::string value = FormatDoubleDefault(v);
    const std::string phase = FormatDoubleDefault(phaseNumber);
    const std::string& coin = CurrencyNames::mainCurrency;
    switch (conditionType) {
        case AchievementConditionType::TotalCurrencyEarnedSincePrestige:
            return "Earn " + MyUtils::FormatCurrency(v) + " " + coin + " in total";
        case AchievementConditionType::TotalCurrencyOwned:
            return "Own " + MyUtils::FormatCurrency(v) + " " + coin + " (globally)";
        case AchievementConditionType::TotalProjectsCompleted:
            return "Complete " + value + " project" + Plural(v);
        case AchievementConditionType::PhaseLevelReached:
            return "Reach level " + value + " in phase " + phase;
        case AchievementConditionType::HelperLevelReached:
            return "Train a phase " + phase + " helper to level " + value;
        case AchievementConditionType::TotalPhasesUnlocked:
            return "Unlock " + value + " phases across all projects";
        case AchievementConditionType::TotalHelpersHired:
            return "Hire " + value + " helpers across all projects";
        case AchievementConditionType::DisasterReliefMissionsCompleted:
            return "Complete " + value + " disaster relief mission" + Plural(v);
        case AchievementConditionType::TimesPrestiged:
            return "Reset " + value + " project" + Plural(v);
        case AchievementConditionType::TotalTrucksCollected:
            return "Tap on " + value + " delivery truck" + Plural(v);
        case AchievementConditionType::TotalPhaseUpgrades:
            return "Purchase " + value + " phase upgrades across all projects";
    }
    // Reached for a condition value outside the enum, since every named one returns inside the
    // switch.
    return "";
}

}  // namespace orvane
