#include "game/kit/PopupContainer.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/kit/Popup.h"

namespace orvane {

void PopupContainer::OnPopupAdded(Popup* popup) {
    if (popup == nullptr) {
        return;
    }
    popups.push_back(MakeRef(popup));
    popup->object().layout().anchoredPosition = {0, kEntryY};
    UpdateDesiredPositions();
    removedConnections_.emplace_back(
        popup, popup->OnRemoved.Connect([this](Popup* removed) { OnPopupRemoved(removed); }));
}

void PopupContainer::OnPopupRemoved(Popup* popup) {
    std::erase_if(removedConnections_, [popup](const auto& entry) { return entry.first == popup; });
    // A card that is going away no longer answers to its Ref, so drop those too.
    std::erase_if(popups, [popup](const Ref<Popup>& p) { return !p || p.Get() == popup; });
    // When the whole screen goes, the remaining cards have no slots to move to.
    if (object().destroyQueuedInHierarchy()) {
        return;
    }
    UpdateDesiredPositions();
}

void PopupContainer::UpdateDesiredPositions() {
    float y = 0;
    for (const Ref<Popup>& ref : popups) {
        if (Popup* popup = ref.Get()) {
            popup->SetDesiredPos({0, y});
            y -= kSlotSpacing;
        }
    }
}

}  // namespace orvane
