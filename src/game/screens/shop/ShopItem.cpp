/*
 * Shows one catalogue item as a shop entry and carries its purchase through. Init decides between
 * a gem item and a real-money item, and that choice steers the labels, the affordability check and
 * the click. A real-money click is handed to the IAP manager; a gem click puts the entry in its
 * waiting state and asks the backend, whose answer goes to OnSuccess or OnFailure. After a success
 * the inventory refresh ends the waiting state, and instant items also pay out the skipped time.
 * Backend callbacks hold a Ref, because the entry can be gone before they arrive.
 */
#include "game/screens/shop/ShopItem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/ErrorPopup.h"
#include "game/kit/controls/BonusAmountDisplay.h"
#include "game/kit/rewards/RewardsContainer.h"
#include "game/screens/shop/MyIAPManager.h"
#include "game/screens/shop/ShopItemIcons.h"
#include "game/screens/shop/ShopOverlay.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

constexpr const char* kNotConnectedMessage =
    "You need to be connected to the game servers in order to make purchases.";
constexpr const char* kPurchaseFailedMessage =
    "Purchase failed. Please check your internet connection before trying again.";
constexpr const char* kDoubleUp = "DoubleUp";
// Where the skipped earnings float up, in reference units from the screen's middle.
constexpr float kTimeWarpDisplayY = 0.3f * 1920;

// The spans are 3 x 86400, 1 x 86400 and 12 x 3600 seconds. An id not listed gives 0, and
// OnSuccess then skips the time warp.
int32_t InstantSeconds(const std::string& itemId) {
    if (itemId == "Instant3d") {
        return 259200;
    }
    if (itemId == "Instant1d") {
        return 86400;
    }
    if (itemId == "Instant12h") {
        return 43200;
    }
    return 0;
}

}  // namespace

bool ShopItem::HasTag(const backend::CatalogItem& item, const std::string& tag) {
    return std::find(item.Tags.begin(), item.Tags.end(), tag) != item.Tags.end();
}

// An empty result means the item is not sold in that currency, which differs from a price of 0;
// Init picks the kind of item by this.
std::optional<uint32_t> ShopItem::Price(const backend::CatalogItem& item, const std::string& code) {
    const auto it = item.VirtualCurrencyPrices.find(code);
    return it != item.VirtualCurrencyPrices.end() ? std::optional<uint32_t>(it->second)
                                                  : std::nullopt;
}

void ShopItem::Init(const backend::CatalogItem& catalogItem, MyIAPManager* manager) {
    item = catalogItem;
    IAP = manager;
    SetShown(owned, false);
    // Gems win when an item has both prices. With neither, isRealMoneyItem and the price label
    // keep their earlier values.
    if (const auto gems = Price(item, "SC")) {
        isRealMoneyItem = false;
        SetLabel(text_Price, std::to_string(*gems));
        SetShown(gem, true);
    } else if (Price(item, "RM")) {
        isRealMoneyItem = true;
        const store::Product* listed = IAP != nullptr ? IAP->GetItem(item.ItemId) : nullptr;
        // Copied, so the entry does not hold on to the manager's pointer. GetItem returns null
        // before the store is initialised; the price then stays empty until Init runs again.
        product = listed != nullptr ? std::optional<store::Product>(*listed) : std::nullopt;
        if (!product) {
            Log::Warning("Shop: the store does not list " + item.ItemId);
        }
        SetLabel(text_Price, product ? product->metadata.localizedPriceString : std::string());
        SetShown(gem, false);
    }
    if (Image* picture = icon.Get(); picture != nullptr && icons != nullptr) {
        picture->sprite = icons->GetIcon(item.ItemId);
    }
    // Goes before UpdateCanAfford: it switches the buy button on, and UpdateCanAfford switches it
    // off again for an owned DoubleUp. The other way round the button would come back.
    SetWaiting(false);
    SetPriceDisplay();
    UpdateCanAfford();
}

void ShopItem::SetPriceDisplay() {
    // A timed boost takes its texts from boostList, with its duration added, and returns early.
    // DoubleUp is kept out of that search and uses the catalogue texts.
    if (item.ItemId != kDoubleUp && boostList != nullptr) {
        for (const SingleTimedBoostData& boost : boostList->boosts) {
            if (boost.shopItemId == item.ItemId) {
                SetLabel(text_Title, boost.title);
                SetLabel(text_Description,
                         boost.description + " for " + MyUtils::SecondsToTime(boost.duration));
                return;
            }
        }
    }
    if (isRealMoneyItem) {
        uint32_t gems = 0;
        if (item.Bundle) {
            const auto it = item.Bundle->BundledVirtualCurrencies.find("SC");
            gems = it != item.Bundle->BundledVirtualCurrencies.end() ? it->second : 0;
        }
        SetLabel(text_Title, std::to_string(gems));
    } else {
        SetLabel(text_Title, item.DisplayName);
    }
    SetLabel(text_Description, item.Description);
}

void ShopItem::UpdateCanAfford() {
    if (isRealMoneyItem) {
        return;
    }
    if (item.ItemId == kDoubleUp && PlayfabUtils::ItemOwned(kDoubleUp)) {
        if (Button* button = button_Buy.Get()) {
            button->object().SetActive(false);
        }
        SetShown(owned, true);
        return;
    }
    // The comparison below widens both sides to signed 64 bits: in unsigned 32-bit arithmetic a
    // balance of -1 would count as 4294967295 and look like enough for the item.
    const auto price = Price(item, "SC").value_or(0);
    // Still pressable: the backend refuses what the player cannot pay, and says so.
    buttonFader.SetAlpha(
        static_cast<int64_t>(PlayfabUtils::superCurrency) < static_cast<int64_t>(price) ? 0.5f
                                                                                        : 1.0f);
}

void ShopItem::SetWaiting(bool w) {
    if (loading.Get() == nullptr) {
        return;
    }
    SetShown(loading, w);
    if (Button* button = button_Buy.Get()) {
        button->object().SetActive(!w);
    }
}

void ShopItem::OnShow() {
    if (Button* button = button_Buy.Get()) {
        buyClicked_ = button->onClick.Connect([this] { OnClickBuy(); });
    }
    // This also ends the wait after a successful purchase: OnSuccess asks for a refresh and the
    // signal follows it. The two calls keep the order they have in Init, for the same reason.
    inventoryRefreshed_ = PlayfabUtils::OnRefreshedInventory.Connect([this](int32_t) {
        SetWaiting(false);
        UpdateCanAfford();
    });
}

void ShopItem::OnHide() {
    buyClicked_.Reset();
    inventoryRefreshed_.Reset();
}

void ShopItem::OnClickBuy() {
    Log::Info("Attempting purchase");
    if (!PlayfabUtils::loggedIn()) {
        ShowError(kNotConnectedMessage);
        return;
    }
    if (HasTag(item, "unique") && PlayfabUtils::ItemOwned(item.ItemId)) {
        Log::Info("you already own this item");
        return;
    }
    // The manager has its own overlay, so the entry does not enter its waiting state, which a
    // cancelled store purchase would not end.
    if (isRealMoneyItem) {
        if (IAP != nullptr) {
            IAP->AttemptPurchase(item.ItemId);
        }
        return;
    }
    backend::BackendClient* client = PlayfabUtils::Client();
    if (client == nullptr) {
        ShowError(kNotConnectedMessage);
        return;
    }
    SetWaiting(true);
    backend::PurchaseItemRequest request;
    request.CatalogVersion = "main";
    request.ItemId = item.ItemId;
    request.VirtualCurrency = "SC";
    // The price comes from the catalogue copy this entry was built with. If the backend answers
    // WrongPrice, OnFailure reloads the shop.
    request.Price = static_cast<int32_t>(Price(item, "SC").value_or(0));
    client->PurchaseItem(
        request,
        [entry = MakeRef(this)](const backend::PurchaseItemResult&) {
            if (ShopItem* self = entry.Get()) {
                self->OnSuccess();
            } else {
                // The gems are spent: the new balance must show even with the shop gone.
                PlayfabUtils::RefreshUserInventory(true);
            }
        },
        [entry = MakeRef(this)](const backend::PlayFabError& error) {
            if (ShopItem* self = entry.Get()) {
                self->OnFailure(error);
            } else {
                PlayfabUtils::OnFailure(error);
            }
        });
}

void ShopItem::OnSuccess() {
    Log::Info("Purchase successful");
    if (HasTag(item, "instant")) {
        if (const int32_t seconds = InstantSeconds(item.ItemId); seconds > 0) {
            DoTimeWarp(seconds);
        }
    }
    // The entry leaves its waiting state with the answer, or at once if it cannot come.
    PlayfabUtils::RefreshUserInventory(true, {}, [entry = MakeRef(this)] {
        // A refresh that arrives needs no callback, since the listener from OnShow handles it;
        // this one is for a refresh that fails.
        if (ShopItem* self = entry.Get()) {
            self->SetWaiting(false);
        }
    });
    if (HasTag(item, "boost") && rewardOverlayPrefab.valid()) {
        // On the scene's root, so it stays when the shop is closed.
        SceneObject* presentation = world().CreateFromTemplate(rewardOverlayPrefab);
        if (auto* container = presentation->FindComponentBelow<RewardsContainer>(true)) {
            container->Init({Reward{0, 0, item.ItemId}}, true);
        } else if (auto* own = presentation->GetComponent<RewardsContainer>()) {
            own->Init({Reward{0, 0, item.ItemId}}, true);
        }
    }
    context_.sound.PlaySingle(context_.sound.sfx.shopPurchase, 1);
}

void ShopItem::OnFailure(const backend::PlayFabError& error) {
    Log::Info("Purchase failed");
    Log::Error(error.GenerateErrorReport());
    SetWaiting(false);
    if (error.Error == backend::PlayFabErrorCode::WrongPrice) {
        PlayfabUtils::RefreshShop();
    }
    ShowError(kPurchaseFailedMessage);
}

// Pays what would have been earned in the span, then ages the active boosts by it. The earnings
// are worked out first, while the boosts still have their old start times. With no earnings
// nothing is paid or shown, but the boosts are still aged.
void ShopItem::DoTimeWarp(int32_t seconds) {
    PlayerSaveData& save = context_.saveData;
    // Every purchased project earns the span; the player-wide timers run it down once.
    const double total = context_.calculator.GetCurrencyEarnedOverSkip(static_cast<float>(seconds));
    if (total > 0) {
        save.EarnCurrency(total);
        if (bonusDisplayPrefab.valid()) {
            // Over the whole shop, not inside the scrolling list that clips the entry.
            SceneObject* screen = &object();
            // Climbs to the object with the ShopOverlay, or to the topmost parent if there is
            // none.
            while (screen->parent() != nullptr && screen->GetComponent<ShopOverlay>() == nullptr) {
                screen = screen->parent();
            }
            SceneObject* root = world().CreateFromTemplate(bonusDisplayPrefab, screen);
            // Amounts float under the overlays elsewhere; this one belongs to the shop.
            DrawOn(*root, DrawLayer::Rewards);
            BonusAmountDisplay* display = root->GetComponent<BonusAmountDisplay>();
            if (display == nullptr) {
                display = root->FindComponentBelow<BonusAmountDisplay>(true);
            }
            if (display != nullptr) {
                display->SetDisplay(total, {0, kTimeWarpDisplayY}, true);
            }
        }
        save.SaveUserData();
    }
    for (TimedBoostSaveData& boost : save.data.activeBoosts) {
        // Moving the start back shortens what is left: a 24-hour boost started 1 hour ago counts
        // as 13 hours old after Instant12h and has 11 hours to run.
        boost.SetTimeStarted(boost.timeStarted().AddSeconds(-static_cast<double>(seconds)));
    }
}

void ShopItem::ShowError(const std::string& message) {
    if (!errorMessagePrefab.valid()) {
        Log::Warning("Shop: " + message);
        return;
    }
    SceneObject* box = world().CreateFromTemplate(errorMessagePrefab);
    ErrorPopup* popup = box->GetComponent<ErrorPopup>();
    if (popup == nullptr) {
        popup = box->FindComponentBelow<ErrorPopup>(true);
    }
    if (popup != nullptr) {
        popup->Init(message);
    } else {
        // Without a popup in it the box cannot show the message and would just stay in the scene.
        world().Destroy(box);
    }
}

}  // namespace orvane
