/*
 * Builds the shop's object trees in code: the overlay with its five sections, the templates for
 * its entries, and the test store's purchase sheet. BuildShop lays out the panel and then hands
 * ShopOverlay its references and four entry templates, from which the overlay later creates one
 * entry for each item it places. Each tree's root is inactive while it is put together, so
 * components have their references before they are shown. BuildShop leaves showing the overlay to
 * its caller. The purchase sheet is independent of the overlay and reports to a callback exactly
 * once.
 */
#include "game/screens/shop/ShopScreens.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "game/context/GameContext.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/ErrorPopup.h"
#include "game/kit/ModalCard.h"
#include "game/kit/OverlayPanel.h"
#include "game/kit/look/Look.h"
#include "game/kit/rewards/RewardsScreens.h"
#include "game/screens/shop/ShopButton.h"
#include "game/screens/shop/ShopItem.h"
#include "game/screens/shop/ShopItemIcons.h"
#include "game/screens/shop/ShopOverlay.h"

namespace orvane {

namespace {

constexpr float kPanelWidth = 980;
constexpr float kPanelHeight = 1640;
constexpr float kItemHeight = 200;
constexpr float kLargeItemHeight = 280;
constexpr const char* kGemEmoji = "emoji:\xF0\x9F\x92\x8E";

// Makes a label that starts empty and shrinks to fit its box, down to 60% of the given size: 56
// may go down to 33.6. Texts set later, such as prices in other locales or long titles, thus need
// no layout of their own.
TextLabel* FitLabel(World& world, SceneObject* parent, const std::string& name, Vector2 anchor,
                    Vector2 position, Vector2 size, float fontSize, Color colour, int face,
                    TextAlign align, bool wrap = false) {
    SceneObject* o = look::At(world, name, parent, anchor, position, size);
    TextLabel* label = look::Label(o, "", fontSize, colour, face, align);
    label->autoFit = true;
    label->minSize = fontSize * 0.6f;
    label->maxSize = fontSize;
    label->wrap = wrap;
    return label;
}

// Adds a divider and then a section to the list, and returns through the reference parameters the
// two objects the overlay needs. The divider is a sibling of the section, so it can be hidden on
// its own until the shop is loaded.
SceneObject* Section(World& world, SceneObject* content, const std::string& name,
                     const std::string& title, SceneObject*& container, SceneObject*& divider) {
    divider = look::Make(world, name + "Divider", content);
    divider->layout().sizeOffset = {0, 6};
    look::Shape(divider, look::Shade(Colours::colours_Neutral, 2), ShapeKind::RoundedRect, 3);
    SceneObject* section = look::Make(world, name, content);
    auto* stack = section->AddComponent<VerticalList>();
    stack->spacing = 16;
    // Without a title there is no header object at all, so the section takes no space for one.
    if (!title.empty()) {
        SceneObject* header = look::Make(world, "Header", section);
        header->layout().sizeOffset = {0, 72};
        look::Label(header, title, 46, look::DarkText(), look::kTitleFace, TextAlign::BottomLeft);
    }
    // Entries go into a separate child and not into the section itself, because the overlay
    // destroys every child of a container when it rebuilds, and the header must survive that.
    container = look::Make(world, "Content", section);
    container->AddComponent<VerticalList>()->spacing = 20;
    return section;
}

}  // namespace

// Describes one of four entry looks from the two flags. The tree is built only when the template
// is instantiated, so the lambda's captures have to last that long: context is held by reference
// and must outlive the template, the rest are copies.
ObjectTemplate ShopItemTemplate(const GameContext& context, bool large, bool gemPack,
                                ObjectTemplate bonusDisplayPrefab) {
    const std::string name =
        std::string(gemPack ? "ShopItemGems" : "ShopItem") + (large ? "Large" : "");
    return ObjectTemplate(name, [&context, large, gemPack, bonusDisplayPrefab](SceneObject& root) {
        World& world = root.world();
        // Inactive until the last line of the builder, so the entry is not shown before ShopItem
        // exists and has its references.
        root.SetActive(false);
        const float height = large ? kLargeItemHeight : kItemHeight;
        root.layout().sizeOffset = {0, height};
        const Colours::Shades& shades =
            gemPack ? (large ? Colours::colours_Purple : Colours::colours_Blue)
                    : (large ? Colours::colours_Orange : Colours::colours_Green);
        look::Shape(&root, look::Shade(shades, 4));
        SceneObject* face = look::Make(world, "Face", &root);
        // The face is 8 units shorter than the root, which leaves a strip of the root's other
        // shade visible as an edge.
        face->layout().Stretch(0, 8, 0, 0);
        look::Shape(face, look::Shade(shades, 2));
        const float circle = large ? 200 : 150;
        SceneObject* iconCircle =
            look::At(world, "IconCircle", face, {0, 0.5f}, {24, 0}, {circle, circle});
        look::Shape(iconCircle, look::White(), ShapeKind::Circle);
        // The picture takes 64% of the circle's width, 96 of 150 or 128 of 200, so that its
        // corners stay inside the circle.
        SceneObject* iconObject = look::At(world, "icon", iconCircle, {0.5f, 0.5f}, {0, 0},
                                           {circle * 0.64f, circle * 0.64f});
        Image* icon = look::Picture(iconObject, "");
        const float textLeft = circle + 48;
        // Divides a row of 900: the text starts after the circle and its margins, and 340 on the
        // right is kept for the button, which takes 260 plus a margin of 28. A normal entry gets
        // 900 - 198 - 340 = 362 for text, a large one 900 - 248 - 340 = 312.
        const float textWidth = 900 - textLeft - 340;
        TextLabel* title = FitLabel(world, face, "text_Title", {0, 1}, {textLeft, -20},
                                    {textWidth, large ? 100.0f : 76.0f}, large ? 72 : 56,
                                    look::White(), look::kTitleFace, TextAlign::MiddleLeft);
        TextLabel* description =
            FitLabel(world, face, "text_Description", {0, 1}, {textLeft, large ? -124.0f : -98.0f},
                     {textWidth, large ? 130.0f : 88.0f}, 36, look::White(), look::kBodyFace,
                     TextAlign::TopLeft, true);
        look::PressButton buy =
            look::MakeButton(world, "button_Buy", face, "", Colours::colours_Yellow, 48);
        buy.root->layout().Place({1, 0.5f}, {-28, 0}, {260, 124});
        buy.root->layout().pivot = {1, 0.5f};
        // The price fills the button; a gem sits beside a price in gems.
        buy.caption->object().SetActive(false);
        SceneObject* gemObject = look::At(world, "gem", buy.face, {0, 0.5f}, {20, 0}, {60, 60});
        look::Picture(gemObject, kGemEmoji);
        // A price in gems gets 62 units less than a real-money price, which makes room for the gem
        // of 60 beside it.
        TextLabel* price = FitLabel(world, buy.face, "text_Price", {1, 0.5f}, {-16, 0},
                                    {gemPack ? 228.0f : 166.0f, 90}, 46, look::DarkText(),
                                    look::kTitleFace, TextAlign::MiddleCenter);
        // The waiting text and the owned marker take the same place and size as the button, so one
        // can stand in for another without moving the rest of the entry. Both start hidden.
        SceneObject* waiting = look::At(world, "loading", face, {1, 0.5f}, {-28, 0}, {260, 124});
        waiting->layout().pivot = {1, 0.5f};
        look::Label(waiting, "Buying\xE2\x80\xA6", 40, look::White(), look::kTitleFace,
                    TextAlign::MiddleCenter);
        waiting->SetActive(false);
        SceneObject* owned = look::At(world, "owned", face, {1, 0.5f}, {-28, 0}, {260, 124});
        owned->layout().pivot = {1, 0.5f};
        look::Shape(owned, look::Shade(shades, 4), ShapeKind::RoundedRect, look::kButtonRadius);
        look::Label(owned, "Owned \xE2\x9C\x93", 44, look::White(), look::kTitleFace,
                    TextAlign::MiddleCenter);
        owned->SetActive(false);

        auto* item = root.AddComponent<ShopItem>(context);
        // From here on the component gets what it needs to work without looking anything up by
        // name. The icon table and the boost list are plain pointers: the first lives as long as
        // the program, the second as long as the context's balance.
        item->errorMessagePrefab = ErrorPopupTemplate();
        item->rewardOverlayPrefab = RewardsOverlayTemplate(context);
        item->bonusDisplayPrefab = bonusDisplayPrefab;
        item->button_Buy = MakeRef(buy.button);
        item->text_Price = MakeRef(price);
        item->gem = MakeRef(gemObject);
        item->icon = MakeRef(icon);
        item->icons = &ShopItemIcons::Shipped();
        item->text_Title = MakeRef(title);
        item->text_Description = MakeRef(description);
        item->boostList = &context.balance.timedBoostData;
        item->loading = MakeRef(waiting);
        item->owned = MakeRef(owned);
        // The order counts: the tests read the face image as element 0 of the fader.
        for (Graphic* g : {static_cast<Graphic*>(buy.faceImage), static_cast<Graphic*>(price)}) {
            item->buttonFader.toFade.push_back(MakeRef(g));
        }
        // The button's root may carry an image of its own behind the face; it fades too, or it
        // would stay at full strength around a dimmed button.
        if (auto* edge = buy.root->GetComponent<Image>()) {
            item->buttonFader.toFade.push_back(MakeRef(static_cast<Graphic*>(edge)));
        }
        root.SetActive(true);
    });
}

// Returns the overlay inactive. Nothing is loaded until the caller activates it, because
// ShopOverlay starts the store on its first show.
SceneObject* BuildShop(World& world, SceneObject* parent, const GameContext& context,
                       ObjectTemplate bonusDisplayPrefab) {
    SceneObject* root = look::Make(world, "ShopOverlay", parent);
    root->SetActive(false);
    look::OverlayPanelStyle style;
    style.size = {kPanelWidth, kPanelHeight};
    style.listSpacing = 24;
    // Starts the list lower than the balance, which is placed 190 below the panel's top and is 90
    // high.
    style.listTop = 290;
    const look::OverlayPanel parts = look::MakeOverlayPanel(world, *root, context, "Shop", style);
    // Closing only hides the overlay, so the entries and the store manager are still there at the
    // next opening; ShopOverlay does its setup just once.
    parts.closer->hideOnClose = true;

    // The balance under the title.
    SceneObject* balance = look::At(world, "Balance", parts.panel, {0.5f, 1}, {0, -190}, {420, 90});
    look::Shape(balance, look::Shade(Colours::colours_Neutral, 4), ShapeKind::RoundedRect, 45);
    SceneObject* gem = look::At(world, "Gem", balance, {0, 0.5f}, {24, 0}, {64, 64});
    look::Picture(gem, kGemEmoji);
    TextLabel* gems = FitLabel(world, balance, "text_KelmoGems", {1, 0.5f}, {-24, 0}, {300, 80}, 54,
                               look::White(), look::kTitleFace, TextAlign::MiddleCenter);

    SceneObject* content = parts.content;
    SceneObject* realMoney = nullptr;
    SceneObject* realMoneyLarge = nullptr;
    SceneObject* virtualItems = nullptr;
    SceneObject* boosts = nullptr;
    SceneObject* instants = nullptr;
    SceneObject* dividers[5] = {};
    // The order of these calls is the order on screen, and it matches the order in which
    // ShopOverlay goes through its containers. The large pack's section has no title, so it reads
    // as a continuation of the gem packs above it.
    Section(world, content, "RealMoney", "KelmoGems", realMoney, dividers[0]);
    Section(world, content, "RealMoneyLarge", "", realMoneyLarge, dividers[1]);
    Section(world, content, "VirtualCurrency", "Forever", virtualItems, dividers[2]);
    Section(world, content, "Boosts", "Boosts", boosts, dividers[3]);
    Section(world, content, "Instant", "Skip ahead", instants, dividers[4]);

    // The loading and failure states cover the list while it is empty.
    SceneObject* loading =
        look::At(world, "loading", parts.panel, {0.5f, 0.5f}, {0, 0}, {800, 300});
    look::Label(loading, "Loading the shop\xE2\x80\xA6", 52, look::DarkText(), look::kTitleFace,
                TextAlign::MiddleCenter);
    SceneObject* failed =
        look::At(world, "loadFailed", parts.panel, {0.5f, 0.5f}, {0, 0}, {820, 420});
    SceneObject* failedText = look::At(world, "text_Failed", failed, {0.5f, 1}, {0, 0}, {820, 240});
    TextLabel* failedLabel = look::Label(
        failedText, "The shop could not be loaded. Please check your connection and try again.", 46,
        look::DarkText(), look::kBodyFace, TextAlign::MiddleCenter);
    failedLabel->wrap = true;
    look::PressButton retry =
        look::MakeButton(world, "button_Retry", failed, "Retry", Colours::colours_Green, 50);
    retry.root->layout().Place({0.5f, 0}, {0, 20}, {360, 130});
    failed->SetActive(false);

    auto* shop = root->AddComponent<ShopOverlay>(context);
    // The two flags are large and then gemPack, and ShopOverlay::PlacementOf chooses among these
    // four.
    shop->shopItemPrefab = ShopItemTemplate(context, false, false, bonusDisplayPrefab);
    shop->shopItemLargePrefab = ShopItemTemplate(context, true, false, bonusDisplayPrefab);
    shop->shopItemGemsPrefab = ShopItemTemplate(context, false, true, bonusDisplayPrefab);
    shop->shopItemGemsLargePrefab = ShopItemTemplate(context, true, true, bonusDisplayPrefab);
    shop->realMoneyItemContainer = MakeRef(realMoney);
    shop->realMoneyItemContainer_Large = MakeRef(realMoneyLarge);
    shop->virtualCurrencyItemContainer = MakeRef(virtualItems);
    shop->boostItemContainer = MakeRef(boosts);
    shop->instantItemContainer = MakeRef(instants);
    shop->loadFailed = MakeRef(failed);
    shop->button_Retry = MakeRef(retry.button);
    shop->loading = MakeRef(loading);
    // ShopOverlay hides all dividers on its first show and shows them together once it has a
    // catalogue to display.
    for (SceneObject* divider : dividers) {
        shop->dividers.push_back(MakeRef(divider));
    }
    shop->text_KelmoGems = MakeRef(gems);
    return root;
}

// Links an existing button object to the shop. With either object missing it adds nothing, so a
// screen without a shop can still call it.
void AddShopButton(SceneObject* shopButton, SceneObject* shop) {
    if (shopButton == nullptr || shop == nullptr) {
        return;
    }
    auto* button = shopButton->AddComponent<ShopButton>();
    button->button_Shop = MakeRef(shopButton->GetComponent<Button>());
    button->shopOverlay = MakeRef(shop);
}

namespace {

// Answers the store once, with the button pressed, and closes the sheet.
class PurchaseSheet : public Component {
    ORVANE_COMPONENT(PurchaseSheet, Component)
public:
    Ref<Button> button_Buy;
    Ref<Button> button_Cancel;
    // Holds the callback until it is used and is empty afterwards. Both ways of answering test it,
    // which is what limits the sheet to one answer.
    std::function<void(bool)> answer;

protected:
    void OnShow() override {
        if (Button* b = button_Buy.Get()) {
            buy_ = b->onClick.Connect([this] { Answer(true); });
        }
        if (Button* b = button_Cancel.Get()) {
            cancel_ = b->onClick.Connect([this] { Answer(false); });
        }
    }
    void OnHide() override {
        buy_.Reset();
        cancel_.Reset();
    }
    void OnDestroyed() override {
        // A sheet that goes unanswered (a scene load) cancels, as a dismissed one does.
        if (answer) {
            auto a = std::move(answer);
            answer = nullptr;
            a(false);
        }
    }

private:
    void Answer(bool buy) {
        if (!answer) {
            return;
        }
        // The callback is taken out before the sheet is destroyed; otherwise OnDestroyed would
        // find it and cancel a purchase just confirmed. It is cleared explicitly because a
        // moved-from std::function may still hold something.
        auto a = std::move(answer);
        answer = nullptr;
        world().Destroy(&object());
        // Runs from the local copy and touches no member, so it does not matter whether the sheet
        // still exists or whether the callback opens another one.
        a(buy);
    }

    ScopedConnection buy_;
    ScopedConnection cancel_;
};

}  // namespace

// Shows the prompt's title and price and passes on the player's choice: true for Buy, false for
// Cancel or when the sheet is destroyed unanswered. The caller can therefore wait for the answer
// without handling a closed sheet separately.
void ShowPurchaseSheet(World& world, const store::PurchasePrompt& prompt,
                       std::function<void(bool)> answer) {
    SceneObject* root = world.CreateObject("PurchaseSheet", nullptr);
    // OnShow connects the buttons, so the root stays inactive until the component has its button
    // references and the callback.
    root->SetActive(false);
    root->layout().Stretch();
    DrawOn(*root, DrawLayer::StoreSheet);
    look::ModalBackdrop(*root);
    SceneObject* card = look::ModalCard(world, *root, {860, 620}, true);
    look::ModalCardText(world, card, "text_Store", "Test store", 40, 60, 36, look::kBodyFace);
    look::ModalCardText(world, card, "text_Title", prompt.title, 120, 100, 64, look::kTitleFace);
    look::ModalCardText(world, card, "text_Price", prompt.priceText, 230, 90, 60, look::kTitleFace);
    look::ModalCardText(world, card, "text_Note", "No money is charged on this computer.", 330, 60,
                        34, look::kBodyFace);
    look::PressButton cancel = look::ModalCardButton(world, card, "button_Cancel", "Cancel",
                                                     Colours::colours_Red, -200, 340);
    look::PressButton buy =
        look::ModalCardButton(world, card, "button_Buy", "Buy", Colours::colours_Green, 200, 340);
    auto* sheet = root->AddComponent<PurchaseSheet>();
    sheet->button_Buy = MakeRef(buy.button);
    sheet->button_Cancel = MakeRef(cancel.button);
    sheet->answer = std::move(answer);
    root->SetActive(true);
}

}  // namespace orvane
