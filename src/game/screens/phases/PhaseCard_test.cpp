/*
 * Tests the built card and list against the loaded balance and the game's save, reaching parts by
 * their object paths, so renaming an object in the builders breaks these tests. The fixture writes
 * a known set of phase levels into the save, then creates a context over world, balance and save.
 * Tests build a card or list, run frames with Ticks, press buttons by calling OnClick directly,
 * and compare labels and active flags with the save and the calculator. TearDown also fails a test
 * that logged errors.
 */
#include "game/screens/phases/PhaseCard.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/ui/Button.h"
#include "game/calculator/PhaseFigures.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/data/MyUtils.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/screens/phases/Phase.h"
#include "game/screens/phases/PhaseFiguresLine.h"
#include "game/screens/phases/PhaseUpgradeButton.h"
#include "game/screens/phases/TapCircle.h"
#include "game/screens/phases/UnlockedPhase.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

// The real balance, the game's own save and a context over both.
class PhaseCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The new sink records each line and then passes it to the sink it replaced. Without that
        // forwarding the earlier sink would hear nothing for the length of the test.
        globalsLogSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            globalsLog.emplace_back(line);
            if (globalsLogSink_) {
                globalsLogSink_(level, line);
            }
        });
        const auto error = LoadBalance(ORVANE_SOURCE_DIR "/assets/data", balance);
        // A fatal failure here skips the rest of SetUp and the test body, so no test runs with a
        // null context; TearDown still runs.
        ASSERT_FALSE(error) << error->message();
        save.data.currentProject = 1;
        for (int n = 1; n <= 15; ++n) {
            // Gives phases 1, 2 and 3 the levels 3, 2 and 1 and the rest level 0. The save is a
            // single shared instance, so writing all fifteen records also clears levels left by an
            // earlier test.
            save.GetCurrentProject().GetPhaseSaveData(n) = PhaseSaveData(n <= 3 ? 4 - n : 0, 0);
        }
        context = std::make_unique<TestContext>(*world, balance, save);
    }
    void TearDown() override {
        // The world goes first, while the context, balance and save that its components refer to
        // still exist. The sink is restored after that, so lines logged during destruction are
        // still recorded, and before the fixture it captures is gone.
        world.reset();
        Log::SetSink(std::move(globalsLogSink_));
        EXPECT_TRUE(log.Errors().empty());
    }
    // Advances the world in steps of a sixtieth of a second, so 30 ticks are half a second of game
    // time.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            world->Tick(1.0f / 60.0f);
        }
    }
    // A missing part is reported with its path, but the check is not fatal and null is returned.
    // Tests that want to stop there add their own ASSERT.
    static SceneObject* Part(SceneObject* card, const std::string& path) {
        SceneObject* part = card->Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part;
    }

    LogCapture log;
    GameBalance balance;
    PlayerSaveData& save = PlayerSaveData::instance();
    std::unique_ptr<TestContext> context;
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<std::string> globalsLog;
    Log::Sink globalsLogSink_;
    IntVariable purchaseCount{{1}};
};

// Makes fifteen cards from one template object, which shows that the template can be reused and
// that Init alone decides which phase a card shows.
TEST_F(PhaseCardTest, TemplateBuildsACardForEveryPhaseOfTheBalance) {
    const ObjectTemplate card = PhaseCardTemplate(*context);
    const SingleProjectData& mali = balance.projectData.GetProject(1);
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        SceneObject* root = world->CreateFromTemplate(card);
        Phase* phase = root->GetComponent<Phase>();
        ASSERT_NE(phase, nullptr);
        phase->Init(n);
        EXPECT_TRUE(phase->initialised);
        EXPECT_EQ(phase->text_PhaseNumber->text(), "Phase " + std::to_string(n));
        EXPECT_EQ(phase->text_PhaseDescription->text(), mali.GetPhase(n).phaseName);
        EXPECT_EQ(phase->image_PhaseIcon->sprite, mali.GetPhase(n).icon);
        EXPECT_EQ(phase->image_PhaseIconGrey->sprite, mali.GetPhase(n).iconGreyscale);
        ASSERT_NE(phase->lockedPhase.Get(), nullptr);
        ASSERT_NE(phase->unlockedPhase.Get(), nullptr);
        EXPECT_FALSE(Part(root, "available/unlockedPhase/helperArea")->active());
    }
    // Runs all fifteen cards together for a few frames, so errors logged by their per-frame work
    // reach the check in TearDown.
    Ticks(3);
}

// Locked, affordable and not affordable differ by more than colour: the locked face carries a
// padlock, and each priced button's arrow badge shows only while the price can be paid.
TEST_F(PhaseCardTest, StatesAreToldByGlyphsAsWellAsColour) {
    SceneObject* root = world->CreateFromTemplate(PhaseCardTemplate(*context));
    Phase* phase = root->GetComponent<Phase>();
    // Phase 4 has level 0 and follows the bought phase 3, so it is on offer but still locked.
    phase->Init(4);
    Ticks(2);
    SceneObject* padlock = Part(root, "available/lockedPhase/IconCircle/Lock");
    ASSERT_NE(padlock, nullptr);
    EXPECT_EQ(padlock->GetComponent<Image>()->sprite, "emoji:\xf0\x9f\x94\x92");
    EXPECT_NE(Part(root, "preAvailable/Lock"), nullptr);

    struct Case {
        const char* button;
        bool affordable;
    };
    // Each button is tried unaffordable first and then affordable, so the badge is seen both off
    // and on.
    const Case cases[] = {{"available/lockedPhase/UnlockButton", false},
                          {"available/lockedPhase/UnlockButton", true},
                          {"available/unlockedPhase/UpgradeButton", false},
                          {"available/unlockedPhase/UpgradeButton", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.affordable ? " affordable" : " not affordable"));
        SceneObject* button = Part(root, c.button);
        ASSERT_NE(button, nullptr);
        auto* priced = button->GetComponent<ButtonWithCost>();
        ASSERT_NE(priced, nullptr);
        Globals::infiniteMoney = c.affordable;
        // The price is finite but far beyond any balance the tests set, so the infiniteMoney flag
        // alone decides whether it can be paid.
        priced->SetCost(1e300, 1);
        SceneObject* badge = button->Find("availableIndicator");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->active(), c.affordable);
    }
    // The flag is global, so it is put back for the tests that follow.
    Globals::infiniteMoney = false;
}

TEST_F(PhaseCardTest, ListShowsTheProjectFromTheSave) {
    SceneObject* screen = world->CreateObject("Screen");
    PhaseCardShared shared;
    shared.purchaseCount = &purchaseCount;
    SceneObject* list = BuildPhaseList(*world, screen, *context, shared);
    Ticks(3);
    SceneObject* content = Part(list, "Content");
    ASSERT_EQ(content->childCount(), 15u);

    struct Expect {
        int n;
        bool available, unlocked;
    };
    // Phases 1-3 bought; 4 follows a bought phase; 5 does not.
    const Expect expected[] = {
        {1, true, true}, {2, true, true}, {3, true, true}, {4, true, false}, {5, false, false}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.n);
        // The cards are stored in phase order from index 0, so phase n is child n - 1.
        SceneObject* card = content->GetChild(static_cast<size_t>(e.n - 1));
        const Phase* phase = card->GetComponent<Phase>();
        EXPECT_EQ(phase->phaseNumber, e.n);
        EXPECT_EQ(Part(card, "available")->active(), e.available);
        EXPECT_EQ(Part(card, "preAvailable")->active(), !e.available);
        EXPECT_EQ(Part(card, "available/unlockedPhase")->active(), e.unlocked);
    }
    SceneObject* first = Part(list, "Content/PhaseCard 1");
    // Phase 1 was saved at level 4 - 1 = 3.
    EXPECT_EQ(first->FindComponentBelow<UnlockedPhase>()->text_Level->text(), "3");
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix "+#".
    EXPECT_EQ(first->FindComponentBelow<UnlockedPhase>()->text_Output->text().rfind("+#", 0), 0u);
    EXPECT_EQ(first->FindComponentBelow<PhaseUpgradeButton>()->text_Upgrade->text(),
              "Upgrade (x1)");

    // A level-up and a tap go through the authored parts.
    save.data.SetCurrentProjectCurrency(1e6);
    // A frame passes between the money arriving and the press, giving parts that update per frame
    // the new balance.
    Ticks(1);
    Part(first, "available/unlockedPhase/UpgradeButton")->GetComponent<Button>()->OnClick({});
    // One press with a purchase count of 1 takes phase 1 from level 3 to 4.
    EXPECT_EQ(save.GetCurrentProject().GetPhaseSaveData(1).level, 4);
    Part(first, "available/unlockedPhase/TapCircle")->GetComponent<Button>()->OnClick({});
    EXPECT_TRUE(save.GetCurrentProject().GetPhaseSaveData(1).inProgress);
    Ticks(2);
}

// The line under the level bar shows the calculator's figures as the phase changes: a whole
// cycle while idle, the time running down once tapped, the income with a boost, and no next
// bonus past the last bonus level.
TEST_F(PhaseCardTest, FiguresLineFollowsThePhase) {
    SceneObject* root = world->CreateFromTemplate(PhaseCardTemplate(*context));
    root->GetComponent<Phase>()->Init(1);
    Ticks(2);
    const PhaseFiguresLine* line = root->FindComponentBelow<PhaseFiguresLine>();
    ASSERT_NE(line, nullptr);
    // Both lambdas ask the calculator again at each call, so the labels are compared with the
    // figures of that moment and not with ones taken at the start.
    const auto figures = [&] { return GetPhaseFigures(context->context().calculator, 1, 1); };
    const auto income = [&] { return MyUtils::FormatCurrency(figures().incomePerSecond) + " /s"; };
    const float cycle = context->context().calculator.GetCurrentProjectTime(1);

    EXPECT_EQ(line->text_TimeLeft->text(), MyUtils::SecondsToTime(cycle));
    EXPECT_EQ(line->text_Income->text(), income());
    // Phase 1 is at level 3, so a first bonus at level 10, say, would read "Bonus in 7".
    const int32_t toGo = balance.phaseData.GetPhase(1).bonuses[0].level - 3;
    EXPECT_EQ(line->text_NextBonus->text(), "Bonus in " + std::to_string(toGo));

    Part(root, "available/unlockedPhase/TapCircle")->GetComponent<Button>()->OnClick({});
    Ticks(30);
    EXPECT_TRUE(figures().running);
    EXPECT_EQ(line->text_TimeLeft->text(), MyUtils::SecondsToTime(figures().timeLeft));

    // Keeping the old text matters: without the final inequality the test would also pass if the
    // boost changed neither the label nor the calculator's figure.
    const std::string before = line->text_Income->text();
    save.GetCurrentProject().StillActive();
    save.data.activeBoosts.emplace_back(0, save.Now(), false);
    Ticks(1);
    EXPECT_EQ(line->text_Income->text(), income());
    EXPECT_NE(line->text_Income->text(), before);

    save.GetCurrentProject().GetPhaseSaveData(1).level = 10000;
    Ticks(1);
    // The label's parent is the chip, so this checks that the icon is hidden along with the text.
    EXPECT_FALSE(line->text_NextBonus->object().parent()->active());
}

}  // namespace
}  // namespace orvane
