/*
 * Takes the card of an owned boost from a click to a started boost. Init copies the inventory item
 * and fills the card; a click takes one use off the display, sets waiting and asks the backend to
 * consume it. On success the boost is started and saved even without the card, while on failure
 * OnConsumeFailed restores the card from item, whose uses the click does not change. While the
 * card is shown, OnRefreshedInventory keeps item in step with the inventory.
 */
#include "game/screens/boosts/Boost.h"

#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/data/NumberFormat.h"
#include "game/kit/ErrorPopup.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

constexpr const char* kActivationFailedMessage =
    "The boost could not be activated. Your item is safe; please check your connection and "
    "try again.";

}  // namespace

std::string MultiplierText(float multiplier) {
    // Appended rather than "x" + text: GCC 12 warns falsely on that form at -O3.
    std::string text = "x";
    text += FormatSingleDefault(multiplier);
    return text;
}

// Without a list boostIndex falls back to 0, and without records boostData is null and only the
// count is filled in. It also ends waiting, so it must not run while a request is out; BoostsList
// checks waiting first.
void Boost::Init(const backend::ItemInstance& instance) {
    item = instance;
    boostIndex = boostList != nullptr ? boostList->GetBoostIndexFromItemId(instance.ItemId) : 0;
    boostData = boostList != nullptr && !boostList->boosts.empty()
                    ? &boostList->boosts[static_cast<size_t>(boostIndex)]
                    : nullptr;
    if (boostData != nullptr) {
        SetLabel(text_Time, MyUtils::SecondsToTime(boostData->duration));
        SetLabel(text_Multiplier, MultiplierText(boostData->multiplier));
        if (Image* icon = image_Icon.Get()) {
            icon->sprite = boostData->icon;
        }
        if (ColourSetter* colours = colourSetter.Get()) {
            colours->SetColours(boostData->colour);
        }
    } else {
        Log::Warning("Boost: no boost records; the card for " + instance.ItemId + " shows no data");
    }
    UpdateCountDisplay(instance.RemainingUses.value_or(0));
    SetWaiting(false);
}

// Hides the card at 0 or below but does not show it again for a positive count; a caller that
// wants a hidden card back must activate it itself.
void Boost::UpdateCountDisplay(int32_t count) {
    if (count <= 0) {
        object().SetActive(false);
        return;
    }
    SetLabel(text_Count, std::to_string(count) + " left");
}

void Boost::SetWaiting(bool w) {
    SetShown(loading, w);
    if (Button* button = button_Activate.Get()) {
        button->object().SetActive(!w);
    }
    waiting = w;
}

// Connected only between OnShow and OnHide, so a hidden card does not follow the inventory.
// BoostsList brings it back when the item has uses again.
void Boost::OnShow() {
    if (Button* button = button_Activate.Get()) {
        activateClicked_ = button->onClick.Connect([this] { OnClickActivate(); });
    }
    inventoryRefreshed_ =
        PlayfabUtils::OnRefreshedInventory.Connect([this](int32_t) { OnRefreshedInventory(); });
}

void Boost::OnHide() {
    activateClicked_.Reset();
    inventoryRefreshed_.Reset();
}

void Boost::OnFrame() {
    alphaSetter.SetAlpha(PlayfabUtils::loggedIn() ? 1.0f : 0.5f);
}

void Boost::OnRefreshedInventory() {
    if (!item) {
        return;
    }
    // Looked up by ItemId and not by instance, so the next request names the instance the
    // inventory holds now.
    const auto current = PlayfabUtils::GetInventoryItem(item->ItemId);
    if (!current) {
        object().SetActive(false);
        return;
    }
    item = *current;
    // While waiting, the label already shows one use less, which the inventory may not reflect
    // yet.
    if (!waiting) {
        UpdateCountDisplay(current->RemainingUses.value_or(0));
    }
}

void Boost::OnClickActivate() {
    if (!PlayfabUtils::loggedIn() || waiting || !item) {
        return;
    }
    backend::BackendClient* client = PlayfabUtils::Client();
    if (client == nullptr) {
        return;
    }
    // Set before the request goes out, so that a second click stops at the check above.
    SetWaiting(true);
    backend::ConsumeItemRequest request;
    request.ItemInstanceId = item->ItemInstanceId;
    request.ConsumeCount = 1;
    // Shown as spent in advance: 3 uses become "2 left", and the last one gives 0 and hides the
    // card.
    UpdateCountDisplay(item->RemainingUses.value_or(0) - 1);

    // The use is spent at the backend once the request is out, so the boost must start even
    // when the card (or the whole screen) has gone by the time the answer arrives.
    PlayerSaveData* save = &SaveData();
    const int32_t startedIndex = boostIndex;
    const float duration = boostData != nullptr ? boostData->duration : 0;
    client->ConsumeItem(
        request,
        [card = MakeRef(this), save, startedIndex,
         duration](const backend::ConsumeItemResult& result) {
            Globals::Log("Successfully used a boost!");
            if (Boost* self = card.Get()) {
                self->SetWaiting(false);
                if (self->item) {
                    self->item->RemainingUses = result.RemainingUses;
                }
                self->UpdateCountDisplay(result.RemainingUses);
            }
            PlayfabUtils::RefreshUserInventory(true);
            // The record has to exist before SaveUserData, or the save would go out without it.
            save->StartBoost(startedIndex, duration, false);
            save->SaveUserData();
        },
        [card = MakeRef(this)](const backend::PlayFabError& error) {
            // Logs the error line (and drops a dead login).
            PlayfabUtils::OnFailure(error);
            if (Boost* self = card.Get()) {
                self->OnConsumeFailed();
            }
        });
}

void Boost::OnConsumeFailed() {
    SetWaiting(false);
    // Back to the ready state: nothing was spent, so the card shows its uses again.
    if (item && item->RemainingUses.value_or(0) > 0) {
        // Spending the last use had hidden the whole card.
        object().SetActive(true);
        UpdateCountDisplay(item->RemainingUses.value_or(0));
    }
    if (errorMessagePrefab.valid()) {
        SceneObject* box = world().CreateFromTemplate(errorMessagePrefab);
        ErrorPopup* popup = box->GetComponent<ErrorPopup>();
        if (popup == nullptr) {
            popup = box->FindComponentBelow<ErrorPopup>(true);
        }
        if (popup != nullptr) {
            popup->Init(kActivationFailedMessage);
        } else {
            // A template without an ErrorPopup cannot show the message, so its object is removed
            // again.
            world().Destroy(box);
        }
    }
}

PlayerSaveData& Boost::SaveData() {
    return context_.saveData;
}

}  // namespace orvane
