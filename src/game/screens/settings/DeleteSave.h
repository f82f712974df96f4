#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace orvane {

// The settings' delete button: it opens the confirmation, which does the deleting.
class DeleteSave : public Component {
    ORVANE_COMPONENT(DeleteSave, Component)
public:
    ObjectTemplate deleteSaveOverlayPrefab;
    // Found on the same object when unset.
    Ref<Button> button;
    // Where the confirmation is made; the scene's top level when unset.
    Ref<SceneObject> overlayParent;

    void OnClick();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override { clicked_.Reset(); }

private:
    ScopedConnection clicked_;
};

}  // namespace orvane
