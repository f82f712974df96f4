/*
 * Turns a reported rise in the inventory into a gem burst below this object while it is shown.
 * Each rise creates its own object from the template, which GemBurst later destroys itself, so the
 * handler keeps no reference to it.
 */
#include "game/kit/gems/GemBurstHandler.h"

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/motion/ParticleBurst.h"
#include "game/kit/gems/GemBurst.h"
#include "game/session/PlayfabUtils.h"

namespace orvane {

void GemBurstHandler::OnShow() {
    refreshed_ = PlayfabUtils::OnRefreshedInventory.Connect(
        [this](int32_t scIncrease) { OnRefreshedInventory(scIncrease); });
}

void GemBurstHandler::OnHide() {
    refreshed_.Reset();
}

void GemBurstHandler::OnRefreshedInventory(int32_t scIncrease) {
    // Spending (a fall) and refreshes that may not burst report nothing to show.
    if (scIncrease <= 0) {
        return;
    }
    if (!gemBurstPrefab.valid()) {
        Log::Error("Gem bursts: no burst template");
        return;
    }
    SceneObject* root = world().CreateFromTemplate(gemBurstPrefab, &object());
    GemBurst* burst = root->GetComponent<GemBurst>();
    if (burst == nullptr) {
        Log::Error("Gem bursts: the template '" + gemBurstPrefab.name() + "' has no burst");
        // Without a GemBurst nothing would ever remove the new object, so it is destroyed here.
        world().Destroy(root);
        return;
    }
    burst->DoBurst(scIncrease, kRefreshBurstHeight);
}

ObjectTemplate GemBurstTemplate(const GameContext& context) {
    // The context is captured by reference and used at each creation, so it must outlive the
    // template.
    return ObjectTemplate("GemBurst", [&context](SceneObject& root) {
        root.layout().Stretch();
        auto* burst = root.AddComponent<GemBurst>(context);
        SceneObject* particles = root.world().CreateObject("particles", &root);
        particles->layout().Place({0.5f, 0.5f}, {0, 0}, {10, 10});
        // Assigned here, so DoBurst need not search the children.
        burst->particles = MakeRef(particles->AddComponent<ParticleBurst>());
    });
}

}  // namespace orvane
