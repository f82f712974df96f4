/*
 * Checks the skeleton code from JSON loading through posing to drawing, mostly against the
 * delivery truck asset. The expected numbers are worked out from the truck's keys, so editing that
 * file can break tests here without any code change. Player tests take a Probe and step it by hand
 * with Update; view tests build a World and let Tick drive the view. The loader test at the end
 * feeds small broken documents and compares the reported error with its place.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/motion/BoneFollower.h"
#include "engine/motion/SkeletonLoader.h"
#include "engine/motion/SkeletonPlayer.h"
#include "engine/motion/SkeletonView.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/UiSystem.h"

namespace orvane {
namespace {

const std::string kTruckFile =
    std::string(ORVANE_SOURCE_DIR) + "/assets/engine/skeletons/delivery_truck.json";

// Loads the file on the first call and shares that one definition between tests, which works
// because it is const and the changing state lives in the players. The lambda uses EXPECT_TRUE
// since an ASSERT cannot be used in a function that returns a value; a failed load is caught again
// by the null check in the first test.
std::shared_ptr<const SkeletonDefinition> Truck() {
    static const auto truck = [] {
        SkeletonLoadResult r = LoadSkeletonFile(kTruckFile);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.skeleton;
    }();
    return truck;
}

// Gives each test its own player, so tracks and skins do not leak from one test to the next. Names
// passed in must exist: FindBone reports an unknown bone as a negative index, which the cast to
// size_t would turn into a huge one. Picture writes "-" for a slot that shows nothing, so the
// expectations can stay plain strings.
struct Probe {
    SkeletonPlayer player{Truck()};
    size_t Bone(const char* name) { return static_cast<size_t>(Truck()->FindBone(name)); }
    size_t Slot(const char* name) { return static_cast<size_t>(Truck()->FindSlot(name)); }
    std::string Picture(const char* slot) {
        const int p = player.slotPicture(Slot(slot));
        return p < 0 ? "-" : Truck()->pictures[static_cast<size_t>(p)].name;
    }
};

TEST(Skeleton, LoadsTheTruck) {
    const auto truck = Truck();
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->bones.size(), 6u);
    EXPECT_EQ(truck->slots.size(), 5u);
    EXPECT_EQ(truck->bones[static_cast<size_t>(truck->FindBone("wheel_front"))].parent,
              truck->FindBone("chassis"));
    // Asserted rather than expected, because the next line dereferences the result.
    ASSERT_NE(truck->FindAnimation("drive"), nullptr);
    EXPECT_EQ(truck->FindAnimation("drive")->duration, 1.0f);
    EXPECT_EQ(truck->FindAnimation("honk")->events.size(), 2u);
}

TEST(Skeleton, PoseAtKeysAndBetweenThem) {
    struct Case {
        float time;
        float wheelRotation;
        float chassisY;
        const char* exhaust;
        float exhaustAlpha;
    };
    // Linear keys blend; the exhaust's alpha key at 0.5 is stepped and holds until 0.75,
    // its picture keys always hold.
    for (const Case& c : {
             // The wheel turns 360 degrees a second, so 0.625 s gives -225. The chassis climbs
             // from 50 to 54 in the first half second and sinks back in the second, so the same
             // moment gives 54 - 4 * 0.125 / 0.5 = 53.
             Case{0, 0, 50, "puff_small", 1}, Case{0.25f, -90, 52, "puff_small", 0.5f},
             Case{0.5f, -180, 54, "puff_big", 0}, Case{0.625f, -225, 53, "puff_big", 0},
             Case{0.75f, -270, 52, "-", 1},
             Case{1.25f, -90, 52, "puff_small", 0.5f},  // the second pass of the loop
         }) {
        SCOPED_TRACE(c.time);
        // A new player for each case makes the time one single step from zero, so no case depends
        // on the one before it.
        Probe p;
        ASSERT_TRUE(p.player.Play(0, "drive", true));
        p.player.Update(c.time);
        EXPECT_FLOAT_EQ(p.player.bonePose(p.Bone("wheel_front")).rotation, c.wheelRotation);
        EXPECT_FLOAT_EQ(p.player.bonePose(p.Bone("wheel_back")).rotation, c.wheelRotation);
        EXPECT_FLOAT_EQ(p.player.bonePose(p.Bone("chassis")).position.y, c.chassisY);
        EXPECT_EQ(p.Picture("exhaust"), c.exhaust);
        EXPECT_FLOAT_EQ(p.player.slotColor(p.Slot("exhaust")).a, c.exhaustAlpha);
    }
}

TEST(Skeleton, LaterTracksOverrideWhatTheyKey) {
    Probe p;
    p.player.Play(0, "drive", true);
    p.player.Play(1, "honk", false);
    struct Step {
        float dt;
        float chassisY;  // honk's stepped translate wins over drive's
        float cabinScaleY;
        float wheelRotation;  // only drive keys the wheels
    };
    // The steps reach 0.125, 0.25 and 0.75 s. The last one runs past the end of honk at 0.5 s, so
    // track 1 holds its final values, 44 and 1, while drive on track 0 goes on turning the wheel
    // to -270.
    for (const Step& s :
         {Step{0.125f, 48, 1.1f, -45}, Step{0.125f, 44, 1.2f, -90}, Step{0.5f, 44, 1, -270}}) {
        p.player.Update(s.dt);
        EXPECT_FLOAT_EQ(p.player.bonePose(p.Bone("chassis")).position.y, s.chassisY);
        EXPECT_FLOAT_EQ(p.player.bonePose(p.Bone("cabin")).scale.y, s.cabinScaleY);
        EXPECT_FLOAT_EQ(p.player.bonePose(p.Bone("wheel_front")).rotation, s.wheelRotation);
    }
    EXPECT_TRUE(p.player.trackFinished(1));  // and it holds its last pose
    p.player.Clear(1);
    // A zero step computes the pose again without moving time. With track 1 cleared, drive's own
    // chassis height at 0.75 s shows through: 52.
    p.player.Update(0);
    EXPECT_FLOAT_EQ(p.player.bonePose(p.Bone("chassis")).position.y, 52);
}

// Runs an animation in equal steps and notes each event and completion with the track time its
// handler sees. That time is the one after the whole step, not the event's own: with steps of 1 s
// the bump keyed at 0.25 is noted at 1.000. Track time also keeps counting across loops, so the
// second pass gives 1.250 and not 0.250.
TEST(Skeleton, EventsFireOncePerPassAtTheirTime) {
    struct Case {
        const char* animation;
        bool loop;
        float step;
        int steps;
        std::vector<std::string> expected;  // "name@track time"
    };
    // The honk cases pin down both ends of a track. The event at time 0 fires with the first
    // update, even one of zero length, and the second zero step does not repeat it. Eight steps of
    // 0.125 s last twice as long as honk, yet completion is noted once.
    for (const Case& c : {
             Case{"drive", true, 0.125f, 20, {"bump@0.250", "bump@1.250", "bump@2.250"}},
             Case{"drive", true, 1.0f, 3, {"bump@1.000", "bump@2.000", "bump@3.000"}},
             Case{"honk",
                  false,
                  0.125f,
                  8,
                  {"honk_start@0.125", "honk@0.250", "complete honk@0.500"}},
             Case{"honk", false, 0.0f, 2, {"honk_start@0.000"}},
         }) {
        SCOPED_TRACE(std::string(c.animation) + " " + std::to_string(c.step));
        Probe p;
        std::vector<std::string> seen;
        // Three decimals make the times comparable as text; the steps are binary fractions, so
        // their sums are exact.
        auto note = [&](const std::string& what) {
            char at[16];
            std::snprintf(at, sizeof at, "@%.3f", static_cast<double>(p.player.trackTime(0)));
            seen.push_back(what + at);
        };
        // The connections are kept in named locals so that they last through the updates below.
        ScopedConnection events =
            p.player.eventRaised.Connect([&](size_t, const std::string& name) { note(name); });
        ScopedConnection ends = p.player.completed.Connect(
            [&](size_t, const std::string& name) { note("complete " + name); });
        p.player.Play(0, c.animation, c.loop);
        for (int i = 0; i < c.steps; ++i) {
            p.player.Update(c.step);
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(Skeleton, SetTrackTimeJumpsWithoutFiringWhatItSkips) {
    Probe p;
    std::vector<float> bumps;
    ScopedConnection c = p.player.eventRaised.Connect(
        [&](size_t, const std::string&) { bumps.push_back(p.player.trackTime(0)); });
    p.player.Play(0, "drive", true);
    // The jump passes the bump at 0.25 without raising it and poses at once: 1.125 is 0.125 into
    // the second pass, where the wheel stands at -45 with no Update in between.
    p.player.SetTrackTime(0, 1.125f);
    EXPECT_FLOAT_EQ(p.player.bonePose(p.Bone("wheel_front")).rotation, -45);
    p.player.SetTrackTime(0, 0.25f);  // onto the event: it fires with the next update
    p.player.Update(0);
    // This moves on from 0.25 to 0.75, and the bump that has just fired must not fire again.
    p.player.Update(0.5f);
    p.player.SetTrackTime(0, 0.875f);
    // From 0.875 the step ends at 1.0, short of the next bump at 1.25, so the list still holds the
    // single entry.
    p.player.Update(0.125f);
    EXPECT_EQ(bumps, (std::vector<float>{0.25f}));
}

// A skin swaps the pictures it names and leaves the others: red changes the chassis while the
// cabin looks the same. An unknown skin or animation returns false, logs the name and keeps the
// current skin, so a misspelt name does not blank the character.
TEST(Skeleton, SkinsChoosePicturesAndUnknownNamesChangeNothing) {
    LogCapture log;
    Probe p;
    EXPECT_EQ(p.Picture("chassis"), "chassis_blue");
    EXPECT_TRUE(p.player.SetSkin("red"));
    EXPECT_EQ(p.Picture("chassis"), "chassis_red");
    EXPECT_EQ(p.Picture("cabin"), "cabin");
    EXPECT_FALSE(p.player.SetSkin("green"));
    EXPECT_FALSE(p.player.Play(0, "fly", true));
    EXPECT_EQ(p.player.skin(), "red");
    EXPECT_EQ(p.Picture("chassis"), "chassis_red");
    EXPECT_TRUE(log.Contains("no skin named 'green'"));
    EXPECT_TRUE(log.Contains("no animation named 'fly'"));
    EXPECT_TRUE(p.player.SetSkin("blue"));
    EXPECT_EQ(p.Picture("chassis"), "chassis_blue");
}

TEST(Skeleton, ResetToSetupPoseRestoresBonesAndSlots) {
    Probe p;
    p.player.Play(0, "drive", true);
    p.player.Update(0.8f);
    // Makes sure that drive has really taken the exhaust's picture away before the reset is
    // tested.
    ASSERT_EQ(p.Picture("exhaust"), "-");
    p.player.ResetToSetupPose();
    // Read straight after the reset, with no Update, since an update would let the playing track
    // pose the bones again.
    EXPECT_EQ(p.player.bonePose(p.Bone("wheel_front")),
              Truck()->bones[p.Bone("wheel_front")].setup);
    EXPECT_EQ(p.Picture("exhaust"), "-");  // no picture in the set-up pose
    // This 0.8 is the alpha of the slot's set-up colour; that it equals the time played above is a
    // coincidence.
    EXPECT_FLOAT_EQ(p.player.slotColor(p.Slot("exhaust")).a, 0.8f);
    EXPECT_EQ(p.Picture("chassis"), "chassis_blue");
}

// Checks bone positions first in skeleton space, on a small chain with rotation and scale, then in
// world space through a placed view. The last part attaches a crate to a bone and expects it to
// move with the animation.
TEST(Skeleton, BoneWorldPositionsFollowTheHierarchy) {
    const SkeletonLoadResult r = ParseSkeleton(R"({
        "bones": [{"name": "root", "rotation": 90},
                  {"name": "arm", "parent": "root", "x": 10, "scaleX": 2},
                  {"name": "hand", "parent": "arm", "x": 5}]})",
                                               "arm.json");
    ASSERT_TRUE(r.ok()) << r.error;
    SkeletonPlayer player(r.skeleton);
    const Vector2 hand = player.BonePosition(2);
    EXPECT_NEAR(hand.x, 0, 1e-4f);
    EXPECT_NEAR(hand.y, 20, 1e-4f);  // 10 along the turned root, then 5 scaled by 2

    World world;
    // Raised so that the half-second tick below is not cut short.
    world.maxFrameTime = 2;
    SceneObject* o = world.CreateObject("truck");
    o->layout().anchoredPosition = {100, 200};
    auto* view = o->AddComponent<SkeletonView>(Truck());
    // With no offset the object's pivot lies at 540, 960, so its anchored position of 100, 200
    // puts the skeleton's origin at 640, 1160.
    const Vector2 centre{540 + 100, 960 + 200};
    EXPECT_EQ(view->BoneWorldPosition("wheel_front"), (centre + Vector2{70, 15}));
    // An unknown bone gives an empty optional, so a caller can tell it from a bone that stands at
    // the origin.
    EXPECT_EQ(view->BoneWorldPosition("nothing"), std::nullopt);
    SceneObject* crate = world.CreateObject("crate", o);
    crate->AddComponent<BoneFollower>(*view, "cabin");
    view->player().Play(0, "drive", true);
    world.Tick(0.5f);
    // Half a second of drive lifts the chassis from 50 to 54, and the front wheel, its child bone,
    // rises with it from 15 to 19.
    EXPECT_EQ(view->BoneWorldPosition("wheel_front"), (centre + Vector2{70, 19}));
    // The crate must match the pose made in this same tick; a follower running one frame late
    // would miss the lift and fail here.
    EXPECT_EQ(crate->layout().ToWorld({0, 0}), (centre + Vector2{60, 84}));
}

// Covers the whole path from the player through the slot objects to the draw list. The commands
// must come out in slot order, which decides what covers what: a wheel lies behind the chassis and
// the other one in front of it.
TEST(Skeleton, ViewDrawsSlotsInOrderThroughTheUi) {
    World world;
    world.maxFrameTime = 2;
    SceneObject* o = world.CreateObject("truck");
    auto* view = o->AddComponent<SkeletonView>(Truck());
    view->player().Play(0, "drive", true);
    world.Tick(0.25f);
    UiSystem ui(world);
    DrawList list;
    ui.BuildDrawList(list);
    std::vector<std::string> sprites;
    for (const DrawCommand& c : list.commands) {
        sprites.push_back(c.source);
    }
    EXPECT_EQ(sprites, (std::vector<std::string>{"truck/wheel.png", "truck/chassis_blue.png",
                                                 "truck/cabin.png", "truck/wheel.png",
                                                 "truck/puff_small.png"}));
    // The cabin's picture sits at its offset from the cabin bone, on the bobbing chassis.
    const RectLayout& cabin = view->slotObject(2)->layout();
    // At 0.25 s the chassis has risen from 50 to 52, so two of these 102 units come from the
    // animation.
    EXPECT_EQ(cabin.LocalPosition(), (Vector2{70, 102}));
    EXPECT_EQ(cabin.size(), (Vector2{80, 60}));
    const RectLayout& wheel = view->slotObject(3)->layout();
    EXPECT_FLOAT_EQ(wheel.rotation, -90);
    EXPECT_FLOAT_EQ(view->slotObject(4)->GetComponent<Image>()->color.a, 0.5f);
    view->tint = {1, 1, 1, 0.5f};
    // Called by hand so that the tint shows without time moving on: the exhaust's animated alpha
    // of 0.5 times the tint's 0.5 gives 0.25.
    view->Refresh();
    EXPECT_FLOAT_EQ(view->slotObject(4)->GetComponent<Image>()->color.a, 0.25f);
    // Removing the view takes its slot objects along, and so does destroying the truck.
    world.Destroy(view);
    // Destroy takes effect by the end of the next tick, so the child count is read after it. The
    // truck itself is still there at this point, which shows that the view and not its object
    // removed the slot objects.
    world.Tick(0.25f);
    EXPECT_EQ(o->childCount(), 0u);
    world.Destroy(o);
    world.Tick(0.25f);
    EXPECT_EQ(world.rootCount(), 0u);
}

// The picture's colour and the slot's colour are multiplied channel by channel. Both have alpha 80
// in hex, which is 128/255 or about 0.502, and their product of about 0.252 is why the check
// allows 0.01 around 0.25.
TEST(Skeleton, ShapePicturesDrawInTheirOwnColourTintedByTheSlot) {
    const SkeletonLoadResult r = ParseSkeleton(R"({
        "bones": [{"name": "root"}],
        "pictures": {"body": {"shape": "roundedRect", "radius": 12, "color": "ff000080",
                              "width": 40, "height": 20}},
        "slots": [{"name": "body", "bone": "root", "picture": "body", "color": "ffffff80"}]})",
                                               "shape.json");
    ASSERT_TRUE(r.ok()) << r.error;
    World world;
    SceneObject* o = world.CreateObject("thing");
    auto* view = o->AddComponent<SkeletonView>(r.skeleton);
    world.Tick(0);
    const Image* image = view->slotObject(0)->GetComponent<Image>();
    EXPECT_TRUE(image->sprite.empty());
    EXPECT_EQ(image->shape, ShapeKind::RoundedRect);
    EXPECT_FLOAT_EQ(image->cornerRadius, 12);
    EXPECT_FLOAT_EQ(image->color.r, 1);
    EXPECT_FLOAT_EQ(image->color.g, 0);
    EXPECT_NEAR(image->color.a, 0.25f, 0.01f);
}

// Below full quality the view poses at the level's rate: frames in between show the last
// pose, and the time waits to be played in one step, so the animation keeps its pace.
TEST(Skeleton, ViewPosesAtTheQualityLevelsAnimationRate) {
    // Each level plays one second of drive in 60 frames and counts the frames in which the cabin
    // has moved. The cabin serves as the marker because it bobs with the chassis, so a new pose
    // shows up as a new position.
    QualitySettings quality;
    for (const int level : {3, 2, 1, 0}) {
        SCOPED_TRACE(level);
        quality.SetLevel(level);
        const float rate = quality.current().animationRate;
        World world;
        SceneObject* o = world.CreateObject("truck");
        auto* view = o->AddComponent<SkeletonView>(Truck());
        view->player().Play(0, "drive", true);
        int poses = 0;
        Vector2 last = view->slotObject(2)->layout().LocalPosition();
        for (int frame = 0; frame < 60; ++frame) {
            world.Tick(1.0f / 60);
            const Vector2 now = view->slotObject(2)->layout().LocalPosition();
            poses += now == last ? 0 : 1;
            last = now;
        }
        // A rate of 0 means a pose on every frame, which is 60 in this second.
        const float expected = rate > 0 ? rate : 60;
        EXPECT_NEAR(poses, expected, expected * 0.15f + 1) << "cabin moves per second";
        // Time still waiting in the view when the loop ends has not reached the player, so the
        // track may trail one second by up to one pose interval.
        EXPECT_NEAR(view->player().trackTime(0), 1.0f, 1.0f / expected + 1e-3f);
    }
}

// Each document has one mistake, and the error must name the source, the path to the faulty
// element and the reason. Array elements appear in the path by index, so /bones/1/parent is the
// parent of the second bone. Misspelt keys such as rotaton are refused as well, where ignoring
// them would leave a bone silently unrotated.
TEST(SkeletonLoader, RefusesMalformedDataWithItsPlace) {
    struct Case {
        const char* json;
        const char* error;
    };
    for (const Case& c : {
             Case{"{", "t.json: not valid JSON"},
             Case{"[]", "t.json: /: expected an object at the top"},
             Case{"{}", "t.json: /bones: missing"},
             Case{R"({"bones": []})", "t.json: /bones: a skeleton needs at least one bone"},
             Case{R"({"bones": [{"name": "a"}, {"name": "b"}]})",
                  "t.json: /bones/1/parent: missing: only the first bone is the root"},
             Case{R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}, {"name": "c",
                  "parent": "a"}]})",
                  "t.json: /bones/1/parent: no bone listed before it named 'c'"},
             Case{R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})",
                  "t.json: /bones/1/name: a second one named 'a'"},
             Case{R"({"bones": [{"name": "a", "x": "1"}]})",
                  "t.json: /bones/0/x: expected a number"},
             Case{R"({"bones": [{"name": "a", "rotaton": 1}]})",
                  "t.json: /bones/0/rotaton: unknown key"},
             Case{R"({"bones": [{"name": "a"}], "pictures": {"p": {"sprite": "p.png",
                  "width": 0, "height": 4}}})",
                  "t.json: /pictures/p: width and height must be positive"},
             Case{R"({"bones": [{"name": "a"}], "pictures": {"p": {"shape": "star",
                  "width": 4, "height": 4}}})",
                  "t.json: /pictures/p/shape: expected \"rect\""},
             Case{R"({"bones": [{"name": "a"}], "pictures": {"p": {"shape": "circle",
                  "sprite": "p.png", "width": 4, "height": 4}}})",
                  "t.json: /pictures/p: a picture is a sprite or a shape, not both"},
             Case{R"({"bones": [{"name": "a"}], "pictures": {"p": {"shape": "roundedRect",
                  "radius": -2, "width": 4, "height": 4}}})",
                  "t.json: /pictures/p/radius: negative radius"},
             Case{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
                  "t.json: /slots/0/bone: no bone named 'b'"},
             Case{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
                  "color": "fff"}]})",
                  "t.json: /slots/0/color: expected a colour"},
             Case{R"({"bones": [{"name": "a"}], "skins": {"red": {"s": "p"}}})",
                  "t.json: /skins/red/s: no slot named 's'"},
             Case{R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a":
                  {"rotate": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}}}}})",
                  "t.json: /animations/go/bones/a/rotate/1/time: times must not go back"},
             Case{R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a":
                  {"spin": [{"time": 0, "value": 0}]}}}}})",
                  "t.json: /animations/go/bones/a/spin: unknown key"},
             Case{R"({"bones": [{"name": "a"}], "animations": {"go": {"duration": 0.5,
                  "events": [{"time": 1, "name": "e"}]}}})",
                  "t.json: /animations/go/duration: shorter than its last key"},
             Case{R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a":
                  {"translate": [{"time": 0, "curve": "bouncy"}]}}}}})",
                  "t.json: /animations/go/bones/a/translate/0/curve: expected"},
         }) {
        const SkeletonLoadResult r = ParseSkeleton(c.json, "t.json");
        EXPECT_FALSE(r.ok());
        // rfind with position 0 can match only at the start, so this is a prefix test, and the
        // expected texts may stop before the details.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    }
    // A file that cannot be opened has no place inside it to name, so the message is the path and
    // the reason, compared whole.
    const SkeletonLoadResult missing = LoadSkeletonFile("/nonexistent/truck.json");
    EXPECT_EQ(missing.error, "/nonexistent/truck.json: cannot be opened");
}

}  // namespace
}  // namespace orvane
