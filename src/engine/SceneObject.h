#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/RectLayout.h"
#include "engine/Ref.h"

namespace orvane {

class World;

// A named screen object: a rectangle, ordered children and components. Objects are made and
// destroyed through the World; destruction waits for the end of the frame.
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    World& world() const { return world_; }
    RectLayout& layout() { return layout_; }
    const RectLayout& layout() const { return layout_; }

    // Hierarchy. SetParent(nullptr) makes a root; keepWorldPosition keeps the pivot's place
    // on screen instead of its anchored position.
    SceneObject* parent() const { return parent_; }
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const { return children_[index].get(); }
    size_t SiblingIndex() const;
    void MoveToIndex(size_t index);
    void MoveToFirst() { MoveToIndex(0); }
    void MoveToLast() { MoveToIndex(static_cast<size_t>(-1)); }
    // A direct child by name, or a path of names separated by '/'.
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject* ancestor) const;

    // Visibility: own flag, and whether it and every ancestor are active.
    bool active() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Survives scene loads; only meaningful on a root (a child goes with its root).
    bool survivesSceneChanges() const { return survivesSceneChanges_; }
    void SetSurvivesSceneChanges(bool keep) { survivesSceneChanges_ = keep; }
    bool destroyQueued() const { return destroyQueued_; }
    // It or an ancestor is queued for destruction: it stays in the tree until the end of the
    // frame, but nothing of it may run in that time.
    bool destroyQueuedInHierarchy() const;

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(FindComponent(T::StaticType()));
    }
    template <class T>
    T* FindComponentBelow(bool includeInactive = false) const {
        return static_cast<T*>(FindInChildren(T::StaticType(), includeInactive));
    }
    template <class T>
    T* FindComponentAbove() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (auto* c = o->GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> ComponentsBelow(bool includeInactive = false) const {
        std::vector<Component*> found;
        CollectInChildren(T::StaticType(), includeInactive, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (auto* c : found) {
            out.push_back(static_cast<T*>(c));
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::shared_ptr<const LifeToken> lifeToken() const { return life_; }

private:
    friend class World;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    Component* FindComponent(const TypeInfo* type) const;
    Component* FindInChildren(const TypeInfo* type, bool includeInactive) const;
    void CollectInChildren(const TypeInfo* type, bool includeInactive,
                           std::vector<Component*>& out) const;
    // Recomputes activeInHierarchy below a change and runs OnCreate/OnShow/OnHide.
    void RefreshActive(bool parentActive);

    World& world_;
    std::string name_;
    std::string tag_;
    RectLayout layout_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool survivesSceneChanges_ = false;
    bool destroyQueued_ = false;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace orvane
