/*
 * Drives a priced button through real presses and frames, and checks its label, fade, indicator,
 * balance, log, sounds and signals. Most tests build a PricedButton, set a balance through the
 * fixture, call SetCost and then press or tick. The last one uses the kit's own button instead,
 * because the click sound it must silence comes from there. Listen records both signals in one
 * list, so their order can be compared as well as their number.
 */
#include "game/kit/controls/ButtonWithCost.h"

#include <string>
#include <vector>

#include "game/context/ContextScope.h"
#include "game/data/MyUtils.h"
#include "game/kit/controls/PurchaseControlsFixture.h"
#include "game/kit/look/Look.h"
#include "game/kit/look/MyButton.h"

namespace orvane {
namespace {

class ButtonWithCostTest : public PurchaseControlsFixture {
protected:
    // The owner's view: each event as it arrives, in order.
    void Listen(ButtonWithCost* priced) {
        // The connections are stored in the fixture because a ScopedConnection disconnects when it
        // is destroyed; dropped here, they would end before the first press.
        owner.push_back(priced->OnPurchased.Connect([this] { events.push_back("Purchased"); }));
        owner.push_back(priced->OnPurchasedWithAmount.Connect(
            [this](int32_t n) { events.push_back("PurchasedWithAmount " + std::to_string(n)); }));
    }

    std::vector<std::string> events;
    std::vector<ScopedConnection> owner;
};

TEST_F(ButtonWithCostTest, SetCostShowsThePriceAndTheAffordability) {
    struct Case {
        double available, cost;
        int32_t amount;
        const char* text;
        bool affordable;
    };
    // The label is rounded but the comparison is not: 1000 and 1000.5 both read "#1K", yet a
    // balance of 1000 pays only for the first. The second row also shows that a balance equal to
    // the price is enough.
    const Case cases[] = {
        {1000, 908.9, 6, "#908.9", true}, {1000, 1000, 1, "#1K", true},
        {1000, 1000.5, 1, "#1K", false},  {0, 1500, 10, "#1.5K", false},
        {5e6, 2.5e6, 100, "#2.5M", true},
    };
    PricedButton b(*world, context(), "UnlockButton");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetBalance(c.available);
        b.priced->SetCost(c.cost, c.amount);
        EXPECT_EQ(b.priced->cost, c.cost);
        EXPECT_EQ(b.priced->amount, c.amount);
        EXPECT_EQ(b.cost->text(), c.text);
        // The literal pins the format itself, while this ties the label to the shared formatter.
        EXPECT_EQ(b.cost->text(), MyUtils::FormatCurrency(c.cost));
        EXPECT_EQ(b.indicator->active(), c.affordable);
        EXPECT_EQ(b.alpha(), c.affordable ? 1.0f : 0.5f);
    }
}

TEST_F(ButtonWithCostTest, AffordabilityFollowsTheBalanceEveryFrame) {
    PricedButton b(*world, context(), "HireButton");
    SetBalance(1000);
    b.priced->SetCost(500, 1);
    struct Step {
        double balance;
        bool affordable;
    };
    // SetCost is not called again, so each change must come from OnFrame. The steps sit close
    // around the price of 500: exactly 500 is enough, 499.99 is not.
    const Step steps[] = {{100, false}, {500, true}, {499.99, false}, {1e9, true}, {0, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.balance);
        SetBalance(s.balance);
        Ticks(1);
        EXPECT_EQ(b.indicator->active(), s.affordable);
        EXPECT_EQ(b.alpha(), s.affordable ? 1.0f : 0.5f);
    }
}

TEST_F(ButtonWithCostTest, AffordablePressSpendsTheShownPriceAndTellsTheOwner) {
    PricedButton b(*world, context(), "LevelUpButton");
    Listen(b.priced);
    SetBalance(1000);
    b.priced->SetCost(908.9, 6);
    Press(b.button);
    // The same subtraction as the spending does, so the doubles can be compared exactly. About
    // 91.1 remains, too little for a second purchase at 908.9, which is what the fade below relies
    // on.
    EXPECT_EQ(Balance(), 1000 - 908.9);
    EXPECT_EQ(globalsLog, std::vector<std::string>{"Purchased LevelUpButton"});
    // The amount of 6 given to SetCost arrives with the second signal.
    EXPECT_EQ(events, (std::vector<std::string>{"Purchased", "PurchasedWithAmount 6"}));
    EXPECT_TRUE(ErrorBeeps().empty());
    // Now short of the price: the next frame greys it out.
    Ticks(1);
    EXPECT_EQ(b.alpha(), 0.5f);
    EXPECT_FALSE(b.indicator->active());
}

TEST_F(ButtonWithCostTest, UnaffordablePressOnlyBeeps) {
    PricedButton b(*world, context(), "LevelUpButton");
    Listen(b.priced);
    SetBalance(100);
    b.priced->SetCost(500, 10);
    Press(b.button);
    EXPECT_EQ(Balance(), 100);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(globalsLog.empty());
    ASSERT_EQ(ErrorBeeps().size(), 1u);
    // The beep is the latest sound recorded, so nothing was played after it.
    const PlayedSound& beep = out.record().back();
    EXPECT_TRUE(beep.clip.ends_with("/errorBeep.ogg"));
    EXPECT_EQ(beep.volume, 1.0f);
}

TEST_F(ButtonWithCostTest, InfiniteMoneyBuysEverythingAndSpendsNothing) {
    struct Case {
        bool infiniteMoney;
        double balance;
        bool bought;
    };
    // With the switch on, a balance of 0 buys at a price of 1e6, and a balance of 2e6 is left
    // whole. With it off, the same empty balance is refused.
    const Case cases[] = {{true, 0, true}, {false, 0, false}, {true, 2e6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.infiniteMoney << " " << c.balance);
        InfiniteMoneyScope money(c.infiniteMoney);
        // Each case starts with a fresh world and emptied records, so the counts below belong to
        // one press only.
        NewWorld();
        out.ClearRecord();
        events.clear();
        globalsLog.clear();
        PricedButton b(*world, context(), "PurchaseProject");
        Listen(b.priced);
        SetBalance(c.balance);
        b.priced->SetCost(1e6, 1);
        Ticks(1);
        EXPECT_EQ(b.alpha(), c.bought ? 1.0f : 0.5f);
        EXPECT_EQ(b.indicator->active(), c.bought);
        Press(b.button);
        // Holds in every row for two reasons: a purchase under the switch costs nothing, and a
        // refused press spends nothing.
        EXPECT_EQ(Balance(), c.balance);
        EXPECT_EQ(events.size(), c.bought ? 2u : 0u);
        EXPECT_EQ(ErrorBeeps().size(), c.bought ? 0u : 1u);
    }
}

TEST_F(ButtonWithCostTest, HiddenButtonIgnoresPresses) {
    PricedButton b(*world, context(), "LevelUpButton");
    Listen(b.priced);
    SetBalance(1000);
    b.priced->SetCost(100, 1);
    // One connection while shown; the counts that follow show it dropped on hiding and not doubled
    // on showing again.
    EXPECT_EQ(b.button->onClick.ConnectionCount(), 1u);

    // The priced component hidden while its button still shows: the press reaches no one.
    b.priced->SetEnabled(false);
    EXPECT_EQ(b.button->onClick.ConnectionCount(), 0u);
    Press(b.button);
    // The whole object hidden.
    b.priced->SetEnabled(true);
    b.root->SetActive(false);
    Press(b.button);
    // Pressed hidden with both a full and an empty balance, because a leaked press would show
    // differently: a purchase and a log line at 1000, an error beep at 0.
    SetBalance(0);
    Press(b.button);
    EXPECT_EQ(Balance(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(globalsLog.empty());
    EXPECT_TRUE(ErrorBeeps().empty());

    // Shown again: one listener, one purchase per press.
    SetBalance(1000);
    b.root->SetActive(true);
    EXPECT_EQ(b.button->onClick.ConnectionCount(), 1u);
    Press(b.button);
    EXPECT_EQ(Balance(), 900);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ButtonWithCostTest, KitButtonBuzzesInsteadOfClickingWhenItCannotPay) {
    SceneObject* screen = world->CreateObject("Canvas");
    screen->AddComponent<ContextScope>(context());
    look::PressButton b = look::MakeButton(*world, "button_Buy", screen, "", Colours::colours_Blue);
    // The component is added while the object is inactive, so it is shown together with the
    // finished button.
    b.root->SetActive(false);
    auto* priced = b.root->AddComponent<ButtonWithCost>(context());
    b.root->SetActive(true);
    priced->SetCost(100, 1);
    const auto clicks = [this] {
        int n = 0;
        for (const PlayedSound& s : out.record()) {
            n += s.clip.ends_with("/buttonHit.ogg") ? 1 : 0;
        }
        return n;
    };
    SetBalance(50);
    Press(b.button);
    EXPECT_EQ(ErrorBeeps().size(), 1u);
    EXPECT_EQ(clicks(), 0);
    SetBalance(500);
    Press(b.button);
    // The record is not cleared between the presses, so a count still at 1 means the paid press
    // added no beep.
    EXPECT_EQ(ErrorBeeps().size(), 1u);
    EXPECT_EQ(clicks(), 1);
    // Hidden, it no longer speaks for the button.
    b.root->SetActive(false);
    // An empty function here means the kit button is no longer tied to the hidden component's
    // price.
    EXPECT_FALSE(b.root->GetComponent<MyButton>()->playsOwnSound);
}

}  // namespace
}  // namespace orvane
