/*
 * Tests the film player against a fake downloader and a fake video player, so that each stage of a
 * request is moved on by hand. A test asks for a film, calls Finish to deliver the download, ticks
 * the world so that OnFrame pumps the fake, and calls End to finish the film. The fixture counts
 * both outcome signals and the error boxes, and collects the log lines. The cache is a real file
 * in the fixture's folder, so what one request leaves there affects the next.
 */
#include "game/kit/MyVideoPlayer.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundManager.h"
#include "game/context/ContextFixture.h"
#include "game/kit/VideoFakes_test.h"
#include "game/state/Globals.h"

namespace orvane {
namespace {

using testing::TestDownloads;
using testing::TestVideoPlayer;

// The order matters: the first entry is the one a player without a cache must ask for, and
// rotation is checked against this list.
const std::vector<std::string> kFilms = {"https://films.test/a.mp4", "https://films.test/b.mp4",
                                         "https://films.test/c.mp4"};

// Builds the player with its object tree and holds the fakes it talks to. The tests read the tree
// through the raw pointers, which MakePlayer replaces each time, so they refer to the latest
// player.
class MyVideoPlayerTest : public ContextFixture {
protected:
    void SetUp() override {
        Globals::playingVideo = false;
        logSink_ =
            Log::SetSink([this](LogLevel, std::string_view line) { logs.emplace_back(line); });
        // Two different nonzero volumes, so a test notices if the player swaps them or forgets to
        // restore one.
        sound().SetMusicVolume(0.7f);
        sound().SetSXFVolume(0.4f);
    }
    void TearDown() override {
        // The world goes first because the players in it refer to the fakes and the context held
        // here, and these members are destroyed before the base fixture's. The sink is put back
        // next, since it captures this fixture.
        world.reset();
        Log::SetSink(std::move(logSink_));
        Globals::playingVideo = false;
    }

    // The player as the game builds it, over the test's platform and films.
    MyVideoPlayer* MakePlayer(std::vector<std::string> films = kFilms) {
        // The player keeps a reference to this context, so replacing it would leave an earlier
        // player with a dangling one. Tests that build several players destroy the old one and
        // tick before calling this again.
        playerContext = std::make_unique<GameContext>(context());
        playerContext->video = &video;
        playerContext->downloads = &downloads;
        playerContext->videoPaths = std::move(films);
        SceneObject* root = world->CreateObject("MyVideoPlayer");
        // The object stays inactive while it is put together. OnCreate reads the cache folder and
        // the backdrop, and OnShow reads the mute button, so all of them must be set before the
        // activation below.
        root->SetActive(false);
        black = world->CreateObject("blackCanvas", root);
        black->layout().Stretch();
        screen = world->CreateObject("videoTransform", black);
        screen->AddComponent<RawImage>();
        mute = world->CreateObject("button_Mute", black)->AddComponent<Button>();
        mutedIcon = world->CreateObject("mutedIcon", &mute->object());
        SceneObject* progressRoot = world->CreateObject("downloadProgress", black);
        bar = world->CreateObject("image_Progress", progressRoot)->AddComponent<Image>();
        caption = world->CreateObject("text_Progress", progressRoot)->AddComponent<TextLabel>();
        boxes = 0;
        auto* player = root->AddComponent<MyVideoPlayer>(*playerContext);
        // The template counts the boxes made from it and adds no ErrorPopup, so the tests check
        // that a box appears but not its text.
        player->errorMessagePrefab =
            ObjectTemplate("ErrorPopup", [this](SceneObject&) { ++boxes; });
        player->blackCanvas = MakeRef(black);
        player->videoTransform = MakeRef(screen);
        player->button_Mute = MakeRef(mute);
        player->mutedIcon = MakeRef(mutedIcon);
        player->downloadProgress = MakeRef(progressRoot);
        player->image_Progress = MakeRef(bar);
        player->text_Progress = MakeRef(caption);
        player->SetPersistentDataPath(folder_.string());
        player->SetRandom(&random);
        root->SetActive(true);
        completed = failed = 0;
        // Drops the connections to the previous player, so the counters follow the new one alone.
        connections.clear();
        connections.emplace_back(player->OnCompleted.Connect([this] { ++completed; }));
        connections.emplace_back(player->OnFailed.Connect([this] { ++failed; }));
        return player;
    }
    std::filesystem::path Cache() const { return folder_ / "video.mp4"; }
    // Compares whole lines, so a test must give the full text, including a path where the line has
    // one.
    bool Logged(const std::string& line) const {
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    }
    // One whole request whose download succeeds and whose film plays to its end.
    void WatchOne(MyVideoPlayer& player, const std::string& film) {
        player.PlayRandomVideo();
        downloads.Finish(film);
        // The ticks let the player pump its notifications: here the film gets prepared and starts,
        // and after End the outcome is delivered.
        Ticks(2);
        video.End();
        Ticks(2);
    }

    TestVideoPlayer video;
    TestDownloads downloads;
    // The fixed seed gives the same draws on each run.
    Random random{7};
    std::unique_ptr<GameContext> playerContext;
    SceneObject* black = nullptr;
    SceneObject* screen = nullptr;
    Button* mute = nullptr;
    SceneObject* mutedIcon = nullptr;
    Image* bar = nullptr;
    TextLabel* caption = nullptr;
    int boxes = 0;
    int completed = 0;
    int failed = 0;
    std::vector<ScopedConnection> connections;
    std::vector<std::string> logs;

private:
    Log::Sink logSink_;
};

TEST_F(MyVideoPlayerTest, AFreshInstallDownloadsTheFirstFilmAndPlaysItWithTheGameSilent) {
    MyVideoPlayer* player = MakePlayer();
    EXPECT_FALSE(black->active());
    player->PlayRandomVideo();
    ASSERT_EQ(downloads.started.size(), 1u);
    EXPECT_EQ(downloads.started[0].url, kFilms[0]) << "without a cache the first film is asked";
    EXPECT_EQ(downloads.started[0].file, Cache());
    EXPECT_EQ(downloads.started[0].timeoutSeconds, 120);
    EXPECT_TRUE(Globals::playingVideo);
    EXPECT_TRUE(black->active());
    EXPECT_FALSE(screen->active());
    // The progress bar follows what has arrived.
    downloads.started[0].progress->total = 200;
    // With the total of 200 this is a share of 0.25, which the next frame writes to the bar and
    // the caption.
    downloads.started[0].progress->received = 50;
    Ticks(1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    EXPECT_EQ(caption->text(), "Loading the film... 25%");
    EXPECT_TRUE(Logged("Downloading video!"));

    downloads.Finish("film a");
    EXPECT_TRUE(Logged("File successfully downloaded and saved to " + Cache().string()));
    // Checked before any tick: the game falls silent as soon as the download is delivered, not
    // when the first picture appears.
    EXPECT_EQ(sound().lastSetMusicVol(), 0);
    EXPECT_EQ(sound().lastSetSFXVol(), 0);
    EXPECT_FLOAT_EQ(video.volume, 0.4f) << "the film starts at the game's effects volume";
    // One frame pumps the prepared signal, which starts playback and shows the screen.
    Ticks(1);
    EXPECT_EQ(video.films, std::vector<std::string>{"film a"});
    EXPECT_TRUE(screen->active());
    EXPECT_TRUE(video.isPlaying());
    EXPECT_EQ(completed, 0);

    video.End();
    Ticks(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(Globals::playingVideo);
    EXPECT_FALSE(black->active());
    EXPECT_FLOAT_EQ(sound().lastSetMusicVol(), 0.7f);
    EXPECT_FLOAT_EQ(sound().lastSetSFXVol(), 0.4f);
    EXPECT_TRUE(Logged("Video finished playing"));
    // The file stays after the film ends, as the fallback for a later request that cannot
    // download.
    EXPECT_TRUE(std::filesystem::exists(Cache()));
}

// Crosses both kinds of download error with a cache that is present or absent. The kind of error
// must make no difference; the cached file alone decides between OnCompleted and OnFailed.
TEST_F(MyVideoPlayerTest, AFailedDownloadPlaysTheCachedFilmOrSaysItCannot) {
    const struct {
        const char* name;
        bool cached;
        DownloadStatus status;
    } cases[] = {
        {"network error, film cached", true, DownloadStatus::NetworkError},
        {"http error, film cached", true, DownloadStatus::HttpError},
        {"network error, nothing cached", false, DownloadStatus::NetworkError},
        {"http error, nothing cached", false, DownloadStatus::HttpError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so a film left by the case before would turn an uncached
        // case into a cached one.
        std::filesystem::remove(Cache());
        if (c.cached) {
            testing::WriteWhole(Cache(), "old film");
        }
        video.films.clear();
        logs.clear();
        MyVideoPlayer* player = MakePlayer();
        player->PlayRandomVideo();
        downloads.Finish("", c.status);
        EXPECT_TRUE(Logged("Completed with error"));
        if (c.cached) {
            EXPECT_TRUE(Logged("Play cached video"));
            Ticks(1);
            video.End();
            Ticks(1);
            EXPECT_EQ(video.films, std::vector<std::string>{"old film"});
            EXPECT_EQ(completed, 1) << "a cached film still earns the reward";
            // The failed download must leave the old film's bytes as they were.
            EXPECT_EQ(testing::ReadWhole(Cache()), "old film");
            EXPECT_EQ(boxes, 0);
        } else {
            EXPECT_TRUE(Logged("No cached video found at " + Cache().string()));
            EXPECT_EQ(failed, 1);
            EXPECT_EQ(boxes, 1);
            EXPECT_TRUE(video.films.empty());
            EXPECT_FALSE(black->active());
        }
        EXPECT_EQ(completed + failed, 1) << "exactly one outcome per request";
        EXPECT_FALSE(Globals::playingVideo);
        // Holds for two reasons: with a cached film the volumes are silenced and restored, without
        // one they are not touched at all.
        EXPECT_FLOAT_EQ(sound().lastSetMusicVol(), 0.7f);
        EXPECT_FLOAT_EQ(sound().lastSetSFXVol(), 0.4f);
        // A failed download does not rotate the list.
        EXPECT_EQ(player->videoPaths, kFilms);
        EXPECT_TRUE(player->previousVideoPath.empty());
        // The player must be gone before the next pass, because MakePlayer replaces the context it
        // refers to.
        world->Destroy(&player->object());
        Ticks(1);
    }
}

// The download fails and the cached file cannot be opened either, so the error comes from the
// video player after the game was silenced. This covers the path through OnError, where the
// volumes have to be restored before the request fails.
TEST_F(MyVideoPlayerTest, ADamagedCacheFailsWithTheGameSoundBack) {
    testing::WriteWhole(Cache(), "broken");
    MyVideoPlayer* player = MakePlayer();
    player->PlayRandomVideo();
    downloads.Finish("", DownloadStatus::NetworkError);
    Ticks(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Logged("Video playback error: cannot open the film: invalid data"));
    EXPECT_FALSE(Globals::playingVideo);
    EXPECT_TRUE(video.stopped);
    EXPECT_FLOAT_EQ(sound().lastSetMusicVol(), 0.7f);
    EXPECT_FLOAT_EQ(sound().lastSetSFXVol(), 0.4f);
}

TEST_F(MyVideoPlayerTest, TheFilmJustShownSitsOutTheNextChoiceThenReturnsAtTheEnd) {
    testing::WriteWhole(Cache(), "cached");
    MyVideoPlayer* player = MakePlayer();
    WatchOne(*player, "x");
    // A cache exists here, so the first film is drawn at random; the test reads which one it was
    // from the request instead of assuming the front of the list.
    const std::string first = downloads.started[0].url;
    EXPECT_EQ(player->previousVideoPath, first);
    EXPECT_EQ(std::count(player->videoPaths.begin(), player->videoPaths.end(), first), 0);
    // Whatever the draw, the next request cannot ask for it.
    std::set<std::string> asked;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        // The player keeps just the pointer, and this source dies at the end of the pass. The
        // fixture's own source is set again before the next request after the loop.
        Random draw(seed);
        player->SetRandom(&draw);
        player->PlayRandomVideo();
        asked.insert(downloads.started.back().url);
        // A failed download plays the cached film and leaves the list alone, so all forty draws
        // choose from the same two films.
        downloads.Finish("", DownloadStatus::NetworkError);
        Ticks(1);
        video.End();
        Ticks(1);
    }
    EXPECT_EQ(asked.count(first), 0u);
    // Both remaining films must turn up, which shows that the draw is really used and not just the
    // front of the list.
    EXPECT_EQ(asked.size(), 2u);
    // The next successful download puts it back, at the end.
    player->SetRandom(&random);
    WatchOne(*player, "y");
    const std::string second = downloads.started.back().url;
    EXPECT_NE(second, first);
    // If a was first and b second, the list goes from b, c to b, c, a and then to c, a: the
    // earlier film is last and the one just shown is out.
    EXPECT_EQ(player->videoPaths.back(), first);
    EXPECT_EQ(player->videoPaths.size(), 2u);
    EXPECT_EQ(player->previousVideoPath, second);
}

TEST_F(MyVideoPlayerTest, AOneFilmListKeepsItsFilmForEveryRequest) {
    MyVideoPlayer* player = MakePlayer({kFilms[0]});
    // Several rounds are needed: the first has no previous film to put back, while the later ones
    // append it and remove one copy. A wrong order would empty the list or let it grow.
    for (int request = 0; request < 3; ++request) {
        SCOPED_TRACE(request);
        WatchOne(*player, "only");
        EXPECT_EQ(downloads.started.back().url, kFilms[0]);
        EXPECT_EQ(player->videoPaths, std::vector<std::string>{kFilms[0]});
    }
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(failed, 0);
}

// Each row gives the effects volume, the number of taps, the mute state at the start and the film
// volume after the taps. An odd number of taps flips the state: effects 0 starts muted, so one tap
// gives 1 and two give 0, while 0.4 goes to 0, then 1, then 0 over three taps.
TEST_F(MyVideoPlayerTest, MuteFollowsTheEffectsSettingAndTheGameVolumesComeBackRegardless) {
    const struct {
        float effects;
        int taps;
        bool mutedAtStart;
        float filmVolume;
    } cases[] = {
        {0, 0, true, 0}, {0, 1, true, 1}, {0, 2, true, 0}, {1, 1, false, 0}, {0.4f, 3, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "effects " << c.effects << ", taps " << c.taps);
        sound().SetMusicVolume(0.5f);
        sound().SetSXFVolume(c.effects);
        MyVideoPlayer* player = MakePlayer();
        player->PlayRandomVideo();
        EXPECT_EQ(player->isMuted, c.mutedAtStart);
        EXPECT_EQ(mutedIcon->active(), c.mutedAtStart);
        downloads.Finish("film");
        Ticks(1);
        // Before any tap the film plays at the effects volume itself, which for 0.4 is neither of
        // the two values a tap can set.
        EXPECT_FLOAT_EQ(video.volume, c.effects);
        for (int i = 0; i < c.taps; ++i) {
            // Tapping through the button also checks that OnShow connected it to OnClickMute.
            mute->onClick.Emit();
        }
        EXPECT_FLOAT_EQ(video.volume, c.filmVolume);
        EXPECT_EQ(mutedIcon->active(), player->isMuted);
        video.End();
        Ticks(1);
        EXPECT_FLOAT_EQ(sound().lastSetMusicVol(), 0.5f);
        // The taps changed the film's volume alone, so the game gets back its setting from before
        // the request.
        EXPECT_FLOAT_EQ(sound().lastSetSFXVol(), c.effects);
        world->Destroy(&player->object());
        Ticks(1);
    }
}

// Sizes are those before rotation. Upright, the width decides: 1080 / (16 / 9) = 607.5. On its
// side, the film's 1920 runs along the canvas height and its 1080 across the width. Unknown and
// FaceUp are fitted as if upright.
TEST_F(MyVideoPlayerTest, TheFilmFitsTheScreenHowEverTheDeviceIsHeld) {
    const struct {
        DeviceOrientation held;
        Vector2 canvas;
        float rotation;
        Vector2 size;
    } cases[] = {
        {DeviceOrientation::Portrait, {1080, 1920}, 0, {1080, 607.5f}},
        {DeviceOrientation::Unknown, {1080, 1920}, 0, {1080, 607.5f}},
        {DeviceOrientation::FaceUp, {1080, 1920}, 0, {1080, 607.5f}},
        {DeviceOrientation::LandscapeLeft, {1080, 1920}, -90, {1920, 1080}},
        {DeviceOrientation::LandscapeRight, {1080, 1920}, 90, {1920, 1080}},
        // A canvas too narrow for the full height: the width decides.
        {DeviceOrientation::LandscapeLeft, {900, 1920}, -90, {1600, 900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.held));
        MyVideoPlayer* player = MakePlayer();
        // No canvasTransform is set by the fixture, so the player falls back to the backdrop, and
        // giving that a fixed size sets the canvas for the case.
        black->layout().Place({0.5f, 0.5f}, {0, 0}, c.canvas);
        player->SetOrientation([held = c.held] { return held; });
        player->PlayRandomVideo();
        downloads.Finish("film");
        Ticks(2);
        EXPECT_FLOAT_EQ(screen->layout().rotation, c.rotation);
        // The ratio is a rounded float, so the sizes are compared with a small tolerance.
        EXPECT_NEAR(screen->layout().size().x, c.size.x, 0.01f);
        EXPECT_NEAR(screen->layout().size().y, c.size.y, 0.01f);
        video.End();
        Ticks(1);
        world->Destroy(&player->object());
        Ticks(1);
    }
}

// Destroys a player at two stages. The first goes during its download, so the late result must not
// start a film. The second goes while its film plays, when the volumes are at zero and have to be
// restored without an outcome signal.
TEST_F(MyVideoPlayerTest, GoneMidFilmTheGameSoundComesBackAndLateDownloadsAreDropped) {
    MyVideoPlayer* player = MakePlayer();
    player->PlayRandomVideo();
    world->Destroy(&player->object());
    Ticks(1);
    downloads.Finish("film");  // after the player went: nothing is called
    EXPECT_TRUE(video.films.empty());

    MyVideoPlayer* second = MakePlayer();
    second->PlayRandomVideo();
    downloads.Finish("film");
    Ticks(1);
    // Confirms that the game is silent at this point; otherwise the volume checks below would pass
    // without anything being restored.
    EXPECT_EQ(sound().lastSetSFXVol(), 0);
    world->Destroy(&second->object());
    Ticks(1);
    EXPECT_FALSE(Globals::playingVideo);
    EXPECT_FLOAT_EQ(sound().lastSetMusicVol(), 0.7f);
    EXPECT_FLOAT_EQ(sound().lastSetSFXVol(), 0.4f);
}

}  // namespace
}  // namespace orvane
