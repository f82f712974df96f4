/*
 * Runs a small state machine for a banner card: Idle, sliding in, staying, sliding out, then Idle
 * again. AnimateIn fills the labels and sets the phase. OnFrame adds the frame time to elapsed_,
 * moves the card through Place and switches phase, setting elapsed_ back to zero when a timed
 * phase begins.
 */
#include "game/screens/completion/ProjectNamePopup.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Parts.h"
#include "engine/ui/TextLabel.h"
#include "game/context/GameContext.h"
#include "game/data/CountryName.h"
#include "game/data/ProjectData.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// Starts fast and settles gently: at t = 0.5, u is 0.5 and the result is 0.875.
float CubicOut(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}

// Starts slowly and speeds up: t = 0.5 gives 0.125.
float CubicIn(float t) {
    return t * t * t;
}

}  // namespace

void ProjectNamePopup::OnShow() {
    if (showProjectNameEvent != nullptr) {
        showProjectNameEvent->RegisterListener(this);
    }
    // Only an idle banner hides its card here; one hidden partway keeps its phase and elapsed
    // time.
    if (phase_ == Phase::Idle) {
        SetShown(card, false);
    }
}

void ProjectNamePopup::OnHide() {
    if (showProjectNameEvent != nullptr) {
        showProjectNameEvent->UnregisterListener(this);
    }
}

void ProjectNamePopup::AnimateIn() {
    PlayerSaveData& save = context_.saveData;
    const int32_t number = save.data.currentProject;
    // Project numbers count from 1, so the last valid one equals the list size. With any other
    // number the labels keep their earlier contents.
    if (projectList != nullptr && number >= 1 &&
        number <= static_cast<int32_t>(projectList->projects.size())) {
        const SingleProjectData& project = projectList->GetProject(number);
        SetLabel(text_CountryName, CountryNameName(project.countryName));
        SetLabel(text_ProjectName, project.projectType);
        if (Image* flag = image_Flag.Get()) {
            flag->sprite = project.flagIcon;
        }
    }
    SceneObject* c = card.Get();
    if (c == nullptr) {
        return;
    }
    c->SetActive(true);
    // A second call while it shows keeps it up a little longer rather than restarting it.
    if (phase_ == Phase::Stay) {
        elapsed_ = 0;
        return;
    }
    // Reached while sliding out, this jumps the card back to hiddenY and slides it in anew. A call
    // during the slide in changes only the contents.
    if (phase_ == Phase::Idle || phase_ == Phase::Out) {
        phase_ = Phase::In;
        elapsed_ = 0;
        Place(hiddenY);
    }
}

void ProjectNamePopup::Place(float y) {
    if (SceneObject* c = card.Get()) {
        c->layout().anchoredPosition.y = y;
    }
}

void ProjectNamePopup::OnFrame() {
    if (phase_ == Phase::Idle) {
        return;
    }
    elapsed_ += world().time().deltaTime;
    switch (phase_) {
        case Phase::In: {
            // The clamp lands the card exactly on shownY even when a long frame overshoots the
            // slide time.
            const float t = std::min(1.0f, elapsed_ / kSlideSeconds);
            Place(hiddenY + (shownY - hiddenY) * CubicOut(t));
            if (t >= 1) {
                phase_ = Phase::Stay;
                elapsed_ = 0;
            }
            break;
        }
        case Phase::Stay:
            if (elapsed_ >= kStaySeconds) {
                phase_ = Phase::Out;
                elapsed_ = 0;
            }
            break;
        case Phase::Out: {
            const float t = std::min(1.0f, elapsed_ / kSlideSeconds);
            Place(shownY + (hiddenY - shownY) * CubicIn(t));
            if (t >= 1) {
                phase_ = Phase::Idle;
                SetShown(card, false);
            }
            break;
        }
        case Phase::Idle:
            break;
    }
}

}  // namespace orvane
