#pragma once

#include <string>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

struct GameContext;

// The confirmation of a restore or an import. Restoring backs up the current save first and
// starts the game again on the chosen one; a refusal is shown on the card and nothing changes.
class RestoreBackupOverlay : public Component {
    ORVANE_COMPONENT(RestoreBackupOverlay, Component)
public:
    explicit RestoreBackupOverlay(const GameContext& context) : context_(context) {}

    Ref<Button> button_Cancel;
    Ref<Button> button_Restore;
    Ref<TextLabel> mainText;
    Ref<TextLabel> restoreText;
    Ref<TextLabel> cancelText;

    // A backup's file name, or a file of the exports folder when fromExports.
    void Init(std::string fileName, bool fromExports, const std::string& description);
    void OnClickCancel();
    void OnClickRestore();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    const GameContext& context_;
    std::string fileName_;
    bool fromExports_ = false;
    bool done_ = false;
    ScopedConnection cancelClicked_;
    ScopedConnection restoreClicked_;
};

}  // namespace orvane
