#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace orvane {

// One entry of the settings main menu: its button and the sub-menu it opens.
struct NewMenu {
    Ref<Button> button;
    Ref<SceneObject> newMenu;
};

}  // namespace orvane
