/*
 * Checks the small animation helpers by ticking a world in fixed steps and reading back sprites,
 * track times and object lifetimes. Frame clips run through MyAnimator, while skeleton tests share
 * a person parsed from inline JSON whose animation lengths set the times to wait for. Character
 * tests build on the same fixture and change the saved project between ticks, since the character
 * picks up phases and completion from there. A Ref that turns null is how the tests see that an
 * object was destroyed.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/motion/SkeletonLoader.h"
#include "engine/motion/SkeletonView.h"
#include "engine/motion/Tweener.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"
#include "game/context/ContextFixture.h"
#include "game/kit/anim/AnimPlayOnceAndDie.h"
#include "game/kit/anim/Flash.h"
#include "game/kit/anim/InGameCharacter.h"
#include "game/kit/anim/MyAnimator.h"
#include "game/kit/anim/SpineGraphicStartTimeRandomiser.h"

namespace orvane {
namespace {

// A person: a body bone under the feet, with working and celebrating animations.
constexpr const char* kPerson = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 50}],
  "pictures": {"figure": {"sprite": "emoji:1f9d1", "width": 100, "height": 100}},
  "slots": [{"name": "figure", "bone": "body", "picture": "figure"}],
  "animations": {
    "idle": {"duration": 3, "bones": {"body": {"translate": [{"time": 0, "y": 0}, {"time": 3, "y": 0}]}}},
    "work": {"duration": 2.5, "bones": {"body": {"rotate": [{"time": 0, "value": 0}, {"time": 2.5, "value": 0}]}}},
    "anim_idle": {"duration": 4, "bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 4, "x": 1, "y": 1}]}}},
    "action_celebrate": {"duration": 1.5, "bones": {"body": {"translate": [{"time": 0, "y": 0}, {"time": 1.5, "y": 0}]}}},
    "pop": {"duration": 0.5}
  }
})";

// Parses the definition anew on each call. A parse error fails the test with the loader's message.
std::shared_ptr<const SkeletonDefinition> Person() {
    SkeletonLoadResult loaded = ParseSkeleton(kPerson, "person.json");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.skeleton;
}

// Holds the clip that the animator tests play. The animator writes its progress into this very
// object, so tests read currentFrame from it, and it has to outlive the animator's use of it.
class AnimHelpersTest : public ContextFixture {
protected:
    // Small steps, so frame boundaries are crossed one at a time.
    void Run(float seconds, float step = 1.0f / 240) {
        // Takes whole steps until the time is reached, so it may overrun by up to about one step.
        for (float t = 0; t < seconds; t += step) {
            world->Tick(step);
        }
    }
    // With playing false nothing starts, which lets a test adjust the clip first and call SetState
    // itself. The frames are filled in here either way.
    MyAnimator* Animator(bool playing) {
        SceneObject* o = world->CreateObject("clip");
        o->SetActive(false);
        o->AddComponent<Image>();
        auto* animator = o->AddComponent<MyAnimator>();
        o->SetActive(true);
        clip.AnimationFrames = {"f1.png", "f2.png", "f3.png", "f4.png"};
        if (playing) {
            animator->SetState(clip);
        }
        return animator;
    }
    MyAnimationState clip;
};

TEST_F(AnimHelpersTest, ClipThatDoesNotLoopEndsOnItsLastFrameOnce) {
    MyAnimator* animator = Animator(false);
    clip.Loop = false;
    int ends = 0;
    clip.SetOnAnimEnd([&] { ++ends; });
    animator->SetState(clip);
    // Four frames at 30 per second last 4/30 s, or 32 steps of 1/240 s. This run takes 31 steps
    // and stops just short of the end; the next run takes four more and crosses it.
    Run(3.8f / 30);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(animator->isPlaying);
    Run(0.4f / 30);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(animator->isPlaying);
    // Frames are counted from 1, so 4 is the last one, f4.png.
    EXPECT_EQ(clip.currentFrame, 4);
    EXPECT_EQ(animator->GetCurrentSprite(), "f4.png");
    EXPECT_EQ(animator->currentAnim, nullptr);
    // More time after the end shows that the callback does not repeat and the last picture stays.
    Run(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(animator->GetCurrentSprite(), "f4.png");
}

TEST_F(AnimHelpersTest, ReversedLoopWrapsFromTheFirstFrameToTheLast) {
    MyAnimator* animator = Animator(false);
    animator->SetState(clip, true, true, true);
    // Played backwards, the clip begins on its last frame.
    EXPECT_EQ(clip.currentFrame, 4);
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        frames.push_back(clip.currentFrame);
        // The small excess carries each tick just past a frame boundary despite float rounding.
        // Six ticks add only 0.6 ms to frames of about 33 ms, so none is skipped.
        world->Tick(1.0f / 30 + 1e-4f);
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 3, 2, 1, 4, 3}));
    EXPECT_TRUE(animator->isPlaying);
}

TEST_F(AnimHelpersTest, ClipThatEndsCanTakeItsObjectWithIt) {
    MyAnimator* animator = Animator(false);
    clip.Loop = false;
    clip.DestroyOnEnd = true;
    const Ref<SceneObject> object = MakeRef(&animator->object());
    animator->SetState(clip);
    // 0.2 s is longer than the clip's 4/30 s, so the end has been reached and the object removed.
    Run(0.2f);
    EXPECT_EQ(object.Get(), nullptr);
}

// A refused clip leaves the animator idle and logs its frame count and pace. The empty clip still
// has the default 30 frames per second, so only its missing frames rule it out.
TEST_F(AnimHelpersTest, ClipsWithoutFramesOrPaceAreRefused) {
    MyAnimator* animator = Animator(false);
    MyAnimationState empty;
    animator->SetState(empty);
    EXPECT_EQ(animator->currentAnim, nullptr);
    clip.FPS = 0;
    animator->SetState(clip);
    EXPECT_FALSE(animator->isPlaying);
    Run(0.1f);  // nothing divides by its pace
    EXPECT_TRUE(log.Contains("a clip of 0 frames at 30 frames per second"));
    EXPECT_TRUE(log.Contains("a clip of 4 frames at 0 frames per second"));
}

TEST_F(AnimHelpersTest, FlashAppearsAtItsColourFadesAndHides) {
    SceneObject* o = world->CreateObject("flash");
    SceneObject* picture = world->CreateObject("image_Flash", o);
    auto* image = picture->AddComponent<Image>();
    // Set before Flash is added: this is the colour, alpha included, that DoFlash must bring back
    // after a fade has changed it.
    image->color = {1, 0.9f, 0.5f, 0.8f};
    auto* flash = o->AddComponent<Flash>();
    flash->time = 0.5f;
    EXPECT_FALSE(picture->active());
    image->color.a = 0;  // whatever a previous fade left
    flash->DoFlash();
    EXPECT_TRUE(picture->active());
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    EXPECT_FLOAT_EQ(image->color.g, 0.9f);
    Run(0.25f);
    // Halfway through the 0.5 s a linear fade from 0.8 would stand at 0.4.
    EXPECT_GT(image->color.a, 0.4f);  // ease-in: slow at first
    // Brings the total to 0.55 s, just past the fade, after which the picture is switched off.
    Run(0.3f);
    EXPECT_FALSE(picture->active());
}

TEST_F(AnimHelpersTest, ReducedMotionKeepsAFlashHidden) {
    world->display.reducedMotion.Value = true;
    SceneObject* o = world->CreateObject("flash");
    SceneObject* picture = world->CreateObject("image_Flash", o);
    picture->AddComponent<Image>();
    auto* flash = o->AddComponent<Flash>();
    flash->DoFlash();
    EXPECT_FALSE(picture->active());
    // No tween may be started either, not merely one that runs unseen.
    EXPECT_EQ(Tweener::Of(*picture).runningCount(), 0u);
}

TEST_F(AnimHelpersTest, OneOffSkeletonRemovesItselfAtTheFirstEnd) {
    SceneObject* o = world->CreateObject("burst");
    auto* skeleton = o->AddComponent<SkeletonView>(Person());
    o->AddComponent<AnimPlayOnceAndDie>();
    const Ref<SceneObject> ref = MakeRef(o);
    // "pop" lasts 0.5 s and is played once, so the object is still there after 0.3 s and gone by
    // 0.7 s.
    skeleton->player().Play(0, "pop", false);
    Run(0.3f, 1.0f / 60);
    EXPECT_NE(ref.Get(), nullptr);
    Run(0.4f, 1.0f / 60);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(AnimHelpersTest, StartTimeRandomiserSpreadsTheFirstTrack) {
    // One seeded generator serves all four people, so each draws the next number and the outcome
    // is repeatable. A generator per person with the same seed would start them all alike.
    Random seeded(3);
    std::vector<float> starts;
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = world->CreateObject("person");
        o->SetActive(false);
        auto* skeleton = o->AddComponent<SkeletonView>(Person());
        skeleton->player().Play(0, "idle", true);
        auto* randomiser = o->AddComponent<SpineGraphicStartTimeRandomiser>();
        randomiser->skeletonGraphic = MakeRef(skeleton);
        randomiser->SetRandom(&seeded);
        // Activation is what applies the random start, so the track, the skeleton reference and
        // the generator must be in place before it. No tick follows, so the time read next is the
        // offset alone, within the 3 s of "idle".
        o->SetActive(true);
        const float t = skeleton->player().trackTime(0);
        EXPECT_GE(t, 0);
        EXPECT_LT(t, 3);
        starts.push_back(t);
    }
    EXPECT_NE(starts[0], starts[1]);
}

// Adds a character with two places to move to and a project whose first phase has begun.
class CharacterTest : public AnimHelpersTest {
protected:
    CharacterTest() {
        // The phase list needs entries up to phase 4 at least, as a test raises phases[3]
        // directly.
        save->GetCurrentProject().phases.resize(15);
        save->GetCurrentProject().phases[0].level = 1;
    }
    InGameCharacter* Character() {
        scene = world->CreateObject("Characters");
        spot = world->CreateObject("Spot", scene);
        stage = world->CreateObject("Stage", scene);
        SceneObject* o = world->CreateObject("Character1", scene);
        o->SetActive(false);
        o->layout().anchoredPosition = {120, 40};
        o->layout().scale = {0.8f, 0.8f};
        skeleton = o->AddComponent<SkeletonView>(Person());
        auto* character = o->AddComponent<InGameCharacter>(context());
        character->skeletonGraphic = MakeRef(skeleton);
        character->animations = {"idle", "work"};
        character->animationsAfterCompletion = {"anim_idle", "action_celebrate"};
        // This rule acts on completion only, as phase 0 means never on a phase, and it enlarges
        // the character to 1.5.
        character->reparenting.push_back({MakeRef(spot), 0, true, {1.5f, 1.5f}});
        // This rule acts on phase 4 only, and its zero scale keeps the character's own 0.8.
        character->reparenting.push_back({MakeRef(stage), 4, false, {0, 0}});
        character->SetRandom(&random);
        o->SetActive(true);
        return character;
    }
    // Gives an empty string when nothing plays on the track, so tests can compare names without a
    // null check.
    std::string On(size_t track) const {
        const AnimationDefinition* a = skeleton->player().animationOn(track);
        return a != nullptr ? a->name : "";
    }

    SceneObject* scene = nullptr;
    SceneObject* spot = nullptr;
    SceneObject* stage = nullptr;
    SkeletonView* skeleton = nullptr;
};

TEST_F(CharacterTest, WorksTogetherOnItsTracksUntilTheProjectIsDone) {
    InGameCharacter* character = Character();
    // A tick of zero length lets the character start without moving time on, so the track time
    // read below is its start offset.
    world->Tick(0);
    EXPECT_EQ(On(0), "idle");
    EXPECT_EQ(On(1), "work");
    const float start = skeleton->player().trackTime(0);
    // Both tracks must share one offset or the layered movements would drift apart. The limit of 2
    // lies within both animations, 3 s and 2.5 s long.
    EXPECT_FLOAT_EQ(skeleton->player().trackTime(1), start);
    EXPECT_LE(start, 2);
    EXPECT_EQ(character->object().parent(), scene);

    // Phase 4 moves it to the stage, at the stage's own place and with its own scale.
    save->GetCurrentProject().phases[3].level = 1;
    // The character looks at the save while ticking, so the raised level takes effect only now.
    // Phase n is stored at phases[n - 1].
    world->Tick(1.0f / 60);
    EXPECT_EQ(character->object().parent(), stage);
    EXPECT_EQ(character->object().layout().anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(character->object().layout().scale, (Vector2{0.8f, 0.8f}));
    EXPECT_EQ(character->knownPhase, 4);

    save->GetCurrentProject().isCompleted = true;
    world->Tick(1.0f / 60);
    EXPECT_TRUE(character->knownCompleted);
    EXPECT_EQ(On(0), "anim_idle");
    EXPECT_EQ(On(1), "action_celebrate");
    // Both rules hold now; the phase rule comes last in the list, so it wins.
    EXPECT_EQ(character->object().parent(), stage);
}

TEST_F(CharacterTest, CharacterOfACompletedProjectOnlyCelebrates) {
    save->GetCurrentProject().isCompleted = true;
    InGameCharacter* character = Character();
    // Drops the phase 4 rule before the first tick, leaving only the move to the spot on
    // completion.
    character->reparenting.pop_back();
    world->Tick(0);
    EXPECT_EQ(On(0), "anim_idle");
    EXPECT_EQ(On(1), "action_celebrate");
    EXPECT_EQ(On(2), "");
    // The bound allows one frame on top of a start offset of at most 1 s.
    EXPECT_LE(skeleton->player().trackTime(1), 1.0f + 1.0f / 60);
    EXPECT_EQ(character->object().parent(), spot);
    EXPECT_EQ(character->object().layout().scale, (Vector2{1.5f, 1.5f}));
    // Three seconds are twice the 1.5 s of the celebration, so finding it still on its track shows
    // that it does not run out.
    Run(3, 1.0f / 30);
    EXPECT_EQ(On(0), "anim_idle");
    EXPECT_EQ(On(1), "action_celebrate");
}

}  // namespace
}  // namespace orvane
