/*
 * Runs the reward presentation from template to closing, with balance data loaded from disk.
 * Present builds the overlay and starts it, Tap sends one press, and Shown turns the visible
 * labels into a single string to compare. The root is held by a Ref, so Open can tell when the
 * presentation has destroyed itself.
 */
#include "game/kit/rewards/RewardsContainer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/data/MyUtils.h"
#include "game/kit/rewards/DisasterRewardBoost.h"
#include "game/kit/rewards/DisasterRewardGems.h"
#include "game/kit/rewards/RewardsScreens.h"

namespace orvane {
namespace {

// The presentation as the game builds it, over the shipped boost list.
class RewardsContainerTest : public ContextFixture {
protected:
    RewardsContainerTest() {
        const auto error = LoadBalance(ORVANE_SOURCE_DIR "/assets/data", balance);
        // ASSERT macros return from the function, which a constructor does not allow, so a failed
        // load is reported and the test goes on.
        EXPECT_FALSE(error) << error->message();
    }

    RewardsContainer* Present(std::vector<Reward> rewards) {
        SceneObject* root = world->CreateFromTemplate(RewardsOverlayTemplate(context()));
        presentation = MakeRef(root);
        auto* container = root->GetComponent<RewardsContainer>();
        container->Init(std::move(rewards), true);
        Ticks(1);
        return container;
    }
    void Tap() {
        // The container reacts to the press alone; the release is queued as well so that the next
        // Tap counts as a new press.
        world->input().QueuePointer({PointerPhase::Down, 0, {300, 300}});
        world->input().QueuePointer({PointerPhase::Up, 0, {300, 300}});
        Ticks(1);
    }
    bool Open() const { return presentation.Get() != nullptr; }
    // What the presentation shows now: "gems 12", "boost Boost2x1h" or "".
    std::string Shown(RewardsContainer* container) const {
        SceneObject* shown = container->prevObj.Get();
        if (shown == nullptr) {
            return "";
        }
        if (auto* gems = shown->FindComponentBelow<DisasterRewardGems>()) {
            return "gems " + gems->text_Amount->text();
        }
        if (auto* boost = shown->FindComponentBelow<DisasterRewardBoost>()) {
            return "boost " + boost->text_Multiplier->text() + " " + boost->text_Duration->text() +
                   " | " + boost->text_Help->text();
        }
        return "?";
    }

    bool PlayedBoostSound() const {
        const AudioClip& clip = sound().sfx.boostRewardGet;
        for (const PlayedSound& s : out.record()) {
            // A recorded sound may carry the clip's path or its name, and either one counts.
            if (s.clip == clip.path || s.clip == clip.name) {
                return true;
            }
        }
        return false;
    }

    Ref<SceneObject> presentation;
};

TEST_F(RewardsContainerTest, EachTapShowsTheNextRewardAndTheTapAfterTheLastCloses) {
    RewardsContainer* c = Present({Reward{200, 157, ""}, Reward{}, Reward{0, 0, "Boost2x1h"}});
    EXPECT_EQ(Shown(c), "gems +157") << "the amount paid, not the maximum";
    // Sound belongs to the boost branch, so a gem reward must leave none in the record.
    EXPECT_FALSE(PlayedBoostSound());

    // An entry with neither gems nor an item shows nothing and takes its own tap.
    Tap();
    // The gem card is gone and no other took its place, yet the presentation stays open for the
    // next tap.
    EXPECT_EQ(Shown(c), "");
    ASSERT_TRUE(Open());
    Tap();
    // The hour is formatted by the same function that the card uses, so this checks the duration
    // of 3600 seconds and not the style of the text.
    EXPECT_EQ(Shown(c), "boost x2 " + MyUtils::SecondsToTime(3600) +
                            " | Visit the Boost tab to activate Boosts");
    EXPECT_TRUE(PlayedBoostSound());
    ASSERT_TRUE(Open());
    Tap();
    EXPECT_FALSE(Open());
}

TEST_F(RewardsContainerTest, AnEmptyListClosesAtOnce) {
    // Init already asks for the overlay's destruction here, so the pointer that Present returns
    // must not be used.
    Present({});
    EXPECT_FALSE(Open());
}

TEST_F(RewardsContainerTest, AVideoBoostPointsToTheRunningList) {
    // This item id alone selects the wording about active boosts. Searching for that part keeps
    // the boost's factor and duration out of the check.
    RewardsContainer* c = Present({Reward{0, 0, "AdReward"}});
    EXPECT_NE(Shown(c).find("Visit the Boost tab to view active Boosts"), std::string::npos);
}

}  // namespace
}  // namespace orvane
