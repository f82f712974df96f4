#pragma once

#include <memory>

#include "engine/Ref.h"
#include "engine/TypeInfo.h"

namespace orvane {

class BackHandler;
class SceneObject;
class PointerHandler;
class RectLayout;
class World;

// Base of everything attached to a screen object. The engine calls the non-virtual drivers
// in one fixed order; subclasses override the protected hooks and never call the base.
//
// Lifecycle, per component:
//   1. OnCreate     once, when the component is added to an object that is active in the
//                   hierarchy (or when its object first becomes active): the set-up.
//   2. OnShow       right after OnCreate, and whenever it is shown again (component enabled
//                   while its object is active in the hierarchy).
//   3. OnStart      once, at the beginning of the first frame in which it is shown, before
//                   that frame's OnFrame. Components created during a frame start next frame.
//   4. OnFrame      every frame while shown, in tree order (parents before children,
//                   siblings in order).
//   5. OnHide       whenever it stops being shown (disabled, object hidden, or destroyed).
//   6. OnDestroyed  once, at the end of the frame in which it or its object was destroyed,
//                   after OnHide. Only components that ran OnCreate get it.
//   OnFocusChanged and OnPauseChanged reach every shown component when the app gains or
//   loses focus or is paused or resumed.
// Per frame (World::Tick): input routing, OnStart pass, OnFrame pass, then the end-of-frame
// point: World::frameEnded is raised, then destructions and a pending scene load are applied.
class Component {
public:
    static const TypeInfo* StaticType() {
        static const TypeInfo info{"Component", nullptr};
        return &info;
    }
    virtual const TypeInfo* DynamicType() const { return StaticType(); }

    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *owner_; }
    RectLayout& layout() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Shown: enabled and its object active in the hierarchy.
    bool shown() const { return shown_; }

    std::shared_ptr<const LifeToken> lifeToken() const { return life_; }
    // Components that take pointer input or the back action return themselves.
    virtual PointerHandler* pointerHandler() { return nullptr; }
    virtual BackHandler* backHandler() { return nullptr; }

protected:
    virtual void OnCreate() {}
    virtual void OnShow() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnHide() {}
    virtual void OnDestroyed() {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnPauseChanged(bool /*paused*/) {}

private:
    friend class SceneObject;
    friend class World;

    void RunCreate();
    void RunShow();
    void RunHide();
    void RunStart();
    void RunFrame() { OnFrame(); }
    void RunDestroy();
    void RunFocus(bool hasFocus) { OnFocusChanged(hasFocus); }
    void RunPause(bool paused) { OnPauseChanged(paused); }

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool shown_ = false;
    bool destroyQueued_ = false;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace orvane
