#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace orvane {

struct GameContext;

// The first-start question whether music should play. Asked once per installation: when the
// "Music" preference exists the question removes itself at once. Either answer sets the
// music, stores it and removes the question.
class MusicOverlay : public Component {
    ORVANE_COMPONENT(MusicOverlay, Component)
public:
    // The answer goes to the context's sound service and preferences.
    MusicOverlay(const GameContext& context, Button* on, Button* off);

    Ref<Button> button_On;
    Ref<Button> button_Off;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    void Answer(bool musicOn);

    const GameContext& context_;
    ScopedConnection onClicked_;
    ScopedConnection offClicked_;
};

}  // namespace orvane
