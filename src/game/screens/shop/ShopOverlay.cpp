/*
 * Fills the shop's sections from the backend catalogue once the store is ready, and switches
 * between the loading, failed and filled states. The first show runs InitShop, which makes a store
 * manager and listens to it and to the catalogue's refresh signal. Store readiness and catalogue
 * refreshes both lead to OnLoadedShop, which clears the sections and rebuilds the entries from
 * scratch. A retry drops the listeners, asks for the catalogue again and repeats InitShop with a
 * new manager. Catalogue and gem balance are static state in PlayfabUtils, read here and not
 * copied into the overlay.
 */
#include "game/screens/shop/ShopOverlay.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/screens/shop/MyIAPManager.h"
#include "game/screens/shop/ShopItem.h"
#include "game/session/PlayfabUtils.h"

namespace orvane {

ShopOverlay::ShopOverlay(const GameContext& context) : context_(context) {}

// Defined here, where MyIAPManager is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
ShopOverlay::~ShopOverlay() = default;

// Answers with member pointers, so the choice needs no overlay instance. The gem price is tested
// first: an item with both prices is placed among the items for gems.
ShopOverlay::Placement ShopOverlay::PlacementOf(const backend::CatalogItem& item) {
    if (ShopItem::Price(item, "SC")) {
        Placement p;
        p.section = ShopItem::HasTag(item, "boost") ? &ShopOverlay::boostItemContainer
                    : ShopItem::HasTag(item, "instant")
                        ? &ShopOverlay::instantItemContainer
                        : &ShopOverlay::virtualCurrencyItemContainer;
        p.prefab = item.ItemId == "DoubleUp" ? &ShopOverlay::shopItemLargePrefab
                                             : &ShopOverlay::shopItemPrefab;
        return p;
    }
    if (ShopItem::Price(item, "RM")) {
        if (item.ItemId == "gems3250") {
            return {&ShopOverlay::realMoneyItemContainer_Large,
                    &ShopOverlay::shopItemGemsLargePrefab};
        }
        return {&ShopOverlay::realMoneyItemContainer, &ShopOverlay::shopItemGemsPrefab};
    }
    return {};
}

std::vector<backend::CatalogItem> ShopOverlay::Sorted(std::vector<backend::CatalogItem> catalog) {
    auto key = [](const backend::CatalogItem& item) {
        if (const auto rm = ShopItem::Price(item, "RM")) {
            return *rm;
        }
        return ShopItem::Price(item, "SC").value_or(0);
    };
    // Stable, so equal prices keep the catalogue's order and the shop does not shuffle.
    std::stable_sort(catalog.begin(), catalog.end(),
                     [&key](const auto& a, const auto& b) { return key(a) < key(b); });
    return catalog;
}

void ShopOverlay::OnShow() {
    if (Button* retry = button_Retry.Get()) {
        retryClicked_ = retry->onClick.Connect([this] { OnClickRetry(); });
    }
    // The retry button is connected again on each show because OnHide drops it, but the store and
    // the entries are set up only on the first one.
    if (!activated_) {
        activated_ = true;
        for (const auto& divider : dividers) {
            SetShown(divider, false);
        }
        InitShop();
    }
}

void ShopOverlay::OnHide() {
    retryClicked_.Reset();
}

void ShopOverlay::OnFrame() {
    UpdateDisplay();
}

void ShopOverlay::UpdateDisplay() {
    SetLabel(text_KelmoGems, MyUtils::FormatLargeNumber(PlayfabUtils::superCurrency));
}

void ShopOverlay::InitShop() {
    SetShown(loadFailed, false);
    SetShown(loading, true);
    // The old manager's listeners are dropped before the assignment below destroys that manager.
    Unsubscribe();
    IAP = std::make_unique<MyIAPManager>(context_.store);
    iapInitialised_ = IAP->OnInitialised.Connect([this] { IAPReady(); });
    iapFailed_ = IAP->OnFailed.Connect([this] { IAPFailed(); });
    // A manager that failed inside its constructor did so before the listeners above existed, so
    // the state is asked for as well. Returning here leaves the refresh signal unconnected, and a
    // late catalogue cannot disturb the failure state.
    if (IAP->hasFailed()) {
        IAPFailed();
        return;
    }
    OnLoadedShop();
    shopRefreshed_ = PlayfabUtils::OnRefreshedShop.Connect([this] { OnLoadedShop(); });
}

void ShopOverlay::Unsubscribe() {
    iapInitialised_.Reset();
    iapFailed_.Reset();
    shopRefreshed_.Reset();
}

void ShopOverlay::OnLoadedShop() {
    Log::Info("OnLoadedShop()");
    for (const auto* section :
         {&realMoneyItemContainer, &realMoneyItemContainer_Large, &virtualCurrencyItemContainer,
          &boostItemContainer, &instantItemContainer}) {
        if (SceneObject* container = section->Get()) {
            for (size_t i = 0; i < container->childCount(); ++i) {
                // The index loop relies on destruction being queued: the child keeps its place
                // until later, and Entries skips children marked this way.
                world().Destroy(container->GetChild(i));
            }
        }
    }
    // The old entries are gone by now even when the store is not ready; IAPReady calls this method
    // again to fill the sections.
    if (!IAP || !IAP->isInitialised()) {
        return;
    }
    Log::Info("OnLoadedShop()2");
    if (!PlayfabUtils::catalog) {
        Log::Info(std::string("Catalogue is null, waiting: ") +
                  (PlayfabUtils::waitingForShop ? "True" : "False"));
        // With a request still under way the loading state stays, and the refresh signal brings
        // control back here. Without one nothing more would arrive, so the failure state with its
        // retry button is shown.
        if (!PlayfabUtils::waitingForShop) {
            SetShown(loadFailed, true);
            SetShown(loading, false);
        }
        return;
    }
    Log::Info("OnLoadedShop()3");
    Log::Info("Display shop");
    SetShown(loading, false);
    SetShown(loadFailed, false);
    for (const auto& divider : dividers) {
        SetShown(divider, true);
    }
    for (const backend::CatalogItem& item : Sorted(*PlayfabUtils::catalog)) {
        const Placement placement = PlacementOf(item);
        if (placement.section == nullptr) {
            continue;
        }
        SceneObject* container = (this->*placement.section).Get();
        const ObjectTemplate& prefab = this->*placement.prefab;
        if (container == nullptr || !prefab.valid()) {
            continue;
        }
        SceneObject* entry = world().CreateFromTemplate(prefab, container);
        // Named by item, so scripts and diagnostics have a path to each entry.
        entry->SetName(item.ItemId);
        ShopItem* shopItem = entry->GetComponent<ShopItem>();
        if (shopItem == nullptr) {
            shopItem = entry->FindComponentBelow<ShopItem>(true);
        }
        if (shopItem != nullptr) {
            shopItem->Init(item, IAP.get());
        }
    }
}

void ShopOverlay::IAPReady() {
    Log::Info("IAPReady()");
    OnLoadedShop();
}

void ShopOverlay::IAPFailed() {
    SetShown(loadFailed, true);
    SetShown(loading, false);
}

void ShopOverlay::OnClickRetry() {
    // Listeners go first, so a signal raised during RefreshShop cannot rebuild entries around the
    // manager that InitShop is about to replace.
    Unsubscribe();
    PlayfabUtils::RefreshShop();
    InitShop();
}

std::vector<ShopItem*> ShopOverlay::Entries() const {
    std::vector<ShopItem*> out;
    for (const auto* section :
         {&realMoneyItemContainer, &realMoneyItemContainer_Large, &virtualCurrencyItemContainer,
          &boostItemContainer, &instantItemContainer}) {
        if (SceneObject* container = section->Get()) {
            for (size_t i = 0; i < container->childCount(); ++i) {
                SceneObject* child = container->GetChild(i);
                if (child->destroyQueuedInHierarchy()) {
                    continue;
                }
                if (ShopItem* entry = child->GetComponent<ShopItem>()) {
                    out.push_back(entry);
                }
            }
        }
    }
    return out;
}

}  // namespace orvane
