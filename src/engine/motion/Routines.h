#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/motion/Routine.h"

namespace orvane {

class SceneObject;

// Runs the routines of the object it sits on, one step per frame with the World's frame
// time and one more at the end of the frame for those waiting for it; they stop when the
// object is destroyed and pause while it is hidden. A returned Routine& stays valid until
// that routine finishes or is stopped.
class Routines : public Component {
    ORVANE_COMPONENT(Routines, Component)
public:
    static Routines& Of(SceneObject& object);

    Routine& Start();
    void Stop(uint64_t id);
    void StopAll();
    size_t runningCount() const;

    // One frame's step for every routine; routines started meanwhile begin next step.
    void Advance(float seconds);

protected:
    void OnShow() override { ListenForEndOfFrame(); }
    void OnFrame() override;
    void OnHide() override { endOfFrame_.Reset(); }
    void OnDestroyed() override { routines_.clear(); }

private:
    void EndFrame();
    // Subscribed to World::frameEnded only while shown and some routine waits for it, so the
    // end of the frame costs nothing otherwise and never reaches a hidden or destroyed one.
    void ListenForEndOfFrame();

    std::vector<std::unique_ptr<Routine>> routines_;
    ScopedConnection endOfFrame_;
    uint64_t nextId_ = 1;
};

}  // namespace orvane
