#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace orvane {

class SceneObject;

// A pointing hand that tutorial steps show and hide through their events: it bobs towards
// what it points at while shown and, by default, never comes back once it has gone.
class TutorialHand : public Component {
    ORVANE_COMPONENT(TutorialHand, Component)
public:
    static constexpr float kBounceDistance = 150;
    static constexpr float kBounceSeconds = 0.6665f;

    Ref<SceneObject> anim;
    bool showOnce = true;
    bool bounce = true;
    bool shown = false;
    bool activeNow = false;
    Vector2 startPos{};

    void OnTriggered();
    void OnExit();

protected:
    void OnCreate() override;

private:
    uint64_t bounceTween_ = 0;
};

// Keeps its object where a target object is on screen (the target's centre, in the
// parent's space) and hidden while the target is: a hand on the guide's layer follows a
// button or card of another layer without being part of it.
class FollowTarget : public Component {
    ORVANE_COMPONENT(FollowTarget, Component)
public:
    Ref<SceneObject> target;
    // The child that is shown and hidden with the target.
    Ref<SceneObject> content;

protected:
    void OnFrame() override;
};

}  // namespace orvane
