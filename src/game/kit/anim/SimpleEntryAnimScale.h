#pragma once

#include <cstdint>
#include <functional>

#include "game/kit/anim/EntryAnimBase.h"

namespace orvane {

// Grows from startScale to endScale on entry and shrinks back on exit.
class SimpleEntryAnimScale : public EntryAnimBase {
    ORVANE_COMPONENT(SimpleEntryAnimScale, EntryAnimBase)
public:
    float startScale = 0;
    float endScale = 1;

    void AnimateIn() override;
    void AnimateOut(std::function<void()> completion) override;

private:
    uint64_t tween_ = 0;
};

}  // namespace orvane
