#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace orvane {

class PlayerSaveData;

// The bar of feature buttons under the phase list. The world map only makes sense once
// there is somewhere else to go: its button shows after the first completed project.
class BottomBar : public Component {
    ORVANE_COMPONENT(BottomBar, Component)
public:
    // saveData is the record it reads; the game's instance when null.
    explicit BottomBar(PlayerSaveData* saveData = nullptr) : saveData_(saveData) {}

    Ref<SceneObject> worldMapButton;

protected:
    void OnFrame() override;

private:
    PlayerSaveData* saveData_;
};

}  // namespace orvane
