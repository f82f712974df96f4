#pragma once

#include <cstdint>
#include <optional>

namespace orvane {

class PlayerSaveData;
class ProjectCalculator;
struct ProjectData;

// What the world map shows and allows, read from the player state: one star per completed
// project (a reset keeps it), a country shown one star before its project can be bought.
namespace WorldMapRules {

int32_t Stars(const PlayerSaveData& save);
bool IsPurchased(const PlayerSaveData& save, int32_t projectNumber);
// The project's country marker is on the map.
bool CountryVisible(const PlayerSaveData& save, const ProjectData& list, int32_t projectNumber);
// The project has the stars it needs and is not bought yet: its buy button shows.
bool Buyable(const PlayerSaveData& save, const ProjectData& list, int32_t projectNumber);
// The map button's alert: some project is buyable and affordable now.
bool AnyProjectToBuy(PlayerSaveData& save, const ProjectData& list);
// The collect-all button shows once more than one project is bought.
bool CollectAllShown(const PlayerSaveData& save);

}  // namespace WorldMapRules

// The map's collect-all action: banks the earnings of every bought project that is not on
// screen into that project, then drops boosts that have run out. Presses within 10 seconds of
// the last accepted one are ignored; the seconds are the game's own clock, which a change of
// the device's clock cannot move.
class CollectAll {
public:
    static constexpr float kGuardSeconds = 10;

    struct Result {
        bool accepted = false;
        double banked = 0;
    };
    // `gameSeconds`: the game clock now. Saves when anything was banked.
    Result Press(PlayerSaveData& save, ProjectCalculator& calculator, float gameSeconds);

private:
    std::optional<float> lastAccepted_;
};

}  // namespace orvane
