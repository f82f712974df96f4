/*
 * Runs a real row of four buttons under a selector and compares the shared count and the
 * highlights after each action. The row is wired while inactive, and the first tick then makes the
 * opening selection. Presses go through each Button's OnClick, so the whole path from click to
 * stored amount is covered.
 */
#include "game/kit/controls/PurchaseCountSelector.h"

#include <vector>

#include "game/kit/controls/PurchaseControlsFixture.h"

namespace orvane {
namespace {

constexpr Color kYellow{254.0f / 255.0f, 185.0f / 255.0f, 53.0f / 255.0f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// A row of x1, x10, x100 and Max under a selector sharing one count.
class PurchaseCountSelectorTest : public ::testing::Test {
protected:
    PurchaseCountSelectorTest() {
        row = world.CreateObject("PurchaseCountSelector");
        row->SetActive(false);
        for (int32_t amount : {1, 10, 100, 1000}) {
            buttons.emplace_back(world, amount, row);
        }
        selector = row->AddComponent<PurchaseCountSelector>();
        selector->purchaseCount = &purchaseCount;
        for (CountButton& b : buttons) {
            // The selector refers to the scene's components, not to the CountButton structs, so
            // growth of the vector above does not matter.
            selector->buttons.push_back(MakeRef(b.count));
        }
        row->SetActive(true);
    }
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()); }

    std::vector<bool> Highlighted() const {
        std::vector<bool> lit;
        for (const CountButton& b : buttons) {
            // Any third colour fails here, rather than passing as unlit.
            EXPECT_TRUE(b.background->color == kYellow || b.background->color == kWhite);
            lit.push_back(b.background->color == kYellow);
        }
        return lit;
    }

    LogCapture log;
    // Declared before world, and so destroyed after it: the selector's pointer stays valid while
    // the scene is torn down.
    IntVariable purchaseCount;
    World world;
    SceneObject* row = nullptr;
    std::vector<CountButton> buttons;
    PurchaseCountSelector* selector = nullptr;
};

TEST_F(PurchaseCountSelectorTest, FirstButtonIsSelectedWhenTheRowFirstRuns) {
    // No button carries 55, so the 1 below can only come from the opening selection.
    purchaseCount.Value = 55;
    world.Tick(1.0f / 60);
    EXPECT_EQ(purchaseCount.Value, 1);
    EXPECT_EQ(Highlighted(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(PurchaseCountSelectorTest, PressedButtonAloneStaysHighlighted) {
    world.Tick(1.0f / 60);
    struct Case {
        size_t pressed;
        int32_t count;
        std::vector<bool> lit;
    };
    // The Max button stores its plain amount, 1000. Its repeated row shows that pressing the
    // selected button again leaves it lit, although its highlight is cleared on the way.
    const Case cases[] = {
        {2, 100, {false, false, true, false}},  {3, 1000, {false, false, false, true}},
        {3, 1000, {false, false, false, true}}, {1, 10, {false, true, false, false}},
        {0, 1, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        buttons[c.pressed].button->OnClick(PointerData{});
        EXPECT_EQ(purchaseCount.Value, c.count);
        EXPECT_EQ(Highlighted(), c.lit);
    }
}

TEST_F(PurchaseCountSelectorTest, HiddenSelectorKeepsTheCount) {
    world.Tick(1.0f / 60);
    buttons[2].button->OnClick(PointerData{});
    selector->SetEnabled(false);
    for (const CountButton& b : buttons) {
        EXPECT_EQ(b.count->OnSelected.ConnectionCount(), 0u);
    }
    // The button still lights itself, but nobody hears its signal, so the count stays at the 100
    // pressed earlier.
    buttons[3].count->Select();
    EXPECT_EQ(purchaseCount.Value, 100);

    // Shown again it listens once more, without selecting the first button again.
    selector->SetEnabled(true);
    world.Tick(1.0f / 60);
    EXPECT_EQ(purchaseCount.Value, 100);
    buttons[1].button->OnClick(PointerData{});
    EXPECT_EQ(purchaseCount.Value, 10);
    // The press also clears the highlights left on the third and fourth buttons while the selector
    // was hidden.
    EXPECT_EQ(Highlighted(), (std::vector<bool>{false, true, false, false}));
}

}  // namespace
}  // namespace orvane
