/*
 * Plays the shipped clips through the real mixer output instead of the recording one, so a file
 * that cannot be decoded should show up as a logged error. The service is started, used and
 * destroyed inside an inner scope, with the output and the log outliving it.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/media/SdlMixerAudioOutput.h"
#include "engine/platform/Preferences.h"
#include "game/audio/SoundManager.h"

namespace orvane {
namespace {

// The shipped clips through the desktop output (SDL_mixer on its silent driver): every file
// decodes and plays the way the game asks for it.
TEST(SoundManagerOnTheDevice, EveryShippedClipLoadsAndPlays) {
    // The 0 leaves a driver already set in the environment in force.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LogCapture log;
    SdlMixerAudioOutput out(ORVANE_SOURCE_DIR "/assets");
    ASSERT_TRUE(out.ok());
    FilePreferences prefs(::testing::TempDir() + "orvane_audio_device_prefs.txt");
    prefs.DeleteAll();
    prefs.SetInt("Music", 1);
    {
        World world;
        SoundManager* sound = world.CreateObject("SoundManager")
                                  ->AddComponent<SoundManager>(out, prefs, SFX::Shipped());
        EXPECT_TRUE(out.MusicPlaying());
        for (const AudioClip* clip : sound->sfx.Clips()) {
            // The theme is left out because the service already started it as music.
            if (clip != &sound->sfx.mainTheme) {
                // Overlap is allowed so that the repeat window cannot drop a clip.
                sound->PlaySingle(*clip, 0.5f, true);
            }
        }
        sound->PlaySingleWithPitch(sound->sfx.tripleBeep, 0.2f, 1.25f);
        sound->PlayLoop(sound->sfx.truck, 0.2f);
        EXPECT_TRUE(out.IsPlaying(sound->ambientLoopSources[0].audioSource->channel()));
        world.Tick(1.0f / 60.0f);
    }
    // The world has ended by here, so this checks that the service stopped its music on the way
    // out.
    EXPECT_FALSE(out.MusicPlaying());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace orvane
