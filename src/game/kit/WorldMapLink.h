#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace orvane {

// What the project screen may know of the world-map button without reaching into the map's
// own area: the map screen the button made, none before its first press. The map button
// derives from it and records the screen when it creates it.
class WorldMapLink : public Component {
    ORVANE_COMPONENT(WorldMapLink, Component)
public:
    SceneObject* worldMap() const { return worldMap_.Get(); }
    // The map screen exists and is shown.
    bool WorldMapShown() const;

protected:
    void SetWorldMap(SceneObject* map) { worldMap_ = MakeRef(map); }

private:
    Ref<SceneObject> worldMap_;
};

}  // namespace orvane
