/*
 * Listens to the button on its own object from show to hide and creates one parentless object from
 * the template per click; an invalid template only logs a warning.
 */
#include "game/kit/buttons/ButtonAddPrefab.h"

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

void ButtonAddPrefab::OnCreate() {
    button = MakeRef(object().GetComponent<Button>());
}

void ButtonAddPrefab::OnShow() {
    if (Button* b = button.Get()) {
        click_ = b->onClick.Connect([this] { OnClick(); });
    }
}

void ButtonAddPrefab::OnHide() {
    click_.Reset();
}

void ButtonAddPrefab::OnClick() {
    if (!prefab.valid()) {
        Log::Warning("ButtonAddPrefab " + object().name() + ": no template to create");
        return;
    }
    world().CreateFromTemplate(prefab, nullptr);
}

}  // namespace orvane
