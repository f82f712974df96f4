/*
 * Assembles the illustrated window from three layers, drawn in the order they are created: shadow,
 * white frame and clipped illustration. The root then gets a BackgroundSetter, which is pointed at
 * the illustration, and a ProjectGameWindow, which is pointed at the setter. The whole tree stays
 * inactive until both are wired, and activating it is the last step.
 */
#include "game/screens/project/MainWindow.h"

#include <string>

#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "game/context/GameContext.h"
#include "game/kit/look/BackgroundSetter.h"
#include "game/kit/look/Look.h"
#include "game/screens/project/MainWindowCharacters.h"
#include "game/screens/project/ProjectGameWindow.h"

namespace orvane {

namespace {

constexpr float kFrameRadius = 36;
constexpr float kFrameWidth = 12;
constexpr float kShadowDrop = 10;

// A rounded panel filling its parent.
SceneObject* RoundedPanel(World& world, const std::string& name, SceneObject* parent, Color color,
                          float radius) {
    SceneObject* panel = look::Make(world, name, parent);
    panel->layout().Stretch();
    look::Shape(panel, color, ShapeKind::RoundedRect, radius);
    return panel;
}

}  // namespace

SceneObject* BuildMainWindow(World& world, SceneObject* parent, const GameContext& context,
                             AssetBundles& bundles, int32_t projectNumber) {
    SceneObject* root = look::Make(world, "MainWindowFrame", parent);
    // Inactive while it is put together, so the components don't start before their fields are
    // set.
    root->SetActive(false);
    root->layout().Stretch(24, 12, 24, 12);

    // The shadow is the screen's light blue, darkened.
    const Color sky = look::Shade(Colours::colours_Blue, 1);
    const Color shadowColour{sky.r * 0.82f, sky.g * 0.82f, sky.b * 0.82f, 1};
    SceneObject* shadow = RoundedPanel(world, "Shadow", root, shadowColour, kFrameRadius);
    // The shadow has the same size as the frame, so after this shift just a strip of 10 units
    // shows beneath it.
    shadow->layout().anchoredPosition.y = -kShadowDrop;
    RoundedPanel(world, "Frame", root, look::White(), kFrameRadius);

    // A calm sky behind the art, so a project without a background still looks finished.
    SceneObject* illustration = look::Make(world, "Illustration", root);
    // The inset on each side leaves the white panel behind visible as a border of 12 units.
    illustration->layout().Stretch(kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth);
    look::Shape(illustration, look::Shade(Colours::colours_Blue, 1), ShapeKind::Rect, 0);
    // Keeps background art that reaches past the illustration from covering the frame.
    illustration->AddComponent<ClipRect>();

    // The setter comes first on the object, so the window finds the background loaded.
    auto* setter = root->AddComponent<BackgroundSetter>();
    setter->container = MakeRef(illustration);
    setter->assetBundles = &bundles;
    setter->projectNumber = projectNumber;
    auto* window = root->AddComponent<ProjectGameWindow>(context);
    window->backgroundSetter = MakeRef(setter);
    // The skeletons are loaded once here and held by the callback, which shares them among the
    // characters it dresses. The context is captured by reference and must outlive the window.
    window->dressCharacter = [&context, skeletons = LoadCharacterSkeletons(context.assetRoot)](
                                 SceneObject& character, int32_t phase) {
        AnimateCharacter(character, phase, context, skeletons);
    };
    root->SetActive(true);
    return root;
}

}  // namespace orvane
