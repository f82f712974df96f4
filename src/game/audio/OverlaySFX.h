#pragma once

#include "engine/Component.h"

namespace orvane {

class SoundManager;

// Put on an overlay: it sounds `overlayOpen` when the overlay is shown and `overlayClose`
// when it is hidden (also when it goes away).
class OverlaySFX : public Component {
    ORVANE_COMPONENT(OverlaySFX, Component)
public:
    explicit OverlaySFX(SoundManager& sound) : sound_(sound) {}

protected:
    void OnShow() override;
    void OnHide() override;

private:
    SoundManager& sound_;
};

}  // namespace orvane
