#include "game/kit/look/SafeAreaBottom.h"

#include "engine/World.h"

namespace orvane {

void SafeAreaBottom::OnCreate() {
    Panel = &layout();
    Refresh();
}

void SafeAreaBottom::OnFrame() {
    Refresh();
}

void SafeAreaBottom::Refresh() {
    const Rect r = GetSafeArea();
    if (r != LastSafeArea) {
        ApplySafeArea(r);
    }
}

Rect SafeAreaBottom::GetSafeArea() const {
    const ScreenInfo& screen = world().screen();
    if (!simulateIPhoneX) {
        return screen.safeArea;
    }
    const bool portrait = screen.orientation() == ScreenOrientation::Portrait;
    const Rect& n = NSA_iPhoneX[portrait ? 0 : 1];
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    return {n.x * w, n.y * h, n.width * w, n.height * h};
}

void SafeAreaBottom::ApplySafeArea(Rect r) {
    const ScreenInfo& screen = world().screen();
    // A window minimised to nothing has no meaningful fractions; keep the last anchors and
    // leave LastSafeArea alone so the next real size is applied.
    if (screen.width <= 0 || screen.height <= 0 || Panel == nullptr) {
        return;
    }
    LastSafeArea = r;
    Panel->anchorMin = {r.x / static_cast<float>(screen.width),
                        r.y / static_cast<float>(screen.height)};
}

}  // namespace orvane
