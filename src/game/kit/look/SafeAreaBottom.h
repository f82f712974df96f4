#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectLayout.h"

namespace orvane {

// Keeps a panel clear of the bottom (and left) safe-area inset by moving its lower-left
// anchor; the upper-right anchor stays as authored. Checked every frame, applied only when
// the safe area changes (rotation, a window resize).
class SafeAreaBottom : public Component {
    ORVANE_COMPONENT(SafeAreaBottom, Component)
public:
    // Normalised safe areas of the simulated phone with a notch: portrait, landscape.
    std::array<Rect, 2> NSA_iPhoneX{Rect{0, 0.04187192f, 1, 0.9039409f},
                                    Rect{0.054187194f, 0.056f, 0.89162564f, 0.944f}};
    RectLayout* Panel = nullptr;
    Rect LastSafeArea{};
    // Desktop device simulation: use NSA_iPhoneX instead of the screen's own safe area, to
    // see a notched phone's layout without one.
    bool simulateIPhoneX = false;

    void Refresh();
    // In screen pixels.
    Rect GetSafeArea() const;
    void ApplySafeArea(Rect r);

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace orvane
