/*
 * Drives the service in a headless world and checks it from two sides: its public state and the
 * sounds recorded by the output. Each test starts a service, calls it, moves time on with ticks
 * and filters the record by kind: Music for the music, OnTop for one-shots, Play for pitched clips
 * and ambient loops. Preferences must be written before the service starts, because it reads them
 * only in OnCreate.
 */
#include "game/audio/SoundManager.h"

#include <cmath>
#include <optional>
#include <set>

#include "game/audio/SoundFixture.h"

namespace orvane {
namespace {

using Kind = PlayedSound::Kind;

class SoundManagerTest : public SoundFixture {
protected:
    std::vector<PlayedSound> Of(Kind kind) const {
        std::vector<PlayedSound> found;
        for (const auto& s : out.record()) {
            if (s.kind == kind) {
                found.push_back(s);
            }
        }
        return found;
    }
    size_t CountOnTop(const std::string& name) const {
        size_t n = 0;
        for (const auto& s : Of(Kind::OnTop)) {
            // The leading slash makes the whole file name count, not just its ending.
            n += s.clip.ends_with("/" + name + ".ogg") ? 1 : 0;
        }
        return n;
    }
};

// One start of the service; an empty preference is left unstored, so the service's own default
// applies.
struct StartCase {
    std::optional<int> sfxPref;
    std::optional<int> musicPref;
    float sfxVolume;    // effects channel and lastSetSFXVol
    float musicVolume;  // what the music plays at
    float lastMusic;
};

TEST_F(SoundManagerTest, StartReadsThePreferencesAndStartsTheTheme) {
    // Effects take the stored number clamped to 0..1, so 5 gives 1 and -3 gives 0. Music is on
    // only for exactly 1: the setting becomes 0.5 and the music plays at half of that, 0.25, while
    // 2 and -1 both give silence.
    const StartCase cases[] = {
        {{}, {}, 1, 0, 0},  // first start: effects on, music silent until asked
        {{}, 1, 1, 0.25f, 0.5f}, {{}, 0, 1, 0, 0}, {{}, 2, 1, 0, 0}, {{}, -1, 1, 0, 0},
        {0, 1, 0, 0.25f, 0.5f},  {1, {}, 1, 0, 0}, {5, {}, 1, 0, 0}, {-3, {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "SFX " << c.sfxPref.value_or(-99) << " Music "
                                        << c.musicPref.value_or(-99));
        // The cases share one set of preferences, so values from the case before must go first.
        prefs.DeleteAll();
        if (c.sfxPref) {
            prefs.SetInt("SFX", *c.sfxPref);
        }
        if (c.musicPref) {
            prefs.SetInt("Music", *c.musicPref);
        }
        out.ClearRecord();
        NewWorld();
        SoundManager* sound = StartSound();
        ASSERT_EQ(SoundManager::Instance(), sound);
        EXPECT_FLOAT_EQ(sound->efxSource.volume(), c.sfxVolume);
        EXPECT_FLOAT_EQ(sound->lastSetSFXVol(), c.sfxVolume);
        EXPECT_FLOAT_EQ(sound->lastSetMusicVol(), c.lastMusic);
        EXPECT_FLOAT_EQ(out.musicVolume(), c.musicVolume);
        // The theme is started even at volume 0, so the silent cases have a Music entry as well.
        ASSERT_EQ(Of(Kind::Music).size(), 1u);
        EXPECT_EQ(Of(Kind::Music)[0].clip, sound->sfx.mainTheme.path);
        EXPECT_TRUE(Of(Kind::Music)[0].loop);
        EXPECT_EQ(sound->audioSources.size(), 10u);
        EXPECT_EQ(sound->ambientLoopSources.size(), 5u);
    }
    world.reset();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SoundManagerTest, OneInstanceSurvivesSceneLoadsAndACopyDestroysItself) {
    // The scene brings its own SoundManager as a root, so each load sets a fresh copy against the
    // running service.
    world->RegisterScene("MainGame", [this](World&) { StartSound(); });
    SceneObject* scene = world->CreateObject("Scene");
    SoundManager* first = StartSound(scene);
    EXPECT_EQ(first->object().parent(), nullptr) << "kept as a root so it survives";
    Ticks(1);
    for (int load = 0; load < 2; ++load) {
        world->LoadScene("MainGame");
        Ticks(2);
        EXPECT_EQ(SoundManager::Instance(), first);
        size_t services = 0;
        // A copy that stayed would be a root too, and the count would be two.
        for (size_t i = 0; i < world->rootCount(); ++i) {
            services += world->GetRoot(i)->GetComponent<SoundManager>() != nullptr ? 1 : 0;
        }
        EXPECT_EQ(services, 1u);
    }
    EXPECT_EQ(Of(Kind::Music).size(), 1u) << "the copy neither restarts nor adds music";
    EXPECT_EQ(out.CreateChannel(), 2) << "the copy made no channel of its own";
    EXPECT_TRUE(out.MusicPlaying());
    world.reset();
    EXPECT_FALSE(out.MusicPlaying()) << "the service silences what it started when it goes";
}

// Calls are made after this many frames since the service started; the window is a fixed
// ten-frame block, so what counts is whether both calls fall into the same block.
TEST_F(SoundManagerTest, AClipWithoutOverlapPlaysOncePerTenFrameWindow) {
    struct Case {
        int firstFrame, secondFrame;
        size_t plays;
    };
    // The list is emptied on every tenth tick. Frames 5 and 9 share the first block, while 9 and
    // 10 are one frame apart but have the tenth tick between them, so both play. Frames 12 and 19
    // fall in the second block, and by frame 31 the list has been emptied again at 20 and 30.
    const Case cases[] = {{0, 0, 1},  {0, 9, 1},  {0, 10, 2},  {5, 9, 1},
                          {5, 10, 2}, {9, 10, 2}, {12, 19, 1}, {12, 31, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstFrame << " then " << c.secondFrame);
        NewWorld();
        out.ClearRecord();
        SoundManager* sound = StartSound();
        Ticks(c.firstFrame);
        sound->PlaySingle(sound->sfx.coinBurst, 1, false);
        Ticks(c.secondFrame - c.firstFrame);
        sound->PlaySingle(sound->sfx.coinBurst, 1, false);
        EXPECT_EQ(CountOnTop("coinBurst"), c.plays);
    }
}

TEST_F(SoundManagerTest, OverlapClipsPlayEveryTimeAndOthersAreNotHeldBack) {
    SoundManager* sound = StartSound();
    // Plays with overlap are not entered in clipsPlaying, so the first call without it still
    // sounds and enters the name; the second finds it there and is dropped.
    for (int i = 0; i < 3; ++i) {
        sound->PlaySingle(sound->sfx.tapCircle, 0.1f, true);
    }
    sound->PlaySingle(sound->sfx.tapCircle, 0.1f, false);
    sound->PlaySingle(sound->sfx.tapCircle, 0.1f, false);
    sound->PlaySingle(sound->sfx.buttonHit, 1, true);
    sound->PlaySingle(sound->sfx.unlock, 1, false);
    sound->PlaySingle(sound->sfx.phaseUnlock, 0.4f, false);
    EXPECT_EQ(CountOnTop("tapCircle"), 4u) << "three with overlap, then one more without";
    EXPECT_EQ(CountOnTop("buttonHit"), 1u);
    EXPECT_EQ(CountOnTop("unlock"), 1u);
    EXPECT_EQ(sound->clipsPlaying,
              (std::vector<std::string>{"tapCircle", "unlock", "phaseUnlock"}));
    const auto onTop = Of(Kind::OnTop);
    EXPECT_FLOAT_EQ(onTop.front().volume, 0.1f);
    EXPECT_FLOAT_EQ(onTop.back().volume, 0.4f);
    EXPECT_EQ(onTop.back().channel, onTop.front().channel) << "all on the one effects channel";
}

TEST_F(SoundManagerTest, ClipsAreKnownByName) {
    SoundManager* sound = StartSound();
    // Same name, other file: the repeat check compares names, so this counts as coinBurst again
    // and is held back.
    AudioClip other = sound->sfx.coinBurst;
    other.path = sound->sfx.gemBurst.path;
    sound->PlaySingle(sound->sfx.coinBurst, 1, false);
    sound->PlaySingle(other, 1, false);
    EXPECT_EQ(Of(Kind::OnTop).size(), 1u);
}

TEST_F(SoundManagerTest, PlayRandomPicksEachClipAndSuppressesRepeats) {
    SoundManager* sound = StartSound();
    const AudioClip cheers[] = {sound->sfx.cheer, sound->sfx.cheer2, sound->sfx.truck};
    std::set<std::string> heard;
    // Two picks in one window sound once when they are the same clip and twice when they differ,
    // so 40 windows give between 40 and 80 plays. The ten ticks empty the list for the next pair.
    for (int window = 0; window < 40; ++window) {
        sound->PlayRandom(cheers, 0.5f);
        sound->PlayRandom(cheers, 0.5f);
        Ticks(10);
    }
    for (const auto& s : Of(Kind::OnTop)) {
        heard.insert(s.clip);
        EXPECT_FLOAT_EQ(s.volume, 0.5f);
    }
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_GE(Of(Kind::OnTop).size(), 40u);
    EXPECT_LE(Of(Kind::OnTop).size(), 80u);

    out.ClearRecord();
    sound->PlayRandom({}, 1);
    EXPECT_TRUE(out.record().empty());
    EXPECT_TRUE(log.Contains("PlayRandom called without clips"));
}

TEST_F(SoundManagerTest, PitchedPoolGrowsToTenChannelsAndRotates) {
    SoundManager* sound = StartSound();
    sound->SetSXFVolume(0.5f);
    std::vector<int> channels;
    // Plays 0 to 9 fill the ten slots, then 10 and 11 reuse slots 0 and 1, leaving the index at 12
    // % 10 = 2. The last pitch is 1.0 + 0.1 * 11 = 2.1.
    for (int i = 0; i < 12; ++i) {
        sound->PlaySingleWithPitch(sound->sfx.tripleBeep, 0.2f,
                                   1.0f + 0.1f * static_cast<float>(i));
    }
    const auto plays = Of(Kind::Play);
    ASSERT_EQ(plays.size(), 12u) << "no repeat suppression on the pitched pool";
    for (const auto& p : plays) {
        channels.push_back(p.channel);
        EXPECT_FLOAT_EQ(p.volume, 0.5f * 0.2f) << "effects volume times the scale";
        EXPECT_FALSE(p.loop);
    }
    EXPECT_EQ(std::set<int>(channels.begin(), channels.begin() + 10).size(), 10u);
    EXPECT_EQ(channels[10], channels[0]);
    EXPECT_EQ(channels[11], channels[1]);
    EXPECT_FLOAT_EQ(plays[11].pitch, 2.1f);
    EXPECT_EQ(sound->currentAudioSourceIndex, 2);
}

TEST_F(SoundManagerTest, AmbientLoopsRotateAndFollowTheEffectsVolume) {
    SoundManager* sound = StartSound();
    // Six loops for five slots: the last, at 0.3, takes slot 0 from the one at 0.2, which is why
    // the expected list starts with 0.3.
    const float scales[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.3f};
    for (float s : scales) {
        sound->PlayLoop(sound->sfx.truck, s);
    }
    const auto plays = Of(Kind::Play);
    ASSERT_EQ(plays.size(), 6u);
    EXPECT_EQ(plays[5].channel, plays[0].channel) << "a sixth loop replaces the first";
    EXPECT_TRUE(plays[5].loop);
    EXPECT_EQ(sound->currentAmbientLoopIndex, 1);
    const float expected[] = {0.3f, 0.4f, 0.6f, 0.8f, 1.0f};

    // Muting changes only the volume; the loops run on with their scales kept, so raising it to 1
    // brings each back at its own level.
    sound->SetSXFVolume(0);
    for (const auto& slot : sound->ambientLoopSources) {
        EXPECT_FLOAT_EQ(out.volume(slot.audioSource->channel()), 0) << "effects off: silent";
    }
    sound->SetSXFVolume(1);
    for (size_t i = 0; i < 5; ++i) {
        const int channel = sound->ambientLoopSources[i].audioSource->channel();
        EXPECT_FLOAT_EQ(out.volume(channel), expected[i]);
        EXPECT_TRUE(out.IsPlaying(channel));
    }
    sound->StopAmbient();
    for (const auto& slot : sound->ambientLoopSources) {
        EXPECT_FALSE(out.IsPlaying(slot.audioSource->channel()));
    }
    EXPECT_EQ(sound->currentAmbientLoopIndex, 1) << "stopping keeps the slots and the index";
}

TEST_F(SoundManagerTest, StopMusicFadesOutThenStops) {
    prefs.SetInt("Music", 1);
    SoundManager* sound = StartSound();
    sound->StopMusic(1.0f);
    // Half of a one-second fade, so the scale should be near 0.5; the tolerance of 0.04 is a
    // little over two frames' worth.
    for (int i = 0; i < 30; ++i) {
        world->Tick(1.0f / 60.0f);
    }
    EXPECT_NEAR(sound->musicVolumeScale, 0.5f, 0.04f);
    EXPECT_NEAR(out.musicVolume(), 0.25f * sound->musicVolumeScale, 1e-6f);
    EXPECT_TRUE(out.MusicPlaying());
    sound->SetMusicVolume(1);
    EXPECT_NEAR(out.musicVolume(), 0.5f * sound->musicVolumeScale, 1e-6f)
        << "a setting change during the fade keeps the fade";
    // With the 30 before, 65 frames have gone by, enough for the 60 of the fade.
    Ticks(35);
    EXPECT_FLOAT_EQ(sound->musicVolumeScale, 0);
    EXPECT_FALSE(out.MusicPlaying());

    sound->PlayMusic(sound->sfx.mainTheme);
    EXPECT_TRUE(out.MusicPlaying()) << "the same theme after a stop starts again";
    EXPECT_FLOAT_EQ(sound->musicVolumeScale, 1);
    EXPECT_FLOAT_EQ(out.musicVolume(), 0.5f);
}

TEST_F(SoundManagerTest, PlayMusicRestartsOnlyWhenNeeded) {
    prefs.SetInt("Music", 1);
    SoundManager* sound = StartSound();
    sound->PlayMusic(sound->sfx.mainTheme);
    EXPECT_EQ(Of(Kind::Music).size(), 1u) << "already playing at its volume";

    sound->StopMusic(1.0f);
    // Ten of sixty frames into the fade the volume is below 0.25, so PlayMusic does not take the
    // theme as already playing properly.
    Ticks(10);
    sound->PlayMusic(sound->sfx.mainTheme);
    EXPECT_EQ(Of(Kind::Music).size(), 2u) << "mid-fade the volume differs, so it restarts";
    // Longer than the whole fade, so its completion would have stopped the music by now had it not
    // been cancelled.
    Ticks(90);
    EXPECT_TRUE(out.MusicPlaying()) << "the abandoned fade does not stop the new music";
    EXPECT_FLOAT_EQ(out.musicVolume(), 0.25f);

    sound->PlayMusic(sound->sfx.cheer);
    EXPECT_EQ(Of(Kind::Music).size(), 3u);
    EXPECT_EQ(Of(Kind::Music).back().clip, sound->sfx.cheer.path);

    sound->StopMusic(0);
    EXPECT_FALSE(out.MusicPlaying()) << "no fade time stops at once";
}

TEST_F(SoundManagerTest, VolumeSettingsAreClampedAndRemembered) {
    SoundManager* sound = StartSound();
    struct Case {
        float given, kept;
    };
    // Values outside 0..1 go to the nearer end and NaN goes to 0. The music plays at half the kept
    // value, the effects at all of it.
    const Case cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {3, 1}, {-1, 0}, {NAN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        sound->SetMusicVolume(c.given);
        EXPECT_FLOAT_EQ(sound->lastSetMusicVol(), c.kept);
        EXPECT_FLOAT_EQ(sound->musicVolume, 0.5f * c.kept);
        EXPECT_FLOAT_EQ(out.musicVolume(), 0.5f * c.kept);
        sound->SetSXFVolume(c.given);
        EXPECT_FLOAT_EQ(sound->lastSetSFXVol(), c.kept);
        EXPECT_FLOAT_EQ(out.volume(sound->efxSource.channel()), c.kept);
    }
}

TEST_F(SoundManagerTest, AClipWithoutAFileIsSkippedWithAWarning) {
    SoundManager* sound = StartSound();
    AudioClip unset{"gemBurst", ""};
    // Each of the four ways to play must turn the clip away before touching a channel; PlayMusic
    // does so before it would swap the theme.
    sound->PlaySingle(unset, 1, true);
    sound->PlaySingleWithPitch(unset, 1, 1.2f);
    sound->PlayLoop(unset, 1);
    sound->PlayMusic(unset);
    EXPECT_EQ(Of(Kind::OnTop).size() + Of(Kind::Play).size(), 0u);
    EXPECT_TRUE(out.MusicPlaying()) << "the theme plays on";
    EXPECT_TRUE(log.Contains("no clip to play"));
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace orvane
