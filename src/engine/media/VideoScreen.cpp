/*
 * Once a frame, pumps the player first and uploads afterwards, so the id given to the RawImage
 * comes from the frame just taken.
 */
#include "engine/media/VideoScreen.h"

#include "engine/SceneObject.h"
#include "engine/media/VideoPlayer.h"
#include "engine/media/VideoTexture.h"
#include "engine/ui/Graphic.h"

namespace orvane {

void VideoScreen::OnFrame() {
    if (player == nullptr) {
        return;
    }
    player->Pump();
    if (texture != nullptr) {
        if (auto* image = object().GetComponent<RawImage>()) {
            image->texture = texture->Update(player->frame());
        }
    }
}

}  // namespace orvane
