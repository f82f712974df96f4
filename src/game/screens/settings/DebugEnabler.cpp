/*
 * Uses index as a cursor into toEnable, moved on by each press until the list is used up.
 */
#include "game/screens/settings/DebugEnabler.h"

namespace orvane {

void DebugEnabler::OnCreate() {
    if (!button.Get()) {
        button = MakeRef(object().GetComponent<Button>());
    }
}

void DebugEnabler::OnShow() {
    if (Button* b = button.Get()) {
        clicked_ = b->onClick.Connect([this] { OnClick(); });
    }
}

void DebugEnabler::OnClick() {
    if (index >= 0 && index < static_cast<int32_t>(toEnable.size())) {
        if (SceneObject* o = toEnable[static_cast<size_t>(index)].Get()) {
            o->SetActive(true);
        }
        // Moves on even when the reference is unset, so that entry costs a press. With two
        // entries, the third press hides the button.
        ++index;
        return;
    }
    if (Button* b = button.Get()) {
        b->object().SetActive(false);
    } else {
        object().SetActive(false);
    }
}

}  // namespace orvane
