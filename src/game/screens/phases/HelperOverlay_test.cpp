/*
 * Checks the hire-and-train screen against a card and world supplied by HelperFixture. SetUp opens
 * the screen for phase 1; the tests then edit the saved state or press buttons and read back
 * prices, texts, sounds and which parts are shown. Edits made straight to the saved state reach
 * the screen through UpdateDisplay or a tick, so a test runs one of them before it looks.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "game/data/MyUtils.h"
#include "game/screens/phases/HelperFixture.h"

namespace orvane {
namespace {

class HelperOverlayTest : public HelperFixture {
protected:
    // Phase 1 at level 5 with its card and an open screen.
    void SetUp() override {
        Saved(1).level = 5;
        holder = std::make_unique<CardWithHelpers>(HelperCard(1));
        Ticks(1);
        // Both asserts are fatal because the tests dereference the overlay without checking it
        // again.
        ASSERT_NE(holder->area.section->AddOverlay(), nullptr);
        overlay = OpenOverlay();
        ASSERT_NE(overlay, nullptr);
    }
    ButtonWithCost* Hire() const { return overlay->button_Hire.Get(); }
    ButtonWithCost* Train() const { return overlay->button_Train.Get(); }

    std::unique_ptr<CardWithHelpers> holder;
    // Not owned here. Closing the screen destroys it, so a test that closes it must go back to
    // OpenOverlay() instead of reading this pointer.
    HelperOverlay* overlay = nullptr;
};

TEST_F(HelperOverlayTest, HiresForTheBaseCostThenTrainsForTheRoundedPrice) {
    EXPECT_EQ(Hire()->cost, 100);
    EXPECT_TRUE(Hire()->object().active());
    EXPECT_FALSE(overlay->trainingSection->active());
    EXPECT_EQ(overlay->text_Tutorial->text(), "Hire a helper to automate work on this phase");
    EXPECT_EQ(overlay->text_HelperName->text(), "Helper 1");

    SetBalance(100);
    Press(Hire()->object().GetComponent<Button>());
    EXPECT_EQ(Saved(1).helperLevel, 1);
    EXPECT_EQ(Balance(), 0);
    // Comparing the whole list also pins down that the sound was played exactly once.
    EXPECT_EQ(Played("unlock"), std::vector<float>{1});
    EXPECT_EQ(Played("tripleBeep"), std::vector<float>{0.2f});
    EXPECT_FALSE(Hire()->object().active());
    EXPECT_TRUE(overlay->trainingSection->active());
    EXPECT_EQ(overlay->text_CurrentLevel->text(), "level 1");
    EXPECT_EQ(overlay->text_CurrentMultiplier->text(), "x1");
    EXPECT_EQ(overlay->text_Tutorial->text(), "Train your helper to be more productive");

    // 100 x 1.12^2 = 125.44, paid and shown as 125.
    EXPECT_EQ(Train()->cost, 125);
    EXPECT_EQ(Train()->text_Cost->text(), MyUtils::FormatCurrency(125));
    SetBalance(125);
    Press(Train()->object().GetComponent<Button>());
    EXPECT_EQ(Saved(1).helperLevel, 2);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(overlay->text_CurrentMultiplier->text(), "x1.1");
    EXPECT_EQ(holder->area.levelText->text(), "2") << "the card follows the level";
}

TEST_F(HelperOverlayTest, TrainingPriceAbilityHalvesTrainingButNotHiring) {
    Ability(1).multiplierType = MultiplierType::TrainingCost;
    Ability(1).multiplier = 0.5f;
    Saved(1).helperAbility_TimeRemaining = 10;
    overlay->UpdateDisplay();
    // The halving ability is already running here, yet the hire price stays at the full 100.
    EXPECT_EQ(Hire()->cost, 100);

    Saved(1).helperLevel = 1;
    Ticks(1);
    // The ability applies after rounding: 125.44 becomes 125, and half of that is 62.5. Halving
    // first would give 62.72.
    EXPECT_DOUBLE_EQ(Train()->cost, 62.5);
    Saved(1).helperAbility_TimeRemaining = 0;
    Ticks(1);
    EXPECT_DOUBLE_EQ(Train()->cost, 125) << "the price follows the ability every frame";
}

TEST_F(HelperOverlayTest, ReachingTheCapEchoesHidesTrainingAndStopsThere) {
    Saved(1).helperLevel = 9;
    overlay->UpdateDisplay();
    // Far more than the training price, so that the cap and not the balance is what stops further
    // training.
    SetBalance(1e6);
    Ticks(1);
    Press(Train()->object().GetComponent<Button>());
    EXPECT_EQ(Saved(1).helperLevel, 10);
    EXPECT_EQ(Played("tripleBeepEcho"), std::vector<float>{0.2f});
    EXPECT_TRUE(Played("tripleBeep").empty());
    EXPECT_FALSE(Train()->object().active());
    EXPECT_EQ(overlay->text_CurrentLevel->text(), "level MAX");
    EXPECT_EQ(overlay->text_CurrentMultiplier->text(), "x2");
    EXPECT_EQ(overlay->text_Tutorial->text(), "This helper is fully trained!");

    // The train button is hidden by now, so the handler is called directly. The level must stay at
    // 10 and the echo count at one.
    overlay->OnPurchased();
    EXPECT_EQ(Saved(1).helperLevel, 10) << "training at the cap does nothing";
    EXPECT_EQ(Played("tripleBeepEcho").size(), 1u);
}

TEST_F(HelperOverlayTest, RingAndStepsFollowTheLevel) {
    const struct {
        int level;
        float fill;
    } cases[] = {{1, 0.075f}, {4, 0.358333f}, {10, 0.925f}};
    // Ten steps spread the fill evenly from 0.075 to 0.925, which is 0.85 / 9 = 0.09444 a level.
    // Level 4 is three levels on: 0.075 + 3 x 0.09444 = 0.358333. At that level steps 1 to 4 show
    // their bought look and 5 to 10 the other.
    for (const auto& c : cases) {
        Saved(1).helperLevel = c.level;
        overlay->UpdateDisplay();
        EXPECT_NEAR(overlay->helperRing->fillAmount, c.fill, 1e-6f) << c.level;
        for (int k = 1; k <= 10; ++k) {
            HelperLevelDisplay* step = overlay->helperLevels[static_cast<size_t>(k - 1)].Get();
            EXPECT_EQ(step->beforeBuying->active(), c.level < k) << c.level << " " << k;
            EXPECT_EQ(step->afterBuying->active(), c.level >= k) << c.level << " " << k;
        }
    }
    EXPECT_EQ(HelperOverlay::RingFill(1, 10), 0.075f);
    EXPECT_EQ(HelperOverlay::RingFill(10, 10), 0.925f);
    HelperLevelDisplayInner* inner = overlay->helperLevels[9]->beforeBuyingInner.Get();
    EXPECT_EQ(inner->text_Level->text(), "10");
    EXPECT_EQ(inner->text_Multiplier->text(), "x2");
}

TEST_F(HelperOverlayTest, ASecondScreenIsNotOpenedAndClosingDestroysIt) {
    Saved(2).level = 5;
    CardWithHelpers second = HelperCard(2);
    Ticks(2);
    Press(second.area.buyPress);
    EXPECT_EQ(OpenOverlay(), overlay) << "the open screen stays the only one";
    EXPECT_EQ(overlay->phase->phaseNumber, 1);

    Press(overlay->button_Close.Get());
    // Closing plays an exit first and destroys the screen afterwards, so the test lets enough
    // frames pass before expecting it gone.
    Ticks(120);
    EXPECT_EQ(OpenOverlay(), nullptr);
    Press(second.area.buyPress);
    ASSERT_NE(OpenOverlay(), nullptr);
    EXPECT_EQ(OpenOverlay()->phase->phaseNumber, 2);

    // The back action reaches the topmost screen through the UI's routing.
    UiSystem ui(*world);
    world->input().QueueKey(Key::Escape);
    Ticks(120);
    EXPECT_EQ(OpenOverlay(), nullptr) << "the back key closes it too";
}

}  // namespace
}  // namespace orvane
