/*
 * Shows and hides one shared wait overlay, made on demand. Show reuses the live overlay or creates
 * one from the host's template, then sets its text and activates it. Hide only deactivates it, so
 * the next Show in the same scene finds it again. Shows are not counted: one Hide ends the wait
 * however many came before.
 */
#include "game/kit/Loading.h"

#include "core/Log.h"

namespace orvane {

namespace {

// An overlay whose scene is being unloaded this frame counts as gone.
LoadingOverlay* LiveOverlay() {
    LoadingOverlay* overlay = Loading::loadingOverlay.Get();
    if (overlay == nullptr || overlay->object().destroyQueuedInHierarchy()) {
        return nullptr;
    }
    return overlay;
}

}  // namespace

void Loading::Show(const std::string& text) {
    LoadingOverlay* overlay = LiveOverlay();
    if (overlay == nullptr) {
        Loading* host = Instance();
        if (host == nullptr) {
            return;  // quitting
        }
        if (!host->loadingOverlayPrefab.valid()) {
            Log::Error("Loading: no overlay template set; cannot show \"" + text + "\"");
            return;
        }
        SceneObject* root = host->world().CreateFromTemplate(host->loadingOverlayPrefab);
        overlay = root->GetComponent<LoadingOverlay>();
        // The component may sit on the template's root or somewhere below it.
        if (overlay == nullptr) {
            overlay = root->FindComponentBelow<LoadingOverlay>(true);
        }
        if (overlay == nullptr) {
            Log::Error("Loading: template '" + host->loadingOverlayPrefab.name() +
                       "' has no LoadingOverlay");
            // Without the component nothing could hide this object later, so it is not left in the
            // scene.
            host->world().Destroy(root);
            return;
        }
        loadingOverlay = MakeRef(overlay);
    }
    // The text is set first, so the overlay does not appear with its previous message.
    overlay->SetText(text);
    overlay->object().SetActive(true);
    overlay->SetEnabled(true);
}

void Loading::Hide() {
    if (LoadingOverlay* overlay = LiveOverlay()) {
        overlay->object().SetActive(false);
    }
}

}  // namespace orvane
