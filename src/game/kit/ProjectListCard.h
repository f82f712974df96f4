#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/data/ProjectData.h"

namespace orvane {

struct GameContext;
class ButtonWithCost;
class EntryAnimBase;

// A card the phase list places between the phases (making the funds global, completing the
// project): hidden behind its dim look until its phase is unlocked, then sold through its
// priced button, then it celebrates, slides out and goes. The phase list calls Init right
// after creating it; the two kinds differ only in when they open and what a purchase does.
class ProjectListCard : public Component {
    ORVANE_COMPONENT(ProjectListCard, Component)
public:
    // Seconds the completed face celebrates before the card leaves.
    static constexpr float kCelebrationSeconds = 1.6f;

    explicit ProjectListCard(const GameContext& context) : context_(context) {}

    const SingleProjectData* projectData = nullptr;
    Ref<ButtonWithCost> button_Unlock;
    Ref<SceneObject> preAvailable;
    Ref<SceneObject> available;
    Ref<SceneObject> preCompleted;
    Ref<SceneObject> completed;
    // The part of the completed face that celebrates (grows in with a bounce).
    Ref<SceneObject> celebration;
    Ref<EntryAnimBase> entryAnim;
    bool isAvailable = false;

    virtual void Init(const SingleProjectData& data) = 0;
    void SetAvailable(bool value);
    void SetCompleted(bool value);
    bool celebrating() const { return celebrationTime_ >= 0; }

protected:
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

    // Whether the card's phase has been unlocked, asked every frame until it has.
    virtual bool BecameAvailable() = 0;
    // The priced button has already spent the price.
    virtual void OnPurchased() = 0;
    // Removes the card from the list at once (a project that no longer needs it).
    void DestroyCard();

    const GameContext& context_;

private:
    void OnAnimCompleted();
    void OnAnimatedOut();

    ScopedConnection purchased_;
    float celebrationTime_ = -1;
};

}  // namespace orvane
