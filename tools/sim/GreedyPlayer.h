#pragma once

#include <iosfwd>
#include <string>

#include "game/data/BalanceLoader.h"

namespace orvane::sim {

// How the simulated player plays: sessions of active play (tapping manual phases, using
// abilities, buying) separated by breaks credited as one absence.
struct PlayOptions {
    int32_t project = 1;
    double hours = 8;
    double sessionMinutes = 30;
    double breakMinutes = 60;
    float tickSeconds = 0.5f;
    // Stop once the project is ready to be reset.
    bool stopAtPrestige = true;
};

// Milestone times the pacing checks read.
struct PlayResult {
    double firstHelperAffordable = -1;
    double firstHelperHired = -1;
    double completed = -1;
    double prestigeReady = -1;
    // The first time project 2 could be bought on the map: stars and currency enough.
    double projectTwoReachable = -1;
    // The same milestones in time spent playing, breaks left out.
    double firstHelperHiredPlayed = -1;
    double completedPlayed = -1;
    double prestigeReadyPlayed = -1;
    double projectTwoReachablePlayed = -1;
    double totalEarned = 0;
    // The first achievement level reached, and the gems of every level reached.
    double firstAchievement = -1;
    int32_t achievementGems = 0;
};

// A greedy player: buys whatever pays for itself soonest (level-ups, unlocks, helpers,
// training, bonuses, completion) at the game's prices, and prints a timeline of milestones
// in game time.
PlayResult RunGreedyPlayer(const GameBalance& balance, const PlayOptions& options,
                           std::ostream& out);

}  // namespace orvane::sim
