#pragma once

#include "engine/Component.h"

namespace orvane {

struct GameContext;
class SceneObject;
class World;

// Until the player's progress has loaded, the project screen shows a new game's numbers and
// pictures for the moment the login takes: an opaque cover in the screen's own colour hides
// it, under the wait overlay alone. It goes as soon as a load has finished (the screen then
// starts again with the loaded state).
class LoadCover : public Component {
    ORVANE_COMPONENT(LoadCover, Component)
public:
    explicit LoadCover(const GameContext& context) : context_(context) {}

protected:
    void OnStart() override { HideOnceLoaded(); }
    void OnFrame() override { HideOnceLoaded(); }

private:
    void HideOnceLoaded();

    const GameContext& context_;
};

// The cover over the whole of `canvas`, or nothing when a load has already finished.
SceneObject* BuildLoadCover(World& world, SceneObject* canvas, const GameContext& context);

}  // namespace orvane
