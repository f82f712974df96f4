/*
 * Tests the payout of the welcome-back overlay with a scripted player, with the real MyVideoPlayer
 * over fake video and download services, and through a save and reload followed by a new absence.
 * A small template builds the overlay without its artwork, and the tests press its buttons by
 * emitting onClick. After a press the world has to tick before the overlay is gone. Payments are
 * checked as the difference between the balance before and after, so the starting balance does not
 * matter.
 */
#include "game/screens/welcome/WelcomeBackOverlay.h"

#include <memory>

#include "game/data/MyUtils.h"
#include "game/kit/MyVideoPlayer.h"
#include "game/kit/VideoFakes_test.h"
#include "game/screens/project/ProjectHeartbeat.h"
#include "game/screens/welcome/EventsFixture_test.h"
#include "game/state/SaveFile.h"

namespace orvane {
namespace {

// A player whose film plays to the end a few frames after it was asked for, as a real one
// reports only once the film is over.
class CompletingVideoPlayer : public MyVideoPlayer {
    ORVANE_COMPONENT(CompletingVideoPlayer, MyVideoPlayer)
public:
    using MyVideoPlayer::MyVideoPlayer;
    int requests = 0;
    // Replaces the whole base method: no download and no film, just the playing flag and a count
    // of three frames.
    void PlayRandomVideo() override {
        ++requests;
        Globals::playingVideo = true;
        framesLeft_ = 3;
    }

protected:
    void OnFrame() override {
        // Counts 3, 2, 1, 0 and reports once, on the step that reaches 0. The first test keeps an
        // idle player from counting below zero.
        if (framesLeft_ > 0 && --framesLeft_ == 0) {
            Globals::playingVideo = false;
            OnCompleted.Emit();
        }
    }

private:
    int framesLeft_ = 0;
};

class WelcomeBackTest : public testing::EventsTest {
protected:
    // The overlay as its template builds it, over the game's own save.
    WelcomeBackOverlay* MakeOverlay() {
        return world.CreateFromTemplate(Template())->GetComponent<WelcomeBackOverlay>();
    }
    // The lambda refills collect and collectDouble for each overlay made, so they name the newest
    // one's buttons and must not be used after it is destroyed.
    ObjectTemplate Template() {
        return ObjectTemplate("WelcomeBack", [this](SceneObject& root) {
            // Off until the Refs are set: OnCreate writes the label and OnShow connects the
            // buttons, both through them.
            root.SetActive(false);
            auto* text = world.CreateObject("text_TamselsEarned", &root)->AddComponent<TextLabel>();
            collect = world.CreateObject("button_Collect", &root)->AddComponent<Button>();
            collectDouble =
                world.CreateObject("button_CollectDouble", &root)->AddComponent<Button>();
            auto* overlay = root.AddComponent<WelcomeBackOverlay>(Context());
            overlay->text_TamselsEarned = MakeRef(text);
            overlay->button_Collect = MakeRef(collect);
            overlay->button_CollectDouble = MakeRef(collectDouble);
            overlay->welcomeBackClosedEvent = &closed;
            root.SetActive(true);
        });
    }
    void SetUp() override {
        EventsTest::SetUp();
        closed.RegisterListener(&closedSeen);
    }

    Button* collect = nullptr;
    Button* collectDouble = nullptr;
    GameEvent closed{"welcomeBackClosedEvent"};
    testing::EventCounter closedSeen;
};

TEST_F(WelcomeBackTest, EachPathPaysThePendingAmountOnceAndSavesAtOnce) {
    enum class Video { None, Completes, Fails };
    const struct {
        const char* name;
        Video video;
        double paid;
    } cases[] = {
        {"single", Video::None, 150},
        {"video watched", Video::Completes, 300},
        {"video failed, then single", Video::Fails, 150},
    };
    // The cases share one world and save, so each clears the logs and the event count, makes its
    // own player and removes it at the end.
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        logs.clear();
        closedSeen.raised = 0;
        SceneObject* playerObject = world.CreateObject("MyVideoPlayer");
        CompletingVideoPlayer* completing = nullptr;
        if (tc.video == Video::Completes) {
            completing = playerObject->AddComponent<CompletingVideoPlayer>(Context());
        } else {
            // With no film available to it, the plain player reports failure, which gives the
            // failing case; the single case does not ask it for one.
            playerObject->AddComponent<MyVideoPlayer>(Context());
        }
        Project().pendingWelcomeBackCurrency = 150;
        const double before = Currency();
        WelcomeBackOverlay* overlay = MakeOverlay();
        const Ref<SceneObject> root = MakeRef(&overlay->object());
        EXPECT_EQ(root->Find("text_TamselsEarned")->GetComponent<TextLabel>()->text(),
                  MyUtils::FormatCurrency(150));
        // A value other than 0, so that the check for 0 below shows that collecting has saved.
        PlayerSaveData::timeSinceLastSave = 42;

        if (tc.video != Video::None) {
            collectDouble->onClick.Emit();
            // A zero tick runs one frame without letting time pass, enough to carry out a destroy
            // if the overlay had closed too early.
            world.Tick(0);
            // Nothing is paid before the film reports its end.
            EXPECT_EQ(Currency(), before);
            EXPECT_TRUE(root);
        }
        if (tc.video == Video::Completes) {
            EXPECT_TRUE(Globals::playingVideo);
            Frames(4);
            EXPECT_EQ(completing->requests, 1);
        } else {
            if (tc.video == Video::Fails) {
                EXPECT_FALSE(Globals::playingVideo);
                EXPECT_TRUE(root);  // the overlay stays with both buttons
            }
            collect->onClick.Emit();
            collect->onClick.Emit();  // a second tap in the same frame pays nothing
            world.Tick(0);
        }
        EXPECT_FALSE(root);
        EXPECT_DOUBLE_EQ(Currency() - before, tc.paid);
        EXPECT_EQ(Project().pendingWelcomeBackCurrency, 0);
        EXPECT_EQ(PlayerSaveData::timeSinceLastSave, 0);
        EXPECT_EQ(closedSeen.raised, 1);
        EXPECT_EQ(
            Count("Collect and close welcome back, amount: " + MyUtils::FormatCurrency(tc.paid)),
            1);
        // The overlay looks its player up in the world, so this one has to be gone before the next
        // case adds its own.
        world.Destroy(playerObject);
        world.Tick(0);
    }
    // Flush waits for the pending write, so the file can be looked for on disk.
    SaveFileWriter::Shared().Flush();
    EXPECT_TRUE(std::filesystem::exists(game.save->FilePath()));
}

TEST_F(WelcomeBackTest, WithoutAFilmTheVideoSaysSoAndPaysNothing) {
    SceneObject* playerObject = world.CreateObject("MyVideoPlayer");
    playerObject->SetActive(false);
    auto* player = playerObject->AddComponent<MyVideoPlayer>(Context());
    int boxes = 0;
    player->errorMessagePrefab = ObjectTemplate("ErrorPopup", [&boxes](SceneObject&) { ++boxes; });
    playerObject->SetActive(true);
    int failed = 0;
    int completed = 0;
    const ScopedConnection f = player->OnFailed.Connect([&] { ++failed; });
    const ScopedConnection c = player->OnCompleted.Connect([&] { ++completed; });
    player->PlayRandomVideo();
    // No tick lies between the call and these checks: the failure is reported before
    // PlayRandomVideo returns, so callers need to be subscribed first.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(Globals::playingVideo);
    // The name video.mp4 has nine characters, so this compares the end of the cached path with it.
    EXPECT_EQ(player->cachedVideoPath.substr(player->cachedVideoPath.size() - 9), "video.mp4");
}

TEST_F(WelcomeBackTest, CollectDoubleThroughTheRealPlayerPaysOnlyWhenTheFilmHasEnded) {
    testing::TestVideoPlayer video;
    testing::TestDownloads downloads;
    // The first call creates the fixture's context, which the next line then reaches into.
    Context();
    GameContext& services = context->context();
    services.video = &video;
    services.downloads = &downloads;
    services.videoPaths = {"https://films.test/a.mp4"};
    services.dataDir = folder;
    SceneObject* playerObject = world.CreateObject("MyVideoPlayer");
    playerObject->AddComponent<MyVideoPlayer>(Context());
    Project().pendingWelcomeBackCurrency = 150;
    const double before = Currency();
    const Ref<SceneObject> root = MakeRef(&MakeOverlay()->object());
    collectDouble->onClick.Emit();
    downloads.Finish("film");
    Frames(3);
    EXPECT_TRUE(video.isPlaying());
    EXPECT_TRUE(root) << "the overlay waits for the end of the film";
    EXPECT_EQ(Currency(), before);
    video.End();
    Frames(2);
    EXPECT_FALSE(root);
    EXPECT_DOUBLE_EQ(Currency() - before, 300);
    // The fakes are locals and end before the fixture's world does, so the player that uses them
    // is destroyed first.
    world.Destroy(playerObject);
    world.Tick(0);
}

TEST_F(WelcomeBackTest, APendingAmountSurvivesARestartAndGrowsWithTheNextAbsence) {
    Project().pendingWelcomeBackCurrency = 150;
    const std::vector<uint8_t> bytes = WriteSaveFile(*game.save);
    std::unique_ptr<PlayerSaveData> loaded;
    SaveFileError error;
    ASSERT_TRUE(ReadSaveFile(bytes, loaded, error)) << error.message;
    ProjectSaveData& stored = loaded->GetProject(loaded->data.currentProject);
    ASSERT_EQ(stored.pendingWelcomeBackCurrency, 150);

    // The next start after an hour away: what it earned is added to what was waiting.
    testing::CalculatorWorld twin;
    twin.Phase(1).helperLevel = 1;
    twin.Phase(2).level = 1;
    twin.Phase(3).level = 1;
    // A separate calculator world gives the expected earnings for 3600 seconds, so the live
    // project is not advanced before the heartbeat does it.
    const double earned = twin.calc->GetCurrencyEarnedAndReduceTimers(3600, true);
    ASSERT_GT(earned, 0);
    Project().pendingWelcomeBackCurrency = stored.pendingWelcomeBackCurrency;
    SceneObject* holder = world.CreateObject("ProjectHeartbeat");
    holder->SetActive(false);
    auto* heartbeat = holder->AddComponent<ProjectHeartbeat>(Context());
    const DateTime back = Project().lastActiveTime().AddSeconds(3600);
    heartbeat->SetDeviceClock([back] { return back; });
    heartbeat->welcomeBackPrefab = Template();
    holder->SetActive(true);
    const double before = Currency();
    world.Tick(0);
    ASSERT_TRUE(heartbeat->welcomeBack);
    EXPECT_DOUBLE_EQ(Project().pendingWelcomeBackCurrency, 150 + earned);
    EXPECT_EQ(heartbeat->welcomeBack->Find("text_TamselsEarned")->GetComponent<TextLabel>()->text(),
              MyUtils::FormatCurrency(150 + earned));
    collect->onClick.Emit();
    world.Tick(0);
    EXPECT_DOUBLE_EQ(Currency() - before, 150 + earned);
}

}  // namespace
}  // namespace orvane
