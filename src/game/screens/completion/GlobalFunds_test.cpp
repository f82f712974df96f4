/*
 * Checks the two cards around global funds: the one that sells them and the one that explains why
 * they are unavailable. Most setups move to project 2, since project 1 of a new game is global
 * from the start. The sale is followed from locked through refused to paid, and the popup from its
 * first frame until the project turns global.
 */
#include <string>

#include "engine/ui/Button.h"
#include "game/data/MyUtils.h"
#include "game/kit/PopupContainer.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/screens/completion/CompletionFixture_test.h"
#include "game/screens/completion/CompletionScreens.h"
#include "game/screens/completion/GlobalFundsPopup.h"
#include "game/screens/completion/UnlockGlobalFunds.h"

namespace orvane {
namespace {

class GlobalFundsTest : public CompletionFixture {
protected:
    // Project 2 bought and current, its funds its own.
    void MoveToProject2() {
        save->GetProject(2).PurchaseProject();
        save->data.currentProject = 2;
    }
    const SingleProjectData& Current() const {
        return balance.projectData.GetProject(save->data.currentProject);
    }
    // Init follows creation at once, before the first frame, with whichever project is current; a
    // test that wants project 2 must call MoveToProject2 first.
    Ref<UnlockGlobalFunds> MakeCard() {
        SceneObject* root = world().CreateFromTemplate(UnlockGlobalFundsTemplate(ctx()),
                                                       world().CreateObject("List"));
        auto* card = root->GetComponent<UnlockGlobalFunds>();
        card->Init(Current());
        return MakeRef(card);
    }
};

TEST_F(GlobalFundsTest, TheCardSellsGlobalFundsAfterItsPhaseAtThatPhasesPriceFromLevel25) {
    MoveToProject2();
    Ref<UnlockGlobalFunds> card = MakeCard();
    const int32_t g = Current().globalAfterPhase();
    // Global funds come one phase before completion: if a project completes after phase 10, they
    // open after phase 9.
    ASSERT_EQ(g, Current().completionAfterPhase - 1);
    const double price = balance.phaseData.GetPhase(g).GetUpgradeCost(25);
    EXPECT_EQ(card->button_Unlock.Get()->cost, price);
    Seconds(0.1f);
    EXPECT_FALSE(card->isAvailable);
    EXPECT_FALSE(Logged("AVAILABLE"));

    // The first level of that phase is enough to open the card.
    save->GetCurrentProject().GetPhaseSaveData(g).level = 1;
    Seconds(0.1f);
    EXPECT_TRUE(card->isAvailable);
    EXPECT_TRUE(Logged("AVAILABLE"));

    // Only the project's own balance pays while it is not global.
    save->data.currencyTotals = {price * 10, price - 1};
    // Project 1 holds ten times the price, but project 2 is 1 short, so the press must be refused.
    card->button_Unlock.Get()->object().GetComponent<Button>()->onClick.Emit();
    EXPECT_FALSE(save->GetCurrentProject().isGlobal);
    // One more than the price leaves exactly 1, which shows that the price came from this
    // project's balance.
    save->data.SetCurrentProjectCurrency(price + 1);
    card->button_Unlock.Get()->object().GetComponent<Button>()->onClick.Emit();
    EXPECT_TRUE(save->GetCurrentProject().isGlobal);
    EXPECT_DOUBLE_EQ(save->data.currentProjectCurrency(), 1);
    // Unlike completing a project, this purchase does not write the save at once.
    EXPECT_FALSE(std::filesystem::exists(folder / "saveData.gd")) << "the next save stores it";
    Seconds(ProjectListCard::kCelebrationSeconds + 2);
    EXPECT_FALSE(card);
}

TEST_F(GlobalFundsTest, AGlobalProjectNeverShowsTheCard) {
    // Project 1 of a new game starts global.
    Ref<UnlockGlobalFunds> card = MakeCard();
    // A single frame is enough for the card to find the project global and go.
    world().Tick(kFrame);
    EXPECT_FALSE(card);
    EXPECT_TRUE(Logged("Completed at init, destroy"));
}

TEST_F(GlobalFundsTest, ThePopupShowsTheOtherProjectsFundsUntilTheProjectIsGlobal) {
    MoveToProject2();
    save->data.currencyTotals = {100, 30};
    auto* container = world().CreateObject("Popups")->AddComponent<PopupContainer>();
    SceneObject* root =
        world().CreateFromTemplate(GlobalFundsPopupTemplate(ctx()), &container->object());
    auto* popup = root->GetComponent<GlobalFundsPopup>();
    container->OnPopupAdded(popup);
    // The amount stays empty until the first frame fills it in.
    EXPECT_EQ(popup->text_Amount.Get()->text(), "");
    EXPECT_EQ(popup->text_Main.Get()->text(),
              "Your global funds from other projects are currently unavailable to use in this "
              "project. You can unlock them after phase " +
                  std::to_string(Current().globalAfterPhase()) + ".");
    world().Tick(kFrame);
    // Of the 130 in total, the current project's own 30 are left out.
    EXPECT_EQ(popup->text_Amount.Get()->text(), MyUtils::FormatCurrency(100));

    popup->button_Popup.Get()->onClick.Emit();
    EXPECT_TRUE(popup->full.Get()->active());
    popup->button_OK.Get()->onClick.Emit();
    world().Tick(kFrame);
    EXPECT_FALSE(popup->full.Get()->active());
    // Taken before the project turns global, so that the end of the test can see the card go.
    Ref<GlobalFundsPopup> ref = MakeRef(popup);
    EXPECT_TRUE(ref) << "OK only closes the explanation";

    save->GetCurrentProject().isGlobal = true;
    // The first frame lets the card notice the change; the second leaves room for the removal to
    // finish.
    world().Tick(kFrame);
    world().Tick(kFrame);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace orvane
