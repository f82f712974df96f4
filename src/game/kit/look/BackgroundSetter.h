#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace orvane {

class AssetBundle;
class AssetBundles;

// Shows the current project's background art: loads the project's bundle from
// "backgrounds/<project number>" in the streaming assets when it first runs, places the
// bundle's first object under the container, and unloads the bundle with everything made
// from it when destroyed. A project without art simply has no background.
class BackgroundSetter : public Component {
    ORVANE_COMPONENT(BackgroundSetter, Component)
public:
    // Where the background is placed; its own object when left unassigned.
    Ref<SceneObject> container;
    AssetBundle* myLoadedAssetBundle = nullptr;

    // Wiring from the screen: the loader of the streaming assets and the player's current
    // project, both set before the first frame.
    AssetBundles* assetBundles = nullptr;
    int32_t projectNumber = 1;

    // The loaded background object, or null.
    SceneObject* background() const { return background_.Get(); }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Ref<SceneObject> background_;
};

}  // namespace orvane
