/*
 * Runs delivery trucks built from the shipped skeletons through a world ticked by hand, checking
 * where they start, how they drive, and when they pay and go. The fixture makes a truck from the
 * template, sets its reward and starts it with a tick of zero length, so a test sees the starting
 * state before any movement. Longer ticks then move the truck, play its animations and let the
 * heart burst, and the results are read from the save, the container's children and weak
 * references. The last test uses no truck and compares names in the skeleton files with those the
 * trucks rely on.
 */
#include "game/screens/trucks/Helicopter.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/motion/SkeletonLoader.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/context/ContextFixture.h"
#include "game/kit/controls/BonusAmountDisplay.h"
#include "game/screens/trucks/TruckHeart.h"
#include "game/screens/trucks/TruckScreens.h"
#include "game/screens/trucks/TruckTracker.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

constexpr float kFrame = 1.0f / 60;

// The floating amount: a label under a display, as the game's template makes it.
ObjectTemplate AmountTemplate() {
    return ObjectTemplate("Amount", [](SceneObject& root) {
        root.SetActive(false);
        root.layout().Stretch();
        auto* display = root.AddComponent<BonusAmountDisplay>();
        SceneObject* text = root.world().CreateObject("text_Amount", &root);
        display->text_Amount = MakeRef(text->AddComponent<TextLabel>());
        root.SetActive(true);
    });
}

class TruckTest : public ::testing::Test {
protected:
    // The tracker's slots and the count of trucks seen are static and outlive each test, so both
    // are cleared before the first truck is made. The frame limit of 1 lets a tick of one second
    // count in full, which the driving test's distances depend on.
    void SetUp() override {
        TruckTracker::lastTruckOnEachTrack = {};
        Globals::trucksSeen = 0;
        world.maxFrameTime = 1;
        test.context().assetRoot = ORVANE_SOURCE_DIR "/assets";
        container = world.CreateObject("Trucks");
        container->layout().Place({0.5f, 0}, {0, 0}, {2200, 320});
        prefab = HelicopterTemplate(test, AmountTemplate(), &random);
        ASSERT_TRUE(prefab.valid());
    }
    void TearDown() override { TruckTracker::lastTruckOnEachTrack = {}; }

    // A truck as the schedule makes it, started by one frame.
    Helicopter* Make(double reward = 500) {
        // The reward has to be set before the tick, because that tick is the truck's first frame.
        // Its zero length starts the truck without moving it, so its position is still the one it
        // was given at the start.
        SceneObject* made = world.CreateFromTemplate(prefab, container);
        Helicopter* truck = made->GetComponent<Helicopter>();
        truck->SetReward(reward, 0);
        world.Tick(0);
        return truck;
    }
    // Makes trucks until one drives on `track`, removing the others.
    Helicopter* MakeOnTrack(int track) {
        // The track is drawn at random, so this keeps making trucks until one fits, for at most
        // 200 tries. Each misfit is removed at once, so it can't act as the truck ahead for a
        // later one. Every try also starts a truck, so the number seen can rise by more than one.
        for (int i = 0; i < 200; ++i) {
            Helicopter* truck = Make();
            if (truck->track() == track) {
                return truck;
            }
            Remove(truck);
        }
        ADD_FAILURE() << "no truck on track " << track;
        return nullptr;
    }
    void Remove(Helicopter* truck) {
        // The zero-length tick gives the world a frame to finish the removal without moving the
        // other trucks.
        world.Destroy(&truck->object());
        world.Tick(0);
    }
    double Currency() { return save->data.currentProjectCurrency(); }
    static Vector2 At(const Helicopter* truck) { return truck->layout().LocalPosition(); }
    int Hearts() {
        int n = 0;
        // Looks at the container's direct children, so it counts hearts placed beside the trucks
        // rather than under them. That placing is what lets a heart play on after its truck has
        // gone.
        for (size_t i = 0; i < container->childCount(); ++i) {
            n += container->GetChild(i)->GetComponent<TruckHeart>() != nullptr ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<PlayerSaveData> save = [] {
        auto s = PlayerSaveData::NewGame();
        s->GetProject(1);
        return s;
    }();
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    World world;
    // This initialiser fills the context pointer declared above, and needs the save and the world
    // already built. Members are built in the order they are declared, so this line must stay
    // below all three.
    TestContext& test = *(context = std::make_unique<TestContext>(world, *save));
    // The fixed seed repeats the same draws in each run, so a test that waits for a certain track
    // or colour gives the same result every time.
    Random random{7};
    SceneObject* container = nullptr;
    ObjectTemplate prefab;
};

TEST_F(TruckTest, EachTrackHasItsSideLaneAndSpeed) {
    struct Lane {
        bool facingRight;
        Vector2 start;
        float speed;
        int order;  // drawing order: nearer lanes over farther ones
    };
    // Indexed by track number. Each step up adds 25 to the lane's height and takes 25 from the
    // drawing order: track 3 lies at 30 + 75 = 105 and draws at 100 - 75 = 25. Left-bound tracks
    // have negative speeds and start at the positive edge.
    const Lane lanes[] = {{true, {-1000, 30}, 150, 100},
                          {true, {-1000, 55}, 130, 75},
                          {false, {1000, 80}, -150, 50},
                          {false, {1000, 105}, -130, 25}};
    std::set<std::string> skins;
    for (int i = 0; i < 60; ++i) {
        Helicopter* truck = Make();
        const Lane& lane = lanes[truck->track()];
        SCOPED_TRACE(truck->track());
        EXPECT_EQ(truck->facingRight, lane.facingRight);
        EXPECT_EQ(At(truck), lane.start);
        EXPECT_EQ(truck->speed, (Vector2{lane.speed, 0}));
        // Left-bound trucks are drawn unscaled and right-bound ones are mirrored by an x scale of
        // -1.
        EXPECT_EQ(truck->layout().scale, (Vector2{lane.facingRight ? -1.0f : 1.0f, 1}));
        const Canvas* canvas = truck->object().GetComponent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->ownSorting);
        EXPECT_EQ(canvas->sortingOrder, lane.order);
        skins.insert(truck->truckAnim->player().skin());
        // Removed before the next is made; otherwise a later truck on the same track could start
        // farther out than the edge the table expects.
        Remove(truck);
    }
    EXPECT_EQ(Globals::trucksSeen, 60);
    EXPECT_EQ(skins, (std::set<std::string>{"Truck_Blue", "Truck_Green", "Truck_Yellow",
                                            "Truck_Red", "Truck_Orange", "Truck_Purple"}));
}

TEST_F(TruckTest, ANewTruckKeepsItsDistanceBehindTheLastOneOnItsTrack) {
    struct Case {
        int track;
        float aheadX;
        float startX;
    };
    // The gap is 450 units, and a truck never starts inside the range. On track 0, -700 - 450
    // gives -1150; on track 1, 200 - 450 would be -250, so the edge at -1000 holds. The left-bound
    // cases mirror this: 700 + 450 gives 1150, while -300 + 450 falls inside and becomes 1000.
    for (const Case& c :
         {Case{0, -700, -1150}, Case{1, 200, -1000}, Case{2, 700, 1150}, Case{3, -300, 1000}}) {
        SCOPED_TRACE(c.track);
        Helicopter* ahead = MakeOnTrack(c.track);
        ahead->layout().SetLocalPosition({c.aheadX, At(ahead).y});
        Helicopter* next = MakeOnTrack(c.track);
        ASSERT_NE(next, nullptr);
        EXPECT_FLOAT_EQ(At(next).x, c.startX);
        Remove(next);
        Remove(ahead);
    }
    // A slot whose truck has gone is empty.
    Helicopter* gone = MakeOnTrack(0);
    // At -700 this truck would push the next one back to -1150 if its slot still counted after the
    // removal.
    gone->layout().SetLocalPosition({-700, 30});
    Remove(gone);
    EXPECT_FLOAT_EQ(At(MakeOnTrack(0)).x, -1000);
}

TEST_F(TruckTest, AnUntappedTruckDrivesAcrossAndGoesPastTheFarEdge) {
    Helicopter* truck = MakeOnTrack(2);
    const Ref<Helicopter> ref = MakeRef(truck);
    world.Tick(1);
    EXPECT_FLOAT_EQ(At(truck).x, 850);
    // 1000 + 1050 units at 150 per second: gone after the far edge plus 50.
    for (int i = 0; i < 12; ++i) {
        // Twelve more seconds cover 1800 units, from 850 to -950, which is still inside the range.
        world.Tick(1);
    }
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(At(truck).x, -950);
    EXPECT_TRUE(truck->soundPlayed);
    // This second takes the truck to -1100, beyond the limit of -1050; the empty tick after it
    // lets the removal finish.
    world.Tick(1);
    world.Tick(0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(save->data.trucksCollected, 0);
}

TEST_F(TruckTest, ATappedTruckPaysOnceWhenItsHeartBurstsEvenPastTheEdge) {
    Helicopter* truck = MakeOnTrack(0);
    const Ref<Helicopter> ref = MakeRef(truck);
    const double before = Currency();
    // Tapped right at the far edge, so it leaves before the heart bursts.
    truck->layout().SetLocalPosition({1040, At(truck).y});
    truck->DropPayload();
    // The second call must change nothing: the truck is counted once, at the tap, and later pays
    // once.
    truck->DropPayload();
    EXPECT_EQ(save->data.trucksCollected, 1);
    EXPECT_FALSE(truck->hitArea->hitTarget);
    EXPECT_FALSE(truck->object().GetComponent<Button>()->interactable);
    int framesPastEdge = 0;
    // Allows up to ten seconds but stops at the payment, so the checks below see the truck before
    // it is removed. The weak reference ends the loop if the truck goes too early.
    for (int i = 0; i < 600 && ref && !truck->payloadCompleted; ++i) {
        world.Tick(kFrame);
        // 1050 is the range's 1000 plus the margin of 50 at which an untapped truck would go.
        // Starting from 1040, the truck soon passes it and must stay on, unpaid, for more than ten
        // frames.
        framesPastEdge += At(truck).x >= 1050 ? 1 : 0;
    }
    ASSERT_TRUE(ref) << "the truck went before it paid";
    EXPECT_GT(framesPastEdge, 10);
    EXPECT_TRUE(truck->payloadCompleted);
    EXPECT_DOUBLE_EQ(Currency() - before, 500);
    // The heart slid back to 400 within its 0.63 seconds and bursts there.
    ASSERT_TRUE(truck->heart);
    EXPECT_FLOAT_EQ(truck->heart->layout().LocalPosition().x, 400);
    EXPECT_EQ(Hearts(), 1);
    world.Tick(0);
    world.Tick(0);
    EXPECT_FALSE(ref) << "paid and past the edge, the truck goes";
    // The heart plays out and removes itself; nothing is paid again.
    for (int i = 0; i < 120; ++i) {
        world.Tick(kFrame);
    }
    EXPECT_EQ(Hearts(), 0);
    EXPECT_DOUBLE_EQ(Currency() - before, 500);
    EXPECT_EQ(save->data.trucksCollected, 1);
}

TEST_F(TruckTest, TheHeartTakesTheTrucksColourAndSpeedsItAway) {
    Helicopter* truck = MakeOnTrack(3);
    // Read before the tap, because dropping the crate triples the speed: -130 becomes -390 on this
    // track.
    const float speed = truck->speed.x;
    truck->DropPayload();
    // The heart doesn't appear with the tap itself but some frames later, so the test waits up to
    // two seconds for it.
    for (int i = 0; i < 120 && !truck->heart; ++i) {
        world.Tick(kFrame);
    }
    ASSERT_TRUE(truck->heart);
    EXPECT_FLOAT_EQ(truck->speed.x, 3 * speed);
    const std::string colour = truck->skins[static_cast<size_t>(truck->skinIndex)];
    EXPECT_EQ(truck->truckAnim->player().skin(), "Truck_" + colour);
    EXPECT_EQ(truck->heartAnim->player().skin(), "Heart_" + colour);
    const Canvas* canvas = truck->heart->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    // 100 is the drawing order of the nearest lane, the highest a truck has.
    EXPECT_GT(canvas->sortingOrder, 100) << "over every truck";
}

TEST_F(TruckTest, AHeartRemovedBeforeItBurstsStillPaysOnce) {
    Helicopter* truck = MakeOnTrack(1);
    const double before = Currency();
    truck->DropPayload();
    for (int i = 0; i < 120 && !truck->heart; ++i) {
        world.Tick(kFrame);
    }
    ASSERT_TRUE(truck->heart);
    LogCapture log;
    // Takes the heart away before its burst can trigger the payment. The truck must notice this,
    // log it and still pay the 500 once, or a tapped truck would wait for good.
    world.Destroy(truck->heart.Get());
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_TRUE(truck->payloadCompleted);
    EXPECT_DOUBLE_EQ(Currency() - before, 500);
    EXPECT_TRUE(log.Contains("the heart went before it burst"));
}

TEST(TruckArt, TheSkeletonsCarryTheNamesTheTrucksUse) {
    auto save = PlayerSaveData::NewGame();
    std::unique_ptr<TestContext> context;
    World world;
    context = std::make_unique<TestContext>(world, *save);
    TestContext& test = *context;
    // A folder that doesn't exist makes the skeletons unreadable, so the template must come back
    // invalid with an error in the log.
    test.context().assetRoot = "/nonexistent";
    LogCapture log;
    EXPECT_FALSE(HelicopterTemplate(test, {}).valid());
    EXPECT_TRUE(log.Contains("cannot be opened"));

    const auto truck = LoadSkeletonFile(ORVANE_SOURCE_DIR "/assets/art/skeletons/truck.json");
    const auto heart = LoadSkeletonFile(ORVANE_SOURCE_DIR "/assets/art/skeletons/heart.json");
    ASSERT_TRUE(truck.ok()) << truck.error;
    ASSERT_TRUE(heart.ok()) << heart.error;
    for (const std::string colour : {"Blue", "Green", "Yellow", "Red", "Orange", "Purple"}) {
        EXPECT_NE(truck.skeleton->FindSkin("Truck_" + colour), nullptr) << colour;
        EXPECT_NE(heart.skeleton->FindSkin("Heart_" + colour), nullptr) << colour;
    }
    EXPECT_GE(truck.skeleton->FindBone("Crate"), 0);
    EXPECT_GE(heart.skeleton->FindBone("Hearts"), 0);
    // True when the first event of that name comes strictly before the animation's end. A missing
    // animation, a missing event or one placed at the very end gives false, as the truck's steps
    // wait on these events.
    auto fires = [](const SkeletonDefinition& d, const char* animation, const char* event) {
        const AnimationDefinition* a = d.FindAnimation(animation);
        if (a == nullptr) {
            return false;
        }
        for (const EventKey& e : a->events) {
            if (e.name == event) {
                return e.time < a->duration;
            }
        }
        return false;
    };
    EXPECT_TRUE(fires(*truck.skeleton, "Tapped", "Heart_Trigger"));
    EXPECT_TRUE(fires(*heart.skeleton, TruckHeart::kAnimation, "Burst"));
    EXPECT_NE(truck.skeleton->FindAnimation("Drive"), nullptr);
}

}  // namespace
}  // namespace orvane
