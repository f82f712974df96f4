#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

// The table of the large-number suffixes and the names they stand for, filled when it is
// first shown.
class NumbersChart : public Component {
    ORVANE_COMPONENT(NumbersChart, Component)
public:
    Ref<TextLabel> text;

protected:
    void OnCreate() override;
};

}  // namespace orvane
