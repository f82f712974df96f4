/*
 * Tests the shared loading overlay and the splash sequence by themselves, without the authored
 * screens. The loading tests go through the static Loading calls and look at the overlay that
 * results. The splash test wires a SplashScreen by hand and steps through its timeline in frames
 * of 0.1 seconds.
 */
#include <gtest/gtest.h>

#include "engine/motion/Tweener.h"
#include "game/screens/startup/SplashScreen.h"
#include "game/screens/startup/StartupFixture_test.h"

namespace orvane::testing {
namespace {

class LoadingTest : public StartupFixture {};

TEST_F(LoadingTest, ShowWithoutTextSaysLoadingAndHideHidesIt) {
    Loading::Show("");
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(OverlayText(), "Loading...");
    Loading::Show("Loading Data...");
    EXPECT_EQ(OverlayText(), "Loading Data...");
    Loading::Hide();
    EXPECT_FALSE(OverlayShown());
    Loading::Show("Again");
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(Loading::loadingOverlay->object().GetComponent<Image>()->modal)
        << "it blocks input";
}

// The overlay belongs to the scene: a Show between the request and the tick still uses the old
// one, which then goes with its scene. A later Show must build a new overlay instead of reaching
// for the dead one.
TEST_F(LoadingTest, ASceneLoadRemovesTheOverlayAndTheNextShowMakesANewOne) {
    Loading::Show("Connecting...");
    const Ref<LoadingOverlay> first = Loading::loadingOverlay;
    world.LoadScene("Empty");
    Loading::Show("Still here this frame");
    world.Tick(0.01f);
    EXPECT_FALSE(first.Alive());
    EXPECT_FALSE(OverlayShown());
    Loading::Hide();  // nothing to hide: harmless
    Loading::Show("");
    ASSERT_TRUE(Loading::loadingOverlay.Alive());
    EXPECT_NE(Loading::loadingOverlay.Get(), first.Get());
    EXPECT_TRUE(OverlayShown());
}

TEST_F(LoadingTest, MissingTemplateIsAnErrorNotACrash) {
    // A default-made template holds no builder, so Show has nothing to create and must report it
    // once.
    Loading::Instance()->loadingOverlayPrefab = ObjectTemplate();
    LogCapture log;
    Loading::Show("Connecting...");
    EXPECT_FALSE(OverlayShown());
    ASSERT_EQ(log.Errors().size(), 1u);
}

class SplashTest : public StartupFixture {};

TEST_F(SplashTest, ShowsEachPictureThenTheLogoAndLoadsTheGame) {
    int loads = 0;
    // Declared after loads, so it disconnects before the counter its lambda refers to goes away.
    ScopedConnection loaded = world.sceneLoaded.Connect(
        [&](const std::string& name) { loads += name == "MainGame" ? 1 : 0; });
    world.RegisterScene("MainGame", [](World&) {});
    SceneObject* root = world.CreateObject("Splash");
    // Switched on only after the wiring, so the sequence starts with every reference in place.
    root->SetActive(false);
    Image* background = world.CreateObject("background", root)->AddComponent<Image>();
    SceneObject* picture = world.CreateObject("image", root);
    Image* renderer = picture->AddComponent<Image>();
    SceneObject* logo = world.CreateObject("logo", root);
    Image* cover = world.CreateObject("fadeTo", root)->AddComponent<Image>();
    auto* splash = root->AddComponent<SplashScreen>();
    splash->logo = MakeRef(logo);
    splash->background = MakeRef(background);
    splash->image = MakeRef(picture);
    splash->imageRenderer = MakeRef(renderer);
    splash->fadeTo = MakeRef(cover);
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    splash->splashImages = {{"emoji:\xF0\x9F\x92\xA7", red, 2}, {"emoji:\xE2\x9D\xA4", blue, 3}};
    root->SetActive(true);

    // Frames of 0.1 s; the sequence: (2 + 1) + (3 + 1) seconds of pictures, 1 of the logo.
    double t = 0;
    // Takes a time since the start, not a duration. The small margin absorbs rounding: ten steps
    // of 0.1 add up to slightly less than 1, and a bare comparison would run one frame too many.
    const auto runUntil = [&](double until) {
        while (t < until - 1e-6) {
            world.Tick(0.1f);
            t += 0.1;
        }
    };
    runUntil(0.1);
    EXPECT_FALSE(logo->active());
    EXPECT_EQ(renderer->sprite, "emoji:\xF0\x9F\x92\xA7");
    EXPECT_EQ(background->color, red);
    // Within the first picture's 2 seconds, with the cover clear; 2.8 then falls in its fade-out
    // from 2 to 3.
    runUntil(1.5);
    EXPECT_LT(cover->color.a, 0.01f) << "faded in";
    runUntil(2.8);
    EXPECT_GT(cover->color.a, 0.5f) << "fading out";
    runUntil(3.5);
    EXPECT_EQ(renderer->sprite, "emoji:\xE2\x9D\xA4");
    EXPECT_EQ(background->color, blue);
    // The pictures end at 3 + 4 = 7 and the logo's second at 8, so 7.2 and 7.8 must see no load
    // and 8.3 exactly one.
    runUntil(7.2);
    EXPECT_TRUE(logo->active());
    EXPECT_FALSE(picture->active());
    EXPECT_FALSE(background->object().active());
    EXPECT_EQ(loads, 0);
    runUntil(7.8);
    EXPECT_EQ(loads, 0);
    runUntil(8.3);
    EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace orvane::testing
