#include "game/screens/settings/DeleteSaveOverlay.h"

#include <string>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/platform/Preferences.h"
#include "game/context/GameContext.h"
#include "game/kit/Loading.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// Projects whose conversation is marked as played.
constexpr int kConversations = 15;

}  // namespace

void DeleteSaveOverlay::OnShow() {
    if (Button* b = button_Cancel.Get()) {
        cancelClicked_ = b->onClick.Connect([this] { OnClickCancel(); });
    }
    if (Button* b = button_Delete.Get()) {
        deleteClicked_ = b->onClick.Connect([this] { OnClickDelete(); });
    }
}

void DeleteSaveOverlay::OnHide() {
    cancelClicked_.Reset();
    deleteClicked_.Reset();
}

void DeleteSaveOverlay::OnClickCancel() {
    world().Destroy(&object());
}

void DeleteSaveOverlay::OnClickDelete() {
    if (object().destroyQueued()) {
        return;  // a press in the frame the confirmation went
    }
    if (presses == 0) {
        presses = 1;
        if (TextLabel* t = mainText.Get()) {
            t->SetText("Are you sure you're sure? There's no going back from this!");
        }
        if (TextLabel* t = deleteText.Get()) {
            t->SetText("I'm sure! Delete everything.");
        }
        return;
    }
    presses = 2;
    DeleteEverything();
    world().Destroy(&object());
}

void DeleteSaveOverlay::DeleteEverything() {
    Log::Info("DELETE SAVE");
    Loading::Show("");
    PlayerSaveData& save = context_.saveData;
    // A new global part has version 0, so the load's last step wipes it once more with the
    // current version and the wipe time, and starts the project screen afresh.
    save.ReplaceData(PlayerSaveDataToSave{}, {});
    save.data.lastPrestigeDate = JsonDateTime::From(save.Now());
    for (int n = 0; n < kConversations; ++n) {
        context_.preferences.SetInt("Conversation" + std::to_string(n), 0);
    }
    context_.preferences.Save();
    // Written now, not at the next minute's save: a game stopped before then would otherwise
    // load the old progress again.
    save.SaveUserData();
}

}  // namespace orvane
