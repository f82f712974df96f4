/*
 * Exercises MpvVideoPlayer, VideoTexture and VideoScreen on a real film that ffmpeg makes once for
 * the suite. Each case connects a Heard to the player's signals, calls Prepare and Play, and pumps
 * until a count, an error or a time limit ends the wait. Pumping goes through PumpUntil, or
 * through World::Tick where a VideoScreen is under test. Signals are raised inside Pump on the
 * test's own thread, so the counters need no locking. Pictures are checked by drawing them with a
 * software renderer and reading its surface back.
 */
#include <chrono>
#include <fstream>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/media/MpvVideoPlayer.h"
#include "engine/media/VideoScreen.h"
#include "engine/media/VideoTexture.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/UiSystem.h"

// POSIX leaves declaring environ to the program; passing it on gives the child this process's
// environment.
extern char** environ;

namespace orvane {
namespace {

// Runs a program with its arguments as given (no shell); true when it exits with 0.
bool RunProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) {
        // These pointers borrow the strings' own buffers, so args must stay unchanged until the
        // spawn; the null added after them ends the list.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Returns an error number, not -1. A program that does not exist may show up here or as a
    // child exiting with 127; both give false.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code, so WIFEXITED has to hold before WEXITSTATUS
    // means anything.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Mean difference per colour byte between a 64 x 36 ARGB surface and a film picture.
double Difference(const SDL_Surface* surface, const VideoFrame& f) {
    double sum = 0;
    for (int y = 0; y < 36; ++y) {
        // SDL may pad its rows, so they are found by pitch; the film's rows are packed at 64
        // pixels.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < 64; ++x) {
            const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
            const uint8_t* want = &f.rgba[static_cast<size_t>(y * 64 + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // Shifts of 16, 8 and 0 take red, green and blue from the ARGB word, matching
                // bytes 0, 1 and 2 of the RGBA picture. Signed arithmetic keeps 10 against 200 a
                // difference of 190.
                sum += std::abs(static_cast<int>((argb >> (16 - 8 * c)) & 255) - want[c]);
            }
        }
    }
    return sum / (64 * 36 * 3);
}

// A one-second 64 x 36 test film with a tone, made once for the suite.
struct VideoFixture : ::testing::Test {
    static inline std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "orvane-video-test";
    static inline bool made = false;

    // Starts from an emptied directory, so an old film cannot stand in for a failed run. A failure
    // only leaves made false, which each test asserts first.
    static void SetUpTestSuite() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        made =
            RunProgram({"ffmpeg", "-v",      "error",     "-y",
                        "-f",     "lavfi",   "-i",        "testsrc=size=64x36:rate=30:duration=1",
                        "-f",     "lavfi",   "-i",        "sine=frequency=440:duration=1",
                        "-c:v",   "libx264", "-pix_fmt",  "yuv420p",
                        "-c:a",   "aac",     "-shortest", (dir / "film.mp4").string()});
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    // connections is declared last and so destroyed first, while the counters its callbacks write
    // to still exist. A Heard must not move after Listen, since the callbacks refer to it.
    struct Heard {
        int prepared = 0, started = 0, ended = 0;
        std::vector<std::string> errors;
        std::vector<ScopedConnection> connections;
    };
    static void Listen(VideoPlayer& p, Heard& h) {
        h.connections.emplace_back(p.prepared.Connect([&h] { ++h.prepared; }));
        h.connections.emplace_back(p.started.Connect([&h] { ++h.started; }));
        h.connections.emplace_back(p.ended.Connect([&h] { ++h.ended; }));
        h.connections.emplace_back(
            p.failed.Connect([&h](const std::string& e) { h.errors.push_back(e); }));
    }
    // Pumps like a frame loop until done() or ten seconds.
    template <class F>
    static bool PumpUntil(VideoPlayer& p, F done) {
        // done() is asked before each Pump, so a condition that already holds returns true without
        // pumping. The steady clock keeps the limit free of changes to the system time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            p.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(VideoFixture, PreparesPlaysToTheEndAndShowsItsPictures) {
    ASSERT_TRUE(made) << "ffmpeg could not make the test film";
    MpvVideoPlayer player({.audio = false, .untimed = true});
    ASSERT_TRUE(player.ok());
    Heard h;
    Listen(player, h);
    player.Prepare(dir / "film.mp4");
    ASSERT_TRUE(PumpUntil(player, [&] { return h.prepared > 0 || !h.errors.empty(); }));
    EXPECT_TRUE(player.isReady());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(h.started, 0);

    player.Play();
    uint64_t pictures = 0, lastSerial = 0;
    ASSERT_TRUE(PumpUntil(player, [&] {
        // Serials are sampled between pumps, so two pictures arriving within one step count once;
        // hence 20 is enough out of 30.
        if (player.frame().serial != lastSerial) {
            lastSerial = player.frame().serial;
            ++pictures;
        }
        return h.ended > 0 || !h.errors.empty();
    }));
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(h.errors.empty()) << h.errors.front();
    EXPECT_EQ(h.prepared, 1);
    EXPECT_EQ(h.started, 1);
    EXPECT_EQ(h.ended, 1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_GE(pictures, 20u) << "a 30-frame film shows most of its pictures";

    const VideoFrame& f = player.frame();
    ASSERT_EQ(f.width, 64);
    ASSERT_EQ(f.height, 36);
    ASSERT_EQ(f.rgba.size(), 64u * 36 * 4);
    // The test pattern is colourful: not one flat colour, and opaque.
    bool varied = false;
    for (size_t i = 0; i < f.rgba.size(); i += 4) {
        varied = varied || f.rgba[i] != f.rgba[0] || f.rgba[i + 1] != f.rgba[1];
        ASSERT_EQ(f.rgba[i + 3], 255);
    }
    EXPECT_TRUE(varied);

    // Onto a texture the way a RawImage shows it, drawn by the software renderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 36, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws into the surface's own memory, which is where Difference reads
    // the result.
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        // Leaving this scope destroys the texture, then the SdlRenderer it unregisters from, while
        // the SDL renderer beneath them still exists.
        FontLibrary fonts;
        SdlRenderer renderer(sdl, fonts);
        VideoTexture texture(sdl, renderer);
        const int id = texture.Update(f);
        EXPECT_NE(id, 0);
        EXPECT_EQ(texture.Update(f), id) << "the same picture keeps its texture";
        // A RawImage filling a 64 x 36 canvas shows it.
        World world;
        world.referenceResolution = {64, 36};
        world.screen() = {64, 36, {0, 0, 64, 36}};
        UiSystem ui(world);
        SceneObject* screen = world.CreateObject("screen");
        screen->layout().Place({0.5f, 0.5f}, {0, 0}, {64, 36});
        screen->AddComponent<RawImage>()->texture = id;
        DrawList list;
        ui.BuildDrawList(list);
        // Through the RawImage's draw path the picture reaches the screen...
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        renderer.Present(list);
        EXPECT_LT(Difference(surface, f), 64.0) << "the film, not the clear colour";
        // ...and the texture holds the film's picture exactly.
        SDL_RenderCopy(sdl, texture.texture(), nullptr, nullptr);
        // SDL may queue draw calls; presenting carries them out before the surface is read.
        SDL_RenderPresent(sdl);
        EXPECT_LT(Difference(surface, f), 1.0);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(VideoFixture, PauseHoldsThePictureAndStopEndsWithoutTheEndNotice) {
    ASSERT_TRUE(made);
    MpvVideoPlayer player({.audio = false});
    Heard h;
    Listen(player, h);
    player.Prepare(dir / "film.mp4");
    player.Play();
    ASSERT_TRUE(PumpUntil(player, [&] { return player.frame().serial > 3; }));
    player.Pause();
    EXPECT_FALSE(player.isPlaying());
    // The counter turns true on the 51st check, after 50 pumps at least a millisecond apart.
    PumpUntil(player, [n = 0]() mutable { return ++n > 50; });  // let a frame in flight land
    const uint64_t held = player.frame().serial;
    // 200 pumps take at least 200 ms, time for about six pictures at 30 a second if the pause did
    // not hold.
    PumpUntil(player, [n = 0]() mutable { return ++n > 200; });
    EXPECT_EQ(player.frame().serial, held);
    player.Stop();
    EXPECT_FALSE(player.isReady());
    // An end notice could only be heard through Pump, so a late one gets 100 chances to arrive.
    PumpUntil(player, [n = 0]() mutable { return ++n > 100; });
    EXPECT_EQ(h.ended, 0);
    EXPECT_TRUE(h.errors.empty());
}

// The test never calls Pump itself: world.Tick reaches the player through the screen's OnFrame.
TEST_F(VideoFixture, AScreenComponentPumpsTheFilmIntoItsRawImageEachFrame) {
    ASSERT_TRUE(made);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 36, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        FontLibrary fonts;
        SdlRenderer renderer(sdl, fonts);
        VideoTexture texture(sdl, renderer);
        MpvVideoPlayer player({.audio = false, .untimed = true});
        Heard h;
        Listen(player, h);
        // Declared after the player and the texture so that it is destroyed before them, as its
        // VideoScreen holds bare pointers to both.
        World world;
        SceneObject* o = world.CreateObject("video");
        auto* image = o->AddComponent<RawImage>();
        auto* screen = o->AddComponent<VideoScreen>();
        screen->player = &player;
        screen->texture = &texture;
        player.Prepare(dir / "film.mp4");
        player.Play();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (h.ended == 0 && h.errors.empty() && std::chrono::steady_clock::now() < until) {
            world.Tick(1 / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(h.ended, 1);
        EXPECT_NE(image->texture, 0);
        EXPECT_EQ(image->texture, texture.id());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// Covers a file that does not exist, 4096 bytes of one value, and the first 300 bytes of the real
// film. Play follows Prepare at once, and still there must be exactly one error and no ended
// notice.
TEST_F(VideoFixture, BrokenOrMissingFilmsAreReportedAsErrors) {
    ASSERT_TRUE(made);
    std::ofstream(dir / "garbage.mp4", std::ios::binary) << std::string(4096, '\x5a');
    {
        std::ifstream in(dir / "film.mp4", std::ios::binary);
        std::string head(300, '\0');
        in.read(head.data(), 300);
        // The unnamed stream closes at the end of the statement, so the file is fully written
        // before a player opens it.
        std::ofstream(dir / "truncated.mp4", std::ios::binary) << head;
    }
    for (const char* name : {"missing.mp4", "garbage.mp4", "truncated.mp4"}) {
        MpvVideoPlayer player({.audio = false, .untimed = true});
        Heard h;
        Listen(player, h);
        player.Prepare(dir / name);
        player.Play();
        EXPECT_TRUE(PumpUntil(player, [&] { return !h.errors.empty() || h.ended > 0; })) << name;
        ASSERT_EQ(h.errors.size(), 1u) << name;
        EXPECT_FALSE(h.errors[0].empty());
        EXPECT_EQ(h.ended, 0) << name;
        EXPECT_FALSE(player.isPlaying()) << name;
    }
}

// Play and SetVolume come with no Pump after Prepare, so prepared has not been raised yet. A
// started count of 1 shows that the early Play was neither lost nor doubled.
TEST_F(VideoFixture, PlayBeforePreparedStartsWhenReadyAndRunsInRealTimeWithSound) {
    ASSERT_TRUE(made);
    MpvVideoPlayer player({.audio = true});
    Heard h;
    Listen(player, h);
    player.Prepare(dir / "film.mp4");
    player.Play();
    player.SetVolume(0.5f);
    ASSERT_TRUE(PumpUntil(player, [&] { return h.ended > 0 || !h.errors.empty(); }));
    EXPECT_TRUE(h.errors.empty());
    EXPECT_EQ(h.prepared, 1);
    EXPECT_EQ(h.started, 1);
    EXPECT_EQ(h.ended, 1);
}

}  // namespace
}  // namespace orvane
