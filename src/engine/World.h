#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "engine/DisplayPreferences.h"
#include "engine/FrameTime.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace orvane {

class ObjectTemplate;
class Resources;

enum class ScreenOrientation { Portrait, Landscape };

// The screen the game draws on: window size in pixels and the safe area inside it.
struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};  // pixels, y up

    // Portrait when narrower than tall (a square counts as portrait).
    ScreenOrientation orientation() const {
        return width <= height ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    }
};

// Owns the object tree of the running scene, drives the frame and applies deferred changes.
// See Component.h for the lifecycle order. There is one current World per process (the one
// most recently made); GenericSingletonClass and scene look-ups reach it through Current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // Objects. Creation is immediate (OnCreate and OnShow run at once); destruction waits for
    // the end of the frame.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* CreateFromTemplate(const ObjectTemplate& source, SceneObject* parent = nullptr);
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Moves a child to the root so it can survive (only roots survive scene loads).
    void KeepAcrossScenes(SceneObject* object);

    size_t rootCount() const { return roots_.size(); }
    SceneObject* GetRoot(size_t index) const { return roots_[index].get(); }
    // Look-ups over the active objects of the tree.
    template <class T>
    T* FindComponent() const {
        return static_cast<T*>(FindComponentOfType(T::StaticType()));
    }
    SceneObject* FindByTag(std::string_view tag) const;
    // "root/child/grandchild"; the first segment names a root object.
    SceneObject* Find(std::string_view path) const;

    // Scenes: a name and the function that builds its objects.
    void RegisterScene(std::string name, std::function<void(World&)> build);
    // Applied at the end of the current (or next) frame.
    void LoadScene(std::string name);
    const std::string& activeScene() const { return activeScene_; }
    // Raised after a loaded scene's objects are created, before their first OnStart.
    Signal<const std::string&> sceneLoaded;
    // A scene was loaded at the end of the last frame and none of its components has run
    // yet: what it would draw is half set up, so the back end keeps showing the last picture.
    bool sceneStarting() const { return sceneStarting_; }

    // One frame covering dt seconds: input, OnStart pass, OnFrame pass, frameEnded, then
    // destructions and a pending scene load.
    void Tick(float dt);
    // Raised after input is applied, before the OnStart pass (the UI routes pointers here).
    Signal<> inputApplied;
    // Raised at the end of the frame, after the OnFrame pass and before destructions and a
    // pending scene load are applied: everything shown has had its OnFrame and nothing queued
    // for destruction is gone yet (what a handler destroys goes in this same end of frame).
    Signal<> frameEnded;
    // Longest step one frame may cover; a longer gap is the game's to credit explicitly.
    float maxFrameTime = 1.0f / 3.0f;

    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);

    const FrameTime& time() const { return time_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    ScreenInfo& screen() { return screen_; }
    const ScreenInfo& screen() const { return screen_; }
    // Picture and font facts from the back end; null when there is none.
    Resources* resources() const { return resources_; }
    void SetResources(Resources* resources) { resources_ = resources; }
    // Canvas size in reference units.
    Vector2 referenceResolution{1080, 1920};
    // Text size and motion as the player asked for them.
    DisplayPreferences display;
    // Letterboxed mapping of the reference canvas into the screen.
    float CanvasScale() const;
    Vector2 CanvasOffset() const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector2 world) const;
    // The screen's safe area in canvas units.
    Rect SafeAreaInCanvas() const;

private:
    friend class SceneObject;

    Component* FindComponentOfType(const TypeInfo* type) const;
    void CollectShown(SceneObject& object, std::vector<Component*>& out) const;
    void EndOfFrame();
    void DestroyNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void HideAndDestroy(SceneObject& object);
    std::unique_ptr<SceneObject> Detach(SceneObject* object);
    void ApplySceneLoad();

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::map<std::string, std::function<void(World&)>, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    bool sceneLoadPending_ = false;
    bool sceneStarting_ = false;
    FrameTime time_;
    Input input_;
    ScreenInfo screen_;
    Resources* resources_ = nullptr;
    World* previousCurrent_ = nullptr;
};

}  // namespace orvane
