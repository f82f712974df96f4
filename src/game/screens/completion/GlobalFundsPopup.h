#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/Popup.h"

namespace orvane {

struct ProjectData;

// The standing card of a project whose funds are not global: how much the other projects
// hold, and after which phase it can be used here. It goes once the project is global.
class GlobalFundsPopup : public Popup {
    ORVANE_COMPONENT(GlobalFundsPopup, Popup)
public:
    explicit GlobalFundsPopup(const GameContext& context) : Popup(context) {}

    Ref<TextLabel> text_Amount;
    const ProjectData* projectData = nullptr;
    Ref<TextLabel> text_Main;

    // Closes the explanation; the card stays until the funds are global.
    void OnClickOK() override;
    static std::string MainText(int32_t globalAfterPhase);

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace orvane
