/*
 * Checks the tutorial's conditions, its steps and the loading of its file. The TutorialTest cases
 * build conditions and steps by hand over the fixture's save, balance and clock, then ask
 * ConditionMet, IsTriggered or ExitIsTriggered. The TutorialFileTest cases run LoadTutorial on the
 * shipped assets or on faulty files written to a temporary folder, and look at the result and the
 * log. Some conditions read values in Globals that outlast a test, so these have to be put back.
 */
#include "game/screens/tutorial/Tutorial.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/screens/tutorial/TutorialCondition.h"
#include "game/screens/tutorial/TutorialFixture_test.h"
#include "game/screens/tutorial/TutorialScreens.h"
#include "game/state/Globals.h"

namespace orvane {
namespace {

using Type = ConditionType;
using Eval = ConditionEvaluator;

class TutorialTest : public TutorialFixture {
protected:
    // These two values are static and would carry over into the next test. Resetting them in the
    // destructor also covers a test that stops early at a failed assertion.
    ~TutorialTest() override {
        Globals::trucksSeen = 0;
        Globals::infiniteMoney = false;
    }
    // Points the condition at the fixture's own balance, which the phase kinds need; a test that
    // wants a condition without balance data clears the pointer afterwards.
    TutorialCondition Condition(Type type, Eval eval, double value, int32_t phase = 1) {
        TutorialCondition c;
        c.conditionType = type;
        c.conditionEvaluator = eval;
        c.value = value;
        c.phaseNumber = phase;
        c.phaseDataList = &balance.phaseData;
        return c;
    }
};

// Each quantity read from the state the row sets up, with the three comparisons around it.
TEST_F(TutorialTest, EveryConditionReadsItsQuantityAndComparesIt) {
    struct Case {
        const char* what;
        Type type;
        int32_t phase;
        // Receives the save made just before for this row, so a row states only what differs from
        // a new game.
        std::function<void(PlayerSaveData&)> setUp;
        double quantity;  // what the condition must read
    };
    const std::vector<Case> cases = {
        {"project", Type::ProjectNumber, 1, [](PlayerSaveData& s) { s.data.currentProject = 3; },
         3},
        {"phase level", Type::PhaseLevel, 2,
         [](PlayerSaveData& s) { s.GetCurrentProject().GetPhaseSaveData(2).level = 17; }, 17},
        {"own balance, not the pool", Type::TotalCurrency, 1,
         [](PlayerSaveData& s) {
             // Project 2 is bought as well, so more than one project is owned, yet the expected
             // quantity stays the 250 set on the current one.
             s.data.SetCurrentProjectCurrency(250);
             s.GetProject(2).isPurchased = true;
         },
         250},
        {"helper level", Type::HelperLevel, 3,
         [](PlayerSaveData& s) { s.GetCurrentProject().GetPhaseSaveData(3).helperLevel = 4; }, 4},
        {"trucks seen", Type::TrucksSeen, 1, [](PlayerSaveData&) { Globals::trucksSeen = 6; }, 6},
        {"trucks tapped", Type::ClickedTrucks, 1,
         [](PlayerSaveData& s) { s.data.trucksCollected = 9; }, 9},
        {"completed", Type::ProjectsCompleted, 1,
         [](PlayerSaveData& s) { s.GetProject(2).wasCompleted = true; }, 1},
        {"resets", Type::TimesPrestiged, 1,
         [](PlayerSaveData& s) { s.GetCurrentProject().timesReset = 2; }, 2},
    };
    for (const Case& c : cases) {
        // The order matters: the save is replaced, MakeWorld runs with the new one in place, and
        // only then does the row change it. No row has to undo what an earlier one did to its
        // save.
        save = PlayerSaveData::NewGame([this] { return now; });
        MakeWorld();
        c.setUp(*save);
        // The six rows pin down strict comparisons. For a quantity of 17: equal to 17 holds and to
        // 18 does not, greater than 16 holds and than 17 does not, less than 18 holds and than 17
        // does not.
        for (const auto& [eval, value, expected] :
             std::vector<std::tuple<Eval, double, bool>>{{Eval::EqualTo, c.quantity, true},
                                                         {Eval::EqualTo, c.quantity + 1, false},
                                                         {Eval::GreaterThan, c.quantity - 1, true},
                                                         {Eval::GreaterThan, c.quantity, false},
                                                         {Eval::LessThan, c.quantity + 1, true},
                                                         {Eval::LessThan, c.quantity, false}}) {
            EXPECT_EQ(Condition(c.type, eval, value, c.phase).ConditionMet(context(), 0), expected)
                << c.what << ", evaluator " << static_cast<int>(eval) << ", value " << value;
        }
    }
}

TEST_F(TutorialTest, TheDirectKindsIgnoreTheirEvaluatorAndValue) {
    // The costs are taken from the balance instead of being written out, so the "just affordable"
    // and "short by one" rows stay on the edge when the balance changes.
    const double baseCost = balance.phaseData.GetPhase(2).baseCost;
    const double helperCost = balance.phaseData.GetPhase(2).helper.baseCost;
    struct Case {
        const char* what;
        Type type;
        std::function<void()> setUp;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"not global", Type::CurrentProjectGlobalFundsUnlocked,
         [this] { project().isGlobal = false; }, false},
        {"global", Type::CurrentProjectGlobalFundsUnlocked, [this] { project().isGlobal = true; },
         true},
        {"phase just affordable", Type::CanAffordPhaseLevel,
         [&] { save->data.SetCurrentProjectCurrency(baseCost); }, true},
        {"phase short by one", Type::CanAffordPhaseLevel,
         [&] { save->data.SetCurrentProjectCurrency(baseCost - 1); }, false},
        {"helper just affordable", Type::CanAffordHelperLevel,
         [&] { save->data.SetCurrentProjectCurrency(helperCost); }, true},
        {"helper short by one", Type::CanAffordHelperLevel,
         [&] { save->data.SetCurrentProjectCurrency(helperCost - 1); }, false},
        {"unlimited money", Type::CanAffordHelperLevel, [] { Globals::infiniteMoney = true; },
         true},
    };
    for (const Case& c : cases) {
        // Puts back the three inputs the rows touch, so a row cannot pass on what an earlier one
        // left behind, such as money or the global flag.
        project().isGlobal = false;
        save->data.SetCurrentProjectCurrency(0);
        Globals::infiniteMoney = false;
        c.setUp();
        // For any number compared with 123, exactly one of these three evaluators would hold.
        // Getting the same answer from all three shows that no comparison takes place.
        for (const Eval eval : {Eval::EqualTo, Eval::GreaterThan, Eval::LessThan}) {
            EXPECT_EQ(Condition(c.type, eval, 123, 2).ConditionMet(context(), 0), c.expected)
                << c.what;
        }
    }
}

TEST_F(TutorialTest, AnUnknownEvaluatorOrAPhaseOutsideTheProjectIsNeverMet) {
    EXPECT_FALSE(
        Condition(Type::ProjectNumber, static_cast<Eval>(3), 1).ConditionMet(context(), 0));
    // 0 and 16 lie just outside the valid phases 1 to 15. "Level below 100" would hold for a level
    // of 0, so a refusal shows that a phase outside the range is not treated as one at level 0.
    for (const int32_t phase : {0, 16, -1}) {
        EXPECT_FALSE(
            Condition(Type::PhaseLevel, Eval::LessThan, 100, phase).ConditionMet(context(), 0))
            << phase;
        EXPECT_FALSE(Condition(Type::CanAffordPhaseLevel, Eval::EqualTo, 0, phase)
                         .ConditionMet(context(), 0))
            << phase;
    }
    // Unlimited money is switched on only here, after the loop. It makes a cost affordable when
    // there is phase data, so the refusal must come from the missing list.
    TutorialCondition noBalance = Condition(Type::CanAffordPhaseLevel, Eval::EqualTo, 0, 1);
    noBalance.phaseDataList = nullptr;
    Globals::infiniteMoney = true;
    EXPECT_FALSE(noBalance.ConditionMet(context(), 0));
}

TEST_F(TutorialTest, AStepIsForProjectOneOnItsFirstRunUnlessItSaysOtherwise) {
    struct Case {
        const char* what;
        std::vector<TutorialCondition> triggers;
        int32_t project;
        int32_t timesReset;
        bool expected;
    };
    // The two built-in limits are lifted separately: a ProjectNumber condition replaces the
    // project 1 rule, and a TimesPrestiged condition replaces the first-run rule. Asking for a
    // reset on project 2 therefore still fails. In the last row no level can be both 1 and 5, so
    // one condition must fail, and one is enough to hold the step back.
    const std::vector<Case> cases = {
        {"no conditions, project 1", {}, 1, 0, true},
        {"no conditions, project 2", {}, 2, 0, false},
        {"no conditions, reset project", {}, 1, 1, false},
        {"project 2 asked for", {Condition(Type::ProjectNumber, Eval::EqualTo, 2)}, 2, 0, true},
        {"project 2 asked for, on project 1",
         {Condition(Type::ProjectNumber, Eval::EqualTo, 2)},
         1,
         0,
         false},
        {"reset asked for", {Condition(Type::TimesPrestiged, Eval::GreaterThan, 0)}, 1, 1, true},
        {"reset asked for, on project 2",
         {Condition(Type::TimesPrestiged, Eval::GreaterThan, 0)},
         2,
         1,
         false},
        {"one of two failing",
         {Condition(Type::PhaseLevel, Eval::EqualTo, 1),
          Condition(Type::PhaseLevel, Eval::EqualTo, 5)},
         1,
         0,
         false},
    };
    for (const Case& c : cases) {
        save->data.currentProject = c.project;
        project().timesReset = c.timesReset;
        Tutorial step;
        step.triggerConditions = c.triggers;
        EXPECT_EQ(step.IsTriggered(context()), c.expected) << c.what;
        // Despite its name this call records the showing and does not ask about it. Afterwards
        // even the rows that were expected to trigger must refuse, since a step shows once.
        step.HasBeenShown(context());
        EXPECT_FALSE(step.IsTriggered(context())) << c.what << ": shown already";
    }
}

TEST_F(TutorialTest, TimeSinceAStepShowedIsCountedOnTheGameClock) {
    Tutorial step;
    // An empty exit list means the step does not exit by itself, unlike an empty trigger list,
    // which lets a step start on the first run of project 1.
    EXPECT_FALSE(step.ExitIsTriggered(context())) << "no exit conditions";
    // Never shown: the earliest time, so a very long time ago.
    EXPECT_GT(step.secondsSinceTriggered(context()), 1e10);
    step.exitTriggerConditions = {Condition(Type::TimePassedSinceTriggering, Eval::GreaterThan, 5)};
    step.HasBeenShown(context());
    EXPECT_EQ(step.secondsSinceTriggered(context()), 0);
    for (const auto& [seconds, exits] : std::vector<std::pair<double, bool>>{
             {4.9, false}, {5.0, false}, {5.1, true}, {3600, true}}) {
        // The clock is moved on and then put back, so each row counts from the same showing. The
        // limit is strict: with a value of 5, exactly 5.0 seconds is not enough and 5.1 is.
        const DateTime shown = now;
        now = shown.AddSeconds(seconds);
        EXPECT_EQ(step.ExitIsTriggered(context()), exits) << seconds << " s";
        now = shown;
    }
    // Both exits must hold.
    step.exitTriggerConditions.push_back(Condition(Type::PhaseLevel, Eval::GreaterThan, 1));
    // Ten seconds satisfy the time condition alone, so the step stays until phase 1 goes above
    // level 1.
    now = now.AddSeconds(10);
    EXPECT_FALSE(step.ExitIsTriggered(context()));
    project().GetPhaseSaveData(1).level = 2;
    EXPECT_TRUE(step.ExitIsTriggered(context()));
}

// Gives each test a folder holding the real portraits file but no tutorial file, so a reported
// fault can only come from the tutorial text the test writes.
class TutorialFileTest : public TutorialFixture {
protected:
    std::filesystem::path root = std::filesystem::temp_directory_path() / "orvane_tutorial_files";
    TutorialFileTest() {
        // The folder's name is fixed, so remains of an interrupted run are cleared first;
        // copy_file would otherwise throw on finding the portraits already there.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "art/characters");
        std::filesystem::copy_file(ORVANE_SOURCE_DIR "/assets/art/characters/guides.json",
                                   root / kGuidePortraitsFile);
    }
    ~TutorialFileTest() override { std::filesystem::remove_all(root); }
};

TEST_F(TutorialFileTest, TheShippedTutorialLoadsWithEveryEventAHandListensTo) {
    const auto data = LoadTutorial(ORVANE_SOURCE_DIR "/assets");
    // Must be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(data);
    EXPECT_GE(data->tutorials.size(), 9u);
    EXPECT_FALSE(data->character_Male.empty());
    EXPECT_NE(data->character_Male, data->character_Female);
    // Hands and steps are matched by event name alone, so a misspelt name would load without
    // complaint and leave the hand with no step to show it.
    for (const TutorialHandData& hand : data->hands) {
        bool raised = false;
        for (const TutorialStepData& step : data->tutorials) {
            raised = raised || step.onTriggerEvent == hand.showEvent;
        }
        EXPECT_TRUE(raised) << "no step shows the hand at " << hand.target;
    }
}

// A file that is missing or wrong leaves the game without a tutorial, with a warning saying
// where the fault is.
TEST_F(TutorialFileTest, AFaultyFileIsLoggedAndLeavesNoTutorial) {
    // Each pair is the file's text and a piece of the warning it must cause; an empty text means
    // that no file is written. Paths such as /tutorials/0/text count entries from 0. Phase 16 is
    // the first value above the range. The last row's 300 brackets are balanced, so the complaint
    // is about depth and not about syntax.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "file is missing"},
        {"{\"tutorials\": [", "invalid JSON"},
        {"{\"tutorials\": [], \"hands\": [], \"extra\": 1}", "/extra: is not a known field"},
        {"{\"tutorials\": [{\"text\": \"Hi\", \"triggerConditions\": [{\"conditionType\": "
         "\"Weather\"}], \"exitTriggerConditions\": []}], \"hands\": []}",
         "/tutorials/0/triggerConditions/0/conditionType: is not a ConditionType"},
        {"{\"tutorials\": [{\"text\": \"Hi\", \"triggerConditions\": [{\"conditionType\": "
         "\"PhaseLevel\", \"phaseNumber\": 16}], \"exitTriggerConditions\": []}], \"hands\": []}",
         "/tutorials/0/triggerConditions/0/phaseNumber: must be between 1 and 15"},
        {"{\"tutorials\": [{\"text\": \"\", \"triggerConditions\": [], "
         "\"exitTriggerConditions\": []}], \"hands\": []}",
         "/tutorials/0/text: must not be empty"},
        {"{\"tutorials\": [], \"hands\": [{\"target\": \"x\"}]}", "/hands/0/showEvent: is missing"},
        {"{\"tutorials\": " + std::string(300, '[') + std::string(300, ']') + "}",
         "nested too deeply"},
    };
    for (const auto& [text, problem] : cases) {
        // Removing the previous row's file lets the "file is missing" row work wherever it stands
        // in the list; remove does not fail when there is nothing to delete.
        std::filesystem::remove(root / kTutorialFile);
        if (!text.empty()) {
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before LoadTutorial reads it.
            std::ofstream(root / kTutorialFile) << text;
        }
        // Cleared for each row, so the single line expected below belongs to this load; the ASSERT
        // on the count also guards the lines()[0] reads that follow.
        log.Clear();
        EXPECT_FALSE(LoadTutorial(root)) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find(problem), std::string::npos) << log.lines()[0].text;
    }
}

}  // namespace
}  // namespace orvane
