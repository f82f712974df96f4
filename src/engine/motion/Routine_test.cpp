/*
 * Pins down in which frame each step of a routine runs. The fixture counts frames while ticking a
 * world, and the actions write their name and frame number to a journal, so a whole schedule is
 * compared as one list such as A@1, B@5. The tests cover timed waits, frame waits, conditions,
 * end-of-frame waits, and stopping or hiding the object.
 */
#include "engine/motion/Routine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/motion/Routines.h"

namespace orvane {
namespace {

using Journal = std::vector<std::string>;

// Steps a world by fixed frames and notes the frame number each action ran in.
struct Fixture {
    World world;
    SceneObject* object = world.CreateObject("popup");
    Journal journal;
    int frame = 0;

    // The frame number is read when the action runs, not when it is made. The action keeps a
    // pointer to the fixture, which must outlive the world's use of it.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what + "@" + std::to_string(frame)); };
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the tick, so the first frame is number 1.
            ++frame;
            world.Tick(dt);
        }
    }
};

TEST(Routine, WaitsSecondsFromTheFrameThePreviousStepRan) {
    Fixture f;
    Routines::Of(*f.object)
        .Start()
        .Then(f.Note("A"))
        .Wait(0.5f)
        .Then(f.Note("B"))
        .Wait(0.25f)
        .Wait(0.25f)
        .Then(f.Note("C"));
    // A runs in frame 1 and its wait counts from there: four frames of 0.125 s reach 0.5 s in
    // frame 5. The two waits of 0.25 s take two frames each, which leads to frame 9.
    f.Run(12, 0.125f);
    EXPECT_EQ(f.journal, (Journal{"A@1", "B@5", "C@9"}));
    EXPECT_EQ(Routines::Of(*f.object).runningCount(), 0u);
}

TEST(Routine, OvershootCarriesIntoTheNextWait) {
    Fixture f;
    Routines::Of(*f.object)
        .Start()
        .Wait(0.25f)
        .Then(f.Note("A"))
        .Wait(0.25f)
        .Then(f.Note("B"))
        .Wait(0.5f)
        .Then(f.Note("C"));
    // After an empty first frame, 0.375 s frames: A is due at 0.25 s, B at 0.5 s, C at 1 s.
    f.Run(1, 0.0f);
    // Frame 2 reaches 0.375 s, runs A and carries 0.125 s over. Frame 3 makes that 0.5 s, runs B
    // and carries 0.25 s. Frame 4 makes 0.625 s, enough for C.
    f.Run(4, 0.375f);
    EXPECT_EQ(f.journal, (Journal{"A@2", "B@3", "C@4"}));
}

TEST(Routine, WaitFrameAndWaitUntilGoOnInLaterFrames) {
    Fixture f;
    bool open = false;
    Routines::Of(*f.object)
        .Start()
        .Then(f.Note("A"))
        .WaitFrame()
        .Then(f.Note("B"))
        .WaitUntil([&] { return open; })
        .Then(f.Note("C"));
    // The condition is first checked in frame 2, right after B, and fails there and in frame 3; C
    // runs in frame 4, once open is true.
    f.Run(3, 0.1f);
    open = true;
    f.Run(1, 0.1f);
    EXPECT_EQ(f.journal, (Journal{"A@1", "B@2", "C@4"}));
}

// Notes its OnFrame, to place routine steps among the frame's OnFrame calls.
class FrameNote : public Component {
    ORVANE_COMPONENT(FrameNote, Component)
public:
    explicit FrameNote(std::function<void()> note) : note_(std::move(note)) {}

protected:
    void OnFrame() override { note_(); }

private:
    std::function<void()> note_;
};

TEST(Routine, WaitEndOfFrameGoesOnInTheSameFrameAfterEveryOnFrame) {
    Fixture f;
    // Created after the routine's object, so its OnFrame comes later in the frame.
    f.world.CreateObject("later")->AddComponent<FrameNote>(f.Note("later"));
    Routines::Of(*f.object)
        .Start()
        .Then(f.Note("A"))
        .WaitEndOfFrame()
        .Then(f.Note("B"))
        .WaitEndOfFrame()
        .Then(f.Note("C"))
        .WaitFrame()
        .Then(f.Note("D"));
    f.Run(3, 0.1f);
    // C waits for the end of frame 2, because its wait began at the end of frame 1. D comes before
    // "later" in frame 3, since the routine's object was created first.
    EXPECT_EQ(f.journal, (Journal{"A@1", "later@1", "B@1", "later@2", "C@2", "D@3", "later@3"}));
    EXPECT_EQ(f.world.frameEnded.ConnectionCount(), 0u) << "let go once nothing waits";
}

TEST(Routine, WaitEndOfFramePausesWhileHiddenAndStopsWithItsObject) {
    Fixture f;
    Routines::Of(*f.object)
        .Start()
        .WaitEndOfFrame()
        .Then(f.Note("A"))
        .WaitEndOfFrame()
        .Then(f.Note("B"))
        .WaitEndOfFrame()
        .Then(f.Note("C"));
    f.Run(1, 0.1f);
    // Hidden after A ran, the routine misses frame 2 and keeps its place. Shown again, it runs B
    // at the end of frame 3, and destroying the object drops C.
    f.object->SetActive(false);
    EXPECT_EQ(f.world.frameEnded.ConnectionCount(), 0u) << "no call into a hidden one";
    f.Run(1, 0.1f);
    f.object->SetActive(true);
    f.Run(1, 0.1f);
    f.world.Destroy(f.object);
    f.Run(1, 0.1f);
    EXPECT_EQ(f.journal, (Journal{"A@1", "B@3"}));
    EXPECT_EQ(f.world.rootCount(), 0u);
    EXPECT_EQ(f.world.frameEnded.ConnectionCount(), 0u);
}

TEST(Routine, SixtiethsOfASecondAddUpToHalfASecond) {
    Fixture f;
    Routines::Of(*f.object).Start().Then(f.Note("A")).Wait(0.5f).Then(f.Note("B"));
    // A takes frame 1 and thirty more frames make the half second. The sum of rounded sixtieths
    // may fall just short, which the slack in Routine allows for.
    f.Run(31, 1.0f / 60);
    EXPECT_EQ(f.journal, (Journal{"A@1", "B@31"}));
}

TEST(Routine, StopsWithItsObjectOrWhenStopped) {
    Fixture f;
    auto& routines = Routines::Of(*f.object);
    // Every step returns the routine itself, so the chain can end in id().
    const uint64_t a = routines.Start().Wait(0.25f).Then(f.Note("stopped")).id();
    // This action would use the object after its destruction if the routine outlived it.
    routines.Start().Wait(0.5f).Then([&] { f.object->SetName("gone"); });
    routines.Stop(a);
    f.Run(1, 0.25f);
    f.world.Destroy(f.object);
    f.Run(3, 0.25f);
    EXPECT_TRUE(f.journal.empty());
    EXPECT_EQ(f.world.rootCount(), 0u);
}

}  // namespace
}  // namespace orvane
