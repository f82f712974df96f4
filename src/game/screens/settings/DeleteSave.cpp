/*
 * Connects its button while shown and, on a press, creates the confirmation overlay under
 * overlayParent; no save data is touched here.
 */
#include "game/screens/settings/DeleteSave.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

void DeleteSave::OnCreate() {
    if (!button.Get()) {
        button = MakeRef(object().GetComponent<Button>());
    }
}

void DeleteSave::OnShow() {
    if (Button* b = button.Get()) {
        clicked_ = b->onClick.Connect([this] { OnClick(); });
    }
}

void DeleteSave::OnClick() {
    world().CreateFromTemplate(deleteSaveOverlayPrefab, overlayParent.Get());
}

}  // namespace orvane
