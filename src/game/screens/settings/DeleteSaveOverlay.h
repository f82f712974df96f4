#pragma once

#include <cstdint>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

struct GameContext;

// The confirmation of a save deletion. The first press of delete only warns again; the
// second replaces the player's progress with a new game and writes it at once, so the old
// progress cannot come back from a save that had not happened yet. Backend gems and items,
// the login and the sound and graphics settings are kept; every conversation plays again.
class DeleteSaveOverlay : public Component {
    ORVANE_COMPONENT(DeleteSaveOverlay, Component)
public:
    // It deletes the context's player state and resets conversations in its preferences.
    explicit DeleteSaveOverlay(const GameContext& context) : context_(context) {}

    Ref<Button> button_Cancel;
    Ref<Button> button_Delete;
    Ref<TextLabel> mainText;
    Ref<TextLabel> deleteText;
    int32_t presses = 0;

    void OnClickCancel();
    void OnClickDelete();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void DeleteEverything();

    const GameContext& context_;
    ScopedConnection cancelClicked_;
    ScopedConnection deleteClicked_;
};

}  // namespace orvane
