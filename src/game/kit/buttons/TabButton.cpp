/*
 * Switches a tab header between its raised and faded looks by writing background colour, icon
 * alpha and size directly, with no animation. Tab calls both methods and reads isSelected to
 * ignore a click on the selected header. A missing image or rectangle is skipped, but the flag is
 * still updated.
 */
#include "game/kit/buttons/TabButton.h"

#include "engine/SceneObject.h"

namespace orvane {

namespace {

constexpr Color kSelectedBackground{50 / 255.0f, 61 / 255.0f, 79 / 255.0f, 1};
constexpr Color kDeselectedBackground{84 / 255.0f, 94 / 255.0f, 112 / 255.0f, 1};
constexpr Vector2 kSelectedSize{180, 80};
constexpr Vector2 kDeselectedSize{160, 70};

}  // namespace

void TabButton::OnCreate() {
    rectTrans = &object().layout();
}

void TabButton::Select() {
    if (Image* background = backgroundImg.Get()) {
        background->color = kSelectedBackground;
    }
    SetIconAlpha(1);
    if (rectTrans != nullptr) {
        rectTrans->sizeOffset = kSelectedSize;
    }
    isSelected = true;
}

void TabButton::Deselect() {
    if (Image* background = backgroundImg.Get()) {
        background->color = kDeselectedBackground;
    }
    SetIconAlpha(0.3f);
    if (rectTrans != nullptr) {
        rectTrans->sizeOffset = kDeselectedSize;
    }
    isSelected = false;
}

void TabButton::SetIconAlpha(float alpha) {
    if (Image* icon = iconImg.Get()) {
        icon->color.a = alpha;
    }
}

}  // namespace orvane
