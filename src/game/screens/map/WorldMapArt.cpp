#include "game/screens/map/WorldMapArt.h"

#include <array>

#include "engine/World.h"
#include "game/kit/look/Look.h"
#include "game/screens/map/WorldMapScreens.h"

namespace orvane {

namespace {

constexpr float kUnitsPerDegree = kMapWidth / 160;

// A point of the globe in the map's units from its top-left.
MapSpot Project(float latitude, float longitude) {
    return {(longitude + 25) * kUnitsPerDegree, (55 - latitude) * kUnitsPerDegree};
}

constexpr MapSpot kAbove{0, 125};

}  // namespace

MapSpot CountrySpot(int countryName) {
    // In CountryName order: each country's middle (the Philippines' on Luzon).
    static const std::array<MapSpot, 14> spots{{
        Project(17.6f, -4.0f),   // Mali
        Project(30.0f, 69.3f),   // Pakistan
        Project(5.2f, 46.2f),    // Somalia
        Project(-13.3f, 34.3f),  // Malawi
        Project(23.7f, 90.3f),   // Bangladesh
        Project(15.6f, 48.5f),   // Yemen
        Project(15.5f, 121.0f),  // Philippines
        Project(17.6f, 8.1f),    // Niger
        Project(35.0f, 38.5f),   // Syria
        Project(41.2f, 20.2f),   // Albania
        Project(31.4f, 34.4f),   // Gaza
        Project(33.9f, 35.8f),   // Lebanon
        Project(21.0f, 96.0f),   // Myanmar
        Project(-0.8f, 113.9f),  // Indonesia
    }};
    if (countryName < 0 || countryName >= static_cast<int>(spots.size())) {
        return {kMapWidth / 2, kMapHeight / 2};
    }
    return spots[static_cast<size_t>(countryName)];
}

MapSpot PinOffset(int countryName) {
    // Neighbours fan their pins out (the Sahel, the Levant, the Bay of Bengal) so that no pin
    // hides another; the others stand just above their marker.
    static const std::array<MapSpot, 14> offsets{{
        {-130, 125},   // Mali
        kAbove,        // Pakistan
        kAbove,        // Somalia
        kAbove,        // Malawi
        kAbove,        // Bangladesh
        kAbove,        // Yemen
        kAbove,        // Philippines
        {130, -130},   // Niger
        {200, 130},    // Syria
        {0, 160},      // Albania
        {-250, -150},  // Gaza
        {-260, 140},   // Lebanon
        {80, -150},    // Myanmar
        kAbove,        // Indonesia
    }};
    if (countryName < 0 || countryName >= static_cast<int>(offsets.size())) {
        return kAbove;
    }
    return offsets[static_cast<size_t>(countryName)];
}

const char* MapPicture() {
    return "art/map/world.png";
}

Color MapOceanColour() {
    return Color{0.36f, 0.62f, 0.82f, 1};
}

void BuildMapLand(World& world, SceneObject* map) {
    SceneObject* land = look::Make(world, "Land", map);
    land->layout().Stretch();
    look::Picture(land, MapPicture());
}

}  // namespace orvane
