#pragma once

#include "core/GameEvent.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace orvane {

struct GameContext;
class SceneObject;
class TextLabel;
class Image;
struct ProjectData;
class PlayerSaveData;

// The short banner with the current project's flag, country and name: it slides in from the
// top when its event is raised (a fresh project, or nothing to report after an absence),
// stays a moment and slides out again. It reacts only while shown.
class ProjectNamePopup : public Component, public GameEventReceiver {
    ORVANE_COMPONENT(ProjectNamePopup, Component)
public:
    static constexpr float kSlideSeconds = 0.45f;
    static constexpr float kStaySeconds = 2.2f;

    // The services come from the context.
    explicit ProjectNamePopup(const GameContext& context) : context_(context) {}

    GameEvent* showProjectNameEvent = nullptr;
    const ProjectData* projectList = nullptr;
    // The sliding card (a child of this object) and its two lines.
    Ref<SceneObject> card;
    Ref<TextLabel> text_CountryName;
    Ref<TextLabel> text_ProjectName;
    Ref<Image> image_Flag;
    // Vertical positions of the card out of sight and in place.
    float hiddenY = 0;
    float shownY = 0;

    void OnEventRaised() override { AnimateIn(); }
    // Fills the banner with the current project and slides it in.
    void AnimateIn();
    bool showing() const { return phase_ != Phase::Idle; }

protected:
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

private:
    enum class Phase { Idle, In, Stay, Out };
    void Place(float y);

    const GameContext& context_;
    Phase phase_ = Phase::Idle;
    float elapsed_ = 0;
};

}  // namespace orvane
