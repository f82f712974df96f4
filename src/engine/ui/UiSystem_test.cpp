#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace orvane {
namespace {

// A 540 x 960 window: half the reference size, so screen = canvas / 2.
struct UiFixture : ::testing::Test {
    World world;
    UiSystem ui{world};
    UiFixture() { world.screen() = {540, 960, {0, 0, 540, 960}}; }
    SceneObject* Box(const char* name, SceneObject* parent, Vector2 center, Vector2 size) {
        SceneObject* o = world.CreateObject(name, parent);
        o->layout().Place({0, 0}, center - size * 0.5f, size);
        o->AddComponent<Image>();
        return o;
    }
    Button* ButtonAt(const char* name, SceneObject* parent, Vector2 center, Vector2 size,
                     int& clicks) {
        SceneObject* o = Box(name, parent, center, size);
        Button* b = o->AddComponent<Button>();
        connections.push_back(b->onClick.Connect([&clicks] { ++clicks; }));
        return b;
    }
    // Canvas point to screen pixels.
    static Vector2 S(Vector2 canvas) { return canvas * 0.5f; }
    void Tap(Vector2 canvas) {
        world.input().QueuePointer({PointerPhase::Down, 0, S(canvas)});
        world.input().QueuePointer({PointerPhase::Up, 0, S(canvas)});
        world.Tick(1.0f / 60);
    }
    void Drag(Vector2 from, Vector2 to, int steps) {
        world.input().QueuePointer({PointerPhase::Down, 0, S(from)});
        world.Tick(1.0f / 60);
        for (int i = 1; i <= steps; ++i) {
            world.input().QueuePointer(
                {PointerPhase::Move, 0, S(Vector2::Lerp(from, to, float(i) / float(steps)))});
            world.Tick(1.0f / 60);
        }
        world.input().QueuePointer({PointerPhase::Up, 0, S(to)});
        world.Tick(1.0f / 60);
    }
    std::vector<ScopedConnection> connections;
};

TEST_F(UiFixture, TopmostByDrawingOrderTakesTheClick) {
    int under = 0, over = 0;
    ButtonAt("under", nullptr, {500, 500}, {300, 300}, under);
    ButtonAt("over", nullptr, {600, 600}, {300, 300}, over);  // later sibling: drawn above
    Tap({620, 620});                                          // overlap
    Tap({400, 400});                                          // only under
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    // A canvas with a higher order draws its subtree on top, whatever the tree order.
    SceneObject* first = world.GetRoot(0);
    Canvas* canvas = first->AddComponent<Canvas>();
    canvas->sortingOrder = 5;
    Tap({620, 620});
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);
    // A later sorting layer beats any order on an earlier one.
    ui.sortingLayers = {"Default", "Popups"};
    Canvas* overCanvas = world.GetRoot(1)->AddComponent<Canvas>();
    overCanvas->sortingLayer = "Popups";
    overCanvas->sortingOrder = -100;
    Tap({620, 620});
    EXPECT_EQ(over, 2);
}

// The back action goes to the topmost handler in drawing order, one per press; a modal
// graphic without a handler keeps it from the handlers beneath, and a taken press is gone
// for everyone else.
struct Closer : Component, BackHandler {
    ORVANE_COMPONENT(Closer, Component)
public:
    explicit Closer(std::vector<std::string>* log) : log_(log) {}
    BackHandler* backHandler() override { return this; }
    bool OnBack() override {
        log_->push_back(object().name());
        world().Destroy(&object());
        return true;
    }

private:
    std::vector<std::string>* log_;
};

TEST_F(UiFixture, BackClosesTheTopmostHandlerOnePressAtATimeAndModalsTrapIt) {
    std::vector<std::string> closed;
    auto overlay = [&](const char* name, int order, bool modal, bool closes) {
        SceneObject* o = Box(name, nullptr, {540, 960}, {1080, 1920});
        o->GetComponent<Image>()->modal = modal;
        o->AddComponent<Canvas>()->sortingOrder = order;
        // The handler sits on the root; the press reaches it from a drawn child too.
        Box("child", o, {540, 960}, {100, 100});
        if (closes) {
            o->AddComponent<Closer>(&closed);
        }
        return o;
    };
    auto press = [&] {
        world.input().QueueKey(Key::Escape);
        world.input().QueueKey(Key::Back);
        world.Tick(1.0f / 60);
    };
    overlay("below", 1, true, true);
    overlay("top", 3, true, true);
    overlay("middle", 2, false, true);  // later in the tree, but drawn beneath "top"
    press();
    EXPECT_EQ(closed, (std::vector<std::string>{"top"}));
    EXPECT_FALSE(world.input().KeyPressed(Key::Escape)) << "the press was consumed";
    press();
    press();
    EXPECT_EQ(closed, (std::vector<std::string>{"top", "middle", "below"}));
    // Nothing left to take it: the press stays for whoever else listens.
    world.input().QueueKey(Key::Escape);
    world.Tick(1.0f / 60);
    EXPECT_TRUE(world.input().KeyPressed(Key::Escape));

    // A modal screen without a close (a welcome back) keeps the press from what lies beneath.
    overlay("closable", 1, true, true);
    overlay("welcome", 2, true, false);
    press();
    press();
    EXPECT_EQ(closed.size(), 3u) << "nothing beneath the modal closed";
    EXPECT_TRUE(world.input().KeyPressed(Key::Back)) << "not taken, so not consumed";
}

TEST(Input, OnePointerStateForMouseAndTouch) {
    Input input;
    input.QueuePointer({PointerPhase::Down, 0, {10, 20}});
    input.QueuePointer({PointerPhase::Down, 1, {300, 300}});
    input.QueueKey(Key::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.primaryPressed());
    EXPECT_TRUE(input.primaryDownThisFrame());
    EXPECT_EQ(input.touchesBeganThisFrame(), 2);
    EXPECT_EQ(input.pressPosition(), (Vector2{10, 20}));
    EXPECT_TRUE(input.KeyPressed(Key::Escape));
    input.QueuePointer({PointerPhase::Move, 0, {15, 25}});
    input.QueuePointer({PointerPhase::Up, 0, {15, 25}});
    input.BeginFrame();
    EXPECT_FALSE(input.primaryPressed());
    EXPECT_FALSE(input.primaryDownThisFrame());
    EXPECT_TRUE(input.primaryUpThisFrame());
    EXPECT_EQ(input.touchesBeganThisFrame(), 0);
    EXPECT_EQ(input.pointerPosition(), (Vector2{15, 25}));
    EXPECT_EQ(input.pressPosition(), (Vector2{10, 20}));
    EXPECT_FALSE(input.KeyPressed(Key::Escape)) << "keys last one frame";
}

TEST_F(UiFixture, NonButtonGraphicOnTopBlocksAndPressBubblesToParentButton) {
    int clicks = 0;
    Button* b = ButtonAt("card", nullptr, {540, 960}, {600, 400}, clicks);
    Box("icon", &b->object(), {100, 100}, {100, 100});  // child image: bubbles up
    Tap({540 - 300 + 100, 960 - 200 + 100});
    EXPECT_EQ(clicks, 1);
    Box("cover", nullptr, {540, 960}, {200, 200});  // a plain image above the button
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    world.GetRoot(1)->GetComponent<Image>()->hitTarget = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, ModalOverlayTrapsEverythingBeneathEvenOutsideItself) {
    int below = 0, onPanel = 0;
    ButtonAt("menu", nullptr, {100, 100}, {150, 150}, below);
    SceneObject* overlay = world.CreateObject("overlay");
    overlay->layout().Place({0.5f, 0.5f}, {0, 0}, {600, 600});
    Image* dim = overlay->AddComponent<Image>();
    dim->modal = true;
    dim->hitTarget = false;  // the panel itself ignores taps; only its buttons react
    ButtonAt("ok", overlay, {300, 100}, {200, 100}, onPanel);
    Tap({100, 100});
    EXPECT_EQ(below, 0);
    Tap({540 - 300 + 300, 960 - 300 + 100});
    EXPECT_EQ(onPanel, 1);
    overlay->SetActive(false);
    Tap({100, 100});
    EXPECT_EQ(below, 1);
}

TEST_F(UiFixture, ReleaseElsewhereOrDisabledGivesNoClick) {
    int clicks = 0, presses = 0;
    Button* b = ButtonAt("b", nullptr, {540, 960}, {200, 200}, clicks);
    connections.push_back(b->onPress.Connect([&] { ++presses; }));
    world.input().QueuePointer({PointerPhase::Down, 0, S({540, 960})});
    world.Tick(0.016f);
    EXPECT_TRUE(b->pressed());
    world.input().QueuePointer({PointerPhase::Up, 0, S({900, 100})});
    world.Tick(0.016f);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->pressed());
    b->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // A listener released while the screen is hidden no longer hears clicks.
    b->SetInteractable(true);
    connections.clear();
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
}

struct ScrollFixture : UiFixture {
    ScrollView* scroll = nullptr;
    SceneObject* content = nullptr;
    int clicks[10] = {};
    ScrollFixture() {
        SceneObject* view = world.CreateObject("view");
        view->layout().Place({0.5f, 0.5f}, {0, 0}, {800, 1000});
        view->AddComponent<Image>();
        view->AddComponent<ClipRect>();
        scroll = view->AddComponent<ScrollView>();
        content = world.CreateObject("content", view);
        content->layout().anchorMin = {0, 1};
        content->layout().anchorMax = {1, 1};
        content->layout().pivot = {0.5f, 1};
        content->layout().sizeOffset = {0, 0};
        auto* list = content->AddComponent<VerticalList>();
        list->spacing = 20;
        for (int i = 0; i < 10; ++i) {
            SceneObject* card = world.CreateObject("card" + std::to_string(i), content);
            card->layout().sizeOffset = {0, 200};
            card->AddComponent<Image>();
            Button* b = card->AddComponent<Button>();
            connections.push_back(b->onClick.Connect([this, i] { ++clicks[i]; }));
        }
        scroll->content = MakeRef(content);
        ui.UpdateLayout();
    }
    // Canvas y of the centre of card i at the current scroll offset.
    float CardY(int i) const {
        return 960 + 500 - 100 - float(i) * 220 + scroll->contentPosition().y;
    }
};

TEST_F(ScrollFixture, ListSizesItselfAndClipsHitsToTheViewport) {
    EXPECT_FLOAT_EQ(content->layout().rect().height, 10 * 200 + 9 * 20);
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 2180 - 1000);
    Tap({540, CardY(1)});
    EXPECT_EQ(clicks[1], 1);
    // Card 5 lies below the viewport: hidden by the mask, so a tap there reaches nothing.
    ASSERT_LT(CardY(5), 960 - 500);
    Tap({540, CardY(5)});
    EXPECT_EQ(clicks[5], 0);
}

TEST_F(ScrollFixture, DragScrollsInsteadOfClickingAndInertiaCarriesOnThenStops) {
    Drag({540, CardY(2)}, {540, CardY(2) + 300}, 6);
    EXPECT_EQ(clicks[2], 0) << "a drag that started on a card must not click it";
    // The release frame already coasts on.
    EXPECT_GT(scroll->contentPosition().y, 300);
    EXPECT_LT(scroll->contentPosition().y, 400);
    EXPECT_GT(scroll->velocity(), 0);
    const float released = scroll->contentPosition().y;
    world.Tick(0.1f);
    EXPECT_GT(scroll->contentPosition().y, released);
    for (int i = 0; i < 300; ++i) {
        world.Tick(1.0f / 60);
    }
    EXPECT_EQ(scroll->velocity(), 0);
    EXPECT_LE(scroll->contentPosition().y, scroll->MaxOffset());
    scroll->SetContentPosition({0, 100});
    Tap({540, CardY(4)});
    EXPECT_EQ(clicks[4], 1);
    // Flinging far past the end stops at the end.
    Drag({540, CardY(4)}, {540, CardY(4) + 3000}, 3);
    EXPECT_FLOAT_EQ(scroll->contentPosition().y, scroll->MaxOffset());
}

// The wheel and the touchpad: notches over the view glide the content by wheelStep each, with
// the view's inertia, clamped at both ends; a scroll beside the view reaches nothing.
TEST_F(ScrollFixture, WheelScrollsTheViewUnderThePointerWithItsInertiaAndClamping) {
    auto wheel = [&](Vector2 canvas, float notches) {
        world.input().QueueWheel({S(canvas), {0, notches}});
    };
    auto settle = [&] {
        for (int i = 0; i < 300; ++i) {
            world.Tick(1.0f / 60);
        }
    };
    // Over a card: the card's button does not take it, so it reaches the scroll view.
    wheel({540, CardY(1)}, -1);
    world.Tick(1.0f / 60);
    EXPECT_GT(scroll->velocity(), 0) << "one notch down sets the content moving";
    EXPECT_LT(scroll->contentPosition().y, 100) << "it glides rather than jumps";
    settle();
    EXPECT_NEAR(scroll->contentPosition().y, scroll->wheelStep, scroll->wheelStep * 0.05f);
    EXPECT_EQ(scroll->velocity(), 0);

    // A touchpad's small precise amounts add up to the same distance.
    scroll->SetContentPosition({0, 0});
    for (int i = 0; i < 10; ++i) {
        wheel({540, CardY(1)}, -0.1f);
        world.Tick(1.0f / 60);
    }
    settle();
    EXPECT_NEAR(scroll->contentPosition().y, scroll->wheelStep, scroll->wheelStep * 0.05f);

    // Beside the view nothing scrolls.
    const float before = scroll->contentPosition().y;
    wheel({60, 960}, -3);
    settle();
    EXPECT_EQ(scroll->contentPosition().y, before);

    // Up past the top and down past the end both stop at the edge.
    wheel({540, 960}, 5);
    settle();
    EXPECT_FLOAT_EQ(scroll->contentPosition().y, 0);
    wheel({540, 960}, -100);
    settle();
    EXPECT_FLOAT_EQ(scroll->contentPosition().y, scroll->MaxOffset());

    // Without inertia a notch moves the content at once.
    scroll->inertia = false;
    scroll->SetContentPosition({0, 0});
    wheel({540, 960}, -2);
    world.Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(scroll->contentPosition().y, 2 * scroll->wheelStep);
    EXPECT_EQ(scroll->velocity(), 0);
}

TEST_F(ScrollFixture, StopMovementAndBeginDragHook) {
    int begun = 0;
    connections.push_back(scroll->onDragStarted.Connect([&] { ++begun; }));
    Drag({540, CardY(0)}, {540, CardY(0) + 200}, 4);
    EXPECT_EQ(begun, 1);
    scroll->StopMovement();
    const float at = scroll->contentPosition().y;
    world.Tick(0.1f);
    EXPECT_EQ(scroll->contentPosition().y, at);
    scroll->SetScrollFraction(0);
    EXPECT_FLOAT_EQ(scroll->contentPosition().y, scroll->MaxOffset());
}

// A map: a picture larger than the view both ways, scrolled and flung in two directions.
struct MapScrollFixture : UiFixture {
    ScrollView* scroll = nullptr;
    MapScrollFixture() {
        SceneObject* view = world.CreateObject("view");
        view->layout().Place({0.5f, 0.5f}, {0, 0}, {800, 1000});
        view->AddComponent<Image>();
        view->AddComponent<ClipRect>();
        scroll = view->AddComponent<ScrollView>();
        scroll->horizontal = true;
        SceneObject* map = world.CreateObject("map", view);
        map->layout().anchorMin = {0, 1};
        map->layout().anchorMax = {0, 1};
        map->layout().pivot = {0, 1};
        map->layout().sizeOffset = {2400, 2000};
        map->AddComponent<Image>();
        scroll->content = MakeRef(map);
        ui.UpdateLayout();
    }
};

TEST_F(MapScrollFixture, DragsAndFlingsMoveBothWaysAndStopAtTheEdges) {
    EXPECT_FLOAT_EQ(scroll->MaxOffsetX(), 1600);
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 1000);
    // Left and up: the picture follows the finger, then coasts on along both axes.
    Drag({700, 900}, {400, 1100}, 6);
    const Vector2 released = scroll->contentPosition();
    EXPECT_LT(released.x, -300);
    EXPECT_GT(released.y, 200);
    EXPECT_LT(scroll->velocityX(), 0);
    EXPECT_GT(scroll->velocity(), 0);
    world.Tick(0.1f);
    EXPECT_LT(scroll->contentPosition().x, released.x);
    EXPECT_GT(scroll->contentPosition().y, released.y);
    for (int i = 0; i < 300; ++i) {
        world.Tick(1.0f / 60);
    }
    EXPECT_EQ(scroll->velocityX(), 0);
    EXPECT_EQ(scroll->velocity(), 0);
    // Far to the right and down: held at the left and top edges.
    Drag({300, 1200}, {800, 700}, 2);
    Drag({300, 1200}, {800, 700}, 2);
    for (int i = 0; i < 120; ++i) {
        world.Tick(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(scroll->contentPosition().x, 0);
    EXPECT_FLOAT_EQ(scroll->contentPosition().y, 0);
    scroll->SetContentPosition({-5000, 5000});
    EXPECT_FLOAT_EQ(scroll->contentPosition().x, -1600);
    EXPECT_FLOAT_EQ(scroll->contentPosition().y, 1000);
    // A vertical-only view leaves x alone, as before.
    scroll->horizontal = false;
    scroll->SetContentPosition({0, 0});
    Drag({700, 900}, {400, 900}, 4);
    EXPECT_FLOAT_EQ(scroll->contentPosition().x, 0);
}

}  // namespace
}  // namespace orvane
