/*
 * Builds the error box and closes it on OK or the back action. The template wires the button and
 * label into the component, Init fills in the message, and OnShow connects OK to the box's
 * removal. OnBack emits the button's own signal, so both ways out share that connection.
 */
#include "game/kit/ErrorPopup.h"

#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/ModalCard.h"

namespace orvane {

void ErrorPopup::Init(const std::string& message) {
    SetLabel(text_ErrorMessage, message);
}

bool ErrorPopup::OnBack() {
    if (Button* ok = button_OK.Get(); ok != nullptr && ok->interactable) {
        ok->onClick.Emit();
    } else {
        // With no button to press, or a disabled one, the box still closes.
        world().Destroy(&object());
    }
    return true;
}

void ErrorPopup::OnShow() {
    if (Button* ok = button_OK.Get()) {
        okClicked_ = ok->onClick.Connect([this] { world().Destroy(&object()); });
    }
}

ObjectTemplate ErrorPopupTemplate() {
    return ObjectTemplate("ErrorPopup", [](SceneObject& root) {
        World& world = root.world();
        // Kept inactive until button_OK is set: OnShow would otherwise run on an empty reference
        // and leave OK unconnected.
        root.SetActive(false);
        look::ModalBackdrop(root);
        DrawOn(root, DrawLayer::ErrorMessage);
        SceneObject* card = look::ModalCard(world, root, {860, 640}, true);
        look::ModalCardText(world, card, "text_Title", "Something went wrong", 56, 100, 64,
                            look::kTitleFace);
        TextLabel* message = look::ModalCardText(world, card, "text_ErrorMessage", "", 176, 250, 46,
                                                 look::kBodyFace);
        look::PressButton ok =
            look::ModalCardButton(world, card, "button_OK", "OK", Colours::colours_Blue, 0, 360);
        auto* popup = root.AddComponent<ErrorPopup>();
        popup->button_OK = MakeRef(ok.button);
        popup->text_ErrorMessage = MakeRef(message);
        root.SetActive(true);
    });
}

}  // namespace orvane
