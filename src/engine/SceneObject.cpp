/*
 * Keeps the object tree: ownership of children and components, look-ups through them, and the
 * active state that decides when component hooks run. Whether an object and its ancestors are all
 * active is stored in each object, and Attach, SetActive and SetParent make the create, show and
 * hide calls that follow from it. Parents own their children and the World owns the roots, so
 * moving an object means taking it from one list and putting it in another.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/World.h"

namespace orvane {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), layout_(*this), life_(std::make_shared<LifeToken>()) {}

SceneObject::~SceneObject() {
    // The token lives on while a Ref holds it, so Get() can still read the flag after the object
    // is gone.
    life_->alive = false;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // On an inactive object the component waits: RefreshActive makes these calls once the object
    // becomes active. It is already in the list here, so its hooks can look it up.
    if (activeInHierarchy_) {
        c->RunCreate();
        if (c->enabled_) {
            c->RunShow();
        }
    }
}

Component* SceneObject::FindComponent(const TypeInfo* type) const {
    for (const auto& c : components_) {
        if (c->life_->alive && c->DynamicType()->IsA(type)) {
            return c.get();
        }
    }
    return nullptr;
}

Component* SceneObject::FindInChildren(const TypeInfo* type, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    // Depth first, the object itself before its children, and siblings in order.
    if (auto* c = FindComponent(type)) {
        return c;
    }
    for (const auto& child : children_) {
        if (auto* c = child->FindInChildren(type, includeInactive)) {
            return c;
        }
    }
    return nullptr;
}

void SceneObject::CollectInChildren(const TypeInfo* type, bool includeInactive,
                                    std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& c : components_) {
        if (c->life_->alive && c->DynamicType()->IsA(type)) {
            out.push_back(c.get());
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(type, includeInactive, out);
    }
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    // Under an inactive parent this changes nothing yet; the new flag counts when the parent is
    // activated.
    RefreshActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

void SceneObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && active_;
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    // Indexing: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) {
            c->RunCreate();
            // OnCreate may have deactivated the object, in which case showing the component would
            // leave it shown on a hidden object.
            if (c->enabled_ && activeInHierarchy_) {
                c->RunShow();
            }
        } else {
            c->RunHide();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        // Passes the state as it is now, not the one this call began with, since a hook may have
        // changed it.
        children_[i]->RefreshActive(activeInHierarchy_);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) {
        return;
    }
    // A loop would cut the subtree off from the roots and leave it owning itself.
    if (parent != nullptr && (parent == this || parent->IsChildOf(this))) {
        Log::Error("Cannot make '" + name_ + "' a child of itself or of its own child");
        return;
    }
    // Must be read before detaching, while the old ancestors still define the position.
    const Vector2 worldPos = layout_.ToWorld({0, 0});
    std::unique_ptr<SceneObject> self = world_.Detach(this);
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(self));
    } else {
        world_.roots_.push_back(std::move(self));
    }
    if (keepWorldPosition) {
        const Vector2 target = parent != nullptr ? parent->layout_.ToLocal(worldPos) : worldPos;
        layout_.SetLocalPosition(target);
    }
    // Runs last, so hooks see the new parent and position; if the state is unchanged, no hook
    // runs.
    RefreshActive(parent == nullptr || parent->activeInHierarchy_);
}

size_t SceneObject::SiblingIndex() const {
    const auto& list = parent_ != nullptr ? parent_->children_ : world_.roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void SceneObject::MoveToIndex(size_t index) {
    auto& list = parent_ != nullptr ? parent_->children_ : world_.roots_;
    const size_t from = SiblingIndex();
    // Clamping lets MoveToLast pass the largest size_t. The index counts after removal: moving A
    // to 1 in A, B, C gives B, A, C.
    index = std::min(index, list.size() - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : at->children_) {
            // Skipping queued children lets a replacement with the same name be found in the same
            // frame. The first match is final: a later sibling of that name is not tried if the
            // rest of the path fails.
            if (child->name_ == part && !child->destroyQueued_) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and yields nullptr.
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// World::Destroy marks just the object it is given, so a queued ancestor is found by walking up.
bool SceneObject::destroyQueuedInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent()) {
        if (o->destroyQueued_) {
            return true;
        }
    }
    return false;
}

}  // namespace orvane
