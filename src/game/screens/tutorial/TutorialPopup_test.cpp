#include "game/screens/tutorial/TutorialPopup.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameEvent.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/anim/EntryAnimBase.h"
#include "game/screens/tutorial/TutorialEvents.h"
#include "game/screens/tutorial/TutorialFixture_test.h"
#include "game/screens/tutorial/TutorialScreens.h"

namespace orvane {
namespace {

// Counts the guide's entries and exits and finishes an exit at once.
class CountingAnim : public EntryAnimBase {
    ORVANE_COMPONENT(CountingAnim, EntryAnimBase)
public:
    int ins = 0;
    int outs = 0;
    void AnimateIn() override { ++ins; }
    void AnimateOut(std::function<void()> completion) override {
        ++outs;
        if (completion) {
            completion();
        }
    }
};

class Counter : public GameEventReceiver {
public:
    int raised = 0;
    void OnEventRaised() override { ++raised; }
};

class TutorialPopupTest : public TutorialFixture {
protected:
    // The world goes before the events its hands and listeners are registered with.
    ~TutorialPopupTest() override { world.reset(); }

    // The guide as the project screen builds it, with the steps given instead of the shipped
    // ones (none: only the conversation), and entry animations that count.
    TutorialPopup* Build(std::vector<Tutorial> steps = {}) {
        // Built inactive and shown once wired, as the project screen is.
        SceneObject* canvas = world->CreateObject("Canvas");
        canvas->SetActive(false);
        canvas->layout().Stretch();
        SceneObject* guide = BuildTutorialGuide(*world, canvas, canvas, context(), events);
        popup = guide->GetComponent<TutorialPopup>();
        popup->tutorials = std::move(steps);
        character = guide->Find("container")->AddComponent<CountingAnim>();
        bubble = guide->Find("container/SpeechBubble")->AddComponent<CountingAnim>();
        popup->characterEntryAnim = MakeRef<EntryAnimBase>(character);
        popup->speechBubbleEntryAnim = MakeRef<EntryAnimBase>(bubble);
        canvas->SetActive(true);
        return popup;
    }
    // Past the guide's first second, in which nothing starts, and one frame on.
    void PastFirstSecond() {
        while (popup->timeSinceStart < 1) {
            Frames(1);
        }
        Frames(1);
    }
    bool Showing() { return popup->container.Get()->active(); }
    std::string Text() { return popup->text_Tutorial.Get()->text(); }
    std::vector<std::string> Shown() {
        std::vector<std::string> lines;
        for (const std::string& line : log.Texts()) {
            if (line.starts_with("Show tutorial: ")) {
                lines.push_back(line.substr(15));
            }
        }
        return lines;
    }
    static Tutorial Step(std::string text, std::vector<TutorialCondition> triggers = {},
                         bool overrideStartHiding = true) {
        Tutorial step;
        step.text = std::move(text);
        step.triggerConditions = std::move(triggers);
        step.overrideStartHiding = overrideStartHiding;
        return step;
    }
    static TutorialCondition Level(int32_t phase, ConditionEvaluator eval, double value) {
        TutorialCondition c;
        c.conditionType = ConditionType::PhaseLevel;
        c.phaseNumber = phase;
        c.conditionEvaluator = eval;
        c.value = value;
        return c;
    }
    // Project 1's middle phase (half of its completion phase, rounded up) at a level.
    void MiddlePhaseAt(int32_t level) {
        const int32_t after = balance.projectData.GetProject(1).completionAfterPhase;
        project().GetPhaseSaveData((after + 1) / 2).level = level;
    }

    TutorialEvents events;
    TutorialPopup* popup = nullptr;
    CountingAnim* character = nullptr;
    CountingAnim* bubble = nullptr;
};

TEST_F(TutorialPopupTest, AStepWithoutConditionsShowsOnlyWhereAndWhenItMay) {
    struct Case {
        const char* what;
        bool overrideStartHiding;
        int32_t project;
        bool shows;
    };
    const std::vector<Case> cases = {
        {"kept from the start-up retirement", true, 1, true},
        {"retired silently at start", false, 1, false},
        {"on project 2", true, 2, false},
    };
    for (const Case& c : cases) {
        save->data.currentProject = c.project;
        MakeWorld();
        log.Clear();
        Build({Step("Hello", {}, c.overrideStartHiding)});
        Frames(58);
        EXPECT_FALSE(Showing()) << c.what << ": nothing in the first second";
        PastFirstSecond();
        EXPECT_EQ(Showing(), c.shows) << c.what;
        EXPECT_EQ(Shown(), c.shows ? std::vector<std::string>{"Hello"} : std::vector<std::string>{})
            << c.what;
    }
}

TEST_F(TutorialPopupTest, OneStepStartsAFrameAndANewOneReplacesTheStepShowing) {
    Counter firstExit;
    Counter secondStart;
    std::vector<Tutorial> steps = {Step("First"), Step("Second"), Step("Polite")};
    steps[0].onExitEvent = events.Get("firstExit");
    steps[1].onTriggerEvent = events.Get("secondStart");
    // Waits for the guide to be free: after the second, the first that asks for it.
    steps[2].onlyShowIfNoneShowing = true;
    steps[1].exitTriggerConditions = {Level(1, ConditionEvaluator::GreaterThan, 1)};
    events.Get("firstExit")->RegisterListener(&firstExit);
    events.Get("secondStart")->RegisterListener(&secondStart);
    Build(steps);
    PastFirstSecond();
    EXPECT_EQ(Shown(), std::vector<std::string>{"First"});
    EXPECT_EQ(popup->currentTutorialId, 0);
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(firstExit.raised, 1);
    EXPECT_EQ(secondStart.raised, 1);
    Frames(5);
    EXPECT_EQ(Shown().size(), 2u) << "the third waits while the second shows";
    project().GetPhaseSaveData(1).level = 2;
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Second", "Polite"}));
    events.Get("firstExit")->UnregisterListener(&firstExit);
    events.Get("secondStart")->UnregisterListener(&secondStart);
}

TEST_F(TutorialPopupTest, TheGuideLeavesWhenTheExitHoldsOnTheGameClock) {
    std::vector<Tutorial> steps = {Step("Tap")};
    TutorialCondition fiveSeconds;
    fiveSeconds.conditionType = ConditionType::TimePassedSinceTriggering;
    fiveSeconds.conditionEvaluator = ConditionEvaluator::GreaterThan;
    fiveSeconds.value = 5;
    steps[0].exitTriggerConditions = {fiveSeconds};
    Build(steps);
    PastFirstSecond();
    ASSERT_TRUE(Showing());
    // Frames alone do not move the trusted clock here: only the game's time counts.
    Frames(600);
    EXPECT_TRUE(Showing());
    now = now.AddSeconds(5);
    Frames(1);
    EXPECT_TRUE(Showing()) << "exactly 5 s is not more than 5";
    now = now.AddSeconds(0.02);
    Frames(1);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(popup->currentTutorialId, -1);
    EXPECT_EQ(character->outs, 1);
    EXPECT_EQ(bubble->outs, 1);
}

// A step is not said under a dimmed screen drawn above the guide: it waits, untold, and
// comes once that screen has gone; what draws below the guide or traps nothing holds no one.
TEST_F(TutorialPopupTest, AStepWaitsWhileAModalScreenCoversTheGuide) {
    struct Case {
        const char* what;
        DrawLayer layer;
        bool modal;
        bool waits;
    };
    const std::vector<Case> cases = {
        {"an overlay's backdrop", DrawLayer::Overlay, true, true},
        {"a message box", DrawLayer::ErrorMessage, true, true},
        {"a banner above that traps nothing", DrawLayer::ProjectName, false, false},
        {"a modal part drawn below the guide", DrawLayer::BonusAmounts, true, false},
    };
    for (const Case& c : cases) {
        MakeWorld();
        log.Clear();
        Build({Step("Look")});
        SceneObject* screen = world->CreateObject("Screen");
        screen->layout().Stretch();
        screen->AddComponent<Image>()->modal = c.modal;
        DrawOn(*screen, c.layer);
        PastFirstSecond();
        Frames(30);
        EXPECT_EQ(Showing(), !c.waits) << c.what;
        screen->SetActive(false);
        Frames(1);
        EXPECT_TRUE(Showing()) << c.what << ": said once the screen has gone";
        EXPECT_EQ(Shown(), std::vector<std::string>{"Look"}) << c.what;
    }
}

TEST_F(TutorialPopupTest, StepsWhoseSituationHoldsAtStartAreRetiredAndReDecidedAfterAReload) {
    const std::vector<Tutorial> steps = {
        Step("Level two", {Level(1, ConditionEvaluator::EqualTo, 2)}, false)};
    project().GetPhaseSaveData(1).level = 2;
    Build(steps);
    PastFirstSecond();
    EXPECT_TRUE(Shown().empty()) << "retired at start";
    // A reload on a state where it no longer holds, then it comes to hold.
    project().GetPhaseSaveData(1).level = 1;
    MakeWorld();
    Build(steps);
    PastFirstSecond();
    EXPECT_TRUE(Shown().empty());
    project().GetPhaseSaveData(1).level = 2;
    Frames(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Level two"});
}

TEST_F(TutorialPopupTest, ThePortraitsTakeTurns) {
    Build({Step("One"), Step("Two"), Step("Three")});
    popup->tutsShown = 1;
    const std::string male = popup->character_Male;
    const std::string female = popup->character_Female;
    ASSERT_FALSE(male.empty());
    std::vector<std::string> portraits;
    PastFirstSecond();
    for (int i = 0; i < 3; ++i) {
        portraits.push_back(popup->image_CharacterIcon.Get()->sprite);
        Frames(1);
    }
    EXPECT_EQ(portraits, (std::vector<std::string>{female, male, female}));
}

TEST_F(TutorialPopupTest, PlaceholdersAreFilledAndTheArticleCorrected) {
    struct Case {
        int32_t project;  // 5 is the project in the Philippines
        const char* text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {5, "You are a explorer in <CountryName>", "You are an explorer in the Philippines"},
        {5, "Welcome to the Philippines", "Welcome to the Philippines"},
        {5, "The Philippines and Philippines", "The Philippines and the Philippines"},
        {1, "Earn <MainCurrency> for <ProjectName> in <CountryName>",
         "Earn KelmoCoin for Clean Water Network in Mali"},
        {1, "Buy a Upgrade, a apple, a ice cream, a orange and a umbrella",
         "Buy an Upgrade, an apple, an ice cream, an orange and an umbrella"},
        {1, "A apple is a good start", "A apple is a good start"},
        {1, "<Unknown> stays", "<Unknown> stays"},
    };
    Build();
    for (const Case& c : cases) {
        save->data.currentProject = c.project;
        EXPECT_EQ(popup->ParseText(c.text), c.expected) << c.text;
    }
}

// A 200-character line of three sentences is told a sentence at a time, each for 3 s and a
// sixteenth of a second per character; the guide slides in for the first and the last only.
TEST_F(TutorialPopupTest, ALongLineIsToldOneSentenceAtATime) {
    const std::string a =
        "The first sentence of this line tells you all about how the work began here.";
    const std::string b = "The second one sits in the middle, now.";
    const std::string c =
        "The third sentence is the last of the three and it ends the long line of this test.";
    const std::string line = a + " " + b + " " + c;
    ASSERT_EQ(line.size(), 200u);
    balance.projectData.projects[0].conversation = {line, "Short and sweet."};
    Build();
    MiddlePhaseAt(10);
    PastFirstSecond();
    struct Section {
        std::string text;
        int characterIns;
        std::string portrait;
    };
    const auto& phases = balance.projectData.GetProject(1).phases;
    const std::vector<Section> expected = {{a, 1, phases[0].helperIconSmall},
                                           {b, 1, phases[0].helperIconSmall},
                                           {c, 2, phases[0].helperIconSmall},
                                           {"Short and sweet.", 3, phases[1].helperIconSmall}};
    for (const Section& s : expected) {
        ASSERT_EQ(Text(), s.text);
        EXPECT_EQ(character->ins, s.characterIns) << s.text;
        EXPECT_EQ(popup->image_CharacterIcon.Get()->sprite, s.portrait) << s.text;
        EXPECT_FLOAT_EQ(popup->conversationSectionTime,
                        3 + 0.0625f * static_cast<float>(s.text.size()));
        // Frames up to just before the section's time, then past it.
        const int frames = static_cast<int>(popup->conversationSectionTime / kFrame);
        Frames(frames - 2);
        EXPECT_EQ(Text(), s.text) << "still showing";
        Frames(4);
    }
    EXPECT_FALSE(popup->showingConversation);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(StoredPrefsValue(), 1) << "stored and flushed at the end";
}

TEST_F(TutorialPopupTest, TheConversationWaitsForItsMomentAndComesOnceAcrossReloads) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"middle phase below 10", [this] { MiddlePhaseAt(9); }, false},
        {"middle phase at 10", [this] { MiddlePhaseAt(10); }, true},
        {"a reset project", [this] { MiddlePhaseAt(10), project().timesReset = 1; }, false},
        {"told already", [this] { MiddlePhaseAt(10), prefs.SetInt("Conversation1", 1); }, false},
    };
    for (const Case& c : cases) {
        prefs.DeleteAll();
        project().timesReset = 0;
        MiddlePhaseAt(0);
        c.setUp();
        MakeWorld();
        Build();
        Frames(70);
        EXPECT_EQ(popup->showingConversation, c.starts) << c.what;
    }
    // Told to its end, the conversation never comes again, even after a reload with
    // preferences read back from the file.
    prefs.DeleteAll();
    project().timesReset = 0;
    MiddlePhaseAt(10);
    MakeWorld();
    Build();
    Frames(61 + 60 * 60);
    ASSERT_EQ(StoredPrefsValue(), 1);
    FilePreferences reloaded(prefsFile);
    EXPECT_EQ(reloaded.GetInt("Conversation1"), 1);
    MakeWorld();
    Build();
    Frames(70);
    EXPECT_FALSE(popup->showingConversation);
    EXPECT_EQ(popup->currentConversationIndex, -1);
}

TEST_F(TutorialPopupTest, NoStepStartsDuringTheConversationAndTheConversationWaitsForAStep) {
    MiddlePhaseAt(10);
    // The step needs level 2 of phase 1, which comes while the conversation is told.
    Build({Step("Later", {Level(1, ConditionEvaluator::EqualTo, 2)})});
    PastFirstSecond();
    ASSERT_TRUE(popup->showingConversation);
    project().GetPhaseSaveData(1).level = 2;
    Frames(60 * 10);
    EXPECT_TRUE(Shown().empty());
    // Once told, the step comes.
    Frames(60 * 60);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Later"});
    // And a step showing holds back a conversation (a reset preference, a new screen).
    prefs.DeleteAll();
    MakeWorld();
    Build({Step("Now")});
    PastFirstSecond();
    EXPECT_EQ(popup->currentTutorialId, 0);
    Frames(60 * 10);
    EXPECT_FALSE(popup->showingConversation);
    EXPECT_EQ(popup->currentConversationIndex, -1);
}

TEST(TutorialSentences, TheLineSplitsAfterEndMarksFollowedBySpace) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"One. Two! Three? Four", {"One.", "Two!", "Three?", "Four"}},
        {"Dr.Who and 3.5 stay.  Two spaces", {"Dr.Who and 3.5 stay.", "Two spaces"}},
        {"Ends with space. ", {"Ends with space."}},
        {"No marks at all", {"No marks at all"}},
    };
    for (const auto& [line, sentences] : cases) {
        EXPECT_EQ(TutorialPopup::SplitSentences(line), sentences) << line;
    }
}

}  // namespace
}  // namespace orvane
