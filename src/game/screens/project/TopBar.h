#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

struct GameContext;
struct ProjectData;
class PlayerSaveData;
class ProjectCalculator;

// The bar above the main window: where the player is (country, project, flag), what they
// have and earn, their gems, and the project's prestige level or completion. Refreshed
// every frame from the save, the calculator and the backend's gem balance.
class TopBar : public Component {
    ORVANE_COMPONENT(TopBar, Component)
public:
    // It reads the context's player state and calculator.
    explicit TopBar(const GameContext& context) : context_(context) {}

    // Main-currency total, currency per second and gem balance.
    Ref<TextLabel> text_TamselsTotal;
    Ref<TextLabel> text_TamselsOutput;
    Ref<TextLabel> text_SuperTamselsTotal;
    // The prestige level badge, shown once the project has been reset.
    Ref<SceneObject> levelIndicator;
    Ref<TextLabel> text_LevelNumber;
    Ref<TextLabel> text_CountryName;
    Ref<TextLabel> text_ProjectName;
    const ProjectData* projectList = nullptr;
    Ref<SceneObject> projectCompleted;
    // The values last shown; 0 until the first refresh.
    int32_t currentProject = 0;
    int32_t timesReset = 0;
    // The project's flag.
    Ref<Image> image_Flag;

    void Refresh();

protected:
    void OnStart() override { Refresh(); }
    void OnFrame() override { Refresh(); }

private:
    PlayerSaveData& SaveData();
    ProjectCalculator* Calculator();
    void ShowProject(int32_t projectNumber);

    const GameContext& context_;
};

}  // namespace orvane
