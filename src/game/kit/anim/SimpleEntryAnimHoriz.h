#pragma once

#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "game/kit/anim/EntryAnimBase.h"

namespace orvane {

// Slides in sideways from offset units beside its resting place.
class SimpleEntryAnimHoriz : public EntryAnimBase {
    ORVANE_COMPONENT(SimpleEntryAnimHoriz, EntryAnimBase)
public:
    float offset = 500;
    bool fromLeft = true;
    Vector2 restingPos{};  // anchored position, taken when created

    void AnimateIn() override;
    void AnimateOut(std::function<void()> completion) override;

protected:
    void OnCreate() override;

private:
    uint64_t tween_ = 0;
};

}  // namespace orvane
