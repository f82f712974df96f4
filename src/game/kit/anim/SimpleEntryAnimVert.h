#pragma once

#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "game/kit/anim/EntryAnimBase.h"

namespace orvane {

// Slides in vertically from offset units below (or above) its resting place.
class SimpleEntryAnimVert : public EntryAnimBase {
    ORVANE_COMPONENT(SimpleEntryAnimVert, EntryAnimBase)
public:
    float offset = 200;
    bool fromBottom = true;
    Vector2 restingPos{};  // anchored position, taken when created

    void AnimateIn() override;
    void AnimateOut(std::function<void()> completion) override;

protected:
    void OnCreate() override;

private:
    uint64_t tween_ = 0;
};

}  // namespace orvane
