/*
 * Checks what the relief screen offers in its three situations: fresh offers, the wait after a
 * collection, and a running mission. The tests set up the saved data first, then open the overlay
 * and move time on with Pass, because the overlay takes its view from the save when it opens and
 * follows it frame by frame afterwards.
 */
#include "game/screens/disasters/DisasterReliefOverlay.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/screens/disasters/DisasterFixture_test.h"

namespace orvane {
namespace {

using testing::DisasterFixture;

// Declaring Shown for a whole overlay hides the fixture's Shown for a single object, so the tests
// below have to write DisasterFixture::Shown for the latter.
class DisasterReliefOverlayTest : public DisasterFixture {
protected:
    // What each card on screen shows: title and reward lines.
    std::vector<std::string> Shown(const DisasterReliefOverlay& overlay) const {
        std::vector<std::string> out;
        for (const Disaster* card : overlay.Cards()) {
            std::string text = Text(card->text_Type);
            for (const std::string& line : Lines(*card)) {
                text += " / " + line;
            }
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(DisasterReliefOverlayTest, OffersAreDrawnOnceSavedAndShownAlikeOnEveryOpening) {
    nextSeeds = {101, 202, 303};
    DisasterReliefOverlay* overlay = Open();
    // The recorded draws are pairs of bounds with the upper one excluded, so three pairs of 1 and
    // 100000 mean three seeds of at most 99999.
    EXPECT_EQ(draws, (std::vector<std::pair<int32_t, int32_t>>(3, {1, 100000})))
        << "seeds from 1 to 99999";
    EXPECT_EQ(save->data.disasterSeeds, (std::vector<int32_t>{101, 202, 303}));
    EXPECT_EQ(overlay->state, DisastersState::Begin);
    EXPECT_FALSE(DisasterFixture::Shown(overlay->state_Collected));
    const std::vector<std::string> first = Shown(*overlay);
    ASSERT_EQ(first.size(), 3u);

    CloseOverlay();
    overlay = Open();
    EXPECT_EQ(draws.size(), 3u) << "no new seeds";
    // Equal seeds alone would not give equal titles: the countries are taken from a shared list,
    // which the new overlay resets when it opens.
    EXPECT_EQ(Shown(*overlay), first);
}

TEST_F(DisasterReliefOverlayTest, AfterACollectionNothingIsOfferedForAnHour) {
    save->data.timeRemainingBeforeDisastersRepopulate = 3600;
    DisasterReliefOverlay* overlay = Open();
    EXPECT_EQ(overlay->state, DisastersState::NoneAvailable);
    EXPECT_TRUE(overlay->Cards().empty());
    // The thanks is switched on by UpdateMainText and not by WaitToPopulate, so it appears once a
    // frame has run.
    EXPECT_TRUE(DisasterFixture::Shown(overlay->state_Collected));
    EXPECT_TRUE(DisasterFixture::Shown(overlay->state_NoneAvailable));
    Pass(3599);
    EXPECT_EQ(overlay->state, DisastersState::NoneAvailable);
    EXPECT_TRUE(overlay->Cards().empty());

    // Set before the last second passes, because the new offers are drawn in the frame that finds
    // the wait at 0.
    nextSeeds = {5, 6, 7};
    Pass(1);
    EXPECT_EQ(overlay->state, DisastersState::Begin);
    EXPECT_EQ(save->data.disasterSeeds, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(overlay->Cards().size(), 3u);
    EXPECT_FALSE(DisasterFixture::Shown(overlay->state_Collected));
}

TEST_F(DisasterReliefOverlayTest, ARunningMissionIsShownAloneWithItsHeadline) {
    save->data.activeDisaster = DisasterSaveData(7, 500);
    save->data.disasterSeeds = {1, 2, 3};  // left over; not offered while one runs
    DisasterReliefOverlay* overlay = Open();
    ASSERT_EQ(overlay->Cards().size(), 1u);
    EXPECT_EQ(overlay->Cards()[0]->seed, 7);
    EXPECT_EQ(overlay->state, DisastersState::InProgress);
    EXPECT_TRUE(DisasterFixture::Shown(overlay->state_InProgress));
    EXPECT_FALSE(DisasterFixture::Shown(overlay->state_Begin));
    // Uses up the 500 seconds exactly, which turns the headline from in progress to completed.
    Pass(500);
    EXPECT_EQ(overlay->state, DisastersState::Completed);
    EXPECT_TRUE(DisasterFixture::Shown(overlay->state_Completed));
}

}  // namespace
}  // namespace orvane
