#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/TimedBoostData.h"
#include "game/kit/look/ColourSetter.h"

namespace orvane {

struct GameContext;
class ProjectCalculator;

// The card of one running boost: its title, factor and the time it has left, counting down
// every frame. When its boost ends (or its record moves) the card hides and waits to be
// reused for another running boost. The "DoubleUp" card shows a boost without end.
class ActiveBoost : public Component {
    ORVANE_COMPONENT(ActiveBoost, Component)
public:
    // The context's calculator gives the running boosts and their time left.
    explicit ActiveBoost(const GameContext& context) : context_(context) {}

    Ref<TextLabel> text_Time;
    Ref<TextLabel> text_Multiplier;
    Ref<TextLabel> text_Title;
    Ref<ColourSetter> colourSetter;
    Ref<Image> image_Icon;
    Ref<Image> image_TimeBack;  // the pill behind text_Time
    // The boost kind shown.
    int32_t boostIndex = 0;
    // Position of the shown record in the player's running boosts.
    int32_t activeBoostIndex = -1;
    // The card shows nothing and may be reused.
    bool availableToReUse = false;
    const TimedBoostData* boostList = nullptr;
    const SingleTimedBoostData* boostData = nullptr;

    void Init(int32_t kindIndex);
    void SetActiveBoostIndex(int32_t index) { activeBoostIndex = index; }
    bool IsDoubleUp() const;
    void BoostCompleted();

protected:
    void OnFrame() override;

private:
    ProjectCalculator* Calculator() const;

    const GameContext& context_;
};

}  // namespace orvane
