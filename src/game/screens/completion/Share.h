#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace orvane {

struct GameContext;
class SceneObject;

// The share button of a completed project (hidden until the project is complete): opens a
// new completion snapshot, which takes a fresh picture and may grant the sharing gems once
// more.
class Share : public Component {
    ORVANE_COMPONENT(Share, Component)
public:
    explicit Share(const GameContext& context) : context_(context) {}

    ObjectTemplate projectCompletedPrefab;
    // Where the snapshot goes; the button's own object when unset.
    Ref<SceneObject> overlayContainer;
    Ref<Button> button;

    void OnClick();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

private:
    const GameContext& context_;
    ScopedConnection clicked_;
};

}  // namespace orvane
