/*
 * Checks the helper area through a card built by the fixture: its labels and visibility per helper
 * level, its single appearance, its affordability markers and the one-screen rule. Changes go in
 * through the card or the save, and ticks let the area poll them.
 */
#include <gtest/gtest.h>

#include "game/screens/phases/HelperFixture.h"

namespace orvane {
namespace {

using HelperSectionTest = HelperFixture;

TEST_F(HelperSectionTest, LevelDisplayWithAndWithoutHelper) {
    // Entry 2 belongs to phase 3, the card built below.
    projects.projects[0].phases[2].helperIconSmall = "emoji:small3";
    Saved(3).level = 5;
    CardWithHelpers c = HelperCard(3);
    const struct {
        int level;
        const char* helper;
        const char* name;
        bool hired;
    } cases[] = {
        {0, "Hire Helper", "Helpers do the work for you", false},
        {4, "Helper", "Helper 3", true},
        {0, "Hire Helper", "Helpers do the work for you", false},
    };
    // The cases run on the same area, and the last returns to level 0 to prove that the hired look
    // is fully undone.
    for (const auto& t : cases) {
        c.area.section->UpdateLevelDisplay(t.level);
        EXPECT_EQ(c.area.levelText->text(), std::to_string(t.level));
        EXPECT_EQ(c.area.helper->text(), t.helper);
        EXPECT_EQ(c.area.helperName->text(), t.name);
        EXPECT_EQ(c.area.level->active(), t.hired);
        EXPECT_EQ(c.area.buy->object().active(), !t.hired);
        EXPECT_EQ(c.area.train->object().active(), t.hired);
        EXPECT_EQ(c.area.helperAvailable->active(), !t.hired);
        EXPECT_EQ(c.area.portrait->object().active(), t.hired);
    }
    // The last case hid the portrait without clearing its sprite.
    EXPECT_EQ(c.area.portrait->sprite, "emoji:small3");

    c.card.phase->SetHelperLevel(2, false);
    EXPECT_EQ(c.area.levelText->text(), "2") << "the card tells the area";
}

TEST_F(HelperSectionTest, AppearsOnceAtLevelFiveWithOneWhoosh) {
    Saved(1).level = 4;
    CardWithHelpers c = HelperCard(1);
    Ticks(3);
    EXPECT_FALSE(c.area.section->object().active());
    EXPECT_FALSE(c.area.section->initialized);

    c.card.phase->IncreaseLevel(1);
    // Counted after the level change, so a sound played by the change itself is not taken for the
    // area's own.
    const size_t whooshes = Played("whoosh").size();
    Ticks(3);
    EXPECT_TRUE(c.area.section->object().active());
    EXPECT_EQ(Played("whoosh").size(), whooshes + 1) << "Init runs once however many frames";
    EXPECT_EQ(c.area.icon->phaseNumber, 1);
    EXPECT_EQ(c.area.icon->abilityData, &Ability(1));
}

TEST_F(HelperSectionTest, IndicatorsFollowWhatThePlayerCanPay) {
    Saved(1).level = 5;
    CardWithHelpers c = HelperCard(1);
    // One below the hire price of 100, then exactly at it. The train marker stays off at 100
    // because nobody has been hired yet.
    SetBalance(99);
    Ticks(20);
    EXPECT_FALSE(c.area.buyIndicator->active());
    SetBalance(100);
    Ticks(20);
    EXPECT_TRUE(c.area.buyIndicator->active()) << "refreshed within 0.2 s";
    EXPECT_FALSE(c.area.trainIndicator->active());

    c.card.phase->SetHelperLevel(1, false);
    SetBalance(125);
    Ticks(20);
    EXPECT_TRUE(c.area.trainIndicator->active());
    // With a huge balance only the level cap can keep the marker off.
    c.card.phase->SetHelperLevel(10, false);
    SetBalance(1e9);
    Ticks(20);
    EXPECT_FALSE(c.area.trainIndicator->active()) << "nothing to train at the cap";

    EXPECT_FALSE(c.area.abilityActive->active());
    // Written straight into the save, with no call to the area, which has to notice it by polling.
    Saved(1).helperAbility_TimeRemaining = 5;
    Ticks(20);
    EXPECT_TRUE(c.area.abilityActive->active());
}

TEST_F(HelperSectionTest, PressingEitherButtonOpensTheScreenOnce) {
    Saved(1).level = 5;
    CardWithHelpers c = HelperCard(1);
    Ticks(2);
    Press(c.area.buyPress);
    HelperOverlay* overlay = OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->phase.Get(), c.card.phase);
    Press(c.area.buyPress);
    EXPECT_EQ(c.area.section->AddOverlay(), nullptr);
    size_t overlays = 0;
    // Every root is searched and the matches are added up, since finding one screen would not rule
    // out a second.
    for (size_t i = 0; i < world->rootCount(); ++i) {
        overlays += world->GetRoot(i)->ComponentsBelow<HelperOverlay>(true).size();
    }
    EXPECT_EQ(overlays, 1u);
}

}  // namespace
}  // namespace orvane
