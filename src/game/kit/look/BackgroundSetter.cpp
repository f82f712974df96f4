/*
 * Loads one bundle at start and gives the same pointer back to the loader when destroyed; a null
 * bundle means there is nothing to undo.
 */
#include "game/kit/look/BackgroundSetter.h"

#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/media/AssetBundle.h"
#include "engine/media/AssetBundles.h"

namespace orvane {

void BackgroundSetter::OnStart() {
    if (assetBundles != nullptr) {
        myLoadedAssetBundle = assetBundles->Load("backgrounds/" + std::to_string(projectNumber));
    }
    if (myLoadedAssetBundle == nullptr) {
        Log::Warning("Failed to load AssetBundle!");
        return;
    }
    SceneObject* parent = container ? container.Get() : &object();
    background_ = MakeRef(myLoadedAssetBundle->Instantiate(0, world(), parent));
}

void BackgroundSetter::OnDestroyed() {
    if (myLoadedAssetBundle == nullptr) {
        return;
    }
    if (assetBundles != nullptr) {
        // Passing true takes the placed objects away too, which matters when the container
        // outlives this component.
        assetBundles->Unload(myLoadedAssetBundle, true);
    }
    myLoadedAssetBundle = nullptr;
}

}  // namespace orvane
