/*
 * Drives the completion card, the response to the completion event, the congratulation popup and
 * the name banner through a ticking world, with no real backend. CompletionTest owns the event and
 * counts its raises; CompletionHandlerTest adds a popup stack, a parent for overlays and the built
 * handler. The tests move time on with Seconds, press buttons by emitting their click, and script
 * the backend's answer after the request has gone out. Results are read from the objects in the
 * scene, the save in memory and, through StoredSave, the save on disk.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/PopupContainer.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/kit/look/Look.h"
#include "game/screens/completion/CompleteProject.h"
#include "game/screens/completion/CompletedPopup.h"
#include "game/screens/completion/CompletionFixture_test.h"
#include "game/screens/completion/CompletionScreens.h"
#include "game/screens/completion/ProjectCompletedHandler.h"
#include "game/screens/completion/ProjectCompletedOverlay.h"

namespace orvane {
namespace {

using backend::PlayFabError;
using backend::testing::FakeBackendClient;

// Wraps raw JSON as the script's return value. A call that succeeds with "false" can so be told
// apart from a call that fails, and both must end in owed gems.
backend::ExecuteCloudScriptResult ScriptAnswer(const std::string& json) {
    backend::ExecuteCloudScriptResult result;
    result.FunctionResult = backend::JsonText{json};
    return result;
}

// Counts raises instead of setting a flag, so a test can tell a single raise from a repeated one.
struct CountingReceiver : GameEventReceiver {
    void OnEventRaised() override { ++raised; }
    int raised = 0;
};

class CompletionTest : public CompletionFixture {
protected:
    CompletionTest() { event.RegisterListener(&receiver); }
    // The handler and the cards hold the event until the world ends.
    ~CompletionTest() override { CloseApp(); }

    const SingleProjectData& Project1() const { return balance.projectData.GetProject(1); }
    // The completion card as the phase list places it, set up for project 1.
    Ref<CompleteProject> MakeCard() {
        // The card is set up before its first frame. The returned Ref turns false once the card is
        // destroyed, which is how the tests see that it has gone.
        SceneObject* list = world().CreateObject("List");
        SceneObject* root = world().CreateFromTemplate(CompleteProjectTemplate(ctx(), event), list);
        auto* card = root->GetComponent<CompleteProject>();
        card->Init(Project1());
        return MakeRef(card);
    }
    // Emits the click directly, without pointer input or layout, so what is tested is the card's
    // own response to a press.
    static void Press(ProjectListCard& card) {
        card.button_Unlock.Get()->object().GetComponent<Button>()->onClick.Emit();
    }
    // Counts the plays of a clip at exactly this volume; a recorded sound may be known by the
    // clip's path or by its name. Comparing floats with == works because 0.5 and 1 are exact.
    int Played(const AudioClip& clip, float volume) const {
        int count = 0;
        for (const PlayedSound& s : context->out.record()) {
            if ((s.clip == clip.path || s.clip == clip.name) && s.volume == volume) {
                ++count;
            }
        }
        return count;
    }

    // Both are members of the derived fixture, so they are destroyed before the base fixture's
    // members. The destructor's body runs earlier still, while the two exist.
    GameEvent event{"onCompletedEvent"};
    CountingReceiver receiver;
};

TEST_F(CompletionTest, TheCardOpensWithItsPhaseAndCompletingSavesRaisesAndCheers) {
    Ref<CompleteProject> card = MakeCard();
    // The phase that opens the card. It has no level yet, so after 0.2 s the card must still show
    // its preAvailable side.
    const int32_t c = Project1().completionAfterPhase;
    Seconds(0.2f);
    EXPECT_FALSE(card->isAvailable);
    EXPECT_TRUE(card->preAvailable.Get()->active());
    EXPECT_FALSE(card->available.Get()->active());
    EXPECT_EQ(card->button_Unlock.Get()->cost, Project1().costToComplete);

    // Level 1 is enough to make the card available; the card notices it by itself in the following
    // frames.
    save->GetCurrentProject().GetPhaseSaveData(c).level = 1;
    Seconds(0.1f);
    EXPECT_TRUE(card->isAvailable);
    EXPECT_TRUE(card->available.Get()->active());
    EXPECT_FALSE(card->preAvailable.Get()->active());

    // Without the money nothing happens.
    Press(*card.Get());
    EXPECT_FALSE(save->GetCurrentProject().isCompleted);
    EXPECT_EQ(receiver.raised, 0);

    // Paying from cost + 5 must leave 5, which shows that the price is taken once and in full.
    const double cost = Project1().costToComplete;
    save->data.SetCurrentProjectCurrency(cost + 5);
    Press(*card.Get());
    EXPECT_TRUE(save->GetCurrentProject().isCompleted);
    EXPECT_DOUBLE_EQ(save->data.currentProjectCurrency(), 5);
    EXPECT_EQ(receiver.raised, 1);
    EXPECT_TRUE(StoredSave()->GetProject(1).isCompleted) << "completing saves at once";
    // One play of each of the three sounds, the cheers at half volume and the completion sound at
    // full, adds up to 3.
    const SFX& sfx = ctx().sound.sfx;
    EXPECT_EQ(Played(sfx.cheer, 0.5f) + Played(sfx.cheer2, 0.5f) + Played(sfx.completeProject, 1),
              3);
    EXPECT_TRUE(card->completed.Get()->active());
    EXPECT_FALSE(card->preCompleted.Get()->active());

    // It celebrates, leaves and is gone.
    Seconds(ProjectListCard::kCelebrationSeconds - 0.2f);
    EXPECT_TRUE(card);
    Seconds(2);
    EXPECT_FALSE(card);
}

// The project is complete before Init, so the card has to remove itself within a single frame,
// without a celebration.
TEST_F(CompletionTest, ACompleteProjectNeverShowsTheCard) {
    save->GetCurrentProject().isCompleted = true;
    Ref<CompleteProject> card = MakeCard();
    world().Tick(kFrame);
    EXPECT_FALSE(card);
}

// The completion response: 10 gems asked for, owed (and saved at once) when the grant fails
// in any way; the snapshot after 4 s, the popup 10 s later only for a project never reset.
class CompletionHandlerTest : public CompletionTest {
protected:
    CompletionHandlerTest() {
        SceneObject* popupsObject = world().CreateObject("Popups");
        popups = popupsObject->AddComponent<PopupContainer>();
        overlays = world().CreateObject("Overlays");
        BuildProjectCompletedHandler(world(), nullptr, ctx(), event, popups, overlays);
        // Gives the handler a frame to start listening before a test raises the event.
        world().Tick(kFrame);
    }
    // Counts what hangs below the container. An overlay stays there until its close button is
    // pressed, so the count grows over a test with several completions.
    size_t Overlays() const { return overlays->ComponentsBelow<ProjectCompletedOverlay>().size(); }
    size_t CompletedPopups() const {
        return popups->object().ComponentsBelow<CompletedPopup>().size();
    }

    PopupContainer* popups = nullptr;
    SceneObject* overlays = nullptr;
};

TEST_F(CompletionHandlerTest, TheGemsAreOwedAndSavedWheneverTheGrantFails) {
    // One way the grant can end: whether the player is logged in, how the backend answers, and how
    // many gems must be owed afterwards.
    struct Case {
        const char* name;
        bool loggedIn;
        std::function<void(FakeBackendClient&)> answer;
        int owed;
    };
    const std::vector<Case> cases{
        {"granted", true, [](FakeBackendClient& b) { b.script.Succeed(ScriptAnswer("true")); }, 0},
        {"script says no", true,
         [](FakeBackendClient& b) { b.script.Succeed(ScriptAnswer("false")); }, 10},
        {"call fails", true,
         [](FakeBackendClient& b) { b.script.Fail(PlayFabError{.ErrorMessage = "down"}); }, 10},
        {"offline", false, [](FakeBackendClient&) {}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 3 shows that a debt is added to an older one: a failed grant gives 3 + 10
        // = 13, not 10.
        save->data.unclaimedGems = 3;
        backend.loggedIn = c.loggedIn;
        // Drops the previous case's request, so that the check below sees this case's alone.
        backend.script.requests.clear();
        event.Raise();
        // Logged in, the completion sends a single request for 10 gems. Offline it sends none, and
        // the empty answer below has nothing to resolve.
        EXPECT_EQ(RewardCalls(), c.loggedIn ? std::vector<std::string>{R"({"amount":10})"}
                                            : std::vector<std::string>{});
        c.answer(backend);
        EXPECT_EQ(save->data.unclaimedGems, 3 + c.owed);
        if (c.owed > 0) {
            EXPECT_EQ(StoredSave()->data.unclaimedGems, 3 + c.owed)
                << "the debt is on disk before the next periodic save";
        }
        backend.inventory.calls.clear();
    }
}

TEST_F(CompletionHandlerTest, TheSnapshotComesAfterFourSecondsAndThePopupTenSecondsLater) {
    // Without a login this first completion sends no request, so the one counted further down
    // belongs to the second completion.
    backend.loggedIn = false;
    event.Raise();
    // The checks fall at 3.9 s and 4.1 s, either side of the overlay's 4 s. The popup's 10 s run
    // from the overlay, so it is absent at 13.9 s and present at 14.2 s.
    Seconds(ProjectCompletedHandler::kOverlayDelay - 0.1f);
    EXPECT_EQ(Overlays(), 0u);
    Seconds(0.2f);
    EXPECT_EQ(Overlays(), 1u);
    Seconds(ProjectCompletedHandler::kPopupDelay - 0.2f);
    EXPECT_EQ(CompletedPopups(), 0u);
    Seconds(0.3f);
    ASSERT_EQ(CompletedPopups(), 1u);
    EXPECT_EQ(popups->popups.size(), 1u) << "the popup joins the stack";

    // A reset project gets the snapshot but no popup, and still asks for its gems.
    backend.loggedIn = true;
    // Any reset count other than 0 holds the popup back. The wait of 4 + 10 + 1 = 15 s outlasts
    // both delays, so a popup would have shown by then; the second overlay joins the first, which
    // was not closed.
    save->GetCurrentProject().timesReset = 1;
    event.Raise();
    EXPECT_EQ(RewardCalls().size(), 1u);
    Seconds(ProjectCompletedHandler::kOverlayDelay + ProjectCompletedHandler::kPopupDelay + 1);
    EXPECT_EQ(Overlays(), 2u);
    EXPECT_EQ(CompletedPopups(), 1u);
}

TEST_F(CompletionTest, ThePopupNamesTheProjectAndShowsItsMostAdvancedHelper) {
    SceneObject* holder = world().CreateObject("Popups");
    holder->AddComponent<PopupContainer>();
    auto make = [&] {
        return world()
            .CreateFromTemplate(CompletedPopupTemplate(ctx()), holder)
            ->GetComponent<CompletedPopup>();
    };
    const SingleProjectData& project = Project1();
    CompletedPopup* popup = make();
    popup->Init(1);
    EXPECT_EQ(popup->text_Main.Get()->text(),
              "Great work on completing this " + project.projectType +
                  " project! This project will continue earning KelmoCoin as the community "
                  "benefits. You can keep working on it to increase your KelmoCoin output or you "
                  "can start a new project from the World Map.");
    EXPECT_EQ(popup->characterIcon.Get()->sprite, project.GetPhase(1).helperIconSmall)
        << "no helper hired: phase 1's";

    // Phase 4 has the higher helper level, but phase 9 is further on and must win: the phase
    // number decides, not the level.
    save->GetCurrentProject().GetPhaseSaveData(4).helperLevel = 2;
    save->GetCurrentProject().GetPhaseSaveData(9).helperLevel = 1;
    popup = make();
    popup->Init(1);
    EXPECT_EQ(popup->characterIcon.Get()->sprite, project.GetPhase(9).helperIconSmall);

    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with". At 14 the text is the one for all projects built, and the project type passed
    // in must not appear in it.
    EXPECT_EQ(CompletedPopup::MainText(14, "anything")
                  .rfind("Wow, congratulations! You built all "
                         "the projects.",
                         0),
              0u);
    EXPECT_EQ(CompletedPopup::MainText(14, "anything").find("anything"), std::string::npos);
}

// Where the name banner draws: over the notification cards it slides across, under any overlay
// the player has open.
TEST_F(CompletionTest, TheNameBannerDrawsOverThePopupsAndUnderAnOpenOverlay) {
    SceneObject* canvas = world().CreateObject("Canvas");
    canvas->layout().Stretch();
    SceneObject* popups = look::Make(world(), "Popups", canvas);
    popups->layout().Stretch();
    // The stack needs something to draw, or it would have no entry in the collected list.
    look::Shape(popups, look::White());
    SceneObject* overlay = look::Make(world(), "Overlay", canvas);
    look::MakeOverlayPanel(world(), *overlay, ctx(), "Settings", {});
    GameEvent showName{"showProjectNameEvent"};
    // The banner is built after the overlay and must still draw under it, so the order of creation
    // alone cannot give the expected result.
    SceneObject* banner = BuildProjectNamePopup(world(), canvas, ctx(), showName);
    // The banner unregisters from the event when it goes, so it goes before the event does.
    struct EndFirst {
        // Locals are destroyed in reverse order, so this one, declared after showName, acts first,
        // also when an ASSERT leaves the test early. The tick of 0 s follows the Destroy without
        // moving time on.
        World& world;
        SceneObject* canvas;
        ~EndFirst() {
            world.Destroy(canvas);
            world.Tick(0);
        }
    } endFirst{world(), canvas};
    Seconds(0.1f);
    showName.Raise();
    Seconds(1);

    // Tells whether o is root or lies anywhere below it, by walking up the parents.
    const auto under = [](const SceneObject* o, const SceneObject* root) {
        for (; o != nullptr; o = o->parent()) {
            if (o == root) {
                return true;
            }
        }
        return false;
    };
    // Positions in drawing order, where a higher one draws on top; -1 means not found. Comparing
    // the last of one group with the first of the next proves that the groups do not interleave.
    int lastPopup = -1, firstBanner = -1, lastBanner = -1, firstOverlay = -1;
    const auto drawn = app.ui().Collect();
    for (int i = 0; i < static_cast<int>(drawn.size()); ++i) {
        const SceneObject* o = &drawn[static_cast<size_t>(i)].graphic->object();
        if (under(o, popups)) {
            lastPopup = i;
        } else if (under(o, banner)) {
            firstBanner = firstBanner < 0 ? i : firstBanner;
            lastBanner = i;
        } else if (under(o, overlay) && firstOverlay < 0) {
            firstOverlay = i;
        }
    }
    // These come before the comparisons because a missing group's -1 could satisfy EXPECT_LT
    // without proving anything.
    ASSERT_GE(firstBanner, 0) << "the banner is up";
    ASSERT_GE(lastPopup, 0);
    ASSERT_GE(firstOverlay, 0);
    EXPECT_LT(lastPopup, firstBanner);
    EXPECT_LT(lastBanner, firstOverlay);
}

}  // namespace
}  // namespace orvane
