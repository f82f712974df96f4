#pragma once

#include <string>

#include "engine/Component.h"

namespace orvane {

// Drawing order of a subtree: sorting layer first, then order, then tree order. A nested
// canvas keeps its parent's place unless ownSorting is set.
class Canvas : public Component {
    ORVANE_COMPONENT(Canvas, Component)
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool ownSorting = false;
};

// Clips the drawing and the pointer hits of its subtree to its rectangle.
class ClipRect : public Component {
    ORVANE_COMPONENT(ClipRect, Component)
};

// Stacks the active children from the top with spacing and padding, stretches them to its
// width, and sizes itself to hold them (the list of cards in a scroll view).
class VerticalList : public Component {
    ORVANE_COMPONENT(VerticalList, Component)
public:
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool stretchChildren = true;
    bool fitHeight = true;

    // Places the children; the UI calls it before hit-testing and drawing.
    void Rebuild();
};

// Fits its rectangle to the screen's safe area (notches, rounded corners, system bars).
class SafeArea : public Component {
    ORVANE_COMPONENT(SafeArea, Component)
public:
    void Apply();

protected:
    void OnShow() override { Apply(); }
    void OnFrame() override { Apply(); }
};

}  // namespace orvane
