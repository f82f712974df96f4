/*
 * Checks the built start-up screens in a headless world: each test creates a screen, moves time on
 * by hand with Tick and looks at the resulting objects. The fixture supplies a new save, a context
 * made on first use, a private temporary folder and a log capture. Any error left in that log
 * fails the test at the end, apart from the one about native picture sizes. Tests that need
 * preferences or art files must create them before they ask for the context or build the splash.
 */
#include "game/screens/startup/StartupScreens.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/motion/Tweener.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/context/ContextFixture.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/ErrorPopup.h"
#include "game/kit/LoadingOverlay.h"
#include "game/screens/startup/LoadCover.h"
#include "game/screens/startup/LoginOverlay.h"
#include "game/screens/startup/MusicOverlay.h"
#include "game/screens/startup/PlayfabIDDisplay.h"
#include "game/screens/startup/SplashScreen.h"
#include "game/session/PlayfabUtils.h"

namespace orvane {
namespace {

// Member order matters here: members are destroyed from the last to the first, so the world goes
// before the context, preferences and save that its objects may still refer to.
class StartupScreensTest : public ::testing::Test {
protected:
    // Process id and test name together keep tests that run side by side out of each other's
    // folder. Clearing it first removes leftovers of an earlier run that had the same id.
    StartupScreensTest() {
        dir = std::filesystem::temp_directory_path() /
              ("orvane-startup-screens-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~StartupScreensTest() override { std::filesystem::remove_all(dir); }
    // A headless world has no picture facts, so sizing a picture to its pixels must fail.
    void TearDown() override {
        // Runs after every test, so an unexpected error fails even a test that never looks at the
        // log.
        for (const std::string& error : log.Errors()) {
            EXPECT_TRUE(error.starts_with("No native size for picture")) << error;
        }
    }

    // A modal look traps the pointer over the whole canvas.
    static bool ModalFullScreen(SceneObject* root) {
        // Anchors from (0, 0) to (1, 1) tie the backdrop to all four edges of its parent.
        auto* backdrop = root->GetComponent<Image>();
        return backdrop != nullptr && backdrop->modal && backdrop->hitTarget &&
               root->layout().anchorMin == Vector2{0, 0} &&
               root->layout().anchorMax == Vector2{1, 1};
    }

    // The context over a new game (and the preferences, once a test has made them), its
    // sound service in the fixture's world.
    const GameContext& Context() {
        // The preferences pointer is taken on the first call and then kept. A test that wants
        // preferences has to set prefs before it, or the context holds null for the rest of the
        // test.
        if (!context) {
            context = std::make_unique<TestContext>(world, *save, prefs.get());
        }
        return *context;
    }

    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame();
    std::unique_ptr<FilePreferences> prefs;
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    World world;
    LogCapture log;
    std::filesystem::path dir;
};

TEST_F(StartupScreensTest, LoadingOverlayIsModalWithItsTextAndMovingDots) {
    // Covers the default text as well: asking for no text must leave "Loading..." in place.
    SceneObject* root = world.CreateFromTemplate(LoadingOverlayTemplate());
    auto* overlay = root->GetComponent<LoadingOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(ModalFullScreen(root));
    overlay->SetText("");
    EXPECT_EQ(overlay->text_Loading->text(), "Loading...");
    world.Tick(0.1f);
    SceneObject* dot = root->Find("Card/Dot1");
    ASSERT_NE(dot, nullptr);
    // The first dot has no delay, so its one tween is already running after a single tick.
    EXPECT_EQ(Tweener::Of(*dot).runningCount(), 1u);
}

// With reduced motion the dots keep their size and pulse by dimming instead.
TEST_F(StartupScreensTest, WithReducedMotionTheDotsDimInsteadOfSwelling) {
    // Both settings run through the same checks, so each mode must show its own effect and also
    // lack the other's.
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        world.display.reducedMotion.Value = reduced;
        SceneObject* root = world.CreateFromTemplate(LoadingOverlayTemplate());
        const SceneObject* dot = root->Find("Card/Dot1");
        ASSERT_NE(dot, nullptr);
        // Fifteen frames make 0.25 of the 0.45 seconds of a swing. The eased progress is then
        // about 0.6, which gives a scale near 1.27 or an opacity near 0.61, well past both limits.
        for (int i = 0; i < 15; ++i) {
            world.Tick(1.0f / 60);
        }
        EXPECT_EQ(dot->layout().scale.x > 1.1f, !reduced);
        EXPECT_EQ(dot->GetComponent<Graphic>()->color.a < 0.9f, reduced);
        // Clears this overlay away before the next round builds its own.
        world.Destroy(root);
        world.Tick(0);
    }
}

TEST_F(StartupScreensTest, LoginPromptIsWiredAndItsErrorBoxClosesWithOk) {
    SceneObject* root = world.CreateFromTemplate(LoginOverlayTemplate(Context()));
    auto* prompt = root->GetComponent<LoginOverlay>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(ModalFullScreen(root));
    EXPECT_TRUE(prompt->button_Connect.Alive());
    EXPECT_TRUE(prompt->button_PlayLocally.Alive());
    ASSERT_TRUE(prompt->errorMessagePrefab.valid());

    // Built from the template stored in the prompt, not from a fresh ErrorPopupTemplate(), so the
    // wiring itself is tested.
    SceneObject* boxRoot = world.CreateFromTemplate(prompt->errorMessagePrefab);
    auto* box = boxRoot->GetComponent<ErrorPopup>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(ModalFullScreen(boxRoot));
    box->Init("Login failed, check your internet connection before trying again.");
    EXPECT_EQ(box->text_ErrorMessage->text(),
              "Login failed, check your internet connection before trying again.");
    // The box destroys itself on OK, which would leave boxRoot dangling; the Ref can still be
    // asked afterwards.
    const Ref<SceneObject> alive = MakeRef(boxRoot);
    box->button_OK->onClick.Emit();
    world.Tick(0.01f);
    EXPECT_FALSE(alive.Alive());
}

// Samples each card early and again after the animation must be over. The wait card has to be at
// full size from the first look.
TEST_F(StartupScreensTest, ThePromptAndTheErrorBoxPopInWhileTheWaitCardSimplyAppears) {
    const struct {
        const char* name;
        ObjectTemplate look;
        bool popsIn;
    } cases[] = {{"login prompt", LoginOverlayTemplate(Context()), true},
                 {"error box", ErrorPopupTemplate(), true},
                 {"wait overlay", LoadingOverlayTemplate(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* card = world.CreateFromTemplate(c.look)->Find("Card");
        ASSERT_NE(card, nullptr);
        // 0.05 seconds lands inside the pop-in; the twenty further ticks bring the total to 1.05
        // seconds, by when the card must have settled at exactly 1.
        world.Tick(0.05f);
        if (c.popsIn) {
            EXPECT_LT(card->layout().scale.x, 1.0f);
        } else {
            EXPECT_EQ(card->layout().scale.x, 1.0f);
        }
        for (int i = 0; i < 20; ++i) {
            world.Tick(0.05f);
        }
        EXPECT_FLOAT_EQ(card->layout().scale.x, 1.0f);
    }
}

TEST_F(StartupScreensTest, MusicQuestionStoresTheAnswerAndIsNotAskedAgain) {
    // Has to come before the first Context() call, which picks up the pointer.
    prefs = std::make_unique<FilePreferences>(dir / "prefs.txt");
    SceneObject* root = world.CreateFromTemplate(MusicOverlayTemplate(Context()));
    auto* question = root->GetComponent<MusicOverlay>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(ModalFullScreen(root));
    // Drops what was logged while building, so the check in TearDown covers only what follows.
    log.Clear();
    question->button_Off->onClick.Emit();
    world.Tick(0.01f);
    // The default of -1 tells an answer that was never stored from a stored 0, which is "No
    // music".
    EXPECT_EQ(prefs->GetInt("Music", -1), 0);
    EXPECT_EQ(world.FindComponent<MusicOverlay>(), nullptr);

    // The same preferences now hold an answer, so the new question must be gone after one tick.
    world.CreateFromTemplate(MusicOverlayTemplate(Context()));
    world.Tick(0.01f);
    EXPECT_EQ(world.FindComponent<MusicOverlay>(), nullptr);
}

// The test folder has no art/splash in it, which sends the builder down its emoji path.
TEST_F(StartupScreensTest, SplashWithoutArtRunsOnEmojiAndLoadsTheGame) {
    int loads = 0;
    world.RegisterScene("MainGame", [&](World&) { ++loads; });
    world.RegisterScene("Splash", [&](World& w) { BuildSplashScene(w, dir); });
    world.LoadScene("Splash");
    // The requested scene is built during the tick, so the splash can be found only after it.
    world.Tick(0.01f);
    auto* splash = world.FindComponent<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->splashImages.size(), 2u);
    EXPECT_TRUE(splash->splashImages[0].image.starts_with("emoji:"));
    // Two pictures of 1.5 s, each with its fade-out, then the logo's fade: 6 s.
    for (int frame = 0; frame < 58; ++frame) {
        world.Tick(0.1f);
    }
    EXPECT_EQ(loads, 0);
    for (int frame = 0; frame < 5; ++frame) {
        world.Tick(0.1f);
    }
    EXPECT_EQ(loads, 1);
}

TEST_F(StartupScreensTest, SplashUsesTheArtFolderWhenItHasPictures) {
    std::filesystem::create_directories(dir / "art" / "splash");
    // The partners file is written before the charity file so that order of creation cannot pass
    // for name order, and the text file must be skipped. One letter is enough content because the
    // builder sorts files by name alone.
    for (const char* name : {"2-partners.png", "1-charity.png", "orvane-title.png", "notes.txt"}) {
        std::ofstream(dir / "art" / "splash" / name) << "x";
    }
    BuildSplashScene(world, dir);
    auto* splash = world.FindComponent<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->splashImages.size(), 2u);
    EXPECT_TRUE(splash->splashImages[0].image.ends_with("1-charity.png"));
    EXPECT_TRUE(splash->splashImages[1].image.ends_with("2-partners.png"));
    // The title file must turn up here and, as the count of two shows, not among the pictures.
    SceneObject* logo = world.Find("Splash/logo/logoPicture");
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->GetComponent<Image>()->sprite.ends_with("orvane-title.png"));
}

TEST_F(StartupScreensTest, PlayerIdLabelIsEmptyBeforeLogin) {
    // The id is shared by the whole process, so one left by another test has to be cleared first.
    PlayfabUtils::loggedInPlayerID.clear();
    SceneObject* label = BuildPlayerIdLabel(world, world.CreateObject("Screen"));
    world.Tick(0.01f);
    auto* display = label->GetComponent<PlayfabIDDisplay>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->text_ID->text(), "");
}

// Until the first load the screen is hidden under an opaque, input-trapping cover just below
// the wait overlay; it goes once a load has finished, and a screen built after one has none.
TEST_F(StartupScreensTest, TheLoadCoverHidesTheScreenUntilTheFirstLoad) {
    // The context was given this same save, so changing the flag here is what the cover reacts to.
    save->hasLoadedOnce = false;
    SceneObject* canvas = world.CreateObject("Canvas");
    SceneObject* cover = BuildLoadCover(world, canvas, Context());
    ASSERT_NE(cover, nullptr);
    const Image* face = cover->GetComponent<Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->color.a, 1.0f) << "opaque";
    EXPECT_TRUE(face->modal);
    ASSERT_NE(cover->GetComponent<Canvas>(), nullptr);
    // The order has to fall strictly between the two layers: the wait overlay shows above the
    // cover, while the music question stays hidden beneath it.
    EXPECT_LT(cover->GetComponent<Canvas>()->sortingOrder,
              static_cast<int>(DrawLayer::LoadingOverlay));
    EXPECT_GT(cover->GetComponent<Canvas>()->sortingOrder,
              static_cast<int>(DrawLayer::MusicQuestion));
    // A tick alone must not remove the cover; only the flag set below may do that, and it takes
    // effect on the following tick.
    world.Tick(0.016f);
    EXPECT_TRUE(cover->activeInHierarchy());
    save->hasLoadedOnce = true;
    world.Tick(0.016f);
    EXPECT_FALSE(cover->activeInHierarchy());
    // Null is the normal result once a load has finished, so callers must expect it.
    EXPECT_EQ(BuildLoadCover(world, canvas, Context()), nullptr);
}

}  // namespace
}  // namespace orvane
