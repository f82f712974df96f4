/*
 * Plays the heart's animation once as soon as the component is created, and destroys the object
 * when it completes. The skeleton view must already be on the object, or the heart is removed at
 * once.
 */
#include "game/screens/trucks/TruckHeart.h"

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/motion/SkeletonView.h"

namespace orvane {

void TruckHeart::OnCreate() {
    SkeletonView* view = object().GetComponent<SkeletonView>();
    if (view == nullptr || !view->player().Play(0, kAnimation, false)) {
        Log::Error("Truck heart: nothing to play; removed");
        world().Destroy(&object());
        return;
    }
    completed_ = view->player().completed.Connect(
        [this](size_t /*track*/, const std::string& /*animation*/) { world().Destroy(&object()); });
}

}  // namespace orvane
