#pragma once

#include "engine/Component.h"

namespace orvane {

class VideoPlayer;
class VideoTexture;

// Shows a player's film on its object's RawImage: pumps the player once a frame (so its
// notifications arrive on the main thread, in the frame pass) and uploads new pictures.
// Without a texture (headless) the film is still decoded and its notifications still come.
class VideoScreen : public Component {
    ORVANE_COMPONENT(VideoScreen, Component)
public:
    VideoPlayer* player = nullptr;
    VideoTexture* texture = nullptr;

protected:
    void OnFrame() override;
};

}  // namespace orvane
