#pragma once

#include <array>
#include <cstdint>

#include "game/state/JsonDateTime.h"

namespace orvane {

inline constexpr int kSavedBonusesPerPhase = 4;

// One phase of one project.
struct PhaseSaveData {
    int32_t level = 0;
    int32_t helperLevel = 0;
    bool inProgress = false;
    // Share of the running cycle still to go: 1 just started, 0 finished.
    float fractionOfCycleRemaining = 0;
    std::array<bool, kSavedBonusesPerPhase> bonusesPurchased{};
    float helperAbility_TimeRemaining = 0;
    float helperAbility_CooldownTimeRemaining = 0;

    PhaseSaveData() = default;
    PhaseSaveData(int32_t level, int32_t helperLevel) : level(level), helperLevel(helperLevel) {}
};

// The running disaster mission; seed 0 means none.
struct DisasterSaveData {
    int32_t seed = 0;
    float timeRemaining = 0;

    DisasterSaveData() = default;
    DisasterSaveData(int32_t seed, float timeRemaining)
        : seed(seed), timeRemaining(timeRemaining) {}
};

// One started timed boost. Its length is never stored: it is read from the boost list.
struct TimedBoostSaveData {
    int32_t boostIndex = 0;
    bool isAdReward = false;
    JsonDateTime timeStartedConvertedForSaving;

    TimedBoostSaveData() = default;
    TimedBoostSaveData(int32_t boostIndex, DateTime timeStarted, bool isAdReward)
        : boostIndex(boostIndex),
          isAdReward(isAdReward),
          timeStartedConvertedForSaving(JsonDateTime::From(timeStarted)) {}

    DateTime timeStarted() const { return timeStartedConvertedForSaving.ToDateTime(); }
    void SetTimeStarted(DateTime time) { timeStartedConvertedForSaving = JsonDateTime::From(time); }
};

}  // namespace orvane
