/*
 * Checks the top bar by changing a save, ticking the world and reading back labels, sprite and
 * badge states. The fixture loads the authored balance, starts a new game and wires a bar by hand
 * on plain objects, without the template. The tests cover the project's names and flag, the choice
 * of total, the rate and gem balance, and the badges. Expected names and amounts depend on the
 * authored data, so editing that data can change the results.
 */
#include "game/screens/project/TopBar.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The top bar over the authored balance and a new game of the test's own.
class TopBarTest : public ::testing::Test {
protected:
    TopBarTest() {
        // The message streamed after the check is evaluated only on failure, so the error is not
        // dereferenced when loading succeeds.
        const auto error = LoadBalance(std::string(ORVANE_SOURCE_DIR) + "/assets/data", balance);
        EXPECT_FALSE(error) << error->message();
        calculator = std::make_unique<ProjectCalculator>(balance.projectData, balance.phaseData,
                                                         balance.timedBoostData, *save);
        SceneObject* root = world.CreateObject("TopBar");
        // As in the template, the root is activated after the references are set, since the bar's
        // first refresh writes through them.
        root->SetActive(false);
        context = std::make_unique<TestContext>(world, *save, *calculator);
        bar = root->AddComponent<TopBar>(*context);
        bar->projectList = &balance.projectData;
        bar->text_TamselsTotal = Text(root, "text_TamselsTotal");
        bar->text_TamselsOutput = Text(root, "text_TamselsOutput");
        bar->text_SuperTamselsTotal = Text(root, "text_SuperTamselsTotal");
        bar->text_CountryName = Text(root, "text_CountryName");
        bar->text_ProjectName = Text(root, "text_ProjectName");
        levelIndicator = world.CreateObject("levelIndicator", root);
        bar->levelIndicator = MakeRef(levelIndicator);
        bar->text_LevelNumber = Text(levelIndicator, "text_LevelNumber");
        completed = world.CreateObject("projectCompleted", root);
        bar->projectCompleted = MakeRef(completed);
        flag = world.CreateObject("image_Flag", root)->AddComponent<Image>();
        bar->image_Flag = MakeRef(flag);
        root->SetActive(true);
    }
    // The gem balance is static and outlives the fixture. Without this reset, the 1250 set by one
    // test would carry over to a later test in the same process that expects "0".
    ~TopBarTest() override { PlayfabUtils::superCurrency = 0; }
    // Looks at errors and not warnings, so the bar's warning about a project without data does not
    // fail the test that loads project 15.
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()); }

    Ref<TextLabel> Text(SceneObject* parent, const std::string& name) {
        return MakeRef(world.CreateObject(name, parent)->AddComponent<TextLabel>());
    }
    static std::string Shown(const Ref<TextLabel>& label) { return label->text(); }

    LogCapture log;
    GameBalance balance;
    // Declaration order matters here: members are destroyed in reverse, so the world and its bar
    // go first, then the context, the calculator and the save they were built on.
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame();
    std::unique_ptr<ProjectCalculator> calculator;
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    World world;
    TopBar* bar = nullptr;
    SceneObject* levelIndicator = nullptr;
    SceneObject* completed = nullptr;
    Image* flag = nullptr;
};

TEST_F(TopBarTest, ShowsTheCurrentProjectsCountryNameAndFlag) {
    world.Tick(kFrame);
    EXPECT_EQ(Shown(bar->text_CountryName), "Mali");
    EXPECT_EQ(Shown(bar->text_ProjectName), "Clean Water Network");
    EXPECT_EQ(flag->sprite, "emoji:🇲🇱");
    EXPECT_EQ(bar->currentProject, 1);

    // Moves to another project after the first has been drawn, which checks that the bar notices
    // the changed number and redraws names and flag.
    save->LoadProject(2);
    world.Tick(kFrame);
    EXPECT_EQ(Shown(bar->text_CountryName), "Malawi");
    EXPECT_EQ(Shown(bar->text_ProjectName), "School Meals Kitchen");
    EXPECT_EQ(flag->sprite, "emoji:🇲🇼");

    // A save pointing past the authored projects shows no names, and nothing breaks.
    save->LoadProject(15);
    world.Tick(kFrame);
    EXPECT_EQ(Shown(bar->text_CountryName), "");
    EXPECT_EQ(Shown(bar->text_ProjectName), "");
}

TEST_F(TopBarTest, TotalIsTheGlobalSumInAGlobalProjectElseTheProjectsOwn) {
    // The sum is 100 + 250 + 900 = 1250, shown with one decimal as 1.3K. Project 2 owns the second
    // entry, 250, which is short enough to appear without a suffix.
    save->data.currencyTotals = {100, 250, 900};
    world.Tick(kFrame);
    EXPECT_EQ(Shown(bar->text_TamselsTotal), "#1.3K");  // project 1 starts global

    save->LoadProject(2);
    world.Tick(kFrame);
    EXPECT_EQ(Shown(bar->text_TamselsTotal), "#250");

    // Changes the flag while the project number stays at 2, so this passes only if the total is
    // worked out again on each refresh and not just on a project change.
    save->GetProject(2).isGlobal = true;
    world.Tick(kFrame);
    EXPECT_EQ(Shown(bar->text_TamselsTotal), "#1.3K");
}

TEST_F(TopBarTest, OutputIsTheHelpersRatePerSecondAndGemsTheBackendBalance) {
    world.Tick(kFrame);
    EXPECT_EQ(Shown(bar->text_TamselsOutput), "#0 /s");  // no helper yet: nothing runs alone
    EXPECT_EQ(Shown(bar->text_SuperTamselsTotal), "0");

    // Phase 1 of the authored balance: 1 per level per 1-second cycle.
    PhaseSaveData& first = save->GetCurrentProject().GetPhaseSaveData(1);
    // Level 12 at 1 per level per one-second cycle gives 12 per second, and the helper level of 1
    // makes the phase run by itself and count towards the rate.
    first.level = 12;
    first.helperLevel = 1;
    PlayfabUtils::superCurrency = 1250;
    world.Tick(kFrame);
    EXPECT_EQ(Shown(bar->text_TamselsOutput), "#12 /s");
    // Gems go through the plain number format, so the same 1250 that reads "#1.3K" as currency has
    // no leading "#" here.
    EXPECT_EQ(Shown(bar->text_SuperTamselsTotal), "1.3K");
}

TEST_F(TopBarTest, PrestigeLevelAfterAResetAndTheTickOnlyForAFirstCompletion) {
    struct Case {
        int32_t timesReset;
        bool isCompleted;
        bool levelShown;
        bool tickShown;
        const char* level;
    };
    // The rows cross resets with completion. A completed project shows the tick at 0 resets but
    // the level badge at 1, and 4 resets read as level 5.
    const Case cases[] = {
        {0, false, false, false, ""}, {0, true, false, true, ""},   {1, false, true, false, "2"},
        {1, true, true, false, "2"},  {4, false, true, false, "5"},
    };
    for (const Case& c : cases) {
        ProjectSaveData& project = save->GetCurrentProject();
        project.timesReset = c.timesReset;
        project.isCompleted = c.isCompleted;
        // Cleared before each tick so that a leftover text cannot pass: rows without a reset must
        // leave the label empty, and the second "2" has to be written afresh.
        bar->text_LevelNumber->SetText("");
        world.Tick(kFrame);
        EXPECT_EQ(levelIndicator->active(), c.levelShown) << c.timesReset << c.isCompleted;
        EXPECT_EQ(completed->active(), c.tickShown) << c.timesReset << c.isCompleted;
        EXPECT_EQ(Shown(bar->text_LevelNumber), c.level) << c.timesReset << c.isCompleted;
        EXPECT_EQ(bar->timesReset, c.timesReset);
    }
}

}  // namespace
}  // namespace orvane
