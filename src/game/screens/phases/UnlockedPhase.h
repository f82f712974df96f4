#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/phases/HelperSection.h"

namespace orvane {

struct GameContext;
class Phase;

// The face of a phase at level 1 or more: its level and its output per cycle, the output
// refreshed each second (bonuses and abilities change it without a level change) and at
// once when the level changes.
class UnlockedPhase : public Component {
    ORVANE_COMPONENT(UnlockedPhase, Component)
public:
    explicit UnlockedPhase(const GameContext& context) : context_(context) {}

    Ref<Phase> phase;
    Ref<TextLabel> text_Output;
    Ref<TextLabel> text_Level;
    // The helper area; hidden until the phase reaches level 5. May be left unset.
    Ref<HelperSection> helperSection;
    float timeSinceLastUpdate = 0;
    // The level last written; -1 before the first.
    int32_t knownLevel = -1;

    // Plays every entry animation on the face, with the whoosh unless the card is being
    // rebuilt from the save.
    void AnimateIn(bool firstSetting);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowLevel();
    void RefreshOutput();

    const GameContext& context_;
};

}  // namespace orvane
