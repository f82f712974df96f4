/*
 * Tests what presses on the main window pay, how the floating amount moves, and where the
 * screen-wide handler starts its ripples. The fixture fixes the output at a round 50 per second,
 * so expected balances can be worked out by hand. Presses are handed straight to the handler
 * between frames, which makes the number per frame exact; the ripple test queues real pointer
 * events instead. The price is cached for up to a second, so the order of presses, frames and
 * boost changes matters.
 */
#include "game/screens/bonuses/MainTapHandler.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/motion/Tweener.h"
#include "game/kit/controls/BonusAmountDisplay.h"
#include "game/kit/controls/BonusDisplayHandler.h"
#include "game/screens/bonuses/TapHandler.h"
#include "game/screens/phases/PhaseFixture.h"

namespace orvane {
namespace {

// A floating amount as authored: a full-canvas root with the label and sparks below it.
ObjectTemplate DisplayTemplate(Random* random) {
    // The lambda keeps the Random pointer, so the Random must outlive the template and what is
    // made from it.
    return ObjectTemplate("BonusAmountDisplay", [random](SceneObject& root) {
        World& world = root.world();
        // The root is inactive while it is put together, so the display does not become active
        // before its label and sparks are set.
        root.SetActive(false);
        root.layout().Stretch();
        auto* display = root.AddComponent<BonusAmountDisplay>(random);
        auto* label = world.CreateObject("text_Amount", &root)->AddComponent<TextLabel>();
        display->text_Amount = MakeRef(label);
        display->sparks = MakeRef(world.CreateObject("sparks", &label->object()));
        root.SetActive(true);
    });
}

class TappingTest : public PhaseFixture {
protected:
    TappingTest() {
        // 50 per second of potential output: phase 1 alone, 150 per 3-second cycle.
        for (int n = 1; n <= 15; ++n) {
            Saved(n).level = 0;
        }
        Saved(1).level = 1;
        Data(1).baseOutput = 150;
        Data(1).time = 3;
        // Only defined here, not active. The boost test switches it on by its index, 0.
        boosts.boosts = {SingleTimedBoostData{3600, MultiplierType::Output, 3}};
        SceneObject* window = world->CreateObject("MainWindow");
        handler = window->AddComponent<MainTapHandler>(context());
        handler->bonusDisplayPrefab = DisplayTemplate(&random);
        SetBalance(0);
    }
    void TappingAbility(float factor) {
        // The ability sits on phase 2, which stays at level 0, so it changes the tap factor
        // without adding to the 50 per second. A factor of 0 also leaves no time remaining, which
        // switches the ability off.
        Data(2).helper.ability.multiplierType = MultiplierType::TappingMainWindow;
        Data(2).helper.ability.multiplier = factor;
        Saved(2).helperAbility_TimeRemaining = factor > 0 ? 100.0f : 0.0f;
    }
    // No frame passes between these presses, so they share one frame's allowance until the test
    // calls Ticks.
    void Presses(int count) {
        for (int i = 0; i < count; ++i) {
            handler->OnPress(PointerData{0, {540, 1500}, {540, 1500}, {}});
        }
    }
    std::vector<BonusAmountDisplay*> Displays() const {
        std::vector<BonusAmountDisplay*> found;
        for (size_t i = 0; i < world->rootCount(); ++i) {
            SceneObject* root = world->GetRoot(i);
            // An amount already queued for destruction may still be listed among the roots and is
            // not counted.
            if (auto* d = root->GetComponent<BonusAmountDisplay>(); d && !root->destroyQueued()) {
                found.push_back(d);
            }
        }
        return found;
    }

    MainTapHandler* handler = nullptr;
};

TEST_F(TappingTest, PressesPayNothingWithoutATappingAbility) {
    TappingAbility(0);
    Ticks(1);
    Presses(3);
    Ticks(1);
    EXPECT_DOUBLE_EQ(Balance(), 0);
    EXPECT_TRUE(Displays().empty());
    EXPECT_TRUE(Played("tapCircle").empty());
}

TEST_F(TappingTest, FourPressesPayPerFrameEachWorthASecondTimesTheFactor) {
    TappingAbility(2);
    Ticks(1);
    Presses(5);
    // Each paying press is worth 50 * 2 * 1 = 100. The fifth is over the limit of four, so the
    // balance is 400 and not 500.
    EXPECT_DOUBLE_EQ(Balance(), 400);
    const auto shown = Displays();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0]->text_Amount->text(), "+#100");
    // No sparks on taps; the amount starts where the finger went down.
    EXPECT_FALSE(shown[0]->sparks->active());
    const Vector2 at = shown[0]->text_Amount->layout().ToWorld({0, 0});
    EXPECT_NEAR(at.x, 540, 0.01f);
    EXPECT_NEAR(at.y, 1500, 0.01f);
    // One sound per paying press, at the 0.1 that AddCurrency passes; the fifth press is silent
    // too.
    EXPECT_EQ(Played("tapCircle"), std::vector<float>(4, 0.1f));

    // One frame restores the allowance. The cached price is far less than a second old, so the
    // next press is worth 100 again.
    Ticks(1);
    Presses(1);
    EXPECT_DOUBLE_EQ(Balance(), 500);
}

TEST_F(TappingTest, BoostChangeReachesTheTapValueWithinOneSecond) {
    TappingAbility(1);
    Ticks(1);
    // This press caches the price together with a boost multiplier of 1, before the boost below
    // exists.
    Presses(1);
    EXPECT_DOUBLE_EQ(Balance(), 50);
    // The boost is live at once in the calculator, but the handler keeps using its cached
    // multiplier until the price is a second old.
    save->data.activeBoosts.emplace_back(0, save->GetCurrentProject().lastActiveTime(), false);
    ASSERT_FLOAT_EQ(calc->GetTotalBoostMultiplier(), 3);
    double last = 0;
    int framesUntilBoosted = 0;
    for (int frame = 1; frame <= 70; ++frame) {
        Ticks(1);
        const double before = Balance();
        Presses(1);
        last = Balance() - before;
        // The refreshed press is worth 50 * 1 * 3 = 150. Until then each press must still pay
        // exactly 50.
        if (last == 150) {
            framesUntilBoosted = frame;
            break;
        }
        EXPECT_DOUBLE_EQ(last, 50) << frame;
    }
    EXPECT_DOUBLE_EQ(last, 150);
    EXPECT_GT(framesUntilBoosted, 0);
    // Sixty frames add up to a second; one more is allowed because the sum of rounded frame times
    // may fall just short of 1.
    EXPECT_LE(framesUntilBoosted, 61);
}

TEST_F(TappingTest, FloatingAmountRisesFallsAndIsGoneAfterAboutOneAndAHalfSeconds) {
    SceneObject* holder = world->CreateObject("Displays");
    holder->layout().Stretch();
    // The amount is made here through BonusDisplayHandler and not by a tap, so the start point and
    // the sparks can be chosen.
    auto* displays = holder->AddComponent<BonusDisplayHandler>();
    displays->bonusDisplayPrefab = DisplayTemplate(&random);
    BonusAmountDisplay* display = displays->AddBonusDisplay(1234, {0, 300}, true);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->text_Amount->text(), "+#1.2K");
    EXPECT_TRUE(display->sparks->active());
    const Ref<SceneObject> alive = MakeRef(&display->object());
    const RectLayout& text = display->text_Amount->layout();
    EXPECT_EQ(text.LocalPosition().y, 300);

    Ticks(48);  // 0.8 s: the top of the rise
    // The display is given a Random, so the checks on its path are ranges and not exact positions.
    EXPECT_GE(text.LocalPosition().y, 399.5f);
    EXPECT_LE(text.LocalPosition().y, 459.5f);
    EXPECT_NEAR(text.scale.x, 1.5f, 0.01f);
    // 48 + 46 = 94 frames, about 1.57 seconds: the amount must still exist. Four more take it to
    // about 1.63 seconds, when it must be gone.
    Ticks(46);  // near the end of the fall towards 100, drifted sideways
    ASSERT_NE(alive.Get(), nullptr);
    EXPECT_GT(text.LocalPosition().y, 100);
    EXPECT_LT(text.LocalPosition().y, 150);
    EXPECT_LE(std::abs(text.LocalPosition().x), 100);
    Ticks(4);  // past 1.6 s
    EXPECT_EQ(alive.Get(), nullptr);
}

// Reduced motion: the amount stands where it was earned, upright at its full size, without
// sparks, and only fades; it is gone as soon as the moving one would be.
TEST_F(TappingTest, WithReducedMotionTheFloatingAmountFadesInPlace) {
    // Set before the amount is made, so that it holds from the first frame.
    world->display.reducedMotion.Value = true;
    SceneObject* holder = world->CreateObject("Displays");
    holder->layout().Stretch();
    auto* displays = holder->AddComponent<BonusDisplayHandler>();
    displays->bonusDisplayPrefab = DisplayTemplate(&random);
    BonusAmountDisplay* display = displays->AddBonusDisplay(1234, {0, 300}, true);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->sparks->active());
    const Ref<SceneObject> alive = MakeRef(&display->object());
    const TextLabel& label = *display->text_Amount.Get();
    float alpha = label.color.a;
    // The same 94 frames that the moving amount survives in the test above, so both versions are
    // held to one lifetime.
    for (int frame = 1; frame <= 94; ++frame) {
        Ticks(1);
        // This has to come first in the loop: label refers into the display, so it must not be
        // read once the object is gone.
        ASSERT_NE(alive.Get(), nullptr) << frame;
        ASSERT_EQ(label.layout().LocalPosition(), (Vector2{0, 300})) << frame;
        ASSERT_FLOAT_EQ(label.layout().scale.x, 1.5f) << frame;
        ASSERT_FLOAT_EQ(label.layout().rotation, 0) << frame;
        // Equal values are allowed, so the fade may hold still for a while, but the amount may not
        // grow more opaque again.
        ASSERT_LE(label.color.a, alpha) << frame;
        alpha = label.color.a;
    }
    EXPECT_LT(alpha, 0.1f);
    Ticks(4);
    EXPECT_EQ(alive.Get(), nullptr);
}

TEST_F(TappingTest, ScreenWideHandlerAnimatesEachTouchThatBegan) {
    SceneObject* screen = world->CreateObject("TapAnimations");
    screen->layout().Stretch();
    auto* taps = screen->AddComponent<TapHandler>();
    // A bare square that does not remove itself, so the child count changes only through the
    // handler.
    taps->tapAnimPrefab = ObjectTemplate("TapAnim", [](SceneObject& root) {
        root.layout().SetSize({40, 40});
    });
    Ticks(1);
    world->input().QueuePointer({PointerPhase::Down, 0, {100, 200}});
    // The second finger lands well away from the first, about 283 pixels, so its ripple does not
    // replace the other one.
    world->input().QueuePointer({PointerPhase::Down, 1, {300, 400}});
    Ticks(1);
    ASSERT_EQ(screen->childCount(), 2u);
    // Events are handled in the order they were queued, so child 0 belongs to pointer 0.
    const Vector2 first = screen->GetChild(0)->layout().ToWorld({0, 0});
    const Vector2 expected = world->ScreenToWorld({100, 200});
    EXPECT_NEAR(first.x, expected.x, 0.01f);
    EXPECT_NEAR(first.y, expected.y, 0.01f);

    // Moves and releases start nothing.
    world->input().QueuePointer({PointerPhase::Move, 0, {120, 220}});
    world->input().QueuePointer({PointerPhase::Up, 0, {120, 220}});
    Ticks(1);
    EXPECT_EQ(screen->childCount(), 2u);
}

}  // namespace
}  // namespace orvane
