/*
 * Guards the lifecycle hooks with flags, so a driver called again does not repeat its hook.
 * SetEnabled records the choice at once but runs show or hide only on a created component whose
 * object is active.
 */
#include "engine/Component.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

Component::Component() : life_(std::make_shared<LifeToken>()) {}

Component::~Component() {
    life_->alive = false;
}

RectLayout& Component::layout() const {
    return owner_->layout();
}

World& Component::world() const {
    return owner_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (owner_ == nullptr || !owner_->activeInHierarchy() || !created_) {
        return;
    }
    if (enabled) {
        RunShow();
    } else {
        RunHide();
    }
}

void Component::RunCreate() {
    if (!created_) {
        created_ = true;
        OnCreate();
    }
}

void Component::RunShow() {
    if (!shown_ && life_->alive) {
        // Set before the hook, so an OnShow that disables its own component still gets the
        // matching OnHide.
        shown_ = true;
        OnShow();
    }
}

void Component::RunHide() {
    if (shown_) {
        shown_ = false;
        OnHide();
    }
}

void Component::RunStart() {
    if (!started_) {
        started_ = true;
        OnStart();
    }
}

void Component::RunDestroy() {
    RunHide();
    if (created_ && life_->alive) {
        OnDestroyed();
    }
    life_->alive = false;
}

}  // namespace orvane
