#pragma once

#include <string>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

// A modal message box with one OK button, for error texts. Callers create it from a template
// and call Init at once; OK, or the back action (Escape) while it is the topmost box, removes it.
class ErrorPopup : public Component, public BackHandler {
    ORVANE_COMPONENT(ErrorPopup, Component)
public:
    Ref<Button> button_OK;
    Ref<TextLabel> text_ErrorMessage;

    void Init(const std::string& message);
    // As OK: whoever listens to the button hears the press too.
    BackHandler* backHandler() override { return this; }
    bool OnBack() override;

protected:
    void OnShow() override;
    void OnHide() override { okClicked_.Reset(); }

private:
    ScopedConnection okClicked_;
};

// The authored message box: a card with a title, the message and OK, over a dimmed backdrop.
ObjectTemplate ErrorPopupTemplate();

}  // namespace orvane
