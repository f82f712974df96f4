#pragma once

#include <string>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

// A modal message box with one OK button, for error texts. Callers create it from a template
// and call Init at once; OK removes the box.
class ErrorPopup : public Component {
    ORVANE_COMPONENT(ErrorPopup, Component)
public:
    Ref<Button> button_OK;
    Ref<TextLabel> text_ErrorMessage;

    void Init(const std::string& message);

protected:
    void OnShow() override;
    void OnHide() override { okClicked_.Reset(); }

private:
    ScopedConnection okClicked_;
};

// The authored message box: a card with a title, the message and OK, over a dimmed backdrop.
ObjectTemplate ErrorPopupTemplate();

}  // namespace orvane
