#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/kit/Popup.h"

namespace orvane {

struct ProjectData;

// The congratulation card after a first completion: the project's most advanced helper and
// what the completion means (the last project has its own farewell).
class CompletedPopup : public Popup {
    ORVANE_COMPONENT(CompletedPopup, Popup)
public:
    static constexpr int32_t kLastProject = 14;

    explicit CompletedPopup(const GameContext& context) : Popup(context) {}

    Ref<Image> characterIcon;
    const ProjectData* projectData = nullptr;
    Ref<TextLabel> text_Main;

    void Init(int32_t projectNumber);
    // The text for project n of type `projectType`.
    static std::string MainText(int32_t projectNumber, const std::string& projectType);
};

}  // namespace orvane
