#pragma once

#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"

namespace orvane {

class OverlayHost;
class SceneObject;
struct GameContext;

// The authored looks of the world map.

// Where each country's marker sits on the map picture, in the map's units from its top-left.
struct MapSpot {
    float x;
    float y;
};
// The map picture's size, and the marker spot of each country (by CountryName value).
inline constexpr float kMapWidth = 4200;
inline constexpr float kMapHeight = 2100;
MapSpot CountrySpot(int countryName);
// Where a country's pin stands from its marker, y up.
MapSpot PinOffset(int countryName);

// The map screen, named "WorldMap": the scrolling map with one marker and pin per country,
// collect-all and the close button. `bonusDisplayPrefab` shows the banked amount.
ObjectTemplate WorldMapTemplate(const GameContext& context, ObjectTemplate bonusDisplayPrefab);
// Turns the bottom bar's map button into the world map's button, opening through `host`.
void WireWorldMapButton(SceneObject* button, const GameContext& context, OverlayHost& host,
                        ObjectTemplate bonusDisplayPrefab);

}  // namespace orvane
