#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "game/data/BalanceLoader.h"

namespace orvane {
class PlayerSaveData;
class ProjectCalculator;
}  // namespace orvane

namespace orvane::sim {

// How a person plays: a few taps a second at most, each a little after the thing it answers,
// only on the phase cards the window shows; sessions of play between breaks, and a night
// away once a day.
struct PersonOptions {
    uint64_t seed = 1;
    double hours = 24;
    double tapsPerSecond = 4;
    // Seconds between seeing a phase stop and tapping it again, drawn within [min, max].
    double reactionMin = 0.4;
    double reactionMax = 1.2;
    // Sessions and breaks vary around these means by half either way.
    double sessionMinutes = 30;
    double breakMinutes = 60;
    // After this much of a day the next break is the night.
    double awakeHours = 16;
    double nightHours = 8;
    // Phase cards whose tap circle the list area shows at once, and the time a scroll takes.
    int32_t visibleCards = 2;
    double scrollSeconds = 0.6;
    double scrollSecondsPerCard = 0.3;
    // Keep playing after every milestone is reached.
    bool keepGoing = false;
};

// One time of a milestone, in time spent playing and in time since the first start; -1 until
// it is reached.
struct Milestone {
    double play = -1;
    double elapsed = -1;
    bool reached() const { return elapsed >= 0; }
};

// What the person did, for checking the model against its limits.
struct PersonTap {
    double elapsed = 0;
    // The phase card tapped (its circle or a button on it), 0 for a tap on a screen of the
    // bottom bar (bonuses, abilities, completion, map).
    int32_t card = 0;
    // The first card the list area showed at the time.
    int32_t firstVisible = 1;
};

struct PersonAbsence {
    double leftAt = 0;
    double seconds = 0;
    double credited = 0;
};

struct PersonResult {
    Milestone firstHelper;
    Milestone completed;
    Milestone prestigeReady;
    Milestone projectTwoReachable;
    double playSeconds = 0;
    double elapsedSeconds = 0;
    std::vector<PersonTap> taps;
    std::vector<PersonAbsence> absences;
};

// Credits an absence the way the project screen does on return: nothing under 5 seconds,
// otherwise one earning step of the calculator over the time away. Returns the amount.
double CreditAbsence(PlayerSaveData& save, ProjectCalculator& calculator, double seconds);

// Plays project 1 as a person would, buying what pays back soonest, and prints a timeline and
// the milestones to `out`.
PersonResult RunPersonPlayer(const GameBalance& balance, const PersonOptions& options,
                             std::ostream& out);

}  // namespace orvane::sim
