#pragma once

#include <cstdint>

namespace orvane {

class PlayerSaveData;
class Random;

// The timer of a recurring screen event (delivery truck, donation, video-reward offer): it
// counts toward a random gap once the current project has reached its unlocking phase. Not
// saved: every visit to the screen draws fresh gaps.
class DelayedReward {
public:
    int32_t gapMin = 0;
    int32_t gapMax = 0;
    float gap = 0;  // seconds; 0 until the first reset
    float timeSinceLast = 0;
    bool waitingToRemove = false;  // its popup is on screen
    int32_t unlockedAtPhase = 0;

    DelayedReward(int32_t gapMin, int32_t gapMax, int32_t unlockedAtPhase);

    // A new gap, a whole number of seconds from gapMin to gapMax - 1.
    void ResetGap();
    void OnCompleted();
    // The current project's unlocking phase has a level above 0.
    bool IsUnlocked() const;
    void Increment(float timeDelta);

    // Seams: the game's random source when not set (tests put in their own), and the player
    // state it reads, set by its owner; nothing is unlocked without one.
    void SetRandom(Random* random) { random_ = random; }
    void SetSaveData(PlayerSaveData& saveData) { saveData_ = &saveData; }

private:
    Random* random_ = nullptr;
    PlayerSaveData* saveData_ = nullptr;
};

}  // namespace orvane
