#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

struct GameContext;
class ProjectCalculator;

// The small badge on the main screen while an output boost (or "DoubleUp") is in force: the
// total boost factor and the shortest time any running boost has left. Sits on an object
// that stays shown; `display` is the part it shows and hides.
class CurrentBoostDisplay : public Component {
    ORVANE_COMPONENT(CurrentBoostDisplay, Component)
public:
    // The context's calculator gives the factor and the running boosts.
    explicit CurrentBoostDisplay(const GameContext& context) : context_(context) {}

    Ref<SceneObject> display;
    Ref<TextLabel> text_Multiplier;
    Ref<TextLabel> text_TimeRemaining;

    // Time left value when no running boost has time left (only "DoubleUp" in force).
    static constexpr float kNoEnd = 2147483648.0f;

    // The smallest time left above 0 among all running boosts, of any type; kNoEnd when none.
    float LowestTimeRemaining() const;

protected:
    void OnFrame() override;

private:
    ProjectCalculator* Calculator() const;

    const GameContext& context_;
};

}  // namespace orvane
