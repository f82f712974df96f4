#include "game/kit/buttons/Tab.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/kit/buttons/TabButton.h"
#include "game/kit/look/MyButton.h"

namespace orvane {

void Tab::SetTabButton(TabButton& header) {
    tabButton = MakeRef(&header);
    click_.Reset();
    if (Button* button = header.object().GetComponent<Button>()) {
        click_ = button->onClick.Connect([this] { OnClick(); });
    }
    // The header chimes on its own, and a click on the selected one stays silent.
    if (auto* click = header.object().GetComponent<MyButton>()) {
        click->playsOwnSound = [] { return true; };
    }
}

void Tab::OnClick() {
    TabButton* header = tabButton.Get();
    if (header != nullptr && header->isSelected) {
        return;
    }
    Select();
    SoundManager& sound = context_.sound;
    sound.PlaySingle(sound.sfx.tabChange, 1);
}

void Tab::Select() {
    // The group deselects every tab, this one too, before it selects itself again.
    OnSelected.Emit(&object());
    if (TabButton* header = tabButton.Get()) {
        header->Select();
    }
    object().SetActive(true);
}

void Tab::Deselect() {
    if (TabButton* header = tabButton.Get()) {
        header->Deselect();
    }
    object().SetActive(false);
}

}  // namespace orvane
