/*
 * Checks a quantity button on its own, without a selector: its label, the order of signal and
 * highlight, and the presses it hears while shown. Listeners made in the tests stand where the
 * selector would.
 */
#include "game/kit/controls/PurchaseCountButton.h"

#include <vector>

#include "game/kit/controls/PurchaseControlsFixture.h"

namespace orvane {
namespace {

constexpr Color kYellow{254.0f / 255.0f, 185.0f / 255.0f, 53.0f / 255.0f, 1};
constexpr Color kWhite{1, 1, 1, 1};

class PurchaseCountButtonTest : public ::testing::Test {
protected:
    // A test also fails if anything it did logged an error.
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()); }
    LogCapture log;
    World world;
};

TEST_F(PurchaseCountButtonTest, LabelsItselfWhenCreated) {
    struct Case {
        int32_t amount;
        const char* label;
    };
    // The rows at 998 and 999 sit on either side of the switch to "Max".
    const Case cases[] = {
        {1, "x1"}, {10, "x10"}, {100, "x100"}, {998, "x998"}, {999, "Max"}, {1000, "Max"},
    };
    for (const Case& c : cases) {
        CountButton b(world, c.amount);
        EXPECT_EQ(b.label->text(), c.label);
    }
}

TEST_F(PurchaseCountButtonTest, SelectTellsTheAmountThenHighlights) {
    CountButton b(world, 10);
    b.background->color = kWhite;
    std::vector<int32_t> told;
    std::vector<Color> colourWhenTold;
    ScopedConnection listening = b.count->OnSelected.Connect([&](int32_t m) {
        told.push_back(m);
        // Samples the background during the signal, which is the only moment that tells the two
        // orders of Select apart.
        colourWhenTold.push_back(b.background->color);
    });
    b.count->Select();
    EXPECT_EQ(told, std::vector<int32_t>{10});
    // Still white when told, yellow only after the listener has returned.
    EXPECT_EQ(colourWhenTold, std::vector<Color>{kWhite});
    EXPECT_EQ(b.background->color, kYellow);
    b.count->Deselect();
    EXPECT_EQ(b.background->color, kWhite);
}

TEST_F(PurchaseCountButtonTest, PressSelectsOnlyWhileShown) {
    CountButton b(world, 100);
    std::vector<int32_t> told;
    ScopedConnection listening = b.count->OnSelected.Connect([&](int32_t m) { told.push_back(m); });
    b.count->SetEnabled(false);
    EXPECT_EQ(b.button->onClick.ConnectionCount(), 0u);
    // The Button itself stays enabled and is clicked directly, so the silence comes from the
    // dropped connection alone.
    b.button->OnClick(PointerData{});
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(b.background->color, kWhite);
    b.count->SetEnabled(true);
    b.button->OnClick(PointerData{});
    EXPECT_EQ(told, std::vector<int32_t>{100});
    EXPECT_EQ(b.background->color, kYellow);
}

}  // namespace
}  // namespace orvane
