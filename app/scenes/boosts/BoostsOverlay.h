#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/ui/Button.h"
#include "ui/EntryAnimBase.h"

namespace orvane {

// Closes the boosts overlay: its close button or Escape (the platform's back action) slide
// the panel out and then remove the overlay.
class BoostsOverlay : public Component {
    ORVANE_COMPONENT(BoostsOverlay, Component)
public:
    Ref<Button> button_Close;
    Ref<EntryAnimBase> panelAnim;

    void Close();
    bool closing() const { return closing_; }

protected:
    void OnShow() override;
    void OnHide() override { closeClicked_.Reset(); }
    void OnFrame() override;

private:
    ScopedConnection closeClicked_;
    bool closing_ = false;
};

}  // namespace orvane
