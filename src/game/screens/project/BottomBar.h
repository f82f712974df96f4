#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;

// The bar of feature buttons under the phase list. The world map only makes sense once
// there is somewhere else to go: its button shows after the first completed project.
class BottomBar : public Component {
    ORVANE_COMPONENT(BottomBar, Component)
public:
    // It reads the context's player state.
    explicit BottomBar(const GameContext& context) : context_(context) {}

    Ref<SceneObject> worldMapButton;

protected:
    void OnFrame() override;

private:
    const GameContext& context_;
};

}  // namespace orvane
