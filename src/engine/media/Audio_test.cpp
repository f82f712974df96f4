/*
 * Checks two audio outputs through the same channel and music calls. The recording output is
 * compared entry by entry with what should have been heard, and its clips end only when
 * FinishSounds is called. The mixer output runs in real time, so those tests poll for the end of a
 * clip instead of assuming a moment for it. Errors are counted with a LogCapture created just
 * before the calls that may log them.
 */
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/media/NullAudioOutput.h"
#include "engine/media/SdlMixerAudioOutput.h"

namespace orvane {
namespace {

using Kind = PlayedSound::Kind;

// Entries appear in call order, and SetVolume adds none. The one-shot is expected at 0.5 * 0.1 =
// 0.05, channel volume times scale, while the other two channels were never turned down and keep
// the volume from their options.
TEST(NullAudioOutput, RecordsWhatWouldBeHeardWithEffectiveVolumes) {
    NullAudioOutput out;
    const int effects = out.CreateChannel();
    const int pitched = out.CreateChannel();
    const int ambient = out.CreateChannel();
    out.SetVolume(effects, 0.5f);
    out.PlayOnTop(effects, "buttonHit.wav", 0.1f);
    out.Play(pitched, "tripleBeep.wav", {.volume = 0.5f, .pitch = 1.5f});
    out.Play(ambient, "hum.ogg", {.volume = 0.2f, .loop = true});
    out.PlayMusic("theme.ogg", true, 0.25f, 0);
    out.Stop(pitched);
    out.StopMusic(1);
    const std::vector<PlayedSound> expected = {
        {Kind::OnTop, effects, "buttonHit.wav", 0.05f, 1, false},
        {Kind::Play, pitched, "tripleBeep.wav", 0.5f, 1.5f, false},
        {Kind::Play, ambient, "hum.ogg", 0.2f, 1, true},
        {Kind::Music, 0, "theme.ogg", 0.25f, 1, true},
        {Kind::Stop, pitched, "", 0, 1, false},
        {Kind::StopMusic, 0, "", 0, 1, false},
    };
    // Fatal, because the loop below indexes the record by the expected size.
    ASSERT_EQ(out.record().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const PlayedSound& s = out.record()[i];
        EXPECT_EQ(s.kind, expected[i].kind) << i;
        EXPECT_EQ(s.channel, expected[i].channel) << i;
        EXPECT_EQ(s.clip, expected[i].clip) << i;
        EXPECT_FLOAT_EQ(s.volume, expected[i].volume) << i;
        EXPECT_FLOAT_EQ(s.pitch, expected[i].pitch) << i;
        EXPECT_EQ(s.loop, expected[i].loop) << i;
    }
    // The one-shot has a kind of its own, so buttonHit.wav is not in this list.
    EXPECT_EQ(out.Clips(Kind::Play), (std::vector<std::string>{"tripleBeep.wav", "hum.ogg"}));
    EXPECT_FALSE(out.IsPlaying(pitched));
    EXPECT_TRUE(out.IsPlaying(ambient));
    EXPECT_FALSE(out.MusicPlaying());
}

// FinishSounds stands for time passing: the plain clip and the unlooped music end, the loop goes
// on.
TEST(NullAudioOutput, OnlyLoopsOutliveTheirClipsAndUnknownChannelsAreErrors) {
    NullAudioOutput out;
    const int once = out.CreateChannel();
    const int loop = out.CreateChannel();
    out.Play(once, "a.wav", {});
    out.Play(loop, "b.wav", {.loop = true});
    out.PlayMusic("m.ogg", false, 1, 0);
    EXPECT_TRUE(out.IsPlaying(once));
    out.FinishSounds();
    EXPECT_FALSE(out.IsPlaying(once));
    EXPECT_TRUE(out.IsPlaying(loop));
    EXPECT_FALSE(out.MusicPlaying());

    LogCapture log;
    out.Play(99, "c.wav", {});
    EXPECT_EQ(log.Errors().size(), 1u);
    // The three are the two Play calls and the music; FinishSounds records nothing.
    EXPECT_EQ(out.record().size(), 3u) << "a sound on no channel is not recorded as heard";
}

// The real mixer on SDL's dummy driver: it consumes audio in real time without a sound card.
struct MixerFixture : ::testing::Test {
    // Runs before the first fixture is built, so the driver is chosen before the output member
    // opens a device. The last argument 0 keeps a driver already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    SdlMixerAudioOutput out{std::filesystem::path(ORVANE_SOURCE_DIR) / "assets/engine/sounds"};

    // Polls every 5 ms and gives up after 5 s, so a sound that never ends fails the test instead
    // of hanging it. The condition is tried before the clock, so one that already holds returns at
    // once.
    template <class F>
    static bool WaitFor(F done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

TEST_F(MixerFixture, PlaysChunksPitchedCopiesAndOneShotsToTheirEnd) {
    ASSERT_TRUE(out.ok());
    const int effects = out.CreateChannel();
    const int pitched = out.CreateChannel();
    LogCapture log;
    struct Case {
        int channel;
        float pitch;
    };
    // The two pitched cases share a channel, so the second also shows that a channel can be used
    // again after a pitched clip has run out.
    for (const Case& c : {Case{effects, 1}, Case{pitched, 0.5f}, Case{pitched, 2}}) {
        out.Play(c.channel, "blip.wav", {.volume = 0.5f, .pitch = c.pitch});
        EXPECT_TRUE(out.IsPlaying(c.channel)) << c.pitch;
        EXPECT_TRUE(WaitFor([&] { return !out.IsPlaying(c.channel); })) << c.pitch;
    }
    out.PlayOnTop(effects, "blip.wav", 1);
    out.PlayOnTop(effects, "blip.wav", 1);
    EXPECT_EQ(out.playingOnTop(), 2);
    EXPECT_FALSE(out.IsPlaying(effects)) << "one-shots leave the channel's own sound alone";
    EXPECT_TRUE(WaitFor([&] { return out.playingOnTop() == 0; }));
    EXPECT_TRUE(log.Errors().empty());
}

// Compares two running sounds with each other instead of measuring time. The 0.15 s clip takes
// 0.075 s at pitch 2 and 0.3 s at pitch 0.5, which leaves far more room than the 5 ms polling
// step.
TEST_F(MixerFixture, APitchedCopyLastsAsLongAsItsSpeedMakesIt) {
    ASSERT_TRUE(out.ok());
    const int slow = out.CreateChannel();
    const int fast = out.CreateChannel();
    // Started together: 0.15 s at double speed ends 0.22 s before the half-speed copy.
    out.Play(slow, "blip.wav", {.pitch = 0.5f});
    out.Play(fast, "blip.wav", {.pitch = 2});
    // Fatal, since the check on the slow copy means something only once the fast one has ended.
    ASSERT_TRUE(WaitFor([&] { return !out.IsPlaying(fast); }));
    EXPECT_TRUE(out.IsPlaying(slow));
    EXPECT_TRUE(WaitFor([&] { return !out.IsPlaying(slow); }));
}

TEST_F(MixerFixture, LoopsRunUntilStoppedAndMusicStreams) {
    ASSERT_TRUE(out.ok());
    const int ambient = out.CreateChannel();
    out.Play(ambient, "hum.ogg", {.volume = 0.3f, .loop = true});
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // past the 1 s clip
    EXPECT_TRUE(out.IsPlaying(ambient));
    out.Stop(ambient);
    EXPECT_FALSE(out.IsPlaying(ambient));

    out.PlayMusic("chime.ogg", true, 0.25f, 0.1f);
    EXPECT_TRUE(out.MusicPlaying());
    out.SetMusicVolume(0.1f);
    // With no fade-out the music must be gone by the very next call.
    out.StopMusic(0);
    EXPECT_FALSE(out.MusicPlaying());

    // Switched off, the music is held rather than decoded; it plays on when turned up.
    out.PlayMusic("chime.ogg", true, 0, 0);
    EXPECT_TRUE(out.MusicPlaying());
    EXPECT_TRUE(out.musicHeld());
    // Volume alone moves the stream in and out of the held state, and MusicPlaying stays true
    // throughout.
    out.SetMusicVolume(0.5f);
    EXPECT_FALSE(out.musicHeld());
    out.SetMusicVolume(0);
    EXPECT_TRUE(out.musicHeld());
    EXPECT_TRUE(out.MusicPlaying());
    out.StopMusic(1);
    EXPECT_FALSE(out.MusicPlaying()) << "a held stream stops at once";
    EXPECT_FALSE(out.musicHeld());
}

TEST_F(MixerFixture, MissingClipsAreLoggedOncePlayNothingAndBadChannelsAreRefused) {
    ASSERT_TRUE(out.ok());
    const int channel = out.CreateChannel();
    LogCapture log;
    out.Play(channel, "missing.wav", {});
    out.Play(channel, "missing.wav", {.pitch = 1.2f});
    out.PlayMusic("missing.ogg", true, 1, 0);
    out.Play(channel + 5, "blip.wav", {});
    EXPECT_FALSE(out.IsPlaying(channel));
    EXPECT_FALSE(out.MusicPlaying());
    // One for missing.wav although it was asked for twice, at different pitches, one for
    // missing.ogg and one for the channel that was never created.
    EXPECT_EQ(log.Errors().size(), 3u);
}

}  // namespace
}  // namespace orvane
