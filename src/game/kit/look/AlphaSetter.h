#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

namespace orvane {

// Fades a group of graphics together (a dimmed button, a locked card). A plain record held
// by the component that drives it; it only touches the graphics when the alpha changes, so
// calling it every frame is cheap and leaves alone an alpha another part has set since.
struct AlphaSetter {
    std::vector<Ref<Graphic>> toFade;
    float currentAlpha = 1;

    void SetAlpha(float alpha);
};

}  // namespace orvane
