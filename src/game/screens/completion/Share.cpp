/*
 * Keeps a button in step with the current project's completion and, on a click, creates the
 * snapshot overlay from its template.
 */
#include "game/screens/completion/Share.h"

#include "core/Log.h"
#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void Share::OnCreate() {
    if (!button) {
        button = MakeRef(object().GetComponent<Button>());
    }
}

void Share::OnShow() {
    if (Button* b = button.Get()) {
        clicked_ = b->onClick.Connect([this] { OnClick(); });
    }
}

void Share::OnHide() {
    clicked_.Reset();
}

void Share::OnFrame() {
    // Only a button on another object is switched on and off; one on this component's own object
    // is left alone.
    if (Button* b = button.Get(); b != nullptr && &b->object() != &object()) {
        b->object().SetActive(context_.saveData.GetCurrentProject().isCompleted);
    }
}

void Share::OnClick() {
    Log::Info("Share");
    if (!projectCompletedPrefab.valid()) {
        Log::Error("Share: no snapshot template");
        return;
    }
    // Without a container the snapshot becomes a child of this component's object.
    SceneObject* parent = overlayContainer.Get();
    world().CreateFromTemplate(projectCompletedPrefab, parent != nullptr ? parent : &object());
}

}  // namespace orvane
