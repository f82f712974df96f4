#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/TimedBoostData.h"
#include "game/kit/look/AlphaSetter.h"
#include "platform/backend/BackendModels.h"
#include "platform/backend/PlayFabError.h"
#include "platform/store/Store.h"

namespace orvane {

struct GameContext;
struct ShopItemIcons;
class MyIAPManager;

// One entry of the shop: a catalogue item with its picture, title, description and price,
// bought with gems at the backend or, for a gem pack, with real money through the store.
class ShopItem : public Component {
    ORVANE_COMPONENT(ShopItem, Component)
public:
    explicit ShopItem(const GameContext& context) : context_(context) {}

    ObjectTemplate errorMessagePrefab;
    ObjectTemplate rewardOverlayPrefab;
    ObjectTemplate bonusDisplayPrefab;
    Ref<Button> button_Buy;
    Ref<TextLabel> text_Price;
    Ref<SceneObject> gem;
    Ref<Image> icon;
    const ShopItemIcons* icons = nullptr;
    Ref<TextLabel> text_Title;
    Ref<TextLabel> text_Description;
    const TimedBoostData* boostList = nullptr;
    // Shown while a purchase is outstanding; may be absent.
    Ref<SceneObject> loading;
    // Shown for an owned unique item; may be absent.
    Ref<SceneObject> owned;
    AlphaSetter buttonFader;
    backend::CatalogItem item;
    bool isRealMoneyItem = false;
    MyIAPManager* IAP = nullptr;
    // The store's product of a gem pack; none when the store does not list it.
    std::optional<store::Product> product;

    void Init(const backend::CatalogItem& item, MyIAPManager* IAP);
    void SetPriceDisplay();
    void UpdateCanAfford();
    void SetWaiting(bool w);
    void OnClickBuy();
    void DoTimeWarp(int32_t seconds);

    static bool HasTag(const backend::CatalogItem& item, const std::string& tag);
    static std::optional<uint32_t> Price(const backend::CatalogItem& item, const std::string& code);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnSuccess();
    void OnFailure(const backend::PlayFabError& error);
    void ShowError(const std::string& message);

    const GameContext& context_;
    ScopedConnection buyClicked_;
    ScopedConnection inventoryRefreshed_;
};

}  // namespace orvane
