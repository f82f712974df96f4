#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "platform/backend/BackendModels.h"

namespace orvane {

struct GameContext;
class MyIAPManager;
class ShopItem;

// The shop screen: the backend catalogue in five sections (gem packs, the largest pack on
// its own, items for gems, boost items, time skips), the gem balance, a loading state while
// the store and the catalogue are not ready and a failure state with a retry button.
class ShopOverlay : public Component {
    ORVANE_COMPONENT(ShopOverlay, Component)
public:
    explicit ShopOverlay(const GameContext& context);
    ~ShopOverlay() override;

    ObjectTemplate shopItemPrefab;
    ObjectTemplate shopItemLargePrefab;
    ObjectTemplate shopItemGemsPrefab;
    ObjectTemplate shopItemGemsLargePrefab;
    Ref<SceneObject> realMoneyItemContainer;
    Ref<SceneObject> realMoneyItemContainer_Large;
    Ref<SceneObject> virtualCurrencyItemContainer;
    Ref<SceneObject> boostItemContainer;
    Ref<SceneObject> instantItemContainer;
    Ref<SceneObject> loadFailed;
    Ref<Button> button_Retry;
    Ref<SceneObject> loading;
    std::vector<Ref<SceneObject>> dividers;
    Ref<TextLabel> text_KelmoGems;
    std::unique_ptr<MyIAPManager> IAP;

    void InitShop();
    void OnLoadedShop();
    void IAPReady();
    void IAPFailed();
    void OnClickRetry();
    void UpdateDisplay();

    // Where an item goes and what it is made from; null section for an item not sold.
    struct Placement {
        Ref<SceneObject> ShopOverlay::*section = nullptr;
        ObjectTemplate ShopOverlay::*prefab = nullptr;
    };
    static Placement PlacementOf(const backend::CatalogItem& item);
    // The catalogue in shop order: ascending by real-money price, else gem price, else 0.
    static std::vector<backend::CatalogItem> Sorted(std::vector<backend::CatalogItem> catalog);
    // The entries shown now, section by section in the order of the fields.
    std::vector<ShopItem*> Entries() const;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

private:
    void Unsubscribe();

    const GameContext& context_;
    bool activated_ = false;
    ScopedConnection retryClicked_;
    ScopedConnection iapInitialised_;
    ScopedConnection iapFailed_;
    ScopedConnection shopRefreshed_;
};

}  // namespace orvane
