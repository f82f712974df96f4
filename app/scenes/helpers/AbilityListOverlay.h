#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/ui/Button.h"
#include "ui/EntryAnimBase.h"

namespace orvane {

// Closes the ability list: its close button or the back key slide the panel out and then
// remove the overlay.
class AbilityListOverlay : public Component {
    ORVANE_COMPONENT(AbilityListOverlay, Component)
public:
    Ref<Button> button_Close;
    Ref<EntryAnimBase> panelAnim;

    void Close();

protected:
    void OnShow() override;
    void OnHide() override { closeClicked_.Reset(); }
    void OnFrame() override;

private:
    ScopedConnection closeClicked_;
    bool closing_ = false;
};

}  // namespace orvane
