/*
 * Runs the whole shop against a scripted backend client and a store read from a JSON file, and
 * checks entries, purchases and failure states. Each test sets the static PlayfabUtils state it
 * needs, calls Open to build and show the overlay, then drives it through OnClickBuy or the retry
 * button. Backend requests stay outstanding until the test answers them with Succeed or Fail,
 * which lets it look at the states in between. Frames moves the world on where store readiness,
 * queued destruction or the balance label needs it.
 */
#include "game/screens/shop/ShopOverlay.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/BalanceLoader.h"
#include "game/data/MyUtils.h"
#include "game/kit/ErrorPopup.h"
#include "game/kit/rewards/RewardsContainer.h"
#include "game/screens/shop/ShopFixture_test.h"
#include "game/screens/shop/ShopItem.h"
#include "game/screens/shop/ShopScreens.h"

namespace orvane {
namespace {

using backend::CatalogItem;
using backend::PlayFabErrorCode;

// Builds a catalogue item whose name and description derive from its id, so an expected text shows
// whether it came from the catalogue. The bundle stays unset for 0 gems.
CatalogItem Item(const std::string& id, std::map<std::string, uint32_t> prices,
                 std::vector<std::string> tags = {}, uint32_t bundledGems = 0) {
    CatalogItem item;
    item.ItemId = id;
    item.DisplayName = "Name of " + id;
    item.Description = "About " + id;
    item.VirtualCurrencyPrices = std::move(prices);
    item.Tags = std::move(tags);
    if (bundledGems > 0) {
        item.Bundle.emplace();
        item.Bundle->BundledVirtualCurrencies["SC"] = bundledGems;
    }
    return item;
}

// The catalogue in no particular order, with one item of each kind and one sold for neither.
std::vector<CatalogItem> Catalogue() {
    // Positions matter to two tests: index 9 is Boost2x1h, whose price one test changes, and the
    // last item is Badge, which another removes. Of the 11 items 10 can be shown, since Mystery
    // has no price.
    return {
        Item("gems600", {{"RM", 999}}, {"gems"}, 600),
        Item("Instant1d", {{"SC", 50}}, {"instant"}),
        Item("gems50", {{"RM", 99}}, {"gems"}, 50),
        Item("DoubleUp", {{"SC", 500}}, {"unique"}),
        Item("Boost3x1h", {{"SC", 40}}, {"boost"}),
        Item("gems3250", {{"RM", 4999}}, {"gems"}, 3250),
        Item("Mystery", {}),
        Item("Instant12h", {{"SC", 30}}, {"instant"}),
        Item("gems275", {{"RM", 499}}, {"gems"}, 275),
        Item("Boost2x1h", {{"SC", 20}}, {"boost"}),
        Item("Badge", {{"SC", 10}}),
    };
}

// Loads the shipped balance data and puts the catalogue in place before the shop opens, so a test
// that needs another starting state changes it between construction and Open.
class ShopOverlayTest : public ShopFixture {
protected:
    ShopOverlayTest() {
        const auto error = LoadBalance(std::string(ORVANE_SOURCE_DIR) + "/assets/data", balance);
        EXPECT_FALSE(error) << error->message();
        save->hasLoadedOnce = true;
        PlayfabUtils::catalog = Catalogue();
    }

    // Opens the shop and lets the store get ready.
    ShopOverlay& Open() {
        root = BuildShop(*world, nullptr, *shopContext, ObjectTemplate());
        root->SetActive(true);
        Frames(2);
        shop = root->GetComponent<ShopOverlay>();
        return *shop;
    }
    std::vector<std::string> Ids(Ref<SceneObject> ShopOverlay::*section) const {
        std::vector<std::string> ids;
        for (ShopItem* entry : shop->Entries()) {
            // Entries lists all sections together, so the parent object tells which section an
            // entry was placed in. The order within the section is kept.
            if (entry->object().parent() == (shop->*section).Get()) {
                ids.push_back(entry->item.ItemId);
            }
        }
        return ids;
    }
    ShopItem* Entry(const std::string& id) const {
        for (ShopItem* entry : shop->Entries()) {
            if (entry->item.ItemId == id) {
                return entry;
            }
        }
        return nullptr;
    }
    // ShopItemTemplate adds the button's face image to the fader first, so index 0 is the face and
    // its alpha stands for the button.
    float BuyAlpha(ShopItem& entry) const { return entry.buttonFader.toFade[0].Get()->color.a; }
    bool BuyShown(ShopItem& entry) const { return entry.button_Buy.Get()->object().active(); }
    std::string ErrorShown() const {
        ErrorPopup* popup = world->FindComponent<ErrorPopup>();
        return popup != nullptr ? popup->text_ErrorMessage.Get()->text() : "";
    }

    SceneObject* root = nullptr;
    ShopOverlay* shop = nullptr;
};

TEST_F(ShopOverlayTest, ItemsGoToTheirSectionsInPriceOrder) {
    Open();
    EXPECT_FALSE(shop->loading.Get()->active());
    EXPECT_FALSE(shop->loadFailed.Get()->active());
    EXPECT_TRUE(shop->dividers[0].Get()->active());
    EXPECT_EQ(Ids(&ShopOverlay::realMoneyItemContainer),
              (std::vector<std::string>{"gems50", "gems275", "gems600"}));
    EXPECT_EQ(Ids(&ShopOverlay::realMoneyItemContainer_Large),
              std::vector<std::string>{"gems3250"});
    // Badge costs 10 gems and carries no tag, so it falls through to the general section, ahead of
    // DoubleUp at 500.
    EXPECT_EQ(Ids(&ShopOverlay::virtualCurrencyItemContainer),
              (std::vector<std::string>{"Badge", "DoubleUp"}));
    EXPECT_EQ(Ids(&ShopOverlay::boostItemContainer),
              (std::vector<std::string>{"Boost2x1h", "Boost3x1h"}));
    EXPECT_EQ(Ids(&ShopOverlay::instantItemContainer),
              (std::vector<std::string>{"Instant12h", "Instant1d"}));
    EXPECT_EQ(Entry("Mystery"), nullptr);
    // The large looks are taller; gem packs show no gem beside their price.
    auto height = [this](const char* id) { return Entry(id)->object().layout().sizeOffset.y; };
    // The templates give large entries a height of 280 and the others 200.
    EXPECT_GT(height("DoubleUp"), height("Badge"));
    EXPECT_GT(height("gems3250"), height("gems50"));
    EXPECT_EQ(Entry("gems50")->object().name(), "gems50");
}

TEST_F(ShopOverlayTest, PricesTitlesAndAffordability) {
    // Set before Open, because the store's price text follows the locale: 499 becomes 4,99 with a
    // decimal comma and the euro sign behind it.
    SetStoreSetting("locale", "de-DE");
    client.inventory.Add({}, {}, {});  // none outstanding: the balance is set directly
    client.inventory.calls.clear();
    PlayfabUtils::superCurrency = 40;
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{};
    Open();
    ShopItem& pack = *Entry("gems275");
    EXPECT_TRUE(pack.isRealMoneyItem);
    EXPECT_EQ(pack.text_Price.Get()->text(), "4,99 \xE2\x82\xAC");
    EXPECT_FALSE(pack.gem.Get()->active());
    // The title of a gem pack is the bare amount of 275 and not the catalogue's "Name of gems275",
    // while its description is the catalogue's own.
    EXPECT_EQ(pack.text_Title.Get()->text(), "275");
    EXPECT_EQ(pack.text_Description.Get()->text(), "About gems275");

    ShopItem& boost = *Entry("Boost2x1h");
    EXPECT_FALSE(boost.isRealMoneyItem);
    EXPECT_EQ(boost.text_Price.Get()->text(), "20");
    EXPECT_TRUE(boost.gem.Get()->active());
    // For a boost neither text is the catalogue's: the title is the boost's own and the
    // description is built from its length, one hour or 3600 seconds. Badge, which is neither
    // boost nor pack, keeps its catalogue name.
    EXPECT_EQ(boost.text_Title.Get()->text(), "Power Hour");
    EXPECT_EQ(boost.text_Description.Get()->text(),
              "Doubles all earnings for " + MyUtils::SecondsToTime(3600));
    EXPECT_EQ(Entry("Badge")->text_Title.Get()->text(), "Name of Badge");
    EXPECT_FALSE(Entry("DoubleUp")->icon.Get()->sprite.empty());

    // 40 gems: exactly enough for 40, not for 50; the dim button can still be pressed.
    EXPECT_EQ(BuyAlpha(*Entry("Boost3x1h")), 1.0f);
    EXPECT_EQ(BuyAlpha(*Entry("Instant1d")), 0.5f);
    EXPECT_EQ(BuyAlpha(*Entry("Boost2x1h")), 1.0f);
    // The purchase is still sent although 40 gems do not cover 50; the refusal comes from the
    // backend. Insufficient funds gives the general failure message and, unlike a wrong price, no
    // new catalogue request.
    Entry("Instant1d")->OnClickBuy();
    ASSERT_EQ(client.purchase.requests.size(), 1u);
    client.purchase.Fail(ErrorWith(PlayFabErrorCode::InsufficientFunds));
    EXPECT_EQ(ErrorShown(),
              "Purchase failed. Please check your internet connection before trying again.");
    EXPECT_TRUE(client.catalog.requests.empty());
    errors.clear();

    // Owning the unique item shows the marker instead of the button, and buying is refused.
    PlayfabUtils::RefreshUserInventory(true);
    client.inventory.Succeed(Inventory(40, {"DoubleUp"}));
    ShopItem& doubleUp = *Entry("DoubleUp");
    EXPECT_FALSE(BuyShown(doubleUp));
    EXPECT_TRUE(doubleUp.owned.Get()->active());
    doubleUp.OnClickBuy();
    EXPECT_TRUE(Logged("you already own this item"));
    // The one request is still the earlier Instant1d purchase, so the click on the owned item sent
    // nothing.
    EXPECT_EQ(client.purchase.requests.size(), 1u);
}

// Follows one purchase through its states: request sent and button replaced by the loading marker,
// reward presented on success, then button and balance checked after the inventory has been
// answered. The balance of 60 is 100 less the price of 40.
TEST_F(ShopOverlayTest, ABoostBoughtWithGemsIsPresentedAndTheBalanceRefreshed) {
    PlayfabUtils::superCurrency = 100;
    Open();
    ShopItem& boost = *Entry("Boost3x1h");
    boost.OnClickBuy();
    ASSERT_EQ(client.purchase.requests.size(), 1u);
    const auto& request = client.purchase.requests[0];
    EXPECT_EQ(request.ItemId, "Boost3x1h");
    EXPECT_EQ(request.VirtualCurrency, "SC");
    EXPECT_EQ(request.Price, 40);
    EXPECT_EQ(request.CatalogVersion, "main");
    EXPECT_FALSE(BuyShown(boost));
    EXPECT_TRUE(boost.loading.Get()->active());

    client.purchase.Succeed({});
    EXPECT_TRUE(Logged("Purchase successful"));
    RewardsContainer* presentation = world->FindComponent<RewardsContainer>();
    ASSERT_NE(presentation, nullptr);
    ASSERT_TRUE(presentation->rewards);
    EXPECT_EQ(presentation->rewards->at(0).itemId, "Boost3x1h");
    client.inventory.Succeed(Inventory(60, {"Boost3x1h"}));
    EXPECT_TRUE(BuyShown(boost));
    EXPECT_FALSE(boost.loading.Get()->active());
    // The balance label is written in OnFrame, so it shows the new amount only after another
    // frame.
    Frames(1);
    EXPECT_EQ(shop->text_KelmoGems.Get()->text(), MyUtils::FormatLargeNumber(60));
}

// The backend refuses a price of 20 that the catalogue has since changed to 25. The refusal must
// bring back the button, request the catalogue once and, when that arrives, rebuild the entries
// with the new price.
TEST_F(ShopOverlayTest, AWrongPriceRefreshesTheCatalogueAndRebuildsTheEntries) {
    PlayfabUtils::superCurrency = 100;
    Open();
    Entry("Boost2x1h")->OnClickBuy();
    client.purchase.Fail(ErrorWith(PlayFabErrorCode::WrongPrice));
    EXPECT_EQ(errors.size(), 1u);
    errors.clear();
    EXPECT_TRUE(BuyShown(*Entry("Boost2x1h")));
    ASSERT_EQ(client.catalog.requests.size(), 1u);
    backend::GetCatalogItemsResult answer;
    answer.Catalog = Catalogue();
    answer.Catalog[9].VirtualCurrencyPrices["SC"] = 25;
    client.catalog.Succeed(answer);
    // Gives the world a frame after the rebuild, so the replaced entries can go. The count of 10
    // below would be 20 if Entries listed both sets.
    Frames(1);
    EXPECT_EQ(Entry("Boost2x1h")->text_Price.Get()->text(), "25");
    EXPECT_EQ(shop->Entries().size(), 10u);
    EXPECT_FALSE(ErrorShown().empty());
}

TEST_F(ShopOverlayTest, ATimeSkipPaysEveryPurchasedProjectOnceAndAgesTheBoosts) {
    PlayfabUtils::superCurrency = 100;
    PlayfabUtils::SetTime(DateTime::UtcNow());
    // The same two projects in a twin game, which says what a day of each earns.
    auto twin = PlayerSaveData::NewGame();
    // Both games get identical projects and an identical boost, so what the twin earns is the
    // amount the real game must gain.
    for (PlayerSaveData* game : {save.get(), twin.get()}) {
        for (int32_t n : {1, 2}) {
            ProjectSaveData& project = game->GetProject(n);
            project.isPurchased = true;
            project.GetPhaseSaveData(1).level = 10;
            project.GetPhaseSaveData(1).helperLevel = 1;
        }
        game->StartBoost(0, 3600, false);
    }
    ProjectCalculator twinCalc(balance.projectData, balance.phaseData, balance.timedBoostData,
                               *twin, [](const std::string&) { return false; });
    // Computed on the twin because the call also reduces timers; on the real save it would spend
    // part of the skip before the purchase.
    const double one = twinCalc.GetCurrencyEarnedAndReduceTimers(1, 86400, false);
    const double two = twinCalc.GetCurrencyEarnedAndReduceTimers(2, 86400, false);
    ASSERT_GT(one, 0);
    ASSERT_GT(two, 0);
    const DateTime started = save->data.activeBoosts[0].timeStarted();
    // Two days remain, so one skipped day must leave 86400 seconds. Taking the day off once per
    // project would leave 0, which is how the check catches a repeated reduction.
    save->data.activeDisaster = DisasterSaveData(42, 2 * 86400.0f);
    const double before = save->data.currentProjectCurrency();
    Open();
    Entry("Instant1d")->OnClickBuy();
    client.purchase.Succeed({});
    // The tolerance scales with the amount, one part in 10^9, since the earnings are doubles added
    // to an existing balance.
    EXPECT_NEAR(save->data.currentProjectCurrency() - before, one + two, (one + two) * 1e-9);
    EXPECT_EQ(save->data.activeDisaster->timeRemaining, 86400.0f);
    // A boost is aged by moving its start a day into the past, so adding the day again gives the
    // old start.
    EXPECT_EQ(save->data.activeBoosts[0].timeStarted().AddSeconds(86400), started);
    EXPECT_FALSE(client.update.requests.empty()) << "the skip is saved";
}

TEST_F(ShopOverlayTest, AFailedStoreShowsRetryWhichStartsAgainWithANewManager) {
    // A store file without content makes the manager fail; the real file copied over it further
    // down lets the retry succeed.
    std::ofstream(dir / "test-store.json") << "{}";
    Open();
    EXPECT_TRUE(shop->loadFailed.Get()->active());
    EXPECT_FALSE(shop->loading.Get()->active());
    EXPECT_TRUE(shop->Entries().empty());
    const MyIAPManager* first = shop->IAP.get();

    std::filesystem::copy_file(
        std::filesystem::path(ORVANE_SOURCE_DIR) / "assets/data/test-store.json",
        dir / "test-store.json", std::filesystem::copy_options::overwrite_existing);
    shop->button_Retry.Get()->onClick.Emit();
    // Comparing addresses is sound here: InitShop creates the new manager before the assignment
    // deletes the old one, so the two cannot share an address. The old pointer is never
    // dereferenced.
    EXPECT_NE(shop->IAP.get(), first);
    EXPECT_EQ(client.catalog.requests.size(), 1u);
    EXPECT_TRUE(shop->loading.Get()->active());
    EXPECT_FALSE(shop->loadFailed.Get()->active());
    Frames(1);
    // The store is ready: the catalogue known so far shows, the one asked for replaces it.
    EXPECT_FALSE(shop->loading.Get()->active());
    EXPECT_EQ(shop->Entries().size(), 10u);
    backend::GetCatalogItemsResult answer;
    answer.Catalog = Catalogue();
    // Drops Badge, the last item, so the count going from 10 to 9 proves that the requested
    // catalogue replaced the known one.
    answer.Catalog.pop_back();
    client.catalog.Succeed(answer);
    Frames(1);
    EXPECT_EQ(shop->Entries().size(), 9u);
}

TEST_F(ShopOverlayTest, OfflineTheShopFailsAndBuyingSaysWhy) {
    // Without a catalogue and without a request for one, the ready store leads to the failure
    // state instead of endless loading.
    PlayfabUtils::catalog.reset();
    Open();
    EXPECT_TRUE(shop->loadFailed.Get()->active());
    client.loggedIn = false;
    PlayfabUtils::catalog = Catalogue();
    // Assigning the catalogue raises no signal, so the rebuild is called by hand. The entries then
    // appear although the client is logged out, and it is the purchase that is refused, without a
    // request.
    shop->OnLoadedShop();
    Frames(1);
    Entry("Badge")->OnClickBuy();
    EXPECT_EQ(ErrorShown(),
              "You need to be connected to the game servers in order to make purchases.");
    EXPECT_TRUE(client.purchase.requests.empty());
}

}  // namespace
}  // namespace orvane
