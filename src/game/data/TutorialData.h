#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

struct BalanceLoadError;

// The quantity a tutorial condition reads.
enum class ConditionType : int32_t {
    ProjectNumber = 0,
    PhaseLevel = 1,
    TotalCurrency = 2,
    HelperLevel = 3,
    TimePassedSinceTriggering = 4,
    TrucksSeen = 5,
    ClickedTrucks = 6,
    ProjectsCompleted = 7,
    TimesPrestiged = 8,
    CurrentProjectGlobalFundsUnlocked = 9,
    CanAffordPhaseLevel = 10,
    CanAffordHelperLevel = 11
};

enum class ConditionEvaluator : int32_t { EqualTo = 0, GreaterThan = 1, LessThan = 2 };

bool ParseConditionType(const char* name, ConditionType& out);
bool ParseConditionEvaluator(const char* name, ConditionEvaluator& out);

// One authored condition of a tutorial step.
struct TutorialConditionData {
    ConditionType conditionType = ConditionType::ProjectNumber;
    int32_t phaseNumber = 1;
    ConditionEvaluator conditionEvaluator = ConditionEvaluator::EqualTo;
    double value = 0;
};

// One authored step: its text, the events it raises by name, and its conditions.
struct TutorialStepData {
    std::string text;
    std::string onTriggerEvent;  // empty: none
    std::string onExitEvent;
    bool onlyShowIfNoneShowing = false;
    bool overrideStartHiding = false;
    std::vector<TutorialConditionData> triggerConditions;
    std::vector<TutorialConditionData> exitTriggerConditions;
};

// A pointing hand at a scene object (by path from the canvas), shown and hidden by events.
struct TutorialHandData {
    std::string target;
    std::string showEvent;
    std::string hideEvent;
    bool showOnce = true;
    bool bounce = true;
    // Where the hand rests, from the target's centre, in canvas units.
    float offsetX = 0;
    float offsetY = 0;
    std::string sprite;
};

struct TutorialData {
    std::vector<TutorialStepData> tutorials;
    std::vector<TutorialHandData> hands;
    // The guide's two portraits (pictures of the guides' file).
    std::string character_Male;
    std::string character_Female;
};

// Reads the steps and hands from `file` and the portraits from `portraits`. All or nothing:
// `out` is assigned only when both loaded and passed validation.
std::optional<BalanceLoadError> LoadTutorialData(const std::filesystem::path& file,
                                                 const std::filesystem::path& portraits,
                                                 TutorialData& out);

}  // namespace orvane
