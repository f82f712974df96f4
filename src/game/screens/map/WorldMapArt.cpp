#include "game/screens/map/WorldMapArt.h"

#include <array>
#include <string>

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

struct Land {
    const char* name;
    float latitude, longitude;  // centre
    float width, height;        // degrees
};

constexpr std::array<Land, 10> kLand{{
    {"Europe", 48, 15, 46, 18},
    {"Africa", 3, 19, 56, 66},
    {"HornOfAfrica", 8, 44, 12, 12},
    {"Arabia", 22, 46, 24, 24},
    {"Asia", 42, 85, 100, 32},
    {"India", 20, 78, 22, 26},
    {"Indochina", 16, 101, 14, 24},
    {"Indonesia", -2, 113, 34, 9},
    {"PhilippineIslands", 12, 122, 7, 13},
    {"Australia", -25, 133, 34, 18},
}};

}  // namespace

MapSpot CountrySpot(int countryName) {
    // In CountryName order; the projection of each country's centre, nudged as the header says.
    static const std::array<MapSpot, 14> spots{{
        {420, Project(17.6f, -4.0f).y},  // Mali
        {2400, 600},                     // Pakistan
        Project(5.2f, 46.2f),            // Somalia
        Project(-13.3f, 34.3f),          // Malawi
        {2900, 760},                     // Bangladesh
        Project(15.6f, 48.5f),           // Yemen
        Project(12.9f, 121.8f),          // Philippines
        {900, Project(17.6f, 8.1f).y},   // Niger
        {2000, 360},                     // Syria
        Project(41.2f, 20.2f),           // Albania
        {1450, 800},                     // Gaza
        {1550, 560},                     // Lebanon
        {3300, 980},                     // Myanmar
        Project(-0.8f, 113.9f),          // Indonesia
    }};
    if (countryName < 0 || countryName >= static_cast<int>(spots.size())) {
        return {kMapWidth / 2, kMapHeight / 2};
    }
    return spots[static_cast<size_t>(countryName)];
}

Color MapOceanColour() {
    return Color{0.36f, 0.62f, 0.82f, 1};
}

void BuildMapLand(World& world, SceneObject* map) {
    const Color land{0.55f, 0.74f, 0.45f, 1};
    for (const Land& l : kLand) {
        const MapSpot centre = Project(l.latitude, l.longitude);
        SceneObject* o =
            look::At(world, std::string("Land_") + l.name, map, {0, 1}, {centre.x, -centre.y},
                     {l.width * kUnitsPerDegree, l.height * kUnitsPerDegree});
        o->layout().pivot = {0.5f, 0.5f};
        look::Shape(o, land, ShapeKind::Circle);
    }
}

}  // namespace orvane
