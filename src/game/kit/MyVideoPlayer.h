#pragma once

#include <string>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"

namespace orvane {

struct GameContext;
class SceneObject;

// The full-screen player of the charity's films: a caller subscribes to OnCompleted and
// OnFailed, asks for a film with PlayRandomVideo, and hears exactly one of the two per
// request. Rewards are paid only on OnCompleted.
class MyVideoPlayer : public Component {
    ORVANE_COMPONENT(MyVideoPlayer, Component)
public:
    explicit MyVideoPlayer(const GameContext& context) : context_(context) {}

    // The error box shown when no film can be played.
    ObjectTemplate errorMessagePrefab;
    // The black backdrop a film plays over; hidden while idle.
    Ref<SceneObject> blackCanvas;
    Signal<> OnCompleted;
    Signal<> OnFailed;
    // Where the last downloaded film is kept.
    std::string cachedVideoPath;

    // What the player is told when no film can be shown.
    static constexpr const char* kUnavailableMessage =
        "Oh no! The video could not be loaded. Videos are not available yet, please try again "
        "later.";

    // Starts a request; the outcome arrives through OnCompleted or OnFailed. Virtual so tests
    // can stand in a player whose film completes.
    virtual void PlayRandomVideo();

    // Seam: the persistent data folder the cache lives in (the game's data folder by default).
    void SetPersistentDataPath(std::string folder) { persistentDataPath_ = std::move(folder); }

protected:
    void OnCreate() override;
    // Ends a request without a film: the caller hears OnFailed.
    void VideoFailed();

private:
    const GameContext& context_;
    std::string persistentDataPath_;
};

}  // namespace orvane
