#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/ProjectData.h"
#include "game/kit/look/AlphaSetter.h"

namespace orvane {

struct GameContext;
class OverlayHost;

// The text of a multiplier on the prestige screens: "x" and the formatted factor.
std::string PrestigeMultiplierText(float multiplier);

// Marks the prestige screens' root objects.
class PrestigeOverlay : public Component {
    ORVANE_COMPONENT(PrestigeOverlay, Component)
};

// One project's prestige screen: its current and next multiplier and level, the progress
// towards the next reset and the reset button, which resets the project and reloads the
// project screen on it.
class PrestigeSingle : public Component {
    ORVANE_COMPONENT(PrestigeSingle, Component)
public:
    static constexpr const char* kMaxedText =
        "This project is now maxed out and cannot be reset further.";

    explicit PrestigeSingle(const GameContext& context) : context_(context) {}

    Ref<TextLabel> text_Country;
    Ref<TextLabel> text_ProjectType;
    Ref<TextLabel> text_CurrentMultiplier;
    Ref<TextLabel> text_NextMultiplier;
    Ref<TextLabel> text_CurrentLevel;
    Ref<TextLabel> text_NextLevel;
    Ref<Image> image_Flag;
    const ProjectData* projectList = nullptr;
    Ref<Button> button_Reset;
    Ref<SceneObject> arrow;
    Ref<SceneObject> nextLevel;
    Ref<TextLabel> text_PrestigeInfo;
    Ref<SceneObject> progressBar;
    Ref<Image> progressBarInner;
    AlphaSetter availableAlphaSetter;
    bool maxed = false;
    int32_t projectNumber = 0;

    void Init(int32_t projectNumber);
    void UpdatePrestigeProgress();
    void PrestigeMaxed();
    void OnClickReset();

protected:
    void OnShow() override;
    void OnHide() override { resetClicked_.Reset(); }
    void OnFrame() override { UpdatePrestigeProgress(); }

private:
    const GameContext& context_;
    ScopedConnection resetClicked_;
};

// One row of the all-projects list. Its reset button opens that project's own screen in
// place of the list; the reset is only ever done there.
class PrestigeProject : public Component {
    ORVANE_COMPONENT(PrestigeProject, Component)
public:
    explicit PrestigeProject(const GameContext& context) : context_(context) {}

    ObjectTemplate prestigeSinglePrefab;
    Ref<TextLabel> text_ProjectNumber;
    Ref<TextLabel> text_Country;
    Ref<TextLabel> text_ProjectType;
    Ref<TextLabel> text_CurrentMultiplier;
    Ref<TextLabel> text_NextMultiplier;
    Ref<Image> image_Flag;
    const ProjectData* projectList = nullptr;
    Ref<Button> button_Reset;
    Ref<SceneObject> arrow;
    Ref<SceneObject> nextLevel;
    Ref<SceneObject> max;
    Ref<SceneObject> progressBar;
    Ref<Image> progressBarInner;
    AlphaSetter availableAlphaSetter;
    int32_t projectNumber = 0;
    Ref<SceneObject> main;
    // Where the single-project screen opens; beside the list when unset.
    Ref<OverlayHost> host;
    bool maxed = false;
    float timeSinceLastUpdate = 0;

    void Init(int32_t projectNumber, SceneObject* main);
    void UpdatePrestigeProgress();
    void PrestigeMaxed();
    void OnClickReset();

protected:
    void OnShow() override;
    void OnHide() override { resetClicked_.Reset(); }
    void OnFrame() override;

private:
    const GameContext& context_;
    ScopedConnection resetClicked_;
};

// The all-projects list, opened instead of one project's screen while the world map is shown:
// one row per bought project.
class PrestigeMain : public Component {
    ORVANE_COMPONENT(PrestigeMain, Component)
public:
    explicit PrestigeMain(const GameContext& context) : context_(context) {}

    Ref<SceneObject> container;
    const ProjectData* projectList = nullptr;
    ObjectTemplate prestigeProjectPrefab;
    Ref<OverlayHost> host;

    void AddProjects();

protected:
    void OnStart() override { AddProjects(); }

private:
    const GameContext& context_;
};

// The project screen's prestige button: one project's screen, or the list of all of them
// while the world map is shown.
class PrestigeButton : public Component {
    ORVANE_COMPONENT(PrestigeButton, Component)
public:
    explicit PrestigeButton(const GameContext& context) : context_(context) {}

    Ref<Button> button;
    ObjectTemplate prefabSingle;
    ObjectTemplate prefabMain;
    // The world map's screen is there and shown (the map lives in a screen area of its own).
    std::function<bool()> worldMapShown;
    Ref<OverlayHost> host;

    void OnClick();

protected:
    void OnShow() override;
    void OnHide() override { clicked_.Reset(); }

private:
    const GameContext& context_;
    ScopedConnection clicked_;
};

}  // namespace orvane
