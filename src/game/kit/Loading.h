#pragma once

#include <string>

#include "engine/GenericSingletonClass.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "game/kit/LoadingOverlay.h"

namespace orvane {

// The host of the wait overlay that every waiting step of the game shows. The host lives for
// the process; the overlay belongs to the current scene, so a scene load removes it and the
// next Show makes a new one from the template. The start-up sets loadingOverlayPrefab.
class Loading : public GenericSingletonClass<Loading> {
    ORVANE_COMPONENT(Loading, GenericSingletonClass<Loading>)
public:
    ObjectTemplate loadingOverlayPrefab;
    // The overlay made from the template, or none (not made yet, or gone with its scene).
    static inline Ref<LoadingOverlay> loadingOverlay;

    static void Show(const std::string& text);
    static void Hide();
};

}  // namespace orvane
