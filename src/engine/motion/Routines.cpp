/*
 * Drives all routines of one object. OnFrame passes the frame time to each, finished ones are then
 * removed, and a subscription to the end of the frame is held only while a routine waits for it.
 * EndFrame follows the same path for those waiting.
 */
#include "engine/motion/Routines.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace orvane {

Routines& Routines::Of(SceneObject& object) {
    if (auto* existing = object.GetComponent<Routines>()) {
        return *existing;
    }
    return *object.AddComponent<Routines>();
}

Routine& Routines::Start() {
    // Held by pointer, so a returned reference survives growth of the vector.
    routines_.push_back(std::make_unique<Routine>(nextId_++));
    return *routines_.back();
}

void Routines::Stop(uint64_t id) {
    for (auto& r : routines_) {
        if (r->id() == id) {
            // Only marks the routine; the next step removes it, so an action may stop routines
            // while the loop runs.
            r->Stop();
        }
    }
}

void Routines::StopAll() {
    for (auto& r : routines_) {
        r->Stop();
    }
}

size_t Routines::runningCount() const {
    size_t n = 0;
    for (const auto& r : routines_) {
        n += r->finished() ? 0 : 1;
    }
    return n;
}

void Routines::Advance(float seconds) {
    // Fixed beforehand, because actions may append routines, which must wait for the next step.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && !object().destroyQueuedInHierarchy(); ++i) {
        routines_[i]->Advance(seconds);
    }
    std::erase_if(routines_, [](const auto& r) { return r->finished(); });
    ListenForEndOfFrame();
}

void Routines::EndFrame() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && !object().destroyQueuedInHierarchy(); ++i) {
        routines_[i]->EndFrame();
    }
    std::erase_if(routines_, [](const auto& r) { return r->finished(); });
    ListenForEndOfFrame();
}

void Routines::ListenForEndOfFrame() {
    const bool wanted =
        shown() && std::any_of(routines_.begin(), routines_.end(),
                               [](const auto& r) { return r->waitingForEndOfFrame(); });
    if (!wanted) {
        endOfFrame_.Reset();
    } else if (!endOfFrame_.Connected()) {
        endOfFrame_ = world().frameEnded.Connect([this] { EndFrame(); });
    }
}

void Routines::OnFrame() {
    Advance(world().time().deltaTime);
}

}  // namespace orvane
