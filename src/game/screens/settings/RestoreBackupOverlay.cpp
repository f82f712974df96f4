/*
 * Asks for confirmation, then replaces the current save with a backup or an imported file. Init
 * must be called before the restore button is pressed, since it supplies the file name and the
 * source that OnClickRestore uses. Success removes the card; failure turns it into a message with
 * one button.
 */
#include "game/screens/settings/RestoreBackupOverlay.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/context/GameContext.h"
#include "game/kit/Loading.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void RestoreBackupOverlay::Init(std::string fileName, bool fromExports,
                                const std::string& description) {
    fileName_ = std::move(fileName);
    fromExports_ = fromExports;
    if (TextLabel* t = mainText.Get()) {
        t->SetText((fromExports ? "Import the save file " : "Restore the backup of ") +
                   description +
                   "? Your progress now is replaced by it; a backup of it is kept first.");
    }
    if (TextLabel* t = restoreText.Get()) {
        t->SetText(fromExports ? "Import" : "Restore");
    }
}

void RestoreBackupOverlay::OnShow() {
    if (Button* b = button_Cancel.Get()) {
        cancelClicked_ = b->onClick.Connect([this] { OnClickCancel(); });
    }
    if (Button* b = button_Restore.Get()) {
        restoreClicked_ = b->onClick.Connect([this] { OnClickRestore(); });
    }
}

void RestoreBackupOverlay::OnHide() {
    cancelClicked_.Reset();
    restoreClicked_.Reset();
}

void RestoreBackupOverlay::OnClickCancel() {
    world().Destroy(&object());
}

void RestoreBackupOverlay::OnClickRestore() {
    // A second press, or one after Cancel has queued the card for destruction, must not start
    // another restore. The flag stays set after a failure too, so this card makes a single
    // attempt.
    if (done_ || object().destroyQueued()) {
        return;
    }
    done_ = true;
    Loading::Show("");
    PlayerSaveData& save = context_.saveData;
    std::string error;
    const bool restored =
        fromExports_ ? save.ImportSave(fileName_, error) : save.RestoreBackup(fileName_, error);
    if (restored) {
        // The game starts again on the restored save, as after a load.
        world().Destroy(&object());
        // Loading is left showing on this path; it is hidden here only after a failure.
        return;
    }
    Loading::Hide();
    if (TextLabel* t = mainText.Get()) {
        t->SetText(error);
    }
    // Only the way out is left, in the middle of the card.
    if (Button* b = button_Restore.Get()) {
        b->object().SetActive(false);
    }
    // The button sits left of the centre beside the other answer, so an x of 0 centres it once it
    // is alone.
    if (Button* b = button_Cancel.Get()) {
        b->object().layout().anchoredPosition.x = 0;
    }
    if (TextLabel* t = cancelText.Get()) {
        t->SetText("OK");
    }
}

}  // namespace orvane
