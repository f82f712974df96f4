/*
 * Fills the popup's label with a message and destroys the popup's object when its OK button is
 * clicked.
 */
#include "ui/ErrorPopup.h"

#include "engine/World.h"

namespace orvane {

void ErrorPopup::Init(const std::string& message) {
    if (TextLabel* text = text_ErrorMessage.Get()) {
        text->SetText(message);
    }
}

void ErrorPopup::OnShow() {
    if (Button* ok = button_OK.Get()) {
        okClicked_ = ok->onClick.Connect([this] { world().Destroy(&object()); });
    }
}

}  // namespace orvane
