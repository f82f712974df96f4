/*
 * Starts a ripple at each press that began this frame and limits how many play together. For each
 * press OnFrame forgets finished ripples, destroys those too near the new one, then the oldest
 * beyond the limit, and only then creates the new one.
 */
#include "game/screens/bonuses/TapHandler.h"

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

size_t TapHandler::ripplesAlive() {
    DropFinished();
    return ripples_.size();
}

void TapHandler::DropFinished() {
    std::erase_if(ripples_, [](const Ref<SceneObject>& r) {
        const SceneObject* o = r.Get();
        return o == nullptr || o->destroyQueued();
    });
}

void TapHandler::OnFrame() {
    if (!tapAnimPrefab.valid()) {
        return;
    }
    // Mouse and fingers arrive as one kind of pointer, so every press that began this frame
    // counts, whichever it was.
    for (const PointerEvent& e : world().input().events()) {
        if (e.phase != PointerPhase::Down) {
            continue;
        }
        const Vector2 local = object().layout().ToLocal(world().ScreenToWorld(e.position));
        // Must run before the erase below, which uses each ref's object without a null check.
        DropFinished();
        std::erase_if(ripples_, [&](const Ref<SceneObject>& r) {
            SceneObject* o = r.Get();
            const Vector2 d = o->layout().LocalPosition() - local;
            // Squared distances avoid a square root: 160 * 160 = 25600. A ripple exactly 160 away
            // stays.
            if (d.x * d.x + d.y * d.y >= kReplaceDistance * kReplaceDistance) {
                return false;
            }
            world().Destroy(o);
            return true;
        });
        // Stops at two, leaving room for the new ripple as the third.
        while (ripples_.size() >= kMaxRipples) {
            if (SceneObject* oldest = ripples_.front().Get()) {
                world().Destroy(oldest);
            }
            ripples_.pop_front();
        }
        SceneObject* anim = world().CreateFromTemplate(tapAnimPrefab, &object());
        if (anim != nullptr) {
            anim->layout().SetLocalPosition(local);
            anim->layout().rotation = 0;
            // Added at the back, which keeps the oldest at the front for the loop above.
            ripples_.push_back(MakeRef(anim));
        }
    }
}

}  // namespace orvane
