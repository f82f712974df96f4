/*
 * Switches the settings panel between its main menu and the sub-menus. A press starts the main
 * menu's exit and opens the sub-menu at once, so both show until the animation calls HideMainMenu.
 * The sub-menus start closed.
 */
#include "game/screens/settings/GameSettingNewMenu.h"

#include "engine/SceneObject.h"
#include "game/audio/SoundManager.h"

namespace orvane {

void GameSettingNewMenu::OnCreate() {
    for (NewMenu& menu : menus) {
        if (SceneObject* o = menu.newMenu.Get()) {
            o->SetActive(false);
        }
    }
}

void GameSettingNewMenu::OnShow() {
    // Dropping the old connections first keeps a press from being handled twice.
    clicks_.clear();
    for (size_t i = 0; i < menus.size(); ++i) {
        if (Button* b = menus[i].button.Get()) {
            clicks_.emplace_back(b->onClick.Connect([this, i] { OnClick(static_cast<int>(i)); }));
        }
    }
    for (Ref<Button>& back : backButtons) {
        if (Button* b = back.Get()) {
            clicks_.emplace_back(b->onClick.Connect([this] { ShowMainMenu(); }));
        }
    }
}

void GameSettingNewMenu::OnClick(int i) {
    if (i < 0 || i >= static_cast<int>(menus.size())) {
        return;
    }
    if (EntryAnimBase* anim = mainMenuAnim.Get()) {
        // The callback runs later, when this component may be gone, so it holds a Ref and checks
        // it instead of using this directly.
        anim->AnimateOut([ref = MakeRef(this)] {
            if (GameSettingNewMenu* self = ref.Get()) {
                self->HideMainMenu();
            }
        });
    }
    if (SceneObject* o = menus[static_cast<size_t>(i)].newMenu.Get()) {
        o->SetActive(true);
    }
    sound_.PlaySingle(sound_.sfx.whoosh, 1);
}

void GameSettingNewMenu::HideMainMenu() {
    if (EntryAnimBase* anim = mainMenuAnim.Get()) {
        anim->object().SetActive(false);
    }
}

void GameSettingNewMenu::ShowMainMenu() {
    // Which sub-menu is open is not recorded, so closing them all covers each case.
    for (NewMenu& menu : menus) {
        if (SceneObject* o = menu.newMenu.Get()) {
            o->SetActive(false);
        }
    }
    if (EntryAnimBase* anim = mainMenuAnim.Get()) {
        anim->object().SetActive(true);
        anim->AnimateIn();
    }
    sound_.PlaySingle(sound_.sfx.whoosh, 1);
}

}  // namespace orvane
