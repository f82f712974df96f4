/*
 * Drives the component through panel activation and checks the order of the recorded clips. Ten
 * ticks between steps empty the repeat window; in the quick show, hide, show the second open is
 * dropped. The last close comes from destroying the shown panel, which hides it too.
 */
#include "game/audio/OverlaySFX.h"

#include "engine/SceneObject.h"
#include "game/audio/SoundFixture.h"

namespace orvane {
namespace {

class OverlaySFXTest : public SoundFixture {};

TEST_F(OverlaySFXTest, ShowingAndHidingSoundTheOverlayClips) {
    SoundManager* sound = StartSound();
    SceneObject* panel = world->CreateObject("Panel");
    panel->SetActive(false);
    panel->AddComponent<OverlaySFX>(*sound);
    const std::string open = sound->sfx.overlayOpen.path;
    const std::string close = sound->sfx.overlayClose.path;

    panel->SetActive(true);
    Ticks(10);
    panel->SetActive(false);
    Ticks(10);
    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);  // within one window: each clip once
    Ticks(10);
    world->Destroy(panel);
    Ticks(1);
    EXPECT_EQ(out.Clips(PlayedSound::Kind::OnTop),
              (std::vector<std::string>{open, close, open, close, close}));
}

}  // namespace
}  // namespace orvane
