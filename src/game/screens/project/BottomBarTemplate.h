#pragma once

namespace orvane {

class Button;
struct GameContext;
class SceneObject;
class World;

// The bar of round feature buttons at the bottom of the project screen, filling parent: one
// empty slot each for the bonuses, abilities, boosts, disaster relief, achievements and
// prestige buttons ("bonusesSlot" ... "prestigeSlot", for those features to fill), the world
// map ("worldMapButton", shown once a project is completed) and the settings
// ("settingsButton"). It keeps clear of the bottom safe-area inset: through the
// SafeAreaBottom panel it sits in, or through its own when there is none above it. Returns
// the bar, which carries the BottomBar component.
SceneObject* BuildBottomBar(World& world, SceneObject* parent, const GameContext& context);

// The open buttons of the features: "bonusButton", "abilitiesButton", "boostsButton",
// "disasterButton", "achievementsButton" and "prestigeButton" in their slots of `bar` (the bar
// BuildBottomBar returned), each with its markers: the "NEW" badges "bonusNew" and
// "abilityNew", the "!" alerts "disasterAlert", "achievementsAlert" and "prestigeAlert", and
// the shortcuts "bonusesBuyAll" ("Buy all": every affordable bonus) and
// "abilitiesActivateAll" ("Use all": every ready ability). The caller wires what each button
// opens. Buttons and markers are built hidden: the project heartbeat shows them as the
// features become available.
struct FeatureButtons {
    SceneObject* bonuses = nullptr;
    SceneObject* abilities = nullptr;
    SceneObject* boosts = nullptr;
    SceneObject* achievements = nullptr;
    SceneObject* disasters = nullptr;
    SceneObject* prestige = nullptr;
    SceneObject* bonusNew = nullptr;
    SceneObject* bonusesBuyAll = nullptr;
    SceneObject* abilityNew = nullptr;
    SceneObject* abilitiesActivateAll = nullptr;
    SceneObject* disasterAlert = nullptr;
    SceneObject* achievementsAlert = nullptr;
    SceneObject* prestigeAlert = nullptr;
};
FeatureButtons BuildFeatureButtons(World& world, SceneObject* bar, const GameContext& context);

}  // namespace orvane
