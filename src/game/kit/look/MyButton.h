#pragma once

#include <functional>

#include "core/Signal.h"
#include "engine/Component.h"

namespace orvane {

struct GameContext;

// Makes the button on its object click audibly: every press plays the button sound, several
// in a frame included. The kit's buttons carry one, so no screen adds it by hand.
class MyButton : public Component {
    ORVANE_COMPONENT(MyButton, Component)
public:
    // Without a context it uses the one of the nearest ContextScope above it, and stays
    // silent outside every scope.
    MyButton() = default;
    explicit MyButton(const GameContext& context) : context_(&context) {}

    // Set by a control that answers the press with a sound of its own (a priced button that
    // cannot afford buzzes, a tab header chimes), so a press is never heard twice. True
    // means this press is the control's to sound.
    std::function<bool()> playsOwnSound;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Clicked();

    const GameContext* context_ = nullptr;
    ScopedConnection click_;
};

}  // namespace orvane
