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

// The open buttons of the features whose screens exist: "bonusButton", "abilitiesButton",
// "boostsButton", "disasterButton" and "achievementsButton" in their slots of `bar` (the bar
// BuildBottomBar returned). The caller wires what each opens. They are plain buttons, shown
// from the start; the menu's availability rules take them over with the feature markers.
struct FeatureButtons {
    SceneObject* bonuses = nullptr;
    SceneObject* abilities = nullptr;
    SceneObject* boosts = nullptr;
    SceneObject* achievements = nullptr;
    SceneObject* disasters = nullptr;
};
FeatureButtons BuildFeatureButtons(World& world, SceneObject* bar);

}  // namespace orvane
