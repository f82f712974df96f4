#pragma once

#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/kit/anim/EntryAnimBase.h"
#include "game/screens/settings/NewMenu.h"

namespace orvane {

class SoundManager;

// The settings main menu: each entry's button sends the main menu out and opens its
// sub-menu; a sub-menu's back button brings the main menu in again.
class GameSettingNewMenu : public Component {
    ORVANE_COMPONENT(GameSettingNewMenu, Component)
public:
    // The panel's whoosh plays through sound.
    explicit GameSettingNewMenu(SoundManager& sound) : sound_(sound) {}

    std::vector<NewMenu> menus;
    // On the main menu's object, which it hides once it has left.
    Ref<EntryAnimBase> mainMenuAnim;
    // Entry i's way back to the main menu (may be unset).
    std::vector<Ref<Button>> backButtons;

    void OnClick(int i);
    void HideMainMenu();
    // Closes the open sub-menu and brings the main menu back.
    void ShowMainMenu();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override { clicks_.clear(); }

private:
    SoundManager& sound_;
    std::vector<ScopedConnection> clicks_;
};

}  // namespace orvane
