/*
 * Looks for a load notice each frame and, when there is one, puts it into a new message box.
 */
#include "game/screens/startup/SaveNotice.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/kit/ErrorPopup.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void SaveNoticeDisplay::OnFrame() {
    PlayerSaveData& save = saveData_ != nullptr ? *saveData_ : PlayerSaveData::instance();
    // Checked before the notice is taken: taking it first would use it up with no box to show it
    // in.
    if (!errorMessagePrefab.valid()) {
        return;
    }
    const std::optional<std::string> notice = save.TakeLoadNotice();
    if (!notice) {
        return;
    }
    SceneObject* box = world().CreateFromTemplate(errorMessagePrefab);
    ErrorPopup* popup = box->GetComponent<ErrorPopup>();
    if (popup == nullptr) {
        popup = box->FindComponentBelow<ErrorPopup>(true);
    }
    if (popup != nullptr) {
        popup->Init(*notice);
    } else {
        world().Destroy(box);
    }
}

}  // namespace orvane
