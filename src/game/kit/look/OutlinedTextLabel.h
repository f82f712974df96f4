#pragma once

#include "engine/ui/TextLabel.h"

namespace orvane {

// A text label drawn inside an outline of another colour, so it reads on light and dark
// backgrounds alike (the floating amounts over the illustration). Pictures that stand in for
// characters, such as the coin, are drawn once without an outline: a colour picture would
// show every offset copy.
class OutlinedTextLabel : public TextLabel {
    ORVANE_COMPONENT(OutlinedTextLabel, TextLabel)
public:
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 4;  // canvas units

protected:
    void Populate(const DrawContext& context) override;
};

}  // namespace orvane
