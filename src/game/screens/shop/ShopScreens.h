#pragma once

#include <functional>

#include "engine/ObjectTemplate.h"
#include "platform/store/PurchasePrompt.h"

namespace orvane {

class SceneObject;
class World;
struct GameContext;

// The authored looks of the shop.

// One entry: normal or large, bought with gems or a gem pack.
ObjectTemplate ShopItemTemplate(const GameContext& context, bool large, bool gemPack,
                                ObjectTemplate bonusDisplayPrefab);

// The shop overlay under parent, hidden until the shop button shows it; closed with its
// close button or Escape, and kept with its entries between visits. The floating amount of a
// time skip is made from bonusDisplayPrefab.
SceneObject* BuildShop(World& world, SceneObject* parent, const GameContext& context,
                       ObjectTemplate bonusDisplayPrefab);

// Makes shopButton (the top bar's "+") open the shop.
void AddShopButton(SceneObject* shopButton, SceneObject* shop);

// The desktop store's purchase sheet: the pack, its price, Buy and Cancel, over everything.
void ShowPurchaseSheet(World& world, const store::PurchasePrompt& prompt,
                       std::function<void(bool)> answer);

}  // namespace orvane
