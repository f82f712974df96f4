/*
 * Builds a full-canvas shape that takes all presses and switches itself off by checking the save
 * data's loaded flag, on start and then on each frame.
 */
#include "game/screens/startup/LoadCover.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/look/Look.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void LoadCover::HideOnceLoaded() {
    if (context_.saveData.hasLoadedOnce) {
        object().SetActive(false);
    }
}

SceneObject* BuildLoadCover(World& world, SceneObject* canvas, const GameContext& context) {
    // Callers must accept null: a screen built after the first finished load gets no cover object
    // at all.
    if (context.saveData.hasLoadedOnce) {
        return nullptr;
    }
    SceneObject* cover = look::Make(world, "LoadCover", canvas);
    cover->layout().Stretch();
    DrawOn(*cover, DrawLayer::LoadCover);
    Image* face = look::Shape(cover, look::Shade(Colours::colours_Blue, 1), ShapeKind::Rect, 0);
    // It hides a screen that is not the player's yet; nothing beneath takes a press.
    face->hitTarget = true;
    face->modal = true;
    cover->AddComponent<LoadCover>(context);
    return cover;
}

}  // namespace orvane
