#include "game/screens/tutorial/TutorialHand.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {
namespace {

constexpr float kFrame = 1.0f / 60;

class TutorialHandTest : public ::testing::Test {
protected:
    TutorialHandTest() {
        world.maxFrameTime = 1;
        // Wired before it is shown, as the builders do.
        SceneObject* handObject = world.CreateObject("Hand");
        handObject->SetActive(false);
        handObject->layout().anchoredPosition = {40, 300};
        anim = world.CreateObject("anim", handObject);
        hand = handObject->AddComponent<TutorialHand>();
        hand->anim = MakeRef(anim);
        handObject->SetActive(true);
        world.Tick(0);
    }
    float Y() const { return hand->layout().anchoredPosition.y; }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            world.Tick(kFrame);
        }
    }

    World world;
    SceneObject* anim = nullptr;
    TutorialHand* hand = nullptr;
};

TEST_F(TutorialHandTest, AHandShowsWhileItsStepDoesAndByDefaultOnlyOnce) {
    struct Case {
        bool showOnce;
        bool showsAgain;
    };
    for (const Case c : std::vector<Case>{{true, false}, {false, true}}) {
        hand->showOnce = c.showOnce;
        hand->shown = false;
        EXPECT_FALSE(anim->active()) << "hidden until asked";
        hand->OnExit();
        EXPECT_FALSE(hand->shown) << "an exit before any show is ignored";
        hand->OnTriggered();
        EXPECT_TRUE(anim->active());
        EXPECT_TRUE(hand->activeNow);
        hand->OnExit();
        EXPECT_FALSE(anim->active());
        EXPECT_TRUE(hand->shown);
        hand->OnTriggered();
        EXPECT_EQ(anim->active(), c.showsAgain) << "showOnce " << c.showOnce;
        hand->OnExit();
    }
}

TEST_F(TutorialHandTest, ItBouncesDownAndBackEaseInQuinticUntilItsStepEnds) {
    hand->OnTriggered();
    world.Tick(0);
    EXPECT_FLOAT_EQ(Y(), 300);
    // Half way through the first pass, an ease-in quintic has covered 1/32 of the way.
    Seconds(TutorialHand::kBounceSeconds / 2);
    EXPECT_NEAR(Y(), 300 - 150 * std::pow(0.5f, 5), 1.5f);
    Seconds(TutorialHand::kBounceSeconds / 2);
    EXPECT_NEAR(Y(), 150, 1);
    // The pass back, and down again: it keeps going.
    Seconds(TutorialHand::kBounceSeconds);
    EXPECT_NEAR(Y(), 300, 1);
    Seconds(TutorialHand::kBounceSeconds);
    EXPECT_NEAR(Y(), 150, 1);
    // A second trigger while it shows neither restarts nor doubles the bounce.
    hand->OnTriggered();
    Seconds(TutorialHand::kBounceSeconds);
    EXPECT_NEAR(Y(), 300, 1);
    hand->OnExit();
    EXPECT_FLOAT_EQ(Y(), 300);
    Seconds(1);
    EXPECT_FLOAT_EQ(Y(), 300) << "stopped, back where it rests";
}

// A hand authored without a bounce, and any hand while the player asks for reduced motion,
// points from where it rests.
TEST_F(TutorialHandTest, AHandWithoutBounceOrWithReducedMotionStaysPut) {
    struct Case {
        const char* what;
        bool bounce;
        bool reducedMotion;
    };
    for (const Case c :
         std::vector<Case>{{"no bounce", false, false}, {"reduced motion", true, true}}) {
        hand->bounce = c.bounce;
        hand->showOnce = false;
        world.display.reducedMotion.Value = c.reducedMotion;
        hand->OnTriggered();
        for (int i = 0; i < 60; ++i) {
            world.Tick(kFrame);
            ASSERT_FLOAT_EQ(Y(), 300) << c.what << " at frame " << i;
        }
        EXPECT_TRUE(anim->active()) << c.what;
        hand->OnExit();
    }
}

}  // namespace
}  // namespace orvane
