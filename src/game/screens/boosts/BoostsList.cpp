/*
 * Builds and refreshes the cards of both sections. UpdateInactiveBoosts handles the owned items
 * when the screen is shown and at each inventory refresh, keeping one card per item id.
 * UpdateBoostList handles the running boosts on every frame: it matches records to cards by
 * position, takes free cards from activeBoosts before making new ones, and then decides which
 * sections show. The two sides meet in the player's save, where an activated Boost adds a record
 * that gets its card here on a later frame.
 */
#include "game/screens/boosts/BoostsList.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/session/PlayfabUtils.h"

namespace orvane {

namespace {

// An unset or dead reference counts as not shown.
bool Shown(const Ref<SceneObject>& object) {
    const SceneObject* o = object.Get();
    return o != nullptr && o->active();
}

}  // namespace

void BoostsList::OnShow() {
    inventoryRefreshed_ = PlayfabUtils::OnRefreshedInventory.Connect(
        [this](int32_t scIncrease) { UpdateInactiveBoosts(scIncrease); });
    // The inventory may have arrived before the screen was shown, and no signal would follow for
    // it.
    UpdateInactiveBoosts(0);
}

// The catalog tag "boost" alone decides; an item the catalog does not know is not a boost.
bool BoostsList::IsBoostItem(const std::string& itemId) {
    const auto catalogItem = PlayfabUtils::GetCatalogItem(itemId);
    return catalogItem && std::find(catalogItem->Tags.begin(), catalogItem->Tags.end(), "boost") !=
                              catalogItem->Tags.end();
}

void BoostsList::UpdateInactiveBoosts(int32_t /*scIncrease*/) {
    // The tags come from the catalog, so items can be sorted only once both are loaded.
    if (!PlayfabUtils::inventory || !PlayfabUtils::catalog) {
        return;
    }
    SceneObject* container = inactiveBoostsContainer.Get();
    for (const backend::ItemInstance& instance : *PlayfabUtils::inventory) {
        if (!IsBoostItem(instance.ItemId)) {
            continue;
        }
        auto found = inactiveBoosts.find(instance.ItemId);
        Boost* card = found != inactiveBoosts.end() ? found->second.Get() : nullptr;
        if (card == nullptr) {
            if (container == nullptr || !boostPrefab.valid()) {
                Log::Error("BoostsList: no boost card template or container");
                return;
            }
            SceneObject* made = world().CreateFromTemplate(boostPrefab, container);
            card = made->GetComponent<Boost>();
            if (card == nullptr) {
                card = made->FindComponentBelow<Boost>(true);
            }
            if (card == nullptr) {
                Log::Error("BoostsList: template '" + boostPrefab.name() + "' has no Boost");
                world().Destroy(made);
                return;
            }
            // Init looks the item up in boostList, so the list goes in first.
            card->boostList = boostDataList;
            card->Init(instance);
            inactiveBoosts[instance.ItemId] = MakeRef(card);
        } else if (instance.RemainingUses && *instance.RemainingUses > 0 && !card->waiting) {
            // Init can hide a card but not show it, so the card is activated first. A waiting card
            // is left alone, as Init would bring its button back while the request is still out.
            card->object().SetActive(true);
            card->Init(instance);
        }
    }
}

ActiveBoost* BoostsList::GetNextAvailableActiveBoost() {
    for (const Ref<ActiveBoost>& ref : activeBoosts) {
        if (ActiveBoost* card = ref.Get(); card != nullptr && card->availableToReUse) {
            return card;
        }
    }
    return nullptr;
}

// The new card is not yet in activeBoosts. UpdateBoostList adds the cards of records itself and
// leaves the "DoubleUp" card out, so that one is never handed out for reuse.
ActiveBoost* BoostsList::CreateActiveBoost() {
    SceneObject* container = activeBoostsContainer.Get();
    if (container == nullptr || !activeBoostPrefab.valid()) {
        Log::Error("BoostsList: no running boost card template or container");
        return nullptr;
    }
    SceneObject* made = world().CreateFromTemplate(activeBoostPrefab, container);
    ActiveBoost* card = made->GetComponent<ActiveBoost>();
    if (card == nullptr) {
        card = made->FindComponentBelow<ActiveBoost>(true);
    }
    if (card == nullptr) {
        Log::Error("BoostsList: template '" + activeBoostPrefab.name() + "' has no ActiveBoost");
        world().Destroy(made);
        return nullptr;
    }
    card->boostList = boostDataList;
    return card;
}

void BoostsList::UpdateBoostList() {
    ProjectCalculator* calculator = Calculator();
    const bool doubleUp = context_.session.itemOwned("DoubleUp");
    const std::vector<TimedBoostSaveData>* running =
        calculator != nullptr ? &calculator->save().data.activeBoosts : nullptr;

    if ((running != nullptr && !running->empty()) || doubleUp) {
        SetShown(activeBoostsObj, true);
        if (doubleUp && !doubleUpAdded && boostDataList != nullptr) {
            if (ActiveBoost* card = CreateActiveBoost()) {
                card->Init(boostDataList->GetBoostIndexFromItemId("DoubleUp"));
                card->object().MoveToFirst();
                doubleUpAdded = true;
            }
        }
        const size_t count = running != nullptr ? running->size() : 0;
        for (size_t i = 0; i < count; ++i) {
            const TimedBoostSaveData& record = (*running)[i];
            // An ended record can stay in the list; a card given to it would only end again on its
            // own next frame.
            if (calculator->TimeRemaining(record) <= 0) {
                continue;
            }
            const auto index = static_cast<int32_t>(i);
            // Only the position is compared. A card whose record has changed kind marks itself as
            // free in ActiveBoost::OnFrame and then no longer counts here.
            const bool shown = std::any_of(
                activeBoosts.begin(), activeBoosts.end(), [index](const Ref<ActiveBoost>& ref) {
                    const ActiveBoost* card = ref.Get();
                    return card != nullptr && card->object().active() && !card->availableToReUse &&
                           card->activeBoostIndex == index;
                });
            if (shown) {
                continue;
            }
            ActiveBoost* card = GetNextAvailableActiveBoost();
            if (card != nullptr) {
                card->object().SetActive(true);
                card->object().MoveToLast();
            } else {
                card = CreateActiveBoost();
                if (card == nullptr) {
                    break;
                }
            }
            card->Init(record.boostIndex);
            // Kind and position must change together, since OnFrame ends a card whose kind differs
            // from that of the record at its position.
            card->SetActiveBoostIndex(index);
            const bool listed =
                std::any_of(activeBoosts.begin(), activeBoosts.end(),
                            [card](const Ref<ActiveBoost>& ref) { return ref.Get() == card; });
            // A reused card is already listed and must not be entered twice.
            if (!listed) {
                activeBoosts.push_back(MakeRef(card));
            }
        }
    } else {
        SetShown(activeBoostsObj, false);
    }

    SetShown(inactiveBoostsObj, PlayfabUtils::AnyBoostItemOwned());
    // Reads the state the calls above have just set, so it has to come last.
    SetShown(noBoosts, !Shown(activeBoostsObj) && !Shown(inactiveBoostsObj));
}

ProjectCalculator* BoostsList::Calculator() const {
    return &context_.calculator;
}

}  // namespace orvane
