/*
 * Builds the templates from which trucks and their hearts are made. Each skeleton is read once,
 * when its template is built, and the template's builder shares it with every object it makes. The
 * heart's template is built first and handed to each truck, which needs it once tapped. If either
 * skeleton fails to load, there is no truck template at all.
 */
#include "game/screens/trucks/TruckScreens.h"

#include <memory>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/motion/SkeletonLoader.h"
#include "engine/ui/Button.h"
#include "game/context/GameContext.h"
#include "game/kit/look/Look.h"
#include "game/screens/trucks/Helicopter.h"
#include "game/screens/trucks/TruckHeart.h"

namespace orvane {

namespace {

constexpr const char* kDriveAnimation = "Drive";

std::shared_ptr<const SkeletonDefinition> Skeleton(const GameContext& context, const char* file) {
    const SkeletonLoadResult loaded =
        LoadSkeletonFile(context.assetRoot / "art" / "skeletons" / file);
    // Logs the failure and still returns the skeleton; callers test it for null.
    if (!loaded.ok()) {
        Log::Error("Delivery trucks: " + loaded.error);
    }
    return loaded.skeleton;
}

// An invisible rectangle that takes presses.
Image* TapFace(SceneObject* object) {
    // Zero alpha hides the image, while the hit target flag keeps it open to presses.
    Image* face = object->AddComponent<Image>();
    face->color = Color{1, 1, 1, 0};
    face->hitTarget = true;
    return face;
}

}  // namespace

ObjectTemplate TruckHeartTemplate(const GameContext& context) {
    auto skeleton = Skeleton(context, "heart.json");
    if (skeleton == nullptr) {
        return {};
    }
    return ObjectTemplate("Heart", [skeleton](SceneObject& root) {
        root.layout().Place({0.5f, 0}, {0, 0}, {200, 200});
        // The view goes on before the heart component, which looks for it when created.
        root.AddComponent<SkeletonView>(skeleton);
        root.AddComponent<TruckHeart>();
    });
}

ObjectTemplate HelicopterTemplate(const GameContext& context, ObjectTemplate bonusDisplayPrefab,
                                  Random* random) {
    auto skeleton = Skeleton(context, "truck.json");
    // Loaded before the check below, so two unreadable files give two error lines in one go.
    ObjectTemplate heart = TruckHeartTemplate(context);
    if (skeleton == nullptr || !heart.valid()) {
        return {};
    }
    // The context is captured by reference and must outlive the template and its trucks.
    return ObjectTemplate(
        "Truck", [&context, skeleton, heart, bonusDisplayPrefab, random](SceneObject& root) {
            World& world = root.world();
            // Kept inactive until the references below are filled in, so the truck doesn't start
            // half built.
            root.SetActive(false);
            // The pivot is where the wheels meet the road, the skeleton's origin.
            root.layout().Place({0.5f, 0}, {0, 0}, {360, 230});
            root.layout().pivot = {0.5f, 0};
            auto* view = root.AddComponent<SkeletonView>(skeleton);
            view->player().Play(0, kDriveAnimation, true);
            // The body takes the tap; a larger invisible area around it makes a moving truck
            // easy to catch.
            SceneObject* hit = look::Make(world, "hitArea", &root);
            hit->layout().Stretch(-30, -20, -30, -20);
            SceneObject* body = look::Make(world, "visuals", &root);
            body->layout().Stretch(0, 10, 0, 10);
            root.AddComponent<Button>();
            auto* truck = root.AddComponent<Helicopter>(context, random);
            truck->hitArea = MakeRef<Graphic>(TapFace(hit));
            truck->visuals = MakeRef(TapFace(body));
            truck->truckAnim = MakeRef(view);
            truck->heartPrefab = heart;
            truck->bonusDisplayPrefab = bonusDisplayPrefab;
            root.SetActive(true);
        });
}

}  // namespace orvane
