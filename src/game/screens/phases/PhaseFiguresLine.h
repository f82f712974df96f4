#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

struct GameContext;
class Phase;

// The line under a phase card's level bar: the time left in the running cycle (a whole
// cycle while the phase waits for a tap), the phase's income per second and the levels to
// its next bonus. Worked out every frame; a label is written only when what it shows
// changes, so a steady frame formats nothing.
class PhaseFiguresLine : public Component {
    ORVANE_COMPONENT(PhaseFiguresLine, Component)
public:
    explicit PhaseFiguresLine(const GameContext& context) : context_(context) {}

    Ref<Phase> phase;
    Ref<TextLabel> text_TimeLeft;
    Ref<TextLabel> text_Income;
    // Hidden, with its icon (the label's parent), once every bonus level is reached.
    Ref<TextLabel> text_NextBonus;

protected:
    void OnShow() override;
    void OnFrame() override;

private:
    void Refresh(bool force);

    const GameContext& context_;
    // What the labels show now, to skip formatting when nothing changed.
    float shownSeconds_ = -1;
    double shownIncome_ = -1;
    int32_t shownToGo_ = -2;
};

}  // namespace orvane
